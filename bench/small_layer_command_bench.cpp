// The small-layer correlation command (N14Click) end to end: on a sample-field pair with the
// layer database filled by two row neighbours, and on the 29,900-row pair of the field model
// with the old well's unit tops as its small layers. Counters: layers and time per layer.

#include <benchmark/benchmark.h>

#include "layer_pairs.h"

namespace {

using layerbench::FieldPair;
using layerbench::LongPair;
using layerbench::TheDrives;

template <class Pair>
void RunN14(benchmark::State& state, Pair& p) {
    TForm1Data& f = *p.form;
    layerbench::TimeLayerCommand(state, f, [] {}, [&f] { f.N14Click(); });
}

void BM_N14ClickFieldPair(benchmark::State& state) {
    TheDrives();
    static FieldPair p;
    RunN14(state, p);
}
BENCHMARK(BM_N14ClickFieldPair)->Apply(benchworkers::OneAndAll)->Unit(benchmark::kMillisecond);

void BM_N14ClickLongPair(benchmark::State& state) {
    TheDrives();
    static LongPair p;
    RunN14(state, p);
}
BENCHMARK(BM_N14ClickLongPair)->Apply(benchworkers::OneAndAll)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

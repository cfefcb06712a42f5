// The standard-layer-first correlation (N25Click) end to end: on the sample-field pair with the
// old well's units chosen (so the neighbour vote runs) and without a unit table (the
// correlation alone), and on the 29,900-row pair. Counters: layers, rows, time per layer.

#include <benchmark/benchmark.h>

#include <string>

#include "layer_pairs.h"

namespace {

// The field pair with the old well's units loaded first, which chooses the unit table.
struct FieldPairWithUnits : layerbench::FieldPair {
    FieldPairWithUnits() {
        dialogs.QueueOpen(rtl::HostPath(std::string(field::kNeighbourCurveFolder) + field::kUnitTableName));
        form->N15Click();
        dialogs.QueueOpen(rtl::HostPath(field::SmallLayerTablePath(field.wells[field.FindWell("N8-3-22")])));
        form->N7Click();
    }
};

void RunN25(benchmark::State& state, TForm1Data& f, const std::string& unitTable) {
    layerbench::TimeLayerCommand(state, f, [&] { f.UnitTablePath = unitTable; }, [&f] { f.N25Click(); });
    state.counters["filled"] = static_cast<double>(f.LayerCorr.UnitFilledEntries.size());
    state.counters["jc_depth"] = f.LayerCorr.JcNewDepth;  // -1: lost, the small-layer correlation ran
}

FieldPairWithUnits& TheFieldPair() {
    layerbench::TheDrives();
    static FieldPairWithUnits p;
    return p;
}

void BM_N25ClickFieldPair(benchmark::State& state) {
    FieldPairWithUnits& p = TheFieldPair();
    static const std::string table = p.form->UnitTablePath;
    RunN25(state, *p.form, table);
}
BENCHMARK(BM_N25ClickFieldPair)->Apply(benchworkers::OneAndAll)->Unit(benchmark::kMillisecond);

void BM_N25ClickFieldPairNoVote(benchmark::State& state) {
    RunN25(state, *TheFieldPair().form, "");
}
BENCHMARK(BM_N25ClickFieldPairNoVote)->Apply(benchworkers::OneAndAll)->Unit(benchmark::kMillisecond);

void BM_N25ClickLongPair(benchmark::State& state) {
    layerbench::TheDrives();
    static layerbench::LongPair p;
    RunN25(state, *p.form, "");
}
BENCHMARK(BM_N25ClickLongPair)->Apply(benchworkers::OneAndAll)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

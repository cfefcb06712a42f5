// The whole unit correlation (N26Click) on two pairs of wells loaded through the main window's
// chain, beside the plain DTW of the same pair: the longest pair of the sample field with its
// other wells' unit windows in the layer database, and the 29,900-row pair of the field's model,
// whose reference windows stand in the database under six neighbours' names as well (each copy
// its own window). The correlation runs with one worker and with the hardware's count.
//
//   build/<dir>/bench/bench_unit_correlation
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "loaded_unit_pair.h"
#include "support/worker_counts.h"
#include "unit_pairs.h"
#include "worker_args.h"

namespace {

using unitcorrbench::LoadedPair;
using unitcorrbench::Pair;

void UnitCorrelation(benchmark::State& state, Pair pair) {
    const testsupport::ScopedWorkerCount workers(static_cast<int>(state.range(0)));
    LoadedPair loaded(pair);
    TForm1Data& f = loaded.f;
    for (auto _ : state) {
        f.N26Click();
        benchmark::DoNotOptimize(f.AcceptedTops[0]);
    }
    state.counters["rows"] = f.NewSampleCount;
    state.counters["units"] = f.OldLayerCount;
    state.counters["listed"] = f.UnitsToCheckCount;
}

// The same pair's curves, as the fixtures lay them out.
void Dtw(benchmark::State& state, Pair pair) {
    auto f = unitcorrtest::NewForm();
    if (pair == Pair::Long) {
        unitcorrtest::SetSamplePair(*f, 0, 1, true);
    } else {
        const auto [oldWell, newWell] = unitcorrbench::LongestSamplePair();
        unitcorrtest::SetSamplePair(*f, oldWell, newWell, false);
    }
    std::vector<float> previous, current;
    for (auto _ : state) benchmark::DoNotOptimize(unitcorrbench::PlainDtw(*f, previous, current));
    state.counters["cells"] = static_cast<double>(f->OldSampleCount) * f->NewSampleCount;
}

BENCHMARK_CAPTURE(UnitCorrelation, sample, Pair::Sample)->Unit(benchmark::kMillisecond)->Apply(benchworkers::OneAndAll);
BENCHMARK_CAPTURE(Dtw, sample, Pair::Sample)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(UnitCorrelation, long, Pair::Long)->Unit(benchmark::kMillisecond)->Apply(benchworkers::OneAndAll);
BENCHMARK_CAPTURE(Dtw, long, Pair::Long)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

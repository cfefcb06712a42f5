// The window-shape kernels on two pairs of wells: the longest pair of the sample field and the
// 29,900-row benchmark pair of its model. MarkerKernel runs, and the marker first pass with
// the fine matching of every unit between markers, with the fast kernels and with the plain
// transcription of their loops (the same kernel runs in the same order), the fast ones with one
// worker and with all. The yardstick is a plain dynamic time warping of the two wells over the
// six window curves.
//
//   build/<dir>/bench/bench_unit_kernels
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "support/worker_counts.h"
#include "unit_pairs.h"

namespace {

using namespace unitcorrtest;

enum class Pair { Sample, Long };

// The plain transcription of the loops, or the fast kernels with one worker or with the
// hardware's count.
enum class Kernels { Plain, OneWorker, AllWorkers };

int WorkersFor(Kernels k) { return k == Kernels::AllWorkers ? testsupport::ComparedWorkerCounts().back() : 1; }

// The longest sample-field pair, or the long pair.
std::unique_ptr<Form> Wells(Pair pair) {
    auto f = NewForm();
    if (pair == Pair::Long) {
        SetSamplePair(*f, 0, 1, true);
        return f;
    }
    const auto [oldWell, newWell] = unitcorrbench::LongestSamplePair();
    SetSamplePair(*f, oldWell, newWell, false);
    return f;
}

// The interval frame of unit i below marker u and above marker l, as the command sets it.
void Frame(TForm1Data& f, int i, int u, int l) {
    auto& s = f.UnitMatch;
    s.AboveMarkerOldDistance[i] = f.OldTopsCopy[i] - f.OldTopsCopy[u];
    s.SearchStartDepth[i] = f.AcceptedTops[u];
    s.BelowMarkerNewTop[i] = f.AcceptedTops[l];
    s.BelowMarkerOldDistance[i] = f.OldTopsCopy[l] - f.OldTopsCopy[i];
    f.CurrentLayerIndex = f.ReSearchIndex = i;
    f.CurrentUnitName = f.OldLayerNames[i];
}

// Units between consecutive markers, the last unit closing the last interval.
std::vector<std::array<int, 3>> FineMatches(const TForm1Data& f) {
    const auto& s = f.UnitMatch;
    const int last = f.OldLayerCount - 1;
    const std::array<int, 7> bounds = {s.S11Index, s.JcIndex, s.S37Index, s.P27aIndex, s.G110bIndex, s.G120Index, last};
    std::vector<std::array<int, 3>> out;
    for (std::size_t k = 0; k + 1 < bounds.size(); ++k)
        for (int i = bounds[k] + 1; i < bounds[k + 1] || (k + 2 == bounds.size() && i <= last); ++i)
            out.push_back({i, bounds[k], bounds[k + 1]});
    return out;
}

// One MarkerKernel run per iteration, each on the next of the six markers' four columns in turn,
// so that the runs differ (and more of them than the sweep keeps prepared rows for).
void MarkerKernelRun(benchmark::State& state, Pair pair, Kernels kernels) {
    const testsupport::ScopedWorkerCount workers(WorkersFor(kernels));
    const bool fast = kernels != Kernels::Plain;
    auto f = Wells(pair);
    f->MatchMarkerUnitsFirstPass();
    const auto& s = f->UnitMatch;
    std::vector<std::array<int, 2>> runs;
    for (const int m : {s.S11Index, s.JcIndex, s.S37Index, s.P27aIndex, s.G110bIndex, s.G120Index})
        for (const int column : {5, 1, 2, 4}) runs.push_back({m, column});
    std::size_t next = 0;
    for (auto _ : state) {
        const auto [m, column] = runs[next++ % runs.size()];
        f->CurrentLayerIndex = m;
        f->UnitMatch.KernelColumn = column;
        f->KernelUnitName = f->OldLayerNames[m];
        if (fast) f->MarkerKernel();
        else ReferenceMarkerKernel(*f);
        benchmark::DoNotOptimize(f->AcceptedTops[m]);
    }
    state.counters["rows"] = f->NewSampleCount;
}

void FirstPassAndFineMatch(benchmark::State& state, Pair pair, Kernels kernels) {
    const testsupport::ScopedWorkerCount workers(WorkersFor(kernels));
    const bool fast = kernels != Kernels::Plain;
    auto f = Wells(pair);
    f->MatchMarkerUnitsFirstPass();
    const auto units = FineMatches(*f);
    // The plain kernels run where the stages run theirs, with the search rows the stages set.
    std::vector<std::array<int, 2>> searchRows;
    for (const auto& [i, u, l] : units) {
        Frame(*f, i, u, l);
        f->RefineUnitTop();
        searchRows.push_back({f->UnitMatch.SearchStartRow[i], f->UnitMatch.SearchEndRow[i]});
    }
    const auto& s = f->UnitMatch;
    const std::array<int, 6> markers = {s.S11Index, s.JcIndex, s.S37Index, s.P27aIndex, s.G110bIndex, s.G120Index};
    for (auto _ : state) {
        if (fast) {
            f->MatchMarkerUnitsFirstPass();
            for (const auto& [i, u, l] : units) {
                Frame(*f, i, u, l);
                f->RefineUnitTop();
            }
        } else {
            for (const int m : markers) {
                for (const int column : {5, 1, 2, 4}) {
                    f->CurrentLayerIndex = m;
                    f->UnitMatch.KernelColumn = column;
                    f->KernelUnitName = f->OldLayerNames[m];
                    ReferenceMarkerKernel(*f);
                }
            }
            for (std::size_t k = 0; k < units.size(); ++k) {
                const int i = units[k][0];
                f->CurrentLayerIndex = i;
                f->UnitMatch.SearchStartRow[i] = searchRows[k][0];
                f->UnitMatch.SearchEndRow[i] = searchRows[k][1];
                f->UnitMatch.MeasureBest.fill(9999999.0f);
                for (const int column : {5, 2, 1, 4}) {
                    f->UnitMatch.KernelColumn = column;
                    f->KernelUnitName = f->OldLayerNames[i];
                    ReferenceRefineKernel(*f);
                }
            }
        }
        benchmark::DoNotOptimize(f->AcceptedTops[0]);
    }
    state.counters["units"] = static_cast<double>(units.size());
}

void Dtw(benchmark::State& state, Pair pair) {
    auto f = Wells(pair);
    std::vector<float> previous, current;
    for (auto _ : state) benchmark::DoNotOptimize(unitcorrbench::PlainDtw(*f, previous, current));
    state.counters["cells"] = static_cast<double>(f->OldSampleCount) * f->NewSampleCount;
}

BENCHMARK_CAPTURE(MarkerKernelRun, sample_one_worker, Pair::Sample, Kernels::OneWorker)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(MarkerKernelRun, sample_all_workers, Pair::Sample, Kernels::AllWorkers)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(MarkerKernelRun, sample_plain, Pair::Sample, Kernels::Plain)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MarkerKernelRun, long_one_worker, Pair::Long, Kernels::OneWorker)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(MarkerKernelRun, long_all_workers, Pair::Long, Kernels::AllWorkers)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(MarkerKernelRun, long_plain, Pair::Long, Kernels::Plain)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FirstPassAndFineMatch, sample_one_worker, Pair::Sample, Kernels::OneWorker)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(FirstPassAndFineMatch, sample_all_workers, Pair::Sample, Kernels::AllWorkers)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(FirstPassAndFineMatch, sample_plain, Pair::Sample, Kernels::Plain)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(FirstPassAndFineMatch, long_one_worker, Pair::Long, Kernels::OneWorker)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(FirstPassAndFineMatch, long_all_workers, Pair::Long, Kernels::AllWorkers)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(FirstPassAndFineMatch, long_plain, Pair::Long, Kernels::Plain)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(Dtw, sample, Pair::Sample)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(Dtw, long, Pair::Long)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

// One small-layer window scan (dtsjglmdwqd, a 112-row window) over a 29,900-row well of the
// benchmark pair, the fast scan with its decision in each lane count with one worker and with
// all, against the loops written out.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "app/form1_data.h"
#include "field/model.h"
#include "field/output.h"
#include "layercorr/layer_window.h"
#include "layercorr/reference_scan.h"
#include "layercorr/scan_well.h"
#include "layercorr/window_scan.h"
#include "platform/core/ui/headless.h"
#include "support/worker_counts.h"

namespace {

// Holds a headless main window with both wells of the pair loaded and one layer window prepared,
// the state the benchmarks below share. The factory and the dialogs are declared before the form,
// so they are destroyed after it.
struct LongPair {
    std::filesystem::path dir;
    ui::headless::HeadlessFactory factory;
    ui::headless::ScriptedDialogs dialogs;
    std::unique_ptr<ui::headless::HeadlessForm<TForm1Data>> form = std::make_unique<ui::headless::HeadlessForm<TForm1Data>>();
    field::Field pair = field::BuildLongPair(2018);

    LongPair() {
        std::string pattern = (std::filesystem::temp_directory_path() / "stratcorr-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        dir = pattern;
        const auto files = field::WriteLongPair(pair, dir.string());
        form->Screen = {0, 0, 880, 609};
        form->BuildComponents(factory);
        form->BindEvents();
        form->Create();
        // Each path is queued just before the click that opens it, the old well first and then the
        // new one.
        dialogs.QueueOpen((dir / "long-1-1.la").string());
        form->LA1Click();
        dialogs.QueueOpen((dir / "long-1-2.la").string());
        form->LA2Click();
        // The window of a unit in the middle of the column, its top on the old well's nearest row.
        TForm1Data& f = *form;
        const std::size_t unit = pair.units.size() / 2;
        const double t = pair.wells[0].tops[unit];
        // Turns the depth into a row of the 0.05 m table by rounding to the nearest: with a start
        // of 1000 m, a top at 1012.34 m gives 246.8 and so row 247, at 1012.35 m.
        const int row = static_cast<int>(std::lround((t - f.OldStartDepth) / 0.05));
        // Half of the 112-row window, set before the preparation that follows.
        f.LayerCorr.HalfWindow = 56;
        // The depth passed on is that of the table row, rounded to two decimals, and not the
        // unit's exact top, so the window starts on a depth the old well has.
        layercorr::testing::PrepareLayerWindow(f, pair.units[unit].Label(), rtl::RoundTo2(f.OldLogTable[row][0]));
        std::printf("new well: %d rows, window %d rows\n", f.NewSampleCount, f.WindowRowCount);
    }
    ~LongPair() { std::filesystem::remove_all(dir); }
};

// Built on the first call and kept until the process ends. The benchmarks call it ahead of their
// loops, so loading the wells is never timed.
LongPair& Pair() {
    static LongPair p;
    return p;
}

// The first argument forces the lane count and the second the number of workers.
void BM_FastScan(benchmark::State& state) {
    TForm1Data& f = *Pair().form;
    layercorr::SetScanLanesForTests(static_cast<int>(state.range(0)));
    const testsupport::ScopedWorkerCount workers(static_cast<int>(state.range(1)));
    for (auto _ : state) {
        // Put back to 1 before each scan, so the iterations start from the same count; the result
        // is then read at index 1.
        f.ResultCount = 1;
        f.dtsjglmdwqd();
        benchmark::DoNotOptimize(f.ResultNewDepths[1]);
    }
    // Undoes the forced lane count, which would otherwise carry over to later benchmarks in the
    // same process.
    layercorr::SetScanLanesForTests(0);
}
// Registers two runs for each lane count, with one worker and with the largest compared count;
// three lane counts would give six runs. Wall time is used because the main thread's processor
// time would miss the work done on other threads.
void ScanWidths(benchmark::internal::Benchmark* b) {
    b->ArgNames({"lanes", "workers"})->UseRealTime();
    for (int lanes : layercorr::ScanLaneCounts())
        for (int workers : {1, testsupport::ComparedWorkerCounts().back()}) b->Args({lanes, workers});
}
BENCHMARK(BM_FastScan)->Apply(ScanWidths)->Unit(benchmark::kMillisecond);

// The part of the fast scan that cuts the new well's columns.
void BM_CutColumns(benchmark::State& state) {
    // The columns are rebuilt in each iteration from the loaded well, so this figure can be set
    // against the whole fast scan.
    TForm1Data& f = *Pair().form;
    for (auto _ : state) {
        const auto well = layercorr::BuildScanWell(f.NewLogCopy, f.NewLogTable, f.NewSampleCount, f.NewCurveColumns);
        benchmark::DoNotOptimize(well.rows);
    }
}
BENCHMARK(BM_CutColumns)->Unit(benchmark::kMillisecond);

void BM_ReferenceScan(benchmark::State& state) {
    TForm1Data& f = *Pair().form;
    const auto rows = static_cast<std::size_t>(f.WindowRowCount);
    // Assembled once outside the loop. The two window views cover just the first WindowRowCount
    // rows and point into the form's own storage, so the form must not be reloaded while they are
    // in use.
    const layercorr::testing::TReferenceScanInput in{
        f.NewLogCopy,
        f.NewLogTable,
        f.NewSampleCount,
        f.NewCurveColumns,
        {f.ReferenceWindow.data(), rows},
        {f.LayerCorr.ReferenceWindowCopy.data(), rows},
        f.LayerCorr.HalfWindow,
        layercorr::WholeWellRange(f.NewSampleCount, f.WindowRowCount)};
    for (auto _ : state) {
        const auto bests = layercorr::testing::ReferenceScan(in);
        benchmark::DoNotOptimize(bests);
    }
}
// The count is fixed at two, so the library doesn't choose how often to repeat the plain loops.
BENCHMARK(BM_ReferenceScan)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

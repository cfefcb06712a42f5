// The batch unit correlation of the multi-well form on the sample field: the middle well as the
// reference and 2 or 6 of its neighbours as targets, each loaded, correlated and saved. The
// time per target should not grow with the number of targets.
//
//   build/<dir>/bench/bench_batch_unit_correlation
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/main_window.h"
#include "field/model.h"
#include "field/output.h"
#include "multiwell/lists_and_map/form6_data.h"
#include "platform/core/ui/headless.h"
#include "support/temp_drives.h"

namespace {

void Batch(benchmark::State& state) {
    const int targets = static_cast<int>(state.range(0));
    testsupport::TempDrives drives;
    field::WriteField(field::BuildField(2018));
    ui::headless::ScriptedDialogs dialogs;
    testapp::MainWindow window{1920, 1080};
    Form1 = window.form.get();
    ui::headless::HeadlessFactory factory;
    ui::headless::HeadlessForm<TForm6Data> form6;
    form6.BuildComponents(factory);
    form6.Create();
    Form6 = &form6;
    const std::vector<std::string> wells = {"n8-3-22", "n8-3-24", "n8-2-23", "n8-4-23", "n8-2-22", "n8-4-24"};
    form6.BatchRefWell = "n8-3-23";
    for (int k = 0; k < targets; ++k) form6.BatchTargets[static_cast<std::size_t>(k)] = wells[static_cast<std::size_t>(k)];
    form6.BatchTargetCount = targets;
    for (auto _ : state) {
        Form1->RunBatchUnitCorrelation();
        benchmark::DoNotOptimize(Form1->AcceptedTops[0]);
    }
    state.counters["per_target"] =
        benchmark::Counter(targets, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    Form6 = nullptr;
    Form1 = nullptr;
}

BENCHMARK(Batch)->Arg(2)->Arg(6)->Unit(benchmark::kMillisecond);

}  // namespace

#pragma once
// The layer correlations' benchmark pairs: a sample-field pair with the layer database filled by
// two row neighbours, and the 29,900-row pair of the field model with the old well's unit tops
// as its small layers; drive D: under a temporary root for the whole run.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "app/form1_data.h"
#include "field/model.h"
#include "field/output.h"
#include "field/small_layer_tables.h"
#include "platform/core/rtl/floatfmt.h"
#include "platform/core/rtl/paths.h"
#include "platform/core/ui/headless.h"
#include "worker_args.h"

namespace layerbench {

inline std::filesystem::path TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "stratcorr-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    return pattern;
}

struct Window {
    ui::headless::HeadlessFactory factory;
    ui::headless::ScriptedDialogs dialogs;
    std::unique_ptr<ui::headless::HeadlessForm<TForm1Data>> form = std::make_unique<ui::headless::HeadlessForm<TForm1Data>>();
    Window() {
        form->Screen = {0, 0, 880, 609};
        form->BuildComponents(factory);
        form->BindEvents();
        form->Create();
    }
};

// Drive D: under a temporary root for the whole run: the five files and the database go there.
struct Drives {
    std::filesystem::path root = TempFolder();
    Drives() { setenv("STRATCORR_DRIVES", root.c_str(), 1); }
    ~Drives() { std::filesystem::remove_all(root); }
};

struct FieldPair : Window {
    field::Field field = field::BuildField(2018);
    FieldPair() {
        field::WriteField(field);
        for (const char* name : {"N8-3-21", "N8-3-25", "N8-3-22"}) {
            dialogs.QueueOpen(rtl::HostPath(std::string(field::kBatchCurveFolder) + name + ".la"));
            form->LA1Click();
            dialogs.QueueOpen(rtl::HostPath(field::SmallLayerTablePath(field.wells[field.FindWell(name)])));
            form->N7Click();
        }
        dialogs.QueueOpen(rtl::HostPath(std::string(field::kBatchCurveFolder) + "N8-3-23.la"));
        form->LA2Click();
    }
};

struct LongPair : Window {
    std::filesystem::path dir = TempFolder();
    field::Field pair = field::BuildLongPair(2018);
    LongPair() {
        field::WriteLongPair(pair, dir.string());
        dialogs.QueueOpen((dir / "long-1-1.la").string());
        form->LA1Click();
        dialogs.QueueOpen((dir / "long-1-2.la").string());
        form->LA2Click();
        // The old well's unit tops as its layers, each on the nearest 0.05 m row.
        TForm1Data& f = *form;
        const auto& tops = pair.wells[0].tops;
        for (std::size_t u = 0; u < tops.size(); ++u) {
            f.OldLayerNames[u] = u < pair.units.size() ? pair.units[u].Label() : "base";
            f.OldLayerTops[static_cast<int>(u)][0] = static_cast<float>(rtl::RoundByFormat(std::round(tops[u] * 20) / 20, 2));
        }
        f.OldLayerCount = static_cast<int>(tops.size());
        f.LayerKind = 1;
    }
    ~LongPair() { std::filesystem::remove_all(dir); }
};

inline Drives& TheDrives() {
    static Drives d;
    return d;
}

// Times `command` (before it, `prepare`) on the form with the benchmark's worker count;
// counters: layers, rows, ms per layer.
template <class Prepare, class Command>
void TimeLayerCommand(benchmark::State& state, TForm1Data& f, Prepare prepare, Command command) {
    const testsupport::ScopedWorkerCount workers(static_cast<int>(state.range(0)));
    double seconds = 0;
    for (auto _ : state) {
        prepare();
        const auto start = std::chrono::steady_clock::now();
        command();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(f.ResultNewDepths[1]);
    }
    state.counters["layers"] = f.ResultCount;
    state.counters["rows"] = f.NewSampleCount;
    state.counters["ms_per_layer"] =
        1000.0 * seconds / static_cast<double>(state.iterations()) / std::max(f.ResultCount, 1);
}

}  // namespace layerbench

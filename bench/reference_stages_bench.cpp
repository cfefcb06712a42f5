// The layer-database stages of one unit correlation on the longest pair of the sample field,
// the other wells' unit windows in the database: the six marker matches, every unit's vote and
// every unit's re-match (each from a candidate above the unit above, so that every file is
// re-matched), with the listings and parsed files cleared before each correlation (cold) or
// kept (warm). The yardstick is the plain six-curve DTW of the pair; the command's budget is
// a fiftieth of it.
//
//   build/<dir>/bench/bench_reference_stages
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "field/model.h"
#include "field/output.h"
#include "platform/core/rtl/paths.h"
#include "support/temp_drives.h"
#include "unitcorr/loaded_pair.h"
#include "unit_pairs.h"

namespace {

// The pair through LA1Click and LA2Click, every other well exported as an old well before it,
// the old well's frames and marker indices from the first pass.
struct DatabasePair {
    testsupport::TempDrives drives;
    ui::headless::ScriptedDialogs dialogs;
    testapp::MainWindow window;
    TForm1Data& f = *window.form;
    std::vector<float> firstPassTops;

    DatabasePair() {
        const field::Field sample = field::BuildField(2018);
        field::WriteField(sample);
        const auto [oldWell, newWell] = unitcorrbench::LongestSamplePair();
        const auto load = [&](int w, bool old) {
            dialogs.QueueOpen(rtl::HostPath(std::string(field::kNeighbourCurveFolder) + sample.wells[w].FileStem() + ".la"));
            if (!old) {
                f.LA2Click();
                return;
            }
            f.LA1Click();
            f.AutoLoadOldWellUnits();  // writes the well's unit windows
        };
        for (int w = 0; w < static_cast<int>(sample.wells.size()); ++w)
            if (w != oldWell && w != newWell) load(w, true);
        // The pair's own windows stay out of the database.
        const std::string branch = rtl::HostPath("D:\\Tessmark\\测井数据及分层数据库\\沉积单元数据库");
        load(oldWell, true);
        for (int i = 0; i < f.OldLayerCount; ++i)
            std::filesystem::remove(branch + "/" + f.OldLayerNames[i] + "/" + sample.wells[oldWell].FileStem() +
                                    f.OldLayerNames[i] + ".dat");
        load(newWell, false);
        unitcorrtest::PrepareLoadedPair(f);
        firstPassTops.assign(f.AcceptedTops.begin(), f.AcceptedTops.begin() + f.OldLayerCount);
    }

    void Restart() {
        for (int i = 0; i < f.OldLayerCount; ++i) f.CandidateTops[i] = f.AcceptedTops[i] = f.FinalTops[i] = firstPassTops[i];
    }

    void MarkerMatches() {
        auto& s = f.UnitMatch;
        for (const int m : {s.JcIndex, s.S11Index, s.S37Index, s.P27aIndex, s.G110bIndex, s.G120Index}) {
            f.ReSearchIndex = m;
            s.DatabaseWindowFlag = 1;
            f.MatchMarkerFromNeighbourReferences();
            s.KernelColumn = 5;
        }
    }
    void Votes() {
        for (int i = 1; i < f.OldLayerCount; ++i) {
            f.CurrentLayerIndex = f.ReSearchIndex = i;
            f.UnitMatch.SearchStartDepth[i] = f.FinalTops[i - 1];
            f.VoteUnitFromNeighbourReferences();
        }
    }
    void Rematches() {
        for (int i = 1; i + 1 < f.OldLayerCount; ++i) {
            f.CandidateTops[i] = f.AcceptedTops[i - 1] - 1.0f;
            f.ReSearchIndex = i;
            f.RematchUnitFromNeighbourReferences();
        }
    }
};

DatabasePair& Pair() {
    static DatabasePair pair;
    return pair;
}

enum Stages : unsigned { kMarkers = 1, kVotes = 2, kRematches = 4, kAll = 7 };

void DatabaseStages(benchmark::State& state, bool cold, unsigned stages) {
    DatabasePair& p = Pair();
    p.f.UnitMatch.ReferenceFiles.Clear();
    for (auto _ : state) {
        if (cold) p.f.UnitMatch.ReferenceFiles.Clear();
        p.Restart();
        if (stages & kMarkers) p.MarkerMatches();
        if (stages & kVotes) p.Votes();
        if (stages & kRematches) p.Rematches();
        benchmark::DoNotOptimize(p.f.FinalTops[1]);
    }
    state.counters["units"] = p.f.OldLayerCount;
}

void Dtw(benchmark::State& state) {
    DatabasePair& p = Pair();
    std::vector<float> previous, current;
    for (auto _ : state) benchmark::DoNotOptimize(unitcorrbench::PlainDtw(p.f, previous, current));
}

BENCHMARK_CAPTURE(DatabaseStages, all_cold, true, kAll)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DatabaseStages, all_warm, false, kAll)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DatabaseStages, markers_warm, false, kMarkers)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DatabaseStages, votes_warm, false, kVotes)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DatabaseStages, rematches_warm, false, kRematches)->Unit(benchmark::kMillisecond);
BENCHMARK(Dtw)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

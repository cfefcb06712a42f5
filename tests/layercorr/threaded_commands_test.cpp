// The small-layer and standard-layer commands give the same results, pane texts and written
// files, bit for bit, with one worker, two and the hardware's count, in every lane count the
// processor runs: on a pair of random wells in every combination, on the sample field in each
// lane count and each worker count.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "field/small_layer_tables.h"
#include "layercorr/command_run.h"
#include "layercorr/field_suite.h"
#include "layercorr/shifted_pair.h"
#include "platform/core/rtl/floatfmt.h"
#include "platform/core/rtl/paths.h"
#include "support/worker_counts.h"
#include "unitcorr/neighbour_records.h"

namespace layercorr::testing {
namespace {

std::string Differences(const std::map<std::string, std::string>& a, const std::map<std::string, std::string>& b) {
    std::string out;
    for (const auto& [path, bytes] : a)
        if (!b.contains(path) || b.at(path) != bytes) out += "\n  " + path;
    for (const auto& [path, bytes] : b)
        if (!a.contains(path)) out += "\n  " + path + " (only in the first run)";
    return out;
}

struct TWidth {
    int lanes, workers;
};

// Every lane count with every compared worker count.
std::vector<TWidth> AllWidths() {
    std::vector<TWidth> widths;
    for (int lanes : ScanLaneCounts())
        for (int workers : testsupport::ComparedWorkerCounts()) widths.push_back({lanes, workers});
    return widths;
}

// Each lane count on all workers, and the widest lanes on one and on two: every lane count and
// every worker count at least once, in fewer runs of a long command.
std::vector<TWidth> EachWidthOnce() {
    const std::vector<int> lanes = ScanLaneCounts(), workers = testsupport::ComparedWorkerCounts();
    std::vector<TWidth> widths{{lanes.back(), 1}, {lanes.back(), 2}};
    for (int l : lanes) widths.push_back({l, workers.back()});
    return widths;
}

// The run of `command` in each width against its run with four lanes on one worker.
template <class Command>
void ExpectSameRuns(CommandRecorder& recorder, Command command, const std::vector<TWidth>& widths, const char* what) {
    SetScanLanesForTests(4);
    TCommandRun single;
    {
        const testsupport::ScopedWorkerCount scope(1);
        single = recorder.Run(command);
    }
    ASSERT_GT(single.names.size(), 3u) << what;
    ASSERT_FALSE(single.files.empty()) << what;
    for (const TWidth& width : widths) {
        SetScanLanesForTests(width.lanes);
        const testsupport::ScopedWorkerCount scope(width.workers);
        const TCommandRun run = recorder.Run(command);
        const std::string where =
            std::string(what) + ", " + std::to_string(width.lanes) + " lanes, " + std::to_string(width.workers) + " workers";
        EXPECT_EQ(run.names, single.names) << where;
        EXPECT_EQ(run.floats, single.floats) << where;
        EXPECT_EQ(run.counts, single.counts) << where;
        EXPECT_EQ(run.paneTexts, single.paneTexts) << where;
        EXPECT_TRUE(run.files == single.files) << where << Differences(run.files, single.files);
    }
    SetScanLanesForTests(0);
}

class ThreadedFieldCommands : public FieldSuite {
protected:
    // Two row neighbours fill the layer database, the third is the old well with its units
    // (which chooses the unit table) and small layers, the fourth the new well.
    void LoadPair() {
        for (const char* name : {"N8-3-21", "N8-3-25", "N8-3-22"}) {
            dialogs.QueueOpen(rtl::HostPath(std::string(field::kBatchCurveFolder) + name + ".la"));
            f.LA1Click();
            dialogs.QueueOpen(rtl::HostPath(field::SmallLayerTablePath(Well(name))));
            f.N7Click();
        }
        dialogs.QueueOpen(rtl::HostPath(std::string(field::kNeighbourCurveFolder) + field::kUnitTableName));
        f.N15Click();
        dialogs.QueueOpen(rtl::HostPath(field::SmallLayerTablePath(Well("N8-3-22"))));
        f.N7Click();
        dialogs.QueueOpen(rtl::HostPath(std::string(field::kBatchCurveFolder) + "N8-3-23.la"));
        f.LA2Click();
    }
};

TEST_F(ThreadedFieldCommands, SmallLayerAndStandardLayerRunsAreTheSameOnEveryWidth) {
    LoadPair();
    ASSERT_GT(f.UnitTablePath.size(), 5u);
    const std::string unitTable = f.UnitTablePath;
    // The measure files' header names the layer the last run ended on: each run starts alike.
    const int layer = f.CurrentLayerIndex;
    CommandRecorder recorder(window, drives_->Root());
    ExpectSameRuns(
        recorder,
        [&] {
            f.CurrentLayerIndex = layer;
            f.N14Click();
        },
        EachWidthOnce(), "N14Click");
    ExpectSameRuns(
        recorder,
        [&] {
            f.CurrentLayerIndex = layer;
            f.UnitTablePath = unitTable;
            f.NeighbourPicking.VotedUnitTops.fill(0.0f);
            f.N25Click();
        },
        EachWidthOnce(), "N25Click");
}

// The shifted pair with random noise on the new well, so the measures disagree and the
// decisions take their other branches.
TEST(ThreadedRandomCommands, SmallLayerAndStandardLayerRunsAreTheSameOnEveryWidth) {
    testsupport::TempDrives drives;
    drives.Host("d/x");  // drive D: exists
    ShiftedPair pair(1600);
    std::mt19937 rng(30);
    std::normal_distribution<float> noise(0.0f, 0.15f);
    for (int r = 0; r < pair.f.NewSampleCount; ++r)
        for (int k = 1; k <= 6; ++k)
            pair.f.NewLogTable[r][k] = pair.f.NewLogCopy[r][k] =
                rtl::RoundTo2(pair.f.NewLogTable[r][k] * (1.0f + noise(rng)));
    const std::vector<std::string> names{"S11", "S12", "S13", "JCJC", "S21", "S22", "S23", "S24", "G11", "S31", "S32"};
    pair.SetLayers(names, TopsFrom(1012.0f, {2.1f, 3.4f, 1.8f, 4.2f, 2.6f, 3.1f, 2.9f, 5.3f, 2.2f, 3.6f}));
    CommandRecorder recorder(pair.window, drives.Root());
    const int layer = pair.f.CurrentLayerIndex;
    for (auto command : {&TForm1Data::N14Click, &TForm1Data::N25Click})
        ExpectSameRuns(
            recorder,
            [&] {
                pair.f.CurrentLayerIndex = layer;
                (pair.f.*command)();
            },
            AllWidths(), command == &TForm1Data::N14Click ? "N14Click" : "N25Click");
}

}  // namespace
}  // namespace layercorr::testing

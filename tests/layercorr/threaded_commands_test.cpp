// The small-layer and standard-layer commands give the same results, pane texts and written
// files, bit for bit, with one worker, two and the hardware's count, in every lane count the
// processor runs: on the sample field and on a pair of random wells.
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

// The run of `command` with each lane count and worker count against its run with four lanes
// on one worker.
template <class Command>
void ExpectSameRunsEverywhere(CommandRecorder& recorder, Command command, const char* what) {
    SetScanLanesForTests(4);
    TCommandRun single;
    {
        const testsupport::ScopedWorkerCount scope(1);
        single = recorder.Run(command);
    }
    ASSERT_GT(single.names.size(), 3u) << what;
    ASSERT_FALSE(single.files.empty()) << what;
    for (int lanes : ScanLaneCounts())
        for (int workers : testsupport::ComparedWorkerCounts()) {
            SetScanLanesForTests(lanes);
            const testsupport::ScopedWorkerCount scope(workers);
            const TCommandRun run = recorder.Run(command);
            EXPECT_EQ(run.names, single.names) << what << ", " << lanes << " lanes, " << workers << " workers";
            EXPECT_EQ(run.floats, single.floats) << what << ", " << lanes << " lanes, " << workers << " workers";
            EXPECT_EQ(run.counts, single.counts) << what << ", " << lanes << " lanes, " << workers << " workers";
            EXPECT_EQ(run.paneTexts, single.paneTexts) << what << ", " << lanes << " lanes, " << workers << " workers";
            EXPECT_TRUE(run.files == single.files) << what << ", " << lanes << " lanes, " << workers << " workers"
                                                   << Differences(run.files, single.files);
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
    ExpectSameRunsEverywhere(
        recorder,
        [&] {
            f.CurrentLayerIndex = layer;
            f.N14Click();
        },
        "N14Click");
    ExpectSameRunsEverywhere(
        recorder,
        [&] {
            f.CurrentLayerIndex = layer;
            f.UnitTablePath = unitTable;
            std::fill(unitcorr::VotedUnitTops.begin(), unitcorr::VotedUnitTops.end(), 0.0f);
            f.N25Click();
        },
        "N25Click");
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
        ExpectSameRunsEverywhere(
            recorder,
            [&] {
                pair.f.CurrentLayerIndex = layer;
                (pair.f.*command)();
            },
            command == &TForm1Data::N14Click ? "N14Click" : "N25Click");
}

}  // namespace
}  // namespace layercorr::testing

// The load-correlate-save chain on the sample field, through the menu items and scripted file
// dialogs: the reference wells fill the layer database, one pair is correlated and saved, and
// the saved table is read back by dbfread.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "field/model.h"
#include "field/output.h"
#include "platform/core/rtl/floatfmt.h"
#include "platform/core/rtl/paths.h"
#include "support/python.h"
#include "support/temp_drives.h"
#include "unitcorr/chain_commands.h"

namespace {

using ui::headless::TCallKind;

class CorrelationChain : public testing::Test {
protected:
    CorrelationChain() {
        field::WriteField(sample);
        BindUnitCorrelationCommands(f);
    }
    // The neighbour folder's lower-case file: its name keys the well's units.
    std::string LaPath(const std::string& well) const {
        return rtl::HostPath(std::string(field::kNeighbourCurveFolder) + Well(well).FileStem() + ".la");
    }
    const field::Well& Well(const std::string& name) const {
        return sample.wells[static_cast<std::size_t>(sample.FindWell(name))];
    }
    bool Click(ui::TMenuItem* item, const std::string& well) {
        dialogs.QueueOpen(LaPath(well));
        return ui::RunHandler([&] { item->OnClick(); });
    }
    std::string SavedPath(const std::string& well) const {
        return rtl::HostPath("D:\\Tessmark\\" + Well(well).FileStem() + ".dbf");
    }
    ui::headless::RecordingCanvas& Message() { return w.PaintBox("PaintBox5").Recording(); }
    // Every other well's windows in the layer database, then the pair across the pinch-out: the
    // old well has S23, the new one lacks it.
    void CorrelatePinchOutPair() {
        for (const field::Well& well : sample.wells)
            if (well.name != oldName && well.name != newName) {
                ASSERT_TRUE(Click(f.LA3, well.name)) << well.name;
            }
        ASSERT_TRUE(Click(f.LA3, oldName));
        ASSERT_TRUE(Click(f.LA4, newName));
        EXPECT_TRUE(dialogs.Errors().empty());
    }

    field::Field sample = field::BuildField(2018);
    testsupport::TempDrives drives;
    ui::headless::ScriptedDialogs dialogs;
    testapp::MainWindow w{1920, 1080};
    TForm1Data& f = *w.form;
    const std::string oldName = sample.pinchOut.lastWellWithUnit, newName = sample.pinchOut.firstWellWithout;
};

TEST_F(CorrelationChain, LA4TwiceRewritesTheTableACancelledOneLeavesIt) {
    ASSERT_TRUE(Click(f.LA3, "N8-3-21"));
    ASSERT_GT(f.OldLayerCount, 0);
    ASSERT_TRUE(Click(f.LA4, "N8-3-22"));
    const std::string saved = SavedPath("N8-3-22");
    ASSERT_EQ(testsupport::DumpWithDbfread(saved).rows.size(), 196u);
    testsupport::WriteBytes(saved, "stale");
    ASSERT_TRUE(Click(f.LA4, "N8-3-22"));
    const auto again = testsupport::DumpWithDbfread(saved);
    ASSERT_EQ(again.rows.size(), 196u) << again.output;
    EXPECT_EQ(again.rows[0][1], "N8-3-22");

    // A cancelled dialog: no correlation, no save of the earlier well under any name.
    testsupport::WriteBytes(saved, "hand-edited");
    Message().Clear();
    dialogs.QueueOpenCancel();
    ASSERT_TRUE(ui::RunHandler([&] { f.LA4->OnClick(); }));
    EXPECT_EQ(testsupport::ReadBytes(saved), "hand-edited");
    EXPECT_TRUE(Message().Calls().empty());
    // A file that cannot be read ends the chain with its error, before anything is saved.
    dialogs.QueueOpen(rtl::HostPath("D:\\Tessmark\\曲线\\missing.la"));
    EXPECT_FALSE(ui::RunHandler([&] { f.LA4->OnClick(); }));
    EXPECT_EQ(dialogs.Errors().size(), 1u);
    EXPECT_EQ(testsupport::ReadBytes(saved), "hand-edited");
    EXPECT_FALSE(std::filesystem::exists(rtl::HostPath("D:\\Tessmark\\missing.dbf")));
    EXPECT_EQ(f.NewLaFileName, Well("N8-3-22").FileStem() + ".la");
    // The same for the old well: its units stay.
    const int units = f.OldLayerCount;
    const std::string oldFile = f.OldLaFileName;
    dialogs.QueueOpenCancel();
    ASSERT_TRUE(ui::RunHandler([&] { f.LA3->OnClick(); }));
    EXPECT_EQ(f.OldLayerCount, units);
    EXPECT_EQ(f.OldLaFileName, oldFile);
}

TEST_F(CorrelationChain, LA4WithoutOldUnitsSavesTheEmptyList) {
    ASSERT_TRUE(Click(f.LA4, "N8-3-22"));
    EXPECT_EQ(f.OldLayerCount, 0);
    EXPECT_EQ(Message().Texts().back(), " 处理完毕! 请核查以下层界面：    ");
    EXPECT_EQ(testsupport::DumpWithDbfread(SavedPath("N8-3-22")).rows.size(), 196u);
}

TEST_F(CorrelationChain, PairAcrossThePinchOutAgainstTheModelsTops) {
    ASSERT_NO_FATAL_FAILURE(CorrelatePinchOutPair());

    const field::Well& truth = Well(newName);
    const int n = f.OldLayerCount;
    ASSERT_EQ(n, static_cast<int>(sample.units.size()));
    double sum = 0, worst = 0;
    int found = 0;
    std::string worstUnit;
    for (int i = 0; i < n; ++i) {
        const int u = sample.FindUnit(f.OldLayerNames[i]);
        ASSERT_GE(u, 0) << f.OldLayerNames[i];
        const float top = f.AcceptedTops[i];
        const double error = std::fabs(top - truth.tops[static_cast<std::size_t>(u)]);
        std::printf("%-6s true %8.2f found %8.2f error %6.2f%s\n", f.OldLayerNames[i].c_str(),
                    truth.tops[static_cast<std::size_t>(u)], top, error, top < 20.0f ? "  (not found)" : "");
        if (top < 20.0f) continue;
        ++found;
        sum += error;
        if (error > worst) worst = error, worstUnit = f.OldLayerNames[i];
    }
    std::string listed;
    for (int k = 0; k < f.UnitsToCheckCount; ++k) listed += f.UnitsToCheck[k] + " ";
    std::printf("%s -> %s: %d of %d units found, mean error %.3f m, largest %.3f m (%s); listed: %s\n",
                oldName.c_str(), newName.c_str(), found, n, found ? sum / found : 0.0, worst, worstUnit.c_str(),
                listed.c_str());
    RecordProperty("units_found", found);
    RecordProperty("mean_error_m", std::to_string(found ? sum / found : 0.0));
    RecordProperty("largest_error_m", std::to_string(worst));

    // Each found top is drawn in its unit's colour.
    for (int i = 0; i < n; ++i) {
        if (f.AcceptedTops[i] < 20.0f) continue;
        const bool drawn = std::any_of(f.MatchedLines.begin(), f.MatchedLines.end(),
                                       [i](const TForm1Data::TMatchedLine& l) { return l.Unit == i; });
        EXPECT_TRUE(drawn) << f.OldLayerNames[i];
    }
    // The saved table holds the tops, "F" where none was found.
    const auto table = testsupport::DumpWithDbfread(SavedPath(newName));
    ASSERT_EQ(table.rows.size(), 196u) << table.output;
    for (int i = 0; i < n; ++i) {
        const auto& row = table.rows[static_cast<std::size_t>(i)];
        EXPECT_EQ(row[1], newName);
        EXPECT_EQ(row[2] + row[3], f.OldLayerNames[i]);
        EXPECT_EQ(row[4], rtl::FormatFloat("0.0", f.AcceptedTops[i])) << f.OldLayerNames[i];
        EXPECT_EQ(row[5], f.AcceptedTops[i] < 20.0f ? "F" : "") << f.OldLayerNames[i];
    }
    EXPECT_GT(found, n * 9 / 10);
    EXPECT_LT(sum / std::max(found, 1), 1.0);

    // The forward pass of one unit whose vote finds a top that the test then rejects: the unit
    // keeps the voted top and is listed.
    const int j = sample.FindUnit("S31");  // between JC and S37
    ASSERT_EQ(f.OldLayerNames[j], "S31");
    f.FinalTops[j] = f.AcceptedTops[j] = 5000.0f;
    f.OldTopsCopy[j - 1] -= 5.0f;  // the unit above 5 m thicker in the old well than it can be here
    f.UnitsToCheckCount = 0;
    f.UnitMatch.ProcessRangeStart = j;
    f.UnitMatch.ProcessRangeEnd = j + 1;
    f.ProcessUnitRange();
    ASSERT_EQ(f.UnitsToCheckCount, 1);
    EXPECT_EQ(f.UnitsToCheck[0], "S31");
    EXPECT_NE(f.AcceptedTops[j], 5000.0f);
    EXPECT_EQ(f.AcceptedTops[j], f.CandidateTops[j]);
    EXPECT_EQ(f.FinalTops[j], f.AcceptedTops[j]);
    EXPECT_NEAR(f.AcceptedTops[j], Well(newName).tops[static_cast<std::size_t>(sample.FindUnit("S31"))], 0.5);
}

}  // namespace

// The whole vote on the sample field, started as the standard-layer correlation starts it.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "field/output.h"
#include "neighbours/field_run.h"
#include "platform/core/rtl/exceptions.h"
#include "platform/core/ui/headless.h"
#include "support/temp_drives.h"
#include "unitcorr/neighbour_picking.h"

namespace uc = unitcorr;

namespace {

struct FieldVote : ::testing::Test {
    testsupport::TempDrives drives;
    field::Field field = field::BuildField(2018);
    std::unique_ptr<ui::headless::HeadlessForm<TForm1Data>> form =
        std::make_unique<ui::headless::HeadlessForm<TForm1Data>>();
    uc::TNeighbourPicking& picking = form->NeighbourPicking;
    FieldVote() { field::WriteField(field); }
    ~FieldVote() override { ResetMainWindowModuleObjects(); }
};

}  // namespace

TEST_F(FieldVote, VotesTheNewWellsUnitsFromThreeNeighbours) {
    neighbourtest::SetUpFieldRun(*form, "N8-3-22", "N8-3-23");
    // What the window holds must come through untouched.
    form->OldStartDepth = 11;
    form->OldSampleCount = 12;
    form->OldLogTable[3][1] = 13;
    form->NewLogTable[3][1] = 14;
    form->OldCurveColumns[6] = 15;
    form->OldTrackTable[0][0] = 16;
    form->CurveNameTable[0][5] = "keep";
    SmallLayerTablePath = "some.dbf";

    form->BitBtn6Click();

    EXPECT_EQ(picking.NewWellRecordName, "N8-3-23");  // the ".la" cut
    // The old well first, then the name neighbours found before the end mark, without it.
    ASSERT_GE(picking.NeighbourWellCount, 3);
    EXPECT_EQ(picking.NeighbourWellNames[0], "N8-3-22");
    for (int i = 1; i < picking.NeighbourWellCount; ++i) {
        EXPECT_NE(picking.NeighbourWellNames[i], "N8-3-22");
        EXPECT_NE(picking.NeighbourWellNames[i], "N8-3-23");
        EXPECT_NE(picking.NeighbourWellNames[i], "N8-5-23");  // past the end mark
    }
    EXPECT_EQ(picking.SucceededNeighbourCount, 3);
    EXPECT_EQ(picking.VotedUnitNames[0], "JCJC");
    // After the vote the small-layer results come from it.
    EXPECT_EQ(SmallLayerTablePath, "");
    EXPECT_TRUE(SmallLayerResultsFromVote());

    EXPECT_EQ(form->OldStartDepth, 11);
    EXPECT_EQ(form->OldSampleCount, 12);
    EXPECT_EQ(form->OldLogTable[3][1], 13);
    EXPECT_EQ(form->NewLogTable[3][1], 14);
    EXPECT_EQ(form->OldCurveColumns[6], 15);
    EXPECT_EQ(form->OldTrackTable[0][0], 16);
    EXPECT_EQ(form->CurveNameTable[0][5], "keep");
    EXPECT_EQ(form->OldLaPath, std::string(field::kBatchCurveFolder) + "N8-3-22.la");

    const std::vector<neighbourtest::TVotedTop> tops = neighbourtest::VotedTops(picking, field, "N8-3-23");
    const neighbourtest::TAccuracy a = neighbourtest::AccuracyOf(tops);
    std::string list;
    for (int i = 0; i < picking.NeighbourWellCount; ++i) list += " " + picking.NeighbourWellNames[i];
    std::printf("neighbours:%s\n", list.c_str());
    for (const neighbourtest::TVotedTop& t : tops)
        std::printf("  %-6s voted %8.2f true %8.2f error %+6.2f\n", t.label.c_str(), t.voted, t.truth,
                    t.voted != 0 ? t.voted - t.truth : 0.0);
    std::printf("voted %d, missed %d, mean error %.3f m, worst %.3f m\n", a.voted, a.missed, a.meanError, a.worstError);
    // The marker is voted within a metre of the truth.
    ASSERT_FALSE(tops.empty());
    EXPECT_NE(tops[0].voted, 0.0f);
    EXPECT_NEAR(tops[0].voted, tops[0].truth, 1.0);
}

TEST_F(FieldVote, AFoundMarkerPriorKeepsItsRowUnvoted) {
    neighbourtest::SetUpFieldRun(*form, "N8-3-22", "N8-3-23");
    const int well = field.FindWell("N8-3-23");
    const int marker = field.FindUnit("JCJC");
    picking.PriorUnitTops[0] = static_cast<float>(field.wells[well].tops[marker]);
    form->BitBtn6Click();
    EXPECT_EQ(picking.SucceededNeighbourCount, 3);
    EXPECT_EQ(picking.VotedUnitTops[0], 0.0f);
    EXPECT_EQ(picking.VotedUnitNames[0], "JCJC");
}

TEST_F(FieldVote, NoVoteWithoutThreeNeighbours) {
    // A unit table that cannot be read: no neighbours, no vote, and the last run's tops are gone.
    neighbourtest::SetUpFieldRun(*form, "N8-3-22", "N8-3-23");
    picking.VotedUnitTops.fill(1234);
    form->UnitTablePath = "D:\\Tessmark\\曲线\\missing.DBF";
    SmallLayerTablePath = "some.dbf";
    form->BitBtn6Click();
    EXPECT_EQ(picking.NeighbourWellCount, 0);
    EXPECT_EQ(picking.SucceededNeighbourCount, 0);
    for (float t : picking.VotedUnitTops) EXPECT_EQ(t, 0.0f);
    // Without a vote the last small-layer table read stays the results' source.
    EXPECT_EQ(SmallLayerTablePath, "some.dbf");
    EXPECT_FALSE(SmallLayerResultsFromVote());
}

TEST_F(FieldVote, SinglePairRunVotesNothing) {
    neighbourtest::SetUpFieldRun(*form, "N8-3-22", "N8-3-23");
    picking.OldWellRecordName = "N8-3-22";
    picking.NewWellRecordName = "N8-3-23";
    picking.VotedUnitTops[4] = 1234;
    picking.PriorUnitTops[2] = 1010;
    form->BitBtn8Click();
    EXPECT_EQ(picking.OldWellLoaded, 1);
    EXPECT_EQ(picking.NeighbourWellCount, 1);
    EXPECT_EQ(picking.MatchControl.CurvePair, "GR+HAC");
    EXPECT_GT(picking.NewWellRecord.SampleCount, 0);
    EXPECT_GT(picking.OldUnitRecord.Count, 0);
    EXPECT_EQ(picking.WellResults[0].WellName, "N8-3-23");
    EXPECT_EQ(picking.VotedUnitTops[4], 1234.0f);
    EXPECT_EQ(picking.PriorUnitTops[2], 1010.0f);
    EXPECT_EQ(picking.SucceededNeighbourCount, 0);
}

TEST_F(FieldVote, ShortNamesAreCutToNothingAndAskForTheFile) {
    neighbourtest::SetUpFieldRun(*form, "N8-3-22", "N8-3-23");
    picking.OldWellRecordName = "x.l";
    picking.NewWellRecordName = ".la";
    // No dialog answers in a test: the cancelled choice ends the command.
    EXPECT_THROW(form->BitBtn6Click(), rtl::Exception);
    EXPECT_EQ(picking.OldWellRecordName, "");
    EXPECT_EQ(picking.NewWellRecordName, "");
}

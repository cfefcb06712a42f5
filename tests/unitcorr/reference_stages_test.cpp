// The vote, re-match and marker match over window files in a temporary layer database: their
// decisions as tables, the files each stage reads and counts, the re-match's acceptance and
// tolerances, and the marker windows.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/rtl/exceptions.h"
#include "support/temp_drives.h"
#include "support/worker_counts.h"
#include "unitcorr/kernel_fixture.h"
#include "unitcorr/reference_votes.h"

namespace {

using namespace unitcorrtest;
using unitcorr::TMarkerRule;

// ---- Decisions ----

TEST(MostAgreedDepth, FirstPositionWithMostLaterPartnersGivesItsLastPartner) {
    struct Case {
        const char* what;
        std::vector<float> depths;
        float window, expected;
    };
    const Case cases[] = {
        {"d, d+0.05, d+0.20, d+0.25", {1200.0f, 1200.05f, 1200.20f, 1200.25f}, 0.1f, 1200.05f},
        {"all at 100 m or above", {100.0f, 100.05f, 60.0f, 60.01f}, 0.1f, 0.0f},
        {"no two within 0.1 m", {1200.0f, 1200.15f, 1200.3f}, 0.1f, 0.0f},
        {"a shallow partner does not count", {1200.0f, 99.99f, 1200.05f}, 0.1f, 1200.05f},
        {"two later partners beat one", {1200.0f, 1210.0f, 1210.05f, 1210.1f, 1200.05f}, 0.2f, 1210.1f},
        {"runs within 0.2 m", {1200.0f, 1300.0f, 1200.19f}, 0.2f, 1200.19f},
    };
    for (const Case& c : cases) EXPECT_EQ(unitcorr::MostAgreedDepth(c.depths, c.window), c.expected) << c.what;
}

TEST(MarkerFallbacks, PickGOverFiveEntries) {
    // m = 5, a third is 1: S11 and JC need two later partners, a marker below JC one.
    struct Case {
        const char* what;
        std::vector<float> list;
        TMarkerRule rule;
        float anchor, expected;
    };
    const std::vector<float> triple = {1000.0f, 1000.1f, 1000.15f, 1005.0f, 1010.0f};
    const std::vector<float> pair = {1000.0f, 1005.0f, 1005.1f, 1010.0f, 1020.0f};
    const Case cases[] = {
        {"JC, two partners", triple, TMarkerRule::Jc, 0, 1000.0f},
        {"JC, one partner", pair, TMarkerRule::Jc, 0, 0},
        {"S11 above the anchor", triple, TMarkerRule::S11, 1003.0f, 1000.0f},
        {"S11 pairs must lie above the anchor", triple, TMarkerRule::S11, 1000.12f, 0},
        {"below JC, the last partner of the last pair", triple, TMarkerRule::BelowJc, 0, 1000.15f},
        {"below JC, one partner", pair, TMarkerRule::BelowJc, 0, 1005.1f},
        {"no rule", triple, TMarkerRule::None, 0, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(unitcorr::FallbackPick(c.list, c.rule, c.anchor), c.expected) << c.what;
}

TEST(MarkerFallbacks, MajorityOfFourFilesNeedsThreeLaterPartners) {
    EXPECT_EQ(unitcorr::MajorityPick({1000.0f, 1000.1f, 1000.05f, 1000.15f}), 1000.15f);
    EXPECT_EQ(unitcorr::MajorityPick({1000.0f, 1000.1f, 1000.05f, 1005.0f}), 0.0f);
    EXPECT_EQ(unitcorr::MajorityPick({1000.0f, 1000.1f, 1000.05f}), 1000.05f);  // three files: two partners
}

TEST(MarkerFallbacks, RuleOnTheFirstThreeEntries) {
    const std::vector<float> list = {90.0f, 1004.0f, 1001.0f, 1000.0f};
    EXPECT_EQ(unitcorr::MarkerRulePick(list, TMarkerRule::Jc, 0), 1004.0f);
    EXPECT_EQ(unitcorr::MarkerRulePick(list, TMarkerRule::S11, 1002.0f), 1001.0f);
    EXPECT_EQ(unitcorr::MarkerRulePick(list, TMarkerRule::S11, 1000.5f), 0.0f);  // entry 4 is not looked at
    EXPECT_EQ(unitcorr::MarkerRulePick(list, TMarkerRule::BelowJc, 1002.0f), 1004.0f);
    EXPECT_EQ(unitcorr::MarkerRulePick(list, TMarkerRule::BelowJc, 50.0f), 90.0f);
    EXPECT_EQ(unitcorr::MarkerRulePick(list, TMarkerRule::None, 0), 0.0f);
}

// ---- Stages on a layer database ----

constexpr const char* kUnitHost = "d/Tessmark/测井数据及分层数据库/沉积单元数据库/";
constexpr double kWellStart = 1000.0;
constexpr int kWellRows = 2000;

// Ramps of a different slope per curve, each value on the hundredths a window file holds: a
// file cut from the well matches it exactly at the rows it was cut from, and nowhere else.
Curves RampCurves() {
    Curves c;
    for (int k = 1; k <= 6; ++k)
        for (int r = 0; r < kWellRows; ++r) c[k].push_back(static_cast<float>((100.0 + k * r) / 100.0));
    return c;
}

class ReferenceStages : public testing::Test {
protected:
    ReferenceStages() : form(NewForm()), f(*form) {
        SetNewWell(f, kWellStart, RampCurves());
        f.OldDepthStep = 0.05f;
        SetUnits(f, {"U0", "S11", "U2", "JC", "U4", "S37", "U6"},
                 {1010.0f, 1021.0f, 1030.0f, 1040.0f, 1050.0f, 1060.0f, 1070.0f});
        for (int i = 0; i < 7; ++i) {
            f.AcceptedTops[i] = f.CandidateTops[i] = f.FinalTops[i] = f.OldTopsCopy[i];
            f.UnitMatch.UnitSpanRows[i] = 100;
        }
        f.NewLaFileName = "w1-2-3.la";
        f.LayerKind = 2;
        f.UnitMatch.S11Index = 1;
        f.UnitMatch.JcIndex = 3;
        f.UnitMatch.S37Index = 5;
    }

    int Row(double depth) const { return static_cast<int>(std::lround((depth - kWellStart) / 0.05)); }

    // A window file of label's folder cut from the new well (or the old one): rows from start's
    // row, n + 1 of them, the unit's top at top.
    void WellFile(const std::string& label, const std::string& name, double start, double top, double end,
                  bool fromOldWell = false) const {
        const auto& table = fromOldWell ? f.OldLogTable : f.NewLogTable;
        const int first = Row(start), n = Row(end) - first;
        char line[160];
        std::snprintf(line, sizeof line, "%8.1f %8.1f %8.1f  %8.4f  %d\r\n", start, end, top, 0.05, n);
        std::string text = line;
        for (int r = first; r <= first + n; ++r) {
            const auto& row = table[r];
            std::snprintf(line, sizeof line, "%8.2f%8.2f%8.2f%8.2f%8.2f%8.2f%8.2f\r\n", row[0], row[1], row[2], row[3],
                          row[4], row[5], row[6]);
            text += line;
        }
        testsupport::WriteBytes(drives.Host(std::string(kUnitHost) + label + "/" + name), text);
    }
    void Junk(const std::string& label, const std::string& name) const {
        testsupport::WriteBytes(drives.Host(std::string(kUnitHost) + label + "/" + name), "junk");
    }
    // Names that only the empty prefixes of "w1-2-3" take, in the order of k.
    static std::string Name(int k) { return "x" + std::string(k < 10 ? "0" : "") + std::to_string(k) + ".dat"; }

    testsupport::TempDrives drives;
    std::unique_ptr<Form> form;
    TForm1Data& f;
};

TEST_F(ReferenceStages, VoteCountsEveryPathTried) {
    auto& s = f.UnitMatch;
    f.ReSearchIndex = 2;
    s.SearchStartDepth[2] = 1021.0f;
    // Sixteen paths: fifteen tried, the last one read is the fifteenth.
    for (int k = 0; k < 16; ++k) WellFile("U2", Name(k), 1021.0 + 0.05 * k, 1030.0, 1040.0);
    f.VoteUnitFromNeighbourReferences();
    EXPECT_EQ(s.ReferenceFileCount, 15);
    EXPECT_FLOAT_EQ(s.WindowFileStart[2], 1021.7f);
    EXPECT_EQ(f.CurrentLayerIndex, 2);
    EXPECT_EQ(f.CurveCount, 6);
    EXPECT_EQ(s.DatabaseWindowFlag, 1);
    EXPECT_EQ(f.MatchFlag, 1);
    EXPECT_EQ(s.KernelColumn, 4);
    EXPECT_EQ(s.GroupMarkerDistanceTolerance, (std::array<float, 3>{1.6f, 3.5f, 1.2f}));
    EXPECT_EQ(s.SearchStartRow[2], Row(1021.0));
    EXPECT_EQ(s.SearchEndRow[2], Row(1021.0 + 2 * (1040.0 - 1021.7)));
    EXPECT_NEAR(f.FinalTops[2], 1030.0f, 0.3f);  // the files agree on the unit's top
}

// The vote of unit U2 (old top 1030 m) over one file cut from the old well around it, three
// more paths that do not open. The file's rows lie on a straight stretch of the old well, so the
// smoothed candidate windows can equal them. One curve of the new well holds the old one 0.2 m
// deeper, the others match nothing; the vote kernel's bests last over the four runs (MSFL, RMN,
// RLLD, HAC), so the runs before that curve's leave the unit's top as it was (`entry`) and the
// others give the match. The vote lists them as RMN, RLLD, HAC, MSFL. The unit above is put at
// 1029 m, so that the kernel's thinnest unit above (9 m / 8) leaves one start row before the
// match. A second curve may match 0.1 m off the file's values (`offset`, its shift in rows):
// its run's bests then hold its depth until an exact match replaces them.
struct VoteListCase {
    const char* what;
    int column;      // the curve that matches exactly, 0.2 m deeper
    int offset, offsetRows;
    float entry;     // the unit's top before the vote
    float expected;  // the voted top
};

void PrintTo(const VoteListCase& c, std::ostream* os) { *os << c.what; }

class VoteOverTheColumns : public ReferenceStages, public testing::WithParamInterface<VoteListCase> {};

TEST_P(VoteOverTheColumns, AgreementWithin10Centimetres) {
    const VoteListCase& c = GetParam();
    std::array<int, 7> moved{};
    moved.fill(kNoMatch);
    moved[static_cast<std::size_t>(c.column)] = 4;
    if (c.offset != 0) moved[static_cast<std::size_t>(c.offset)] = c.offsetRows;
    Curves old = PatternCurves(kWellRows);
    Straighten(old, Row(1025.0), Row(1035.0));
    SetOwnMatchWells(f, kWellStart, old, {CurveShifts{0, moved}});
    if (c.offset != 0)
        for (int r = Row(1025.0); r <= Row(1035.0); ++r) f.OldLogTable[r][c.offset] += 0.1f;
    WellFile("U2", Name(0), 1025.0, 1030.0, 1035.0, true);
    f.CandidateTops[1] = 1029.0f;
    for (int k = 1; k < 4; ++k) Junk("U2", Name(k));
    f.ReSearchIndex = 2;
    f.UnitMatch.SearchStartDepth[2] = 1021.0f;
    f.CandidateTops[2] = f.AcceptedTops[2] = c.entry;
    f.FinalTops[2] = 7.0f;
    f.VoteUnitFromNeighbourReferences();
    EXPECT_EQ(f.FinalTops[2], c.expected);
}

// The match lies at 1030.20 m.
INSTANTIATE_TEST_SUITE_P(
    Columns, VoteOverTheColumns,
    testing::Values(
        // 1030.2, 1030.2, 1030.2, 1030.05: the first depth's two partners.
        VoteListCase{"RMN matches; the earlier top 0.15 m off", kRmn, 0, 0, 1030.05f, 1030.2f},
        // All four within 0.1 m: the first depth's last partner, MSFL's.
        VoteListCase{"RMN matches; the earlier top 0.05 m off", kRmn, 0, 0, 1030.15f, 1030.15f},
        // 1030.15, 1030.2, 1030.2, 1030.15.
        VoteListCase{"RLLD matches; the earlier top 0.05 m off", kRlld, 0, 0, 1030.15f, 1030.15f},
        // 1030.05, 1030.2, 1030.2, 1030.05: the first depth and MSFL's agree.
        VoteListCase{"RLLD matches; the earlier top 0.15 m off", kRlld, 0, 0, 1030.05f, 1030.05f},
        VoteListCase{"HAC matches; the earlier top 0.05 m off", kHac, 0, 0, 1030.15f, 1030.15f},
        // The match from the first run on: four equal depths.
        VoteListCase{"MSFL matches", kMsfl, 0, 0, 1030.05f, 1030.2f},
        // Earlier top 0 (it never counts): RMN and MSFL give 0, RLLD and HAC the only pair,
        // which gives the HAC depth. RLLD's run finds 1030.25, HAC's 1030.20.
        VoteListCase{"RLLD near, then HAC exact", kHac, kRlld, 5, 0.0f, 1030.2f},
        // RLLD's exact match comes first and stays: 1030.20 twice.
        VoteListCase{"RLLD exact, then HAC near", kRlld, kHac, 5, 0.0f, 1030.2f}));

TEST_F(ReferenceStages, VoteOfFourPathsOneUnreadableReadsThree) {
    auto& s = f.UnitMatch;
    f.ReSearchIndex = 2;
    s.SearchStartDepth[2] = 1021.0f;
    for (int k = 0; k < 3; ++k) WellFile("U2", Name(k), 1021.0 + 0.5 * k, 1030.0, 1040.0);
    Junk("U2", Name(3));
    f.VoteUnitFromNeighbourReferences();
    EXPECT_EQ(s.ReferenceFileCount, 4);
    EXPECT_FLOAT_EQ(s.WindowFileStart[2], 1022.0f);  // the third file
}

TEST_F(ReferenceStages, ThreePathsOrFewerReadNothing) {
    auto& s = f.UnitMatch;
    for (int k = 0; k < 3; ++k) WellFile("U2", Name(k), 1021.0, 1030.0, 1040.0);
    f.ReSearchIndex = 2;
    s.SearchStartRow[2] = 77;
    f.CandidateTops[2] = f.AcceptedTops[2] = f.FinalTops[2] = 5.0f;
    f.VoteUnitFromNeighbourReferences();
    EXPECT_EQ(s.ReferenceFileCount, 0);
    f.RematchUnitFromNeighbourReferences();
    EXPECT_EQ(f.ReSearchFlag, 0);
    EXPECT_EQ(f.CandidateCounts[1], 3);
    f.ReSearchIndex = 3;
    f.MatchMarkerFromNeighbourReferences();
    EXPECT_EQ(s.SearchStartRow[2], 77);
    EXPECT_EQ(f.WindowRowCount, 0);
    EXPECT_EQ(f.CandidateTops[2], 5.0f);
    EXPECT_EQ(f.FinalTops[2], 5.0f);
    EXPECT_EQ(f.CandidateTops[3], 1040.0f);
}

TEST_F(ReferenceStages, RematchCountsOnlyFilesReadAndClearsItsDepthList) {
    auto& s = f.UnitMatch;
    f.ReSearchIndex = 2;
    s.CandidateDepthList.fill(1234.0f);
    for (int k = 0; k < 5; ++k) Junk("U2", Name(k));
    for (int k = 5; k < 25; ++k) WellFile("U2", Name(k), 1019.0 + 0.1 * k, 1030.0, 1040.0);
    // The candidate passes every plausibility test: no kernel runs.
    f.RematchUnitFromNeighbourReferences();
    EXPECT_EQ(s.ReferenceFileCount, 15);
    EXPECT_FLOAT_EQ(s.WindowFileStart[2], 1020.9f);  // paths 6 to 20
    EXPECT_EQ(f.CandidateCounts[0], 0);
    EXPECT_EQ(f.CandidateCounts[1], 20);
    EXPECT_EQ(f.CandidateCounts[2], 15);
    EXPECT_EQ(f.ReSearchFlag, 3);
    EXPECT_EQ(f.MatchFlag, 1);
    EXPECT_EQ(f.CandidateTops[2], 1030.0f);
    for (const float x : s.CandidateDepthList) ASSERT_EQ(x, 0.0f);
}

TEST_F(ReferenceStages, MarkerMatchReadsAtMostTwelveFiles) {
    auto& s = f.UnitMatch;
    f.ReSearchIndex = 3;  // JC
    Junk("JC", Name(0));
    Junk("JC", Name(1));
    for (int k = 2; k < 16; ++k) WellFile("JC", Name(k), 1036.6 + 0.1 * k, 1040.0, 1050.0);
    f.MatchMarkerFromNeighbourReferences();
    EXPECT_FLOAT_EQ(s.WindowFileStart[3], 1037.9f);  // paths 3 to 14
    // JC's window spans the well from row 100 to the end less the file's n.
    EXPECT_EQ(s.MarkerStartRow[3], 100);
    EXPECT_EQ(s.MarkerEndRow[3], f.NewSampleCount - s.ReferenceSampleCount[3]);
    EXPECT_NEAR(f.AcceptedTops[3], 1040.0f, 0.3f);
}

// Of 26 listed paths only the first 20 are tried, however few of them open.
TEST_F(ReferenceStages, ReMatchAndMarkerMatchTryOnlyTheFirstTwentyPaths) {
    const struct {
        const char* stage;
        void (*match)(TForm1Data&);
        int unit;
        const char* label;
        double firstStart, top, end;
        int unreadable;     // paths 1 .. unreadable do not open
        float lastStart;    // the start of path 20, the last file read
    } cases[] = {
        {"re-match", [](TForm1Data& form) { form.RematchUnitFromNeighbourReferences(); }, 2, "U2", 1019.0, 1030.0, 1040.0, 6,
         1020.9f},
        {"marker match", [](TForm1Data& form) { form.MatchMarkerFromNeighbourReferences(); }, 3, "JC", 1036.6, 1040.0, 1050.0,
         9, 1038.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stage);
        for (int k = 0; k < c.unreadable; ++k) Junk(c.label, Name(k));
        for (int k = c.unreadable; k < 26; ++k) WellFile(c.label, Name(k), c.firstStart + 0.1 * k, c.top, c.end);
        f.ReSearchIndex = c.unit;
        c.match(f);
        EXPECT_FLOAT_EQ(f.UnitMatch.WindowFileStart[c.unit], c.lastStart);
    }
}

TEST_F(ReferenceStages, MarkerWindowsHangFromTheReferenceMarker) {
    auto& s = f.UnitMatch;
    for (int k = 0; k < 4; ++k) {
        WellFile("S11", Name(k), 1018.6, 1021.0, 1030.0);
        WellFile("S37", Name(k), 1050.0, 1060.0, 1070.0);
    }
    const int jc = Row(1040.0);
    const auto rows = [](float span) { return static_cast<int>(span / 0.05f); };
    // S11: upward from JC's row by the old distance, margins twice, end − top once.
    f.ReSearchIndex = 1;
    f.MatchMarkerFromNeighbourReferences();
    const int up = rows(1040.0f - 1021.0f);
    EXPECT_EQ(s.JcTopRow, jc);
    EXPECT_EQ(s.MarkerAnchorRow[1], jc);
    EXPECT_EQ(s.MarkerOldDistance[1], 1040.0f - 1021.0f);
    EXPECT_EQ(s.MarkerStartRow[1], jc - up - rows(2 * 2.4f));
    EXPECT_EQ(s.MarkerEndRow[1], jc - up + rows(1030.0f - 1021.0f) + rows(2 * 2.5f));
    // S37: downward from JC, the window's parts twice, margins once.
    f.ReSearchIndex = 5;
    f.MatchMarkerFromNeighbourReferences();
    const int down = rows(1060.0f - 1040.0f);
    EXPECT_EQ(s.MarkerAnchorRow[5], jc);
    EXPECT_EQ(s.MarkerStartRow[5], down + jc - rows(2 * (1060.0f - 1050.0f)) - rows(2.4f));
    EXPECT_EQ(s.MarkerEndRow[5], down + jc + rows(2 * (1070.0f - 1060.0f)) + rows(2.5f));
}

TEST_F(ReferenceStages, S37EndMovesUpWhereTheLogEnds) {
    auto& s = f.UnitMatch;
    for (int k = 0; k < 4; ++k) WellFile("S37", Name(k), 1040.0, 1050.0, 1060.0);  // 2 (end − top) = 20 m
    // The expected row is JC's row plus the old distance; the log ends at row 1999.
    struct Case {
        const char* what;
        float jcTop, oldDistance;
        int endFromExpected;
    };
    const Case cases[] = {
        {"inside the log", 1040.0f, 20.0f, 400 + 50},
        {"past the log: the lower margin", 1040.0f, 57.0f, 50},
        {"margin past the log: one row", 1040.0f, 59.9f, 1},
        {"one row past the log: the expected row", 1049.95f, 49.95f, 0},
    };
    for (const Case& c : cases) {
        f.AcceptedTops[3] = c.jcTop;
        f.OldTopsCopy[5] = f.OldTopsCopy[3] + c.oldDistance;
        f.ReSearchIndex = 5;
        f.MatchMarkerFromNeighbourReferences();
        const int expected = static_cast<int>(c.oldDistance / 0.05f) + Row(c.jcTop);
        EXPECT_EQ(s.MarkerEndRow[5], std::min(expected + c.endFromExpected, f.NewSampleCount - 1)) << c.what;
    }
}

TEST_F(ReferenceStages, UnitThatIsNoMarkerHasNoMarkerWindow) {
    auto& s = f.UnitMatch;
    for (int k = 0; k < 4; ++k) WellFile("U2", Name(k), 1021.0, 1030.0, 1040.0);
    f.ReSearchIndex = 2;
    s.MarkerStartRow[2] = 11;
    s.MarkerBest.fill(3.0f);
    f.MatchMarkerFromNeighbourReferences();
    EXPECT_EQ(s.MarkerStartRow[2], 11);
    EXPECT_EQ(s.MarkerBest[0], 3.0f);
    EXPECT_EQ(f.CandidateTops[2], 1030.0f);
    EXPECT_FALSE(std::filesystem::exists(drives.Root() / "d/001.txt"));
}

// A list file that cannot be created fails each stage with the search's error, many paths or
// few, with any worker count; the flags a stage sets after its search stay as they were.
TEST_F(ReferenceStages, ListFileThatCannotBeCreatedFailsTheStageBeforeItsFlags) {
    struct Case {
        const char* what;
        int unit;
        void (*stage)(TForm1Data&);
        int matchFlag;  // the marker match sets it before its search
    };
    const auto vote = [](TForm1Data& g) { g.VoteUnitFromNeighbourReferences(); };
    const auto rematch = [](TForm1Data& g) { g.RematchUnitFromNeighbourReferences(); };
    const auto marker = [](TForm1Data& g) { g.MatchMarkerFromNeighbourReferences(); };
    const Case cases[] = {{"vote, many paths", 2, vote, 7},          {"re-match, many paths", 2, rematch, 7},
                          {"marker match, many paths", 3, marker, 1}, {"vote, no paths", 4, vote, 7},
                          {"re-match, no paths", 4, rematch, 7},      {"marker match, no paths", 5, marker, 1}};
    for (int k = 0; k < 6; ++k) {
        WellFile("U2", Name(k), 1021.0, 1030.0, 1040.0);
        WellFile("JC", Name(k), 1031.0, 1040.0, 1050.0);
    }
    std::filesystem::create_directories(drives.Root() / "d/001.txt");  // a folder in its place
    auto& s = f.UnitMatch;
    for (const int workers : testsupport::ComparedWorkerCounts()) {
        const testsupport::ScopedWorkerCount scoped(workers);
        for (const Case& c : cases) {
            f.ReSearchIndex = c.unit;
            s.DatabaseWindowFlag = 7;
            f.MatchFlag = 7;
            f.CandidateCounts.fill(7);
            EXPECT_THROW(c.stage(f), rtl::EFCreateError) << c.what << ", " << workers << " workers";
            EXPECT_EQ(s.DatabaseWindowFlag, 7) << c.what << ", " << workers << " workers";
            EXPECT_EQ(f.MatchFlag, c.matchFlag) << c.what << ", " << workers << " workers";
            EXPECT_EQ(f.CandidateCounts[1], 7) << c.what << ", " << workers << " workers";
            EXPECT_EQ(f.CandidateCounts[2], 7) << c.what << ", " << workers << " workers";
        }
    }
}

// The re-match of unit 2 (old thickness above 10 m, 8.5 m in the new well and the files), its
// candidate above the unit above: every file is re-matched. A file cut from the new well makes
// the kernels pick the file's own top.
class Rematch : public ReferenceStages {
protected:
    Rematch() {
        f.OldTopsCopy[2] = 1031.0f;
        f.AcceptedTops[1] = f.CandidateTops[1] = 1021.5f;
        f.CandidateTops[2] = f.AcceptedTops[2] = 1020.0f;
        f.ReSearchIndex = 2;
    }
    // The marker below 20 m under the pick b, off by `offset`, in group g.
    void MarkerBelow(float b, float offset, int g) {
        f.UnitMatch.UnitGroup = g;
        f.UnitMatch.BelowMarkerOldDistance[2] = 20.0f;
        f.UnitMatch.BelowMarkerNewTop[2] = b + 20.0f + offset;
    }
};

TEST_F(Rematch, AcceptedOnTheSecondFileSticks) {
    // File 1's part above the top strays 1 m from the new well's: not accepted; file 2 fits;
    // files 3 and 4, with other tops, are still matched but change nothing.
    WellFile("U2", Name(0), 1022.5, 1030.0, 1040.0);
    WellFile("U2", Name(1), 1021.5, 1030.0, 1040.0);
    WellFile("U2", Name(2), 1023.0, 1033.0, 1043.0);
    WellFile("U2", Name(3), 1024.0, 1034.0, 1044.0);
    MarkerBelow(1030.0f, 0.0f, 0);
    f.RematchUnitFromNeighbourReferences();
    EXPECT_EQ(f.MatchFlag, 3);
    EXPECT_EQ(f.ReSearchFlag, 3);
    EXPECT_EQ(f.UnitMatch.ReferenceFileCount, 4);
    const float b = f.FinalTops[2];
    EXPECT_NEAR(b, 1030.0f, 0.3f);
    EXPECT_EQ(f.AcceptedTops[2], b);
    EXPECT_EQ(f.CandidateTops[2], b);
    EXPECT_EQ(f.CandidateCounts[0], 4 * 4 * 5);  // every file's four runs
}

TEST_F(Rematch, MarkerDistanceToleranceOfEachGroup) {
    for (int k = 0; k < 4; ++k) WellFile("U2", Name(k), 1021.5, 1030.0, 1040.0);
    // The pick with the marker where expected.
    MarkerBelow(1030.0f, 0.0f, 0);
    f.RematchUnitFromNeighbourReferences();
    ASSERT_EQ(f.MatchFlag, 3);
    const float b = f.FinalTops[2];
    for (const auto& [g, tolerance] : {std::pair{0, 1.6f}, std::pair{1, 3.5f}, std::pair{2, 1.2f}}) {
        for (const float off : {tolerance - 0.05f, tolerance + 0.05f, -(tolerance - 0.05f), -(tolerance + 0.05f)}) {
            f.CandidateTops[2] = f.AcceptedTops[2] = 1020.0f;
            f.FinalTops[2] = 7.0f;
            MarkerBelow(b, off, g);
            f.UnitMatch.GroupThicknessTolerance = {0.6f, 0.6f, 0.6f};
            f.RematchUnitFromNeighbourReferences();
            const bool accepted = std::fabs(off) < tolerance;
            EXPECT_EQ(f.MatchFlag, accepted ? 3 : 1) << "group " << g << " offset " << off;
            EXPECT_EQ(f.FinalTops[2], accepted ? b : 7.0f) << "group " << g << " offset " << off;
        }
    }
}

TEST_F(Rematch, OnlyAnImplausibleCandidateIsMatchedAgain) {
    // One file read, of 5 m (L = K + 10 = 1031.5 m); its four runs collect 20 depths.
    WellFile("U2", Name(0), 1026.0, 1030.0, 1031.0);
    for (int k = 1; k < 4; ++k) Junk("U2", Name(k));
    struct Case {
        const char* what;
        float x, belowTop, minThickness;
        bool matched;
    };
    // K = 1021.5 m; the unit above is 10 m thick in the old well.
    const Case cases[] = {
        {"inside every bound", 1031.0f, 1040.0f, 0.15f, false},
        {"on L", 1031.5f, 1040.0f, 0.15f, false},
        {"past L", 1031.55f, 1040.0f, 0.15f, true},
        {"on the unit below", 1031.0f, 1031.0f, 0.15f, false},
        {"below the unit below", 1031.0f, 1030.95f, 0.15f, true},
        {"the unit above as thin as the minimum", 1031.0f, 1040.0f, 9.5f, false},
        {"the unit above thinner than the minimum", 1031.0f, 1040.0f, 9.55f, true},
        {"the unit above 0.55 m off its old thickness", 1030.95f, 1040.0f, 0.15f, false},
        {"the unit above 0.65 m off its old thickness", 1030.85f, 1040.0f, 0.15f, true},
    };
    for (const Case& c : cases) {
        f.CandidateTops[2] = f.AcceptedTops[2] = c.x;
        f.AcceptedTops[3] = c.belowTop;
        f.UnitMatch.MinUnitThickness = c.minThickness;
        f.RematchUnitFromNeighbourReferences();
        EXPECT_EQ(f.UnitMatch.ReferenceFileCount, 1) << c.what;
        EXPECT_EQ(f.CandidateCounts[0], c.matched ? 20 : 0) << c.what;
    }
}

TEST_F(Rematch, ThicknessAboveWithinTheGroupsTolerance) {
    // A file from 1021.5 m (top 1030 m) on a straight stretch of the old well, which the new
    // well holds 0.2 m deeper: the kernels pick 1030.2 m. The file's 8.5 m above the top against
    // the new well's 1030.2 - K.
    Curves old = PatternCurves(kWellRows);
    Straighten(old, Row(1021.5), Row(1035.0));
    SetOwnMatchWells(f, kWellStart, old, {Shifts(0, 4, 4, 4, 4)});
    WellFile("U2", Name(0), 1021.5, 1030.0, 1035.0, true);
    for (int k = 1; k < 4; ++k) Junk("U2", Name(k));
    const struct {
        int group;
        float k;  // the unit above's top
        bool accepted;
    } cases[] = {
        {0, 1021.15f, true},   // 0.55 m off
        {0, 1021.05f, false},  // 0.65 m off
        {2, 1021.35f, true},   // 0.35 m off
        {2, 1021.25f, false},  // 0.45 m off
    };
    for (const auto& c : cases) {
        f.AcceptedTops[1] = f.CandidateTops[1] = c.k;
        f.CandidateTops[2] = f.AcceptedTops[2] = 1020.0f;
        f.FinalTops[2] = 7.0f;
        MarkerBelow(1030.2f, 0.0f, c.group);
        f.RematchUnitFromNeighbourReferences();
        EXPECT_EQ(f.AcceptedTops[2], 1030.2f) << c.group << " " << c.k;
        EXPECT_EQ(f.MatchFlag, c.accepted ? 3 : 1) << c.group << " " << c.k;
        EXPECT_EQ(f.FinalTops[2], c.accepted ? 1030.2f : 7.0f) << c.group << " " << c.k;
    }
}

TEST_F(Rematch, LastUnitHasNoUnitBelowToStayAbove) {
    f.OldLayerCount = 3;
    f.AcceptedTops[3] = 1000.0f;  // a leftover below which every top would lie
    f.CandidateTops[2] = f.AcceptedTops[2] = 1030.0f;
    f.OldTopsCopy[2] = 1029.5f;  // plausible but for the leftover
    for (int k = 0; k < 4; ++k) WellFile("U2", Name(k), 1021.5, 1030.0, 1040.0);
    f.UnitMatch.RematchBest.fill(0);
    f.RematchUnitFromNeighbourReferences();
    EXPECT_EQ(f.UnitMatch.RematchBest[0], 9999999.0f);  // reset, and no kernel ran
    EXPECT_EQ(f.CandidateTops[2], 1030.0f);
}

}  // namespace

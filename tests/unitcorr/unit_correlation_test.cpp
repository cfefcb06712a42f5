// The unit correlation command: its intervals as a table, which units each stage reaches for
// each set of markers (with an empty layer database), the forward pass's judgement, and what it
// writes on PaintBox5.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <tuple>
#include <set>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "support/temp_drives.h"
#include "unitcorr/chain_commands.h"
#include "unitcorr/correlation_message.h"
#include "unitcorr/sample_pair.h"
#include "unitcorr/top_cleanup.h"
#include "unitcorr/unit_intervals.h"

namespace {

using namespace unitcorrtest;
using ui::headless::TCallKind;
using unitcorr::kKeepGroup;
using unitcorr::kLastUnit;

// ---- The intervals ----

struct FineCase {
    const char* what;
    unitcorr::TMarkerIndexes m;
    // Index into the same unit list as the markers, counted from 0.
    int unit;
    // Order counts as well as content. Lower is kLastUnit when the interval runs on to the last
    // unit instead of ending at a marker.
    std::vector<std::pair<int, int>> intervals;  // (upper, lower)
};

class FineMatchIntervalsTable : public testing::TestWithParam<FineCase> {};

TEST_P(FineMatchIntervalsTable, InTheTablesOrder) {
    // Copied into plain pairs so that one comparison covers the number of intervals, their order
    // and both bounds, and a failure prints the whole list.
    std::vector<std::pair<int, int>> got;
    for (const auto& in : unitcorr::FineMatchIntervals(GetParam().m, GetParam().unit)) got.emplace_back(in.Upper, in.Lower);
    EXPECT_EQ(got, GetParam().intervals) << GetParam().what;
}

// Markers S11 0, JC 3, S37 5, P27a 7, G110b 9, G120 11 unless the case says otherwise.
INSTANTIATE_TEST_SUITE_P(
    Markers, FineMatchIntervalsTable,
    testing::Values(FineCase{"interval 1", {0, 3, 5, 7, 9, 11}, 2, {{0, 3}}},
                    FineCase{"a marker is in none", {0, 3, 5, 7, 9, 11}, 5, {}},
                    FineCase{"interval 6 to the last unit", {0, 3, 5, 7, 9, 11}, 13, {{11, kLastUnit}}},
                    FineCase{"P27a above S37: 3' then 4", {0, 3, 7, 5, 9, 11}, 8, {{7, kLastUnit}, {5, 9}}},
                    FineCase{"P27a above S37: 3' then 6", {0, 3, 7, 5, 9, 11}, 12, {{7, kLastUnit}, {11, kLastUnit}}},
                    FineCase{"P27a missing: 3'", {0, 3, 5, 0, 9, 11}, 6, {{5, kLastUnit}}},
                    FineCase{"JC missing: interval 2 from unit 1", {0, 0, 5, 7, 9, 11}, 1, {{0, 5}}},
                    FineCase{"G110b missing, G120 present: 4' and 6", {0, 3, 5, 7, 0, 11}, 12, {{7, kLastUnit}, {11, kLastUnit}}},
                    FineCase{"G120 missing: 5'", {0, 3, 5, 7, 9, 0}, 12, {{9, kLastUnit}}},
                    FineCase{"a marker at index 1 counts as missing", {0, 0, 1, 7, 9, 11}, 4, {}}));

// A range holds the units from First up to but not including End: with S11 at 0 and JC at 3, {1,
// 3} is units 1 and 2. A range with End below First, such as {1, 0}, is empty yet still has to be
// returned.
struct RangeCase {
    const char* what;
    unitcorr::TMarkerIndexes m;
    std::vector<unitcorr::TCheckRange> ranges;
};

class CheckRangesTable : public testing::TestWithParam<RangeCase> {};

TEST_P(CheckRangesTable, ConditionsRangesAndGroups) {
    // 14 is the unit count, so a range that reaches the last unit, number 13, ends at 14.
    const auto got = unitcorr::CheckRanges(GetParam().m, 14);
    // Stops the test on a wrong count, because the loop below indexes the expected ranges by the
    // position in got.
    ASSERT_EQ(got.size(), GetParam().ranges.size()) << GetParam().what;
    for (std::size_t k = 0; k < got.size(); ++k) {
        const auto& e = GetParam().ranges[k];
        EXPECT_EQ(got[k].First, e.First) << GetParam().what << " range " << k;
        EXPECT_EQ(got[k].End, e.End) << GetParam().what << " range " << k;
        EXPECT_EQ(got[k].CheckGroup, e.CheckGroup) << GetParam().what << " range " << k;
        EXPECT_EQ(got[k].ForwardGroup, e.ForwardGroup) << GetParam().what << " range " << k;
    }
}

// Ranges may overlap. With P27a at 5 and S37 at 7, {4, 7} runs from JC to S37 and {6, 9} from P27a
// to G110b, so unit 6 is in both; ReachTable sees this as unit 6 being processed twice.
INSTANTIATE_TEST_SUITE_P(
    Markers, CheckRangesTable,
    testing::Values(
        RangeCase{"all six in order",
                  {0, 3, 5, 7, 9, 11},
                  {{1, 3, 0, 0}, {4, 5, 0, 0}, {6, 7, 1, 1}, {8, 9, 2, 2}, {10, 11, 2, kKeepGroup}, {12, 14, 2, kKeepGroup}}},
        RangeCase{"none: two empty ranges", {0, 0, 0, 0, 0, 0}, {{1, 0, 0, 0}, {1, 0, 0, 0}}},
        RangeCase{"P27a above S37: neither 3 nor 3'",
                  {0, 3, 7, 5, 9, 11},
                  {{1, 3, 0, 0}, {4, 7, 0, 0}, {6, 9, 2, 2}, {10, 11, 2, kKeepGroup}, {12, 14, 2, kKeepGroup}}},
        RangeCase{"P27a missing: 3' to the last unit",
                  {0, 3, 5, 0, 9, 11},
                  {{1, 3, 0, 0}, {4, 5, 0, 0}, {6, 14, 1, 1}, {10, 11, 2, kKeepGroup}, {12, 14, 2, kKeepGroup}}},
        RangeCase{"G110b missing, G120 present: 4' and 6",
                  {0, 3, 5, 7, 0, 11},
                  {{1, 3, 0, 0}, {4, 5, 0, 0}, {6, 7, 1, 1}, {8, 14, 2, 2}, {12, 14, 2, kKeepGroup}}}));

// ---- The command on a well pair ----

// Units of the sample field's first well under labels of the case, the second well as new; the
// layer database is empty, so every database stage finds nothing.
class UnitCorrelation : public testing::Test {
protected:
    // The order matters: the curve columns and the command handlers are in place before the sample
    // pair is loaded, and fieldTops is taken after the load but before a test replaces the units
    // through SetLabels or SetUnits.
    UnitCorrelation() {
        const auto columns = NewForm();
        f.OldCurveColumns = columns->OldCurveColumns;
        f.NewCurveColumns = columns->NewCurveColumns;
        BindUnitCorrelationCommands(f);
        std::filesystem::create_directories(drives.Root() / "d");  // the candidate list goes there
        SetSamplePair(f, 0, 1, false);
        f.OldPaintDisabled = f.NewPaintDisabled = 0;
        fieldTops.assign(f.OldTopsCopy.begin(), f.OldTopsCopy.begin() + f.OldLayerCount);
    }
    // Units 0 .. labels.size() - 1 under these labels, at the field's first tops.
    void SetLabels(const std::vector<std::string>& labels) {
        // Takes as many tops as there are labels, so there must be no more labels than the sample
        // well has units; a longer list would read past fieldTops.
        SetUnits(f, labels, std::vector<float>(fieldTops.begin(), fieldTops.begin() + static_cast<long>(labels.size())));
    }
    ui::headless::RecordingCanvas& Message() { return w.PaintBox("PaintBox5").Recording(); }
    // The units the forward pass worked on, in order, from its progress texts.
    std::vector<int> ProgressUnits() {
        // Each unit draws four texts: a blank of seven spaces, the sentence, the unit number at x
        // 305 and a total. The blank marks the start of a group and the number stands two texts
        // later. The closing message uses blanks of other lengths, so it is not picked up.
        std::vector<int> units;
        const auto texts = Message().CallsOf(TCallKind::Text);
        // Written as k + 3 < size because size() - 3 would wrap around to a huge unsigned number
        // when fewer than four texts were drawn.
        for (std::size_t k = 0; k + 3 < texts.size(); ++k)
            if (texts[k].Text == "       " && texts[k + 2].X1 == 305) units.push_back(std::stoi(texts[k + 2].Text));
        return units;
    }

    // Members are built from top to bottom and destroyed in reverse, so the temporary drives and
    // the scripted dialogs exist before the main window and outlast it.
    testsupport::TempDrives drives;
    ui::headless::ScriptedDialogs dialogs;
    testapp::MainWindow w;
    // Bound to the form inside w, so w has to be declared before it.
    TForm1Data& f = *w.form;
    std::vector<float> fieldTops;
};

// upper needs one entry for each label, since the test reads it at every unit index of the run.
struct ReachCase {
    const char* what;
    std::vector<std::string> labels;
    // Per unit the upper marker of its last fine match, -1 when none.
    std::vector<int> upper;
    // A unit that lies in two overlapping ranges is listed once for each pass over it.
    std::vector<int> forward;    // the units of the forward pass, in order
    std::vector<int> unreached;  // units no stage changes: not found
};

// GoogleTest finds these overloads through the argument's namespace and then prints the case's
// description instead of the raw bytes of the struct.
void PrintTo(const ReachCase& c, std::ostream* os) { *os << c.what; }
void PrintTo(const FineCase& c, std::ostream* os) { *os << c.what; }
void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.what; }

// The six markers stand at 0, 3, 5, 7, 9 and 11, the same indexes the interval and range tables
// above use, so the expectations can be compared between the tables.
const std::vector<std::string> kInOrder = {"S11", "S12", "S13", "JCJC", "S21", "S37", "S38",
                                           "P27a", "P28", "G110b", "G111", "G120", "G121", "G122"};

// Each change is an index and its new label; indexes are not checked. {{5, "P27a"}, {7, "S37"}}
// swaps those two markers, while a label that is no marker, such as "S3x" at 5, makes the marker
// there missing.
std::vector<std::string> Relabel(std::vector<std::pair<int, std::string>> changes) {
    std::vector<std::string> labels = kInOrder;
    for (auto& [i, label] : changes) labels[static_cast<std::size_t>(i)] = label;
    return labels;
}

// Combines the fixture with WithParamInterface rather than TestWithParam, which would bring in a
// second testing::Test base.
class ReachTable : public UnitCorrelation, public testing::WithParamInterface<ReachCase> {};

TEST_P(ReachTable, StagesReachTheUnitsOfTheirIntervals) {
    const ReachCase& c = GetParam();
    SetLabels(c.labels);
    // A distance no pair of units in the run has, so a unit that still holds it afterwards was
    // never fine-matched.
    constexpr float kUntouched = 12345.0f;
    // Fills the whole capacity, not just the 14 units, with stale values. The checks for -1 below
    // then prove that the run itself cleared the tops.
    for (int i = 0; i < TForm1Data::UnitCapacity; ++i) {
        f.AcceptedTops[i] = f.CandidateTops[i] = f.FinalTops[i] = 9999.0f;  // an earlier well's tops
        f.UnitMatch.AboveMarkerOldDistance[i] = kUntouched;
    }
    // Goes through the menu item's own OnClick, so the binding of the command is tested along with
    // the command.
    ASSERT_TRUE(ui::RunHandler([&] { f.N26->OnClick(); }));
    const int n = f.OldLayerCount;
    for (int i = 0; i < n; ++i) {
        // The distance left in the array is that of the last fine match, as a later interval
        // overwrites an earlier one. With P27a above S37, unit 8 is matched below unit 7 first and
        // below unit 5 last, so 5 is expected.
        const float d = f.UnitMatch.AboveMarkerOldDistance[i];
        const int u = c.upper[static_cast<std::size_t>(i)];
        if (u < 0)
            EXPECT_EQ(d, kUntouched) << c.what << ": unit " << i << " fine-matched";
        else
            EXPECT_EQ(d, f.OldTopsCopy[i] - f.OldTopsCopy[u]) << c.what << ": unit " << i << " below marker " << u;
    }
    // Compares order and repeats too, not just which units were processed.
    EXPECT_EQ(ProgressUnits(), c.forward) << c.what;
    for (int i : c.unreached) {
        EXPECT_EQ(f.AcceptedTops[i], -1.0f) << c.what << ": unit " << i;
        EXPECT_EQ(f.CandidateTops[i], -1.0f) << c.what << ": unit " << i;
        EXPECT_EQ(f.FinalTops[i], -1.0f) << c.what << ": unit " << i;
    }
    // Every top the run left is either not found or no shallower than the first unit's.
    for (int i = 1; i < n; ++i)
        if (f.AcceptedTops[i] != -1.0f) {
            // Holds trivially when the first unit itself was not found, since its top is then -1.
            EXPECT_GE(f.AcceptedTops[i], f.AcceptedTops[0]) << c.what << ": unit " << i;
        }
    EXPECT_EQ(f.LayerKind, 2);
}

// With G110b missing, interval 4' takes units 8 to 13 and interval 6 then takes 12 and 13 again.
// So those two appear twice in the forward list, and their last upper marker is 11 rather than 7.
// With S37 missing, units 4 to 6 have no interval between JC and P27a and stay not found.
INSTANTIATE_TEST_SUITE_P(
    Markers, ReachTable,
    testing::Values(
        ReachCase{"all six in order", kInOrder,
                  {-1, 0, 0, -1, 3, -1, 5, -1, 7, -1, 9, -1, 11, 11},
                  {1, 2, 4, 6, 8, 10, 12, 13},
                  {}},
        ReachCase{"none",
                  {"A0", "A1", "A2", "A3", "A4", "A5", "A6", "A7", "A8", "A9", "A10", "A11", "A12", "A13"},
                  std::vector<int>(14, -1),
                  {},
                  {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}},
        // 3' (S37 to the last unit, markers G110b and G120 included) and then 4, 5 or 6: the
        // later interval's marker stands last.
        ReachCase{"P27a above S37", Relabel({{5, "P27a"}, {7, "S37"}}),
                  {-1, 0, 0, -1, 3, 3, 5, 5, 5, 7, 9, 7, 11, 11},
                  {1, 2, 4, 5, 6, 6, 7, 8, 10, 12, 13},
                  {}},
        ReachCase{"JC missing", Relabel({{3, "J3"}}),
                  {-1, 0, 0, 0, 0, -1, 5, -1, 7, -1, 9, -1, 11, 11},
                  {1, 2, 3, 4, 6, 8, 10, 12, 13},
                  {}},
        ReachCase{"S37 missing", Relabel({{5, "S3x"}}),
                  {-1, 0, 0, -1, -1, -1, -1, -1, 7, -1, 9, -1, 11, 11},
                  {1, 2, 8, 10, 12, 13},
                  {4, 5, 6}},
        ReachCase{"G110b missing, G120 present", Relabel({{9, "G11x"}}),
                  {-1, 0, 0, -1, 3, -1, 5, -1, 7, 7, 7, 7, 11, 11},
                  {1, 2, 4, 6, 8, 9, 10, 11, 12, 13, 12, 13},
                  {}}));

TEST(TopCleanUp, DropsTopsAboveTheFirstUnitsOnly) {
    // Covers the boundary: 1499.9 lies above the first unit's 1500.0 and is dropped, an equal
    // 1500.0 stays, and an entry that is already -1 stays -1.
    std::vector<float> tops = {1500.0f, 1499.9f, 1500.1f, -1.0f, 1500.0f, 20.0f};
    unitcorr::DropTopsAboveFirstUnit(tops);
    EXPECT_EQ(tops, (std::vector<float>{1500.0f, -1.0f, 1500.1f, -1.0f, 1500.0f, -1.0f}));
    // A first unit not found drops nothing.
    std::vector<float> lost = {-1.0f, 1400.0f, -1.0f};
    unitcorr::DropTopsAboveFirstUnit(lost);
    EXPECT_EQ(lost, (std::vector<float>{-1.0f, 1400.0f, -1.0f}));
}

TEST_F(UnitCorrelation, WithoutWellsOrUnitsEndsWithTheEmptyMessage) {
    // Each entry breaks one precondition of the command.
    for (const auto& setUp : std::vector<std::function<void()>>{
             [&] { f.OldLayerCount = 0; },
             [&] { f.NewPaintDisabled = 1; },
             [&] { f.OldPaintDisabled = 1; f.NewPaintDisabled = 1; }}) {
        // Restores the units and both paint flags on every round, because the previous case
        // changed them; setUp has to come after this or its change would be undone.
        SetLabels(kInOrder);
        f.OldPaintDisabled = f.NewPaintDisabled = 0;
        setUp();
        Message().Clear();
        EXPECT_TRUE(ui::RunHandler([&] { f.N26Click(); }));
        EXPECT_TRUE(dialogs.Errors().empty());
        // Exactly one text: no progress was drawn and no unit listed.
        EXPECT_EQ(Message().Texts(), std::vector<std::string>{" 处理完毕! 请核查以下层界面：    "});
        for (int i = 0; i < f.OldLayerCount; ++i) EXPECT_EQ(f.AcceptedTops[i], -1.0f);
    }
}

TEST_F(UnitCorrelation, MarkerMatchesReadUnitWindowsAfterASmallLayerLoad) {
    // Only the first unit is a marker, so its database match is the run's only search.
    SetLabels({"S11", "A1", "A2"});
    // The wells written below carry numbers on either side of this one, and their S11 tops exist
    // only in the small-layer branch. A search that followed the old LayerKind would look where
    // there is something to find.
    f.NewLaFileName = "n8-1-23.la";
    f.LayerKind = 1;  // a small-layer table was loaded after the units
    for (const char* well : {"n8-1-21", "n8-1-22", "n8-1-24", "n8-1-25"})
        testsupport::WriteBytes(drives.Host(std::string("d/Tessmark/测井数据及分层数据库/小层数据库/S11/") + well + ".dat"),
                                "1000.0\r\n");
    ASSERT_TRUE(ui::RunHandler([&] { f.N26Click(); }));
    EXPECT_EQ(f.LayerKind, 2);
    // The search looked in the unit branch, which is empty.
    EXPECT_EQ(testsupport::ReadBytes(drives.Host("d/001.txt")), "");
}

// ---- The forward pass of one range ----

// Units 0 .. 4, tops every 2 m; the range [1, 5) ends at the last unit.
class ForwardPass : public UnitCorrelation {
protected:
    ForwardPass() {
        SetUnits(f, {"U0", "U1", "U2", "U3", "U4"}, {1000, 1002, 1004, 1006, 1008});
        // The new well is the old one shifted by 10 m with the same spacing, so unit i lies at
        // 1010 + 2i and passes every check. Each test then disturbs only what it is about.
        for (int i = 0; i < 5; ++i) f.AcceptedTops[i] = f.FinalTops[i] = f.CandidateTops[i] = 1010.0f + 2.0f * i;
        // Indexed by UnitGroup: groups 0 and 1 allow a thickness to differ by 0.6 m from the old
        // well, group 2 by 0.4 m.
        f.UnitMatch.GroupThicknessTolerance = {0.6f, 0.6f, 0.4f};
        f.UnitMatch.MinGroupThickness = {};
        // Half-open range: units 1 to 4 are judged, and unit 0 serves only as the confirmed top
        // above unit 1.
        f.UnitMatch.ProcessRangeStart = 1;
        f.UnitMatch.ProcessRangeEnd = 5;
    }
};

TEST_F(ForwardPass, JudgesTheLastUnitWithoutAUnitBelow) {
    // Entry 5, past the last unit, as an earlier longer run left it: it would reject unit 4.
    f.OldTopsCopy[5] = 0;
    // With these zeros the top expected below unit 4 would be 0 - 1006 + 1016 = 10 m, far above
    // its own 1018 m, and the unit would be listed.
    f.AcceptedTops[5] = f.FinalTops[5] = 0;
    f.ProcessUnitRange();
    EXPECT_EQ(f.UnitsToCheckCount, 0);
    EXPECT_EQ(f.FinalTops[4], 1018.0f);
}

// Unit 2 against the confirmed top of unit 1 (1012 m) and the top expected for unit 3 from the
// old spacing (1006 - 1002 + 1012 = 1016 m).
struct ForwardCase {
    const char* what;
    int group;
    // Thickness is measured from unit 1: an old top of 1004 gives 2 m, and a new top of 1014.55
    // gives 2.55 m, which is 0.55 m too thick and within the 0.6 m allowed.
    float oldTop, top;  // unit 2's old and accepted top
    bool listed;
};

void PrintTo(const ForwardCase& c, std::ostream* os) { *os << c.what; }

class ForwardTest : public ForwardPass, public testing::WithParamInterface<ForwardCase> {};

TEST_P(ForwardTest, ListsAUnitOutsideItsBounds) {
    const ForwardCase& c = GetParam();
    f.UnitMatch.UnitGroup = c.group;
    f.OldTopsCopy[2] = c.oldTop;
    f.AcceptedTops[2] = c.top;
    f.ProcessUnitRange();
    // Searches only the used part of the list. It looks for U2 by name instead of checking the
    // count, because a unit 2 put back to 1014 m can leave unit 3 with a wrong thickness and get
    // it listed as well.
    const auto listed = std::find(f.UnitsToCheck.begin(), f.UnitsToCheck.begin() + f.UnitsToCheckCount, "U2");
    EXPECT_EQ(listed != f.UnitsToCheck.begin() + f.UnitsToCheckCount, c.listed);
    // A listed unit keeps the confirmed top the fixture gave it, 1014 m; an accepted one has its
    // new top confirmed.
    EXPECT_EQ(f.FinalTops[2], c.listed ? 1014.0f : c.top);
}

// The last four cases move the old top so that the thickness check passes and only the order bound
// decides. An old top of 1002.5 means 0.5 m of thickness, so a new top of 1012.0 is just 0.5 m
// off, yet it is listed for lying on unit 1. All thickness cases keep 0.05 m away from the limit,
// well clear of float rounding.
INSTANTIATE_TEST_SUITE_P(
    Bounds, ForwardTest,
    testing::Values(ForwardCase{"thickness above 0.55 m too thick", 0, 1004.0f, 1014.55f, false},
                    ForwardCase{"thickness above 0.65 m too thick", 0, 1004.0f, 1014.65f, true},
                    ForwardCase{"thickness above 0.55 m too thin", 0, 1004.0f, 1013.45f, false},
                    ForwardCase{"thickness above 0.65 m too thin", 0, 1004.0f, 1013.35f, true},
                    ForwardCase{"group 2: 0.35 m off", 2, 1004.0f, 1014.35f, false},
                    ForwardCase{"group 2: 0.45 m off", 2, 1004.0f, 1014.45f, true},
                    ForwardCase{"on the confirmed top above", 0, 1002.5f, 1012.0f, true},
                    ForwardCase{"just below the confirmed top above", 0, 1002.5f, 1012.05f, false},
                    ForwardCase{"on the top expected below", 0, 1005.5f, 1016.0f, true},
                    ForwardCase{"just above the top expected below", 0, 1005.5f, 1015.95f, false}));

TEST_F(ForwardPass, ListsAUnitOutOfOrderAndFallsBackToItsConfirmedTop) {
    f.AcceptedTops[2] = 1011.0f;  // 1 m below unit 1, which lies 2 m above it in the old well
    f.FinalTops[2] = 1014.0f;
    f.ProcessUnitRange();
    // Only unit 2 is listed: unit 3 is judged against the fallback top of 1014 m and again has its
    // 2 m of thickness.
    ASSERT_EQ(f.UnitsToCheckCount, 1);
    EXPECT_EQ(f.UnitsToCheck[0], "U2");
    EXPECT_EQ(f.AcceptedTops[2], 1014.0f);
}

TEST_F(ForwardPass, TheListStopsAt500Entries) {
    // Leaves two free entries for four failing units: U1 and U2 take 498 and 499, while U3 and U4
    // are left out without the count moving past 500.
    f.UnitsToCheckCount = 498;
    for (int i = 1; i < 5; ++i) f.AcceptedTops[i] = 900.0f;  // every unit out of order
    f.ProcessUnitRange();
    EXPECT_EQ(f.UnitsToCheckCount, 500);
    EXPECT_EQ(f.UnitsToCheck[498], "U1");
    EXPECT_EQ(f.UnitsToCheck[499], "U2");
}

TEST_F(ForwardPass, DrawsTheProgressOfEachUnit) {
    Message().Clear();
    f.ProcessUnitRange();
    const auto texts = Message().CallsOf(TCallKind::Text);
    // Four units of the range times four texts.
    ASSERT_EQ(texts.size(), 16u);
    // The blank comes first because it wipes the previous unit's number at the same place before
    // the new one is drawn.
    const std::vector<std::tuple<int, int, std::string>> first = {
        {305, 30, "       "}, {50, 30, "正在处理第         层，共计        层"}, {305, 30, "1"}, {590, 30, "5"}};
    for (std::size_t k = 0; k < first.size(); ++k) {
        EXPECT_EQ(texts[k].X1, std::get<0>(first[k]));
        EXPECT_EQ(texts[k].Y1, std::get<1>(first[k]));
        EXPECT_EQ(texts[k].Text, std::get<2>(first[k]));
        EXPECT_EQ(texts[k].Font.Height, 60);
        EXPECT_EQ(texts[k].Font.Color, 1316050u);
    }
    // Text 14 is the third of the fourth group, 3 * 4 + 2, the number of the last unit.
    EXPECT_EQ(texts[14].Text, "4");
}

TEST_F(UnitCorrelation, A500UnitListRunsToTheEnd) {
    std::vector<std::string> labels;
    std::vector<float> tops;
    // S11 and G120 are the only markers, so interval 6 covers units 251 to 499. Tops are made up
    // at 0.5 m spacing and passed to SetUnits directly, since SetLabels can only hand out the
    // field's own tops.
    for (int i = 0; i < 500; ++i) {
        labels.push_back(i == 0 ? "S11" : i == 250 ? "G120" : "U" + std::to_string(i));
        tops.push_back(fieldTops[0] + 0.5f * static_cast<float>(i));
    }
    SetUnits(f, labels, tops);
    f.UnitsToCheckCount = 0;
    ASSERT_TRUE(ui::RunHandler([&] { f.N26Click(); }));
    EXPECT_TRUE(dialogs.Errors().empty());
    // More units may fail than the list can hold; the count still has to stay within its 500
    // entries.
    EXPECT_LE(f.UnitsToCheckCount, 500);
    // Interval 6 reaches the last unit.
    EXPECT_EQ(ProgressUnits().back(), 499);
}

// ---- PaintBox5 ----

struct PlaceCase {
    // k is the entry's position counted from 0, count the length of the whole list.
    int k, count;
    unitcorr::TListPlace place;
};

void PrintTo(const PlaceCase& c, std::ostream* os) { *os << "entry " << c.k << " of " << c.count; }

class ClosingListPlaces : public testing::TestWithParam<PlaceCase> {};

TEST_P(ClosingListPlaces, ColumnsOfTheList) {
    const auto got = unitcorr::UnitToCheckPlace(GetParam().k, GetParam().count);
    EXPECT_EQ(got.X, GetParam().place.X);
    EXPECT_EQ(got.Y, GetParam().place.Y);
    EXPECT_EQ(got.Cleared, GetParam().place.Cleared);
}

// Up to 10 entries stand in one column at 100 + 50k, each cleared first: entry 9 is at 550. Longer
// lists are not cleared and put 11 entries in the first column, the last at 600. Further columns
// hold 10 entries from y 150, 200 further right each: entry 11 is at (250, 150), entry 21 at (450,
// 150).
INSTANTIATE_TEST_SUITE_P(Lists, ClosingListPlaces,
                         testing::Values(PlaceCase{0, 10, {50, 100, true}}, PlaceCase{9, 10, {50, 550, true}},
                                         PlaceCase{10, 11, {50, 600, false}}, PlaceCase{11, 25, {250, 150, false}},
                                         PlaceCase{20, 25, {250, 600, false}}, PlaceCase{21, 25, {450, 150, false}},
                                         PlaceCase{24, 25, {450, 300, false}}));

std::vector<std::string> Entries(int count) {
    std::vector<std::string> names;
    for (int k = 0; k < count; ++k) names.push_back("E" + std::to_string(k));
    return names;
}

TEST_F(UnitCorrelation, ClosingMessageWith11And25Entries) {
    for (const int count : {11, 25}) {
        const auto names = Entries(count);
        // The list is written straight into the form, so the drawing is tested without running the
        // command.
        std::copy(names.begin(), names.end(), f.UnitsToCheck.begin());
        f.UnitsToCheckCount = count;
        Message().Clear();
        w.PaintBox("PaintBox5").OnClick();
        const auto texts = Message().CallsOf(TCallKind::Text);
        // One heading plus one text per entry; both counts are above 10, so no clearing blanks are
        // drawn.
        ASSERT_EQ(texts.size(), static_cast<std::size_t>(count) + 1);
        EXPECT_EQ(texts[0].Text, " 处理完毕! 请核查以下层界面：    ");
        EXPECT_EQ(texts[0].X1, 50);
        EXPECT_EQ(texts[0].Y1, 30);
        for (int k = 0; k < count; ++k) {
            const auto& t = texts[static_cast<std::size_t>(k) + 1];
            // The places themselves are checked against fixed numbers in ClosingListPlaces; here
            // it matters only that the drawing uses them.
            const auto at = unitcorr::UnitToCheckPlace(k, count);
            EXPECT_EQ(t.Text, names[static_cast<std::size_t>(k)]);
            EXPECT_EQ(t.X1, at.X);
            EXPECT_EQ(t.Y1, at.Y);
            EXPECT_EQ(t.Font.Color, 1316050u);
        }
    }
}

TEST_F(UnitCorrelation, ShortListIsClearedFirstAndTheFlaggedUnitNamed) {
    SetLabels(kInOrder);
    f.UnitsToCheck[0] = "S21";
    f.UnitsToCheckCount = 1;
    // Unit 4 of kInOrder is S21, the name expected in the extra line. The value 0 stands for no
    // flagged unit.
    f.FlaggedUnit = 4;
    Message().Clear();
    f.PaintBox5Click();
    const auto texts = Message().CallsOf(TCallKind::Text);
    // Heading, the flag's sentence, the flagged unit's name, then a blank and a name for the
    // single entry.
    ASSERT_EQ(texts.size(), 5u);
    EXPECT_EQ(texts[1].Text, "              可能断失");
    EXPECT_EQ(texts[1].X1, 220);
    EXPECT_EQ(texts[2].Text, "S21");
    EXPECT_EQ(texts[2].X1, 240);
    EXPECT_EQ(texts[2].Y1, 90);
    EXPECT_EQ(texts[3].Text, std::string(34, ' '));
    EXPECT_EQ(texts[3].Y1, 100);
    EXPECT_EQ(texts[4].Text, "S21");
    // The run resets the flag: its own message names no unit.
    ASSERT_TRUE(ui::RunHandler([&] { f.N26Click(); }));
    EXPECT_EQ(f.FlaggedUnit, 0);
}

TEST_F(UnitCorrelation, LaterClickShowsTheSameListAndARepaintDrawsTheTops) {
    SetLabels(kInOrder);
    ASSERT_TRUE(ui::RunHandler([&] { f.N26Click(); }));
    const int count = f.UnitsToCheckCount;
    Message().Clear();
    w.PaintBox("PaintBox5").OnClick();
    // A list of up to 10 entries draws a blank and a name for each, a longer one just the name: 8
    // entries make 17 texts, 25 make 26. No flag line is counted, because the run reset the flag.
    EXPECT_EQ(Message().CallsOf(TCallKind::Text).size(), 1u + static_cast<std::size_t>(count) * (count <= 10 ? 2 : 1));
    // The repaint of the overlay draws each found top on PaintBox4 in its unit's colour.
    w.PaintBox("PaintBox4").Recording().Clear();
    f.PaintBox5->OnPaint();
    // Lines are assigned to units by pen colour alone, so a unit counts as drawn as soon as one
    // line has its colour.
    std::set<int> drawn;
    for (const auto& line : w.PaintBox("PaintBox4").Recording().CallsOf(TCallKind::Line))
        for (int i = 0; i < f.OldLayerCount; ++i)
            if (line.Pen.Color == UnitColour(i)) drawn.insert(i);
    // The 100 m threshold leaves out tops that were not found, which are -1.
    for (int i = 0; i < f.OldLayerCount; ++i)
        if (f.AcceptedTops[i] > 100.0f) {
            EXPECT_TRUE(drawn.count(i)) << "unit " << i;
        }
    // Without this the test would pass with nothing drawn if the run had found no top at all.
    EXPECT_FALSE(drawn.empty());
}

}  // namespace

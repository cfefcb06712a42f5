// The marker first pass, the fine match and the recheck: their decisions on column results,
// the marker kernel's curve rules, and the stages on a new well that is the old one shifted.
#include <gtest/gtest.h>

#include <cmath>

#include "unitcorr/depth_rows.h"
#include "unitcorr/kernel_fixture.h"
#include "unitcorr/kernel_frame.h"
#include "unitcorr/sample_pair.h"

namespace {

using namespace unitcorrtest;

constexpr float kTop = 1000.0f;

TEST(ColumnResults, AlternativeIsTheFirstOfTheLastAgreeingPair) {
    float alt = 0;
    ASSERT_TRUE(unitcorr::LastAgreeingPair({kTop + 0.10f, kTop + 0.40f, kTop - 0.05f, kTop + 30.0f}, 0.5f, alt));
    EXPECT_EQ(alt, kTop + 0.40f);
    alt = 7;
    EXPECT_FALSE(unitcorr::LastAgreeingPair({kTop, kTop + 1, kTop + 2, kTop + 3}, 0.5f, alt));
    EXPECT_EQ(alt, 7);
}

struct NearestCase {
    unitcorr::TColumnResults r;  // MSFL, RLLD, RMN, HAC
    float expected;
};

class FineMatchWithoutAgreement : public testing::TestWithParam<NearestCase> {};

TEST_P(FineMatchWithoutAgreement, TakesTheResultNearestTheOldTop) {
    float first = 0;
    EXPECT_FALSE(unitcorr::LastAgreeingPair(GetParam().r, 0.15f, first));
    EXPECT_EQ(unitcorr::NearestResult(GetParam().r, kTop), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Ties, FineMatchWithoutAgreement,
                         testing::Values(NearestCase{{kTop + 0.5f, kTop - 0.5f, kTop + 2, kTop - 3}, kTop + 0.5f},   // MSFL over RLLD
                                         NearestCase{{kTop + 2, kTop - 0.5f, kTop + 0.5f, kTop - 3}, kTop - 0.5f},   // RLLD over RMN
                                         NearestCase{{kTop + 2, kTop - 3, kTop + 0.5f, kTop - 0.5f}, kTop + 0.5f},   // RMN over HAC
                                         NearestCase{{kTop + 2, kTop - 3, kTop + 4, kTop - 0.25f}, kTop - 0.25f}));  // HAC nearest

TEST(SpacingRule, NeedsBothAlternativesDeeperThan100m) {
    // Chosen tops 50 m off the old spacing, alternatives that keep it.
    EXPECT_TRUE(unitcorr::AlternativesKeepSpacing(1010, 1000, 1060, 1000, 1010.1f, 1000));
    // No agreeing pair: both alternatives 0, which would "keep" a spacing of 0.
    EXPECT_FALSE(unitcorr::AlternativesKeepSpacing(1010, 1000, 1100, 1000, 0, 0));
    EXPECT_FALSE(unitcorr::AlternativesKeepSpacing(1010, 1000, 1100, 1000, 1010, 0));
}

// The marker kernel's rules on the curves' measure-1 depths after the HAC run; the run itself
// finds nothing (no window frame), so the pick stays the one given.
struct CurveRuleCase {
    const char* label;
    float msfl, hac, rlld, rmn1, rmn3;
    float candidate, accepted;
};

class MarkerCurveRules : public testing::TestWithParam<CurveRuleCase> {};

TEST_P(MarkerCurveRules, SetTheCandidateTop) {
    const CurveRuleCase& c = GetParam();
    auto f = NewForm();
    SetUnits(*f, {c.label}, {990.0f});
    auto& s = f->UnitMatch;
    s.MarkerChoice = 999.0f;
    auto& d = s.MarkerColumnDepths;
    d[5][0] = c.msfl;
    d[4][0] = c.hac;
    d[2][0] = c.rlld;
    d[1][0] = c.rmn1;
    d[1][2] = c.rmn3;
    s.KernelColumn = 4;
    f->KernelUnitName = c.label;
    f->MarkerKernel();
    EXPECT_EQ(f->CandidateTops[0], c.candidate);
    EXPECT_EQ(f->AcceptedTops[0], c.accepted);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MarkerCurveRules,
    testing::Values(CurveRuleCase{"JCJC", 1000.00f, 1000.05f, 1000.04f, 1010, 1020, 1000.00f, 999.0f},
                    CurveRuleCase{"JC", 1000.00f, 1000.05f, 1000.04f, 1010, 1020, 1000.00f, 999.0f},
                    CurveRuleCase{"S37", 1000.00f, 1000.05f, 1000.04f, 1010, 1020, 999.0f, 999.0f},
                    CurveRuleCase{"JCJC", 1000.00f, 1000.07f, 1000.04f, 1010, 1020, 999.0f, 999.0f},
                    CurveRuleCase{"JCJC", 1000.00f, 1000.05f, 1000.07f, 1010, 1020, 999.0f, 999.0f},
                    CurveRuleCase{"S37", 1000.0f, 0, 1000.6f, 1000.5f, 1000.55f, 1000.5f, 1000.5f},
                    // RMN's measures 1 and 3 within 0.08 m, RLLD within 0.2 m of RMN.
                    CurveRuleCase{"S37", 0, 0, 1000.55f, 1000.5f, 1000.57f, 1000.5f, 1000.5f},
                    CurveRuleCase{"S37", 0, 0, 1000.55f, 1000.5f, 1000.59f, 999.0f, 999.0f},
                    CurveRuleCase{"S37", 0, 0, 1000.68f, 1000.5f, 1000.5f, 1000.5f, 1000.5f},
                    CurveRuleCase{"S37", 0, 0, 1000.72f, 1000.5f, 1000.5f, 999.0f, 999.0f},
                    CurveRuleCase{"S37", 0, 0, 90.1f, 90.0f, 90.05f, 90.0f, 999.0f},
                    CurveRuleCase{"S37", 0, 0, 100.1f, 100.0f, 100.05f, 100.0f, 999.0f}));

// The shifted twin: the new well is the old one (a sample-field well) 12.35 m deeper.
class ShiftedTwin : public testing::Test {
protected:
    static constexpr float kShift = 12.35f;
    void SetUp() override {
        SetSamplePair(*f, 12, 12, false);
        double start = 0;
        const Curves curves = SampleCurves(12, false, start);
        SetNewWell(*f, start + kShift, curves);
    }
    int Find(const std::string& label) const {
        for (int i = 0; i < f->OldLayerCount; ++i)
            if (f->OldLayerNames[i] == label) return i;
        return -1;
    }
    // The interval frame of unit i between markers u and l, as the command sets it.
    void Frame(int i, int u, int l) {
        auto& s = f->UnitMatch;
        s.AboveMarkerOldDistance[i] = f->OldTopsCopy[i] - f->OldTopsCopy[u];
        s.SearchStartDepth[i] = f->AcceptedTops[u];
        s.BelowMarkerNewTop[i] = f->AcceptedTops[l];
        s.BelowMarkerOldDistance[i] = f->OldTopsCopy[l] - f->OldTopsCopy[i];
        f->CurrentLayerIndex = f->ReSearchIndex = i;
        f->CurrentUnitName = f->OldLayerNames[i];
    }
    float Shifted(int i) const { return f->OldTopsCopy[i] + kShift; }
    std::unique_ptr<Form> f = NewForm();
};

TEST_F(ShiftedTwin, FindsMarkersAndUnitsAtTheShiftedTops) {
    f->MatchMarkerUnitsFirstPass();
    const auto& s = f->UnitMatch;
    EXPECT_EQ(s.S11Index, 0);
    ASSERT_EQ(s.JcIndex, Find("JCJC"));
    EXPECT_EQ(s.S37Index, Find("S37"));
    EXPECT_EQ(s.P27aIndex, Find("P27a"));
    EXPECT_EQ(s.G110bIndex, Find("G110b"));
    EXPECT_EQ(s.G120Index, Find("G120"));
    for (const int m : {s.S11Index, s.JcIndex, s.S37Index, s.P27aIndex, s.G110bIndex, s.G120Index})
        EXPECT_NEAR(f->AcceptedTops[m], Shifted(m), 0.1) << f->OldLayerNames[m];
    // Every unit between S37 and P27a, fine-matched.
    for (int i = s.S37Index + 1; i < s.P27aIndex; ++i) {
        Frame(i, s.S37Index, s.P27aIndex);
        f->RefineUnitTop();
        EXPECT_NEAR(f->AcceptedTops[i], Shifted(i), 0.1) << f->OldLayerNames[i];
    }
    // A recheck of a unit put 1 m too deep finds it again.
    const int i = s.S37Index + 2;
    f->AcceptedTops[i] += 1.0f;
    f->CurrentLayerIndex = i;
    f->UnitMatch.UnitGroup = 1;
    f->RecheckUnitTop();
    EXPECT_NEAR(f->AcceptedTops[i], Shifted(i), 0.1);
}

TEST_F(ShiftedTwin, ARecheckThatFitsNothingKeepsTheHacPick) {
    f->MatchMarkerUnitsFirstPass();
    const int i = f->UnitMatch.S37Index + 2;
    for (int k = 0; k < f->OldLayerCount; ++k) f->AcceptedTops[k] = Shifted(k);
    Frame(i, f->UnitMatch.S37Index, f->UnitMatch.P27aIndex);
    f->UnitMatch.BelowMarkerOldDistance[i] += 50.0f;  // no column fits the marker below
    f->UnitMatch.UnitGroup = 1;
    auto twin = NewForm();
    SetSamplePair(*twin, 12, 12, false);
    double start = 0;
    SetNewWell(*twin, start + kShift, SampleCurves(12, false, start));
    twin->UnitMatch = f->UnitMatch;
    twin->AcceptedTops = f->AcceptedTops;
    twin->CandidateTops = f->CandidateTops;
    f->RecheckUnitTop();
    // The same four runs by hand, over the recheck's rows.
    auto& s = twin->UnitMatch;
    const auto& a = twin->AcceptedTops;
    const auto& o = twin->OldTopsCopy;
    const float low = a[i + 1] - (o[i + 1] - o[i - 1]) - s.UnitMarginAbove[i];
    s.SearchStartRow[i] = unitcorr::RowAtDepth(twin->NewLogTable, 20, twin->NewSampleCount, low, 0.02f, 0.05f);
    s.SearchEndRow[i] = unitcorr::RowAtDepth(twin->NewLogTable, 20, twin->NewSampleCount, a[i + 1], 0.02f, 0.05f);
    s.MeasureBest.fill(9999999.0f);
    s.RefineChoice = s.RefinePrevious = 0;
    twin->CurrentLayerIndex = i;
    twin->CurrentUnitName = twin->OldLayerNames[i];
    for (const int column : {5, 2, 1, 4}) {
        s.KernelColumn = column;
        twin->RefineUnitTopWithKernel();
    }
    EXPECT_EQ(f->AcceptedTops[i], twin->AcceptedTops[i]);
    EXPECT_EQ(f->CandidateTops[i], twin->CandidateTops[i]);
}

TEST_F(ShiftedTwin, AJcFirstUnitRunsBothBlocksWithoutChange) {
    const int jcjc = Find("JCJC");
    f->OldLayerNames[jcjc] = "X";
    f->OldLayerNames[0] = "JC";
    f->MatchMarkerUnitsFirstPass();
    const float jc = f->AcceptedTops[0];
    EXPECT_EQ(f->UnitMatch.JcIndex, 0);
    f->OldLayerNames[0] = "X";
    f->MatchMarkerUnitsFirstPass();
    EXPECT_EQ(f->AcceptedTops[0], jc);
}

TEST_F(ShiftedTwin, ATopOf20mOrLessGetsNoFrameAndNoMatch) {
    f->MatchMarkerUnitsFirstPass();
    const int i = 5;
    ASSERT_GT(f->UnitMatch.ReferenceSampleCount[i], 1);
    f->OldLayerTops[i][0] = f->OldTopsCopy[i] = 20.0f;
    f->AcceptedTops[i] = f->CandidateTops[i] = 7.0f;
    f->MatchMarkerUnitsFirstPass();
    EXPECT_EQ(f->UnitMatch.ReferenceSampleCount[i], 0);
    Frame(i, 0, f->UnitMatch.JcIndex);
    f->RefineUnitTop();
    EXPECT_EQ(f->AcceptedTops[i], 7.0f);
    EXPECT_EQ(f->CandidateTops[i], 7.0f);
}

TEST_F(ShiftedTwin, AWindowOver1499RowsGetsNoFrame) {
    // 80 m between the tops around unit 5: a 1,600-row window.
    const int i = 5;
    for (int k = i + 1; k < f->OldLayerCount; ++k) f->OldLayerTops[k][0] = f->OldTopsCopy[k] += 80.0f;
    f->AcceptedTops[i] = 7.0f;
    f->MatchMarkerUnitsFirstPass();
    EXPECT_EQ(f->UnitMatch.ReferenceSampleCount[i], 0);
    EXPECT_GT(f->UnitMatch.ReferenceSampleCount[i + 2], 1);
}

TEST_F(ShiftedTwin, BoundsOffTheGridAndPastTheLogTakeRealRows) {
    f->MatchMarkerUnitsFirstPass();
    const auto& s = f->UnitMatch;
    const int i = s.JcIndex + 1;
    f->UnitMatch.SearchStartRow[i] = f->UnitMatch.SearchEndRow[i] = 3;  // an earlier unit's rows
    Frame(i, s.JcIndex, s.S37Index);
    f->UnitMatch.SearchStartDepth[i] = f->AcceptedTops[s.JcIndex] + 0.025f;
    f->RefineUnitTop();
    const float low = s.SearchStartDepth[i] + s.AboveMarkerOldDistance[i] - (f->OldTopsCopy[i] - f->OldTopsCopy[i - 1]) -
                      s.UnitMarginAbove[i];
    const int row = s.SearchStartRow[i];
    ASSERT_GT(row, 3);
    EXPECT_LE(std::fabs(f->NewLogTable[row][0] - low), 0.025f + 1e-4f);
    // The last unit: its search ends 2.5 m below its top; past the log, at the log's last row.
    const int last = f->OldLayerCount - 1;
    Frame(last, s.G120Index, last);
    f->RefineUnitTop();
    const float end = s.SearchStartDepth[last] + s.AboveMarkerOldDistance[last] + 2.5f;
    EXPECT_LE(std::fabs(f->NewLogTable[s.SearchEndRow[last]][0] - end), 0.025f + 1e-4f);
    Frame(last, s.G120Index, last);
    f->UnitMatch.SearchStartDepth[last] = f->NewLogTable[f->NewSampleCount - 1][0];
    f->RefineUnitTop();
    EXPECT_EQ(s.SearchEndRow[last], f->NewSampleCount - 1);
    // The recheck leaves the last unit as it is.
    f->AcceptedTops[last] = f->CandidateTops[last] = 5.0f;
    f->CurrentLayerIndex = last;
    f->RecheckUnitTop();
    EXPECT_EQ(f->AcceptedTops[last], 5.0f);
}

// One well as both wells: only the screening can stop the match.
struct ScreeningCase {
    int column;     // the screened curve held at the threshold or just above it
    float value;
    bool refine;    // the fine-match kernel (0.1 at the start row) or the marker kernel (0.85)
    bool matches;
};

class Screening : public testing::TestWithParam<ScreeningCase> {};

TEST_P(Screening, IsStrict) {
    const ScreeningCase& c = GetParam();
    auto f = NewForm();
    Curves curves;
    for (int k = 1; k <= 6; ++k) curves[k].assign(600, 2.0f);
    for (int r = 0; r < 600; ++r) curves[kHac][r] = 2.0f + static_cast<float>((r * r + 3 * r) % 101) * 0.01f;
    for (int r = 0; r < 600; ++r) curves[c.column][r] = c.value;
    SetOldWell(*f, 1000.0, curves);
    SetNewWell(*f, 1000.0, curves);
    SetUnits(*f, {"S11", "A", "B"}, {1010.0f, 1012.0f, 1014.0f});
    f->MatchMarkerUnitsFirstPass();
    auto& s = f->UnitMatch;
    const int i = c.refine ? 1 : 0;
    f->AcceptedTops[i] = f->CandidateTops[i] = 1.0f;
    f->CurrentLayerIndex = i;
    s.MarkerChoice = s.RefinePrevious = s.RefineChoice = 1.0f;
    s.MeasureBest.fill(9999999.0f);
    s.MeasureBestDepths.fill(1.0f);
    s.RefineColumnDepths = {};
    s.KernelColumn = kHac;
    s.SearchStartRow[i] = 100;
    s.SearchEndRow[i] = 400;
    f->KernelUnitName = f->OldLayerNames[i];
    if (c.refine) f->RefineKernel();
    else f->MarkerKernel();
    if (c.matches) EXPECT_GT(f->AcceptedTops[i], 1000.0f);
    else EXPECT_EQ(f->AcceptedTops[i], 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Thresholds, Screening,
                         testing::Values(ScreeningCase{kRmn, 0.85f, false, false},
                                         ScreeningCase{kRmn, std::nextafter(0.85f, 1.0f), false, true},
                                         ScreeningCase{kMsfl, 0.85f, false, false},
                                         ScreeningCase{kRlld, 0.1f, true, false},
                                         ScreeningCase{kRlld, std::nextafter(0.1f, 1.0f), true, true}));

}  // namespace

// ---- Wells on which each curve has a match of its own ----

std::unique_ptr<Form> OwnMatches(double start, const std::vector<CurveShifts>& stretches,
                                 const std::vector<std::string>& names, const std::vector<float>& tops) {
    auto f = NewForm();
    SetOwnMatchWells(*f, start, PatternCurves(1400), stretches);
    SetUnits(*f, names, tops);
    return f;
}

// The fine match of unit 1 (old tops 1010, 1015 and 1020 m, the unit above found where it was):
// the kernel's bests last over the unit's four runs, so the first column in the order MSFL,
// RLLD, RMN, HAC that matches gives every later run its depth.
struct FineOrderCase {
    const char* what;
    CurveShifts shifts;
    int column;  // the column whose match the unit takes
};

void PrintTo(const FineOrderCase& c, std::ostream* os) { *os << c.what; }

class FineMatchColumnOrder : public testing::TestWithParam<FineOrderCase> {};

TEST_P(FineMatchColumnOrder, TheFirstColumnThatMatchesDecides) {
    const FineOrderCase& c = GetParam();
    auto f = OwnMatches(1000.0, {c.shifts}, {"U0", "U1", "U2"}, {1010.0f, 1015.0f, 1020.0f});
    f->MatchMarkerUnitsFirstPass();
    f->AcceptedTops[0] = 1010.0f;
    auto& s = f->UnitMatch;
    s.SearchStartDepth[1] = 1010.0f;
    s.AboveMarkerOldDistance[1] = 5.0f;
    f->CurrentLayerIndex = f->ReSearchIndex = 1;
    f->CurrentUnitName = "U1";
    f->RefineUnitTop();
    EXPECT_EQ(f->AcceptedTops[1], Below(1000.0, 1015.0f, c.shifts.rows[static_cast<std::size_t>(c.column)]));
}

INSTANTIATE_TEST_SUITE_P(Columns, FineMatchColumnOrder,
                         testing::Values(FineOrderCase{"MSFL before RLLD", Shifts(0, 8, kNoMatch, 16, kNoMatch), kMsfl},
                                         FineOrderCase{"RLLD before RMN", Shifts(0, kNoMatch, 16, 8, kNoMatch), kRlld},
                                         FineOrderCase{"RMN before HAC", Shifts(0, kNoMatch, 8, kNoMatch, 16), kRmn}));

// The same unit on a straight stretch of the old well (its window, 1010 to 1020 m), where a
// curve 0.1 m off the old one has its best only where it lines up. MSFL and RLLD match nothing
// and keep the bests an earlier unit left (at 1018 m); RMN matches near, HAC exactly 0.4 m
// below the old top. The unit takes the first of the last pair of results less than the
// thinnest unit (0.15 m) apart: RMN's with HAC's, or else MSFL's with RLLD's.
TEST(FineMatchAgreement, PairsWithinTheThinnestUnit) {
    const struct {
        const char* what;
        int rmnRows;
        float expected;
    } cases[] = {
        {"RMN 0.1 m from HAC", 10, 1015.5f},
        {"RMN 0.2 m from HAC", 12, 1018.0f},
    };
    for (const auto& c : cases) {
        auto f = NewForm();
        Curves old = PatternCurves(1400);
        Straighten(old, 200, 401);
        SetOwnMatchWells(*f, 1000.0, old, {Shifts(0, kNoMatch, c.rmnRows, kNoMatch, 8)});
        for (int r = 0; r < f->NewSampleCount; ++r) f->NewLogTable[r][kRmn] += 0.1f;
        SetUnits(*f, {"U0", "U1", "U2"}, {1010.0f, 1015.0f, 1020.0f});
        f->MatchMarkerUnitsFirstPass();
        f->AcceptedTops[0] = 1010.0f;
        auto& s = f->UnitMatch;
        s.MeasureBestDepths.fill(1018.0f);
        s.SearchStartDepth[1] = 1010.0f;
        s.AboveMarkerOldDistance[1] = 5.0f;
        f->CurrentLayerIndex = f->ReSearchIndex = 1;
        f->CurrentUnitName = "U1";
        f->RefineUnitTop();
        EXPECT_EQ(f->AcceptedTops[1], c.expected) << c.what;
        EXPECT_EQ(f->CandidateTops[1], Below(1000.0, 1015.0f, 8)) << c.what;  // the HAC run's
    }
}

// The first pass on a lone S11: the four column results are the old top moved by each curve's
// shift; the one nearest the old top is taken (the earlier column in the order MSFL, RMN, RLLD,
// HAC on a tie), or the alternative when that lies below 100 m and the alternative deeper.
struct S11Case {
    const char* what;
    double start;
    float top;
    CurveShifts shifts;
    int rows;  // the accepted top: the old top moved by this many rows
};

void PrintTo(const S11Case& c, std::ostream* os) { *os << c.what; }

class FirstPassS11 : public testing::TestWithParam<S11Case> {};

TEST_P(FirstPassS11, TakesTheNearestResultOrTheAlternative) {
    const S11Case& c = GetParam();
    auto f = OwnMatches(c.start, {c.shifts}, {"S11"}, {c.top});
    f->MatchMarkerUnitsFirstPass();
    EXPECT_EQ(f->AcceptedTops[0], Below(c.start, c.top, c.rows));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FirstPassS11,
    testing::Values(S11Case{"t + 0.10, + 0.40, - 0.05, + 2.0", 1000.0, 1010.0f, Shifts(0, 2, 8, -1, 40), -1},
                    S11Case{"MSFL and RMN equally near", 1000.0, 1010.0f, Shifts(0, 4, -4, 30, 60), 4},
                    S11Case{"RMN and RLLD equally near", 1000.0, 1010.0f, Shifts(0, 30, 4, -4, 60), 4},
                    S11Case{"RLLD and HAC equally near", 1000.0, 1010.0f, Shifts(0, 30, 50, 4, -4), 4},
                    // 0.3, 0.9, 2.0 and 1.1 m below the old top: RMN and HAC agree.
                    S11Case{"chosen above 100 m: the alternative", 80.0, 99.5f, Shifts(0, 6, 18, 40, 22), 18},
                    S11Case{"chosen at 100 m stays", 80.0, 99.7f, Shifts(0, 6, 18, 40, 22), 6},
                    S11Case{"an alternative at 100 m is not taken", 80.0, 99.1f, Shifts(0, 6, 18, 40, 22), 6},
                    // RMN and HAC 0.45 m apart agree; 0.55 m apart no two results do.
                    S11Case{"the alternative from a pair 0.45 m apart", 80.0, 99.5f, Shifts(0, 6, 18, 40, 27), 18},
                    S11Case{"no pair 0.55 m apart", 80.0, 99.5f, Shifts(0, 6, 18, 40, 29), 6}));

// S11 at 1010 m and JC at 1030 m with their own shifts (JC's from row 330 on). S11's results
// are t + 0.10, + 0.40, - 0.05 and + 2.0 m: chosen t - 0.05, alternative t + 0.40.
TEST(FirstPassSpacing, AlternativesThatKeepTheOldDistanceReplaceBothMarkers) {
    struct Case {
        const char* what;
        CurveShifts jc;
        int s11Rows, jcRows;  // the accepted tops, in rows below the old tops
    };
    const Case cases[] = {
        // JC + 0.60, + 0.45, + 1.50, + 2.50 m: chosen + 0.45 is 0.50 m off the old distance, the
        // alternatives (+ 0.60 and S11's + 0.40) only 0.20 m.
        {"the alternatives fit better", Shifts(330, 12, 9, 30, 50), 8, 12},
        // JC's chosen - 0.05 m keeps the distance exactly.
        {"the chosen tops fit", Shifts(330, 12, 30, -1, 50), -1, -1},
    };
    for (const Case& c : cases) {
        auto f = OwnMatches(1000.0, {Shifts(0, 2, 8, -1, 40), c.jc}, {"S11", "U1", "JC", "U3"},
                            {1010.0f, 1020.0f, 1030.0f, 1040.0f});
        f->MatchMarkerUnitsFirstPass();
        ASSERT_EQ(f->UnitMatch.JcIndex, 2);
        EXPECT_EQ(f->AcceptedTops[0], Below(1000.0, 1010.0f, c.s11Rows)) << c.what;
        EXPECT_EQ(f->CandidateTops[0], Below(1000.0, 1010.0f, c.s11Rows)) << c.what;
        EXPECT_EQ(f->AcceptedTops[2], Below(1000.0, 1030.0f, c.jcRows)) << c.what;
    }
}

// The recheck of unit 1 (old tops 95, 100 and 105 m; the unit below found at 105 m). MSFL finds
// nothing and keeps the bests an earlier unit left (all at `kept`); RLLD matches 0.5 m below the
// old top, and HAC, matching nothing, repeats that. The MSFL result counts when it fits the unit
// below better and the marker below; it is taken only when it lies deeper than 100 m.
struct RecheckCase {
    const char* what;
    float kept, markerBelow;
    float expected;
};

void PrintTo(const RecheckCase& c, std::ostream* os) { *os << c.what; }

class RecheckBest : public testing::TestWithParam<RecheckCase> {};

TEST_P(RecheckBest, TakesTheBestFitDeeperThan100m) {
    const RecheckCase& c = GetParam();
    auto f = OwnMatches(80.0, {Shifts(0, kNoMatch, kNoMatch, 10, kNoMatch)}, {"U0", "U1", "U2"}, {95.0f, 100.0f, 105.0f});
    f->MatchMarkerUnitsFirstPass();
    f->AcceptedTops[0] = 95.0f;
    f->AcceptedTops[2] = 105.0f;
    auto& s = f->UnitMatch;
    s.MeasureBestDepths.fill(c.kept);
    s.BelowMarkerOldDistance[1] = 5.0f;
    s.BelowMarkerNewTop[1] = c.markerBelow;
    s.UnitGroup = 0;
    f->CurrentLayerIndex = 1;
    f->RecheckUnitTop();
    EXPECT_EQ(f->AcceptedTops[1], c.expected);
    EXPECT_EQ(f->CandidateTops[1], c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, RecheckBest,
                         testing::Values(RecheckCase{"best at 100.05 m", 100.05f, 105.0f, 100.05f},
                                         RecheckCase{"best at 100 m: the HAC run's pick", 100.0f, 105.0f, 100.5f},
                                         RecheckCase{"marker below 0.55 m off", 100.05f, 105.5f, 100.05f},
                                         RecheckCase{"marker below 0.65 m off", 100.05f, 105.7f, 100.5f}));

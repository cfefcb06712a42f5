// The kernels on window files: their result steps on given bests, and the rules of their
// candidate loops (the vote's thickness limits, the re-match's ties and depth floor, the marker
// match's screening and missing label test).
#include <gtest/gtest.h>

#include <cmath>

#include "unitcorr/kernel_fixture.h"
#include "unitcorr/kernel_results.h"
#include "unitcorr/sample_pair.h"

namespace {

using namespace unitcorrtest;

constexpr float kUnset = 7.0f;  // candidate and accepted top before a result step

// Units A (old top 990 m) and B (1000 m); B's results start at kUnset.
std::unique_ptr<Form> TwoUnits(float acceptedAbove) {
    auto f = NewForm();
    SetUnits(*f, {"A", "B", "C"}, {990.0f, 1000.0f, 1010.0f});
    f->AcceptedTops[0] = f->CandidateTops[0] = acceptedAbove;
    f->AcceptedTops[1] = f->CandidateTops[1] = kUnset;
    f->CurrentLayerIndex = f->ReSearchIndex = 1;
    return f;
}

struct VoteCase {
    unitcorr::TUnitMatchState::Measures depths;
    float acceptedAbove;  // with the old thickness of 10 m above, the depth that keeps it
    float expected;
};

class DatabaseVoteResult : public testing::TestWithParam<VoteCase> {};

TEST_P(DatabaseVoteResult, TakesTheFirstMostAgreedMeasureAndTheBetterFittingPartner) {
    const VoteCase& c = GetParam();
    auto f = TwoUnits(c.acceptedAbove);
    f->UnitMatch.MeasureBestDepths = c.depths;
    ::DatabaseVoteResult(*f);
    EXPECT_EQ(f->CandidateTops[1], c.expected);
    EXPECT_EQ(f->AcceptedTops[1], c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DatabaseVoteResult,
    testing::Values(
        // Measures 3, 4, 5 agree twice: the pair (3, 5); 5 keeps the thickness above better.
        VoteCase{{1000.00f, 1000.10f, 1000.50f, 1000.55f, 1000.60f}, 990.58f, 1000.60f},
        VoteCase{{1000.00f, 1000.10f, 1000.50f, 1000.55f, 1000.60f}, 990.50f, 1000.50f},
        VoteCase{{1000.0f, 1000.15f, 1003.0f, 1006.0f, 1009.0f}, 990.0f, 1000.0f},  // a single pair
        VoteCase{{1000.0f, 1001.0f, 1002.0f, 1003.0f, 1004.0f}, 990.0f, kUnset},    // no pair within 0.2 m
        VoteCase{{1000.0f, 1000.19f, 1003.0f, 1006.0f, 1009.0f}, 990.2f, 1000.19f},
        VoteCase{{1000.0f, 1000.21f, 1003.0f, 1006.0f, 1009.0f}, 990.2f, kUnset},
        // Both members 0.0625 m off the old thickness: the first one.
        VoteCase{{1000.4375f, 1000.5625f, 1003.0f, 1006.0f, 1009.0f}, 990.5f, 1000.4375f},
        VoteCase{{90.0f, 90.1f, 90.15f, 95.0f, 96.0f}, 80.0f, kUnset},  // agreement at 100 m or above only
        VoteCase{{100.0f, 100.1f, 103.0f, 106.0f, 109.0f}, 90.0f, kUnset}));

// The re-match's result step on the second of two files (the last unless counted otherwise).
struct RematchCase {
    const char* what;
    int fileCount;                 // ReferenceFileCount; the file limit is 2
    int column;                    // KernelColumn
    std::vector<float> list;       // CandidateDepthList from entry 1
    unitcorr::TUnitMatchState::Measures depths, best;
    float expected;
};

class DatabaseRematchResult : public testing::TestWithParam<RematchCase> {};

TEST_P(DatabaseRematchResult, VotesOnTheLastFileThenFallsBack) {
    const RematchCase& c = GetParam();
    auto f = TwoUnits(990.0f);
    Curves flat;
    for (int k = 1; k <= 6; ++k) flat[k].assign(1000, 2.0f);
    SetNewWell(*f, 980.0, flat);  // 980 .. 1029.95 m
    auto& s = f->UnitMatch;
    s.RematchStartRow[1] = 200;   // 990 m
    s.RematchEndRow[1] = 600;     // 1010 m
    s.KernelColumn = c.column;
    s.ReferenceFileCount = c.fileCount;
    f->CandidateCounts[1] = 2;
    f->CandidateCounts[2] = 15;
    f->CandidateCounts[0] = static_cast<int>(c.list.size());
    for (std::size_t k = 0; k < c.list.size(); ++k) s.CandidateDepthList[k + 1] = c.list[k];
    s.MeasureBestDepths = c.depths;
    s.RematchBest = c.best;
    s.RematchMisfit = 9999.0f;
    ::DatabaseRematchResult(*f);
    EXPECT_EQ(f->CandidateTops[1], c.expected) << c.what;
    EXPECT_EQ(f->AcceptedTops[1], c.expected) << c.what;
}

const unitcorr::TUnitMatchState::Measures kPoor = {1000, 10, 100, 1, 25};  // M5 over 20, M1..M3 over the limits
const unitcorr::TUnitMatchState::Measures kGood = {300, 4, 40, 1, 1};

INSTANTIATE_TEST_SUITE_P(
    Cases, DatabaseRematchResult,
    testing::Values(
        RematchCase{"the later member of the last agreeing pair", 2, 1, {1000.0f, 1005.0f, 1000.1f, 1005.15f, 1010.0f},
                    {50, 50, 50, 50, 50}, kPoor, 1005.15f},
        RematchCase{"this file's plausible bests join the vote", 2, 1, {1003.0f, 1004.0f, 1005.0f, 1006.0f, 1007.0f},
                    {1003.1f, 50, 50, 50, 50}, kPoor, 1003.1f},
        RematchCase{"bests outside the range stay out", 2, 1, {1003.0f, 1004.0f, 1005.0f, 1006.0f, 1007.0f},
                    {1010.05f, 989.9f, 1020, 1030, 1040}, kPoor, kUnset},
        RematchCase{"no vote before the last file", 1, 1, {1000.0f, 1000.1f}, {50, 50, 50, 50, 50}, kPoor, kUnset},
        RematchCase{"no agreement: the fall-back on an MSFL run", 2, 5, {1000.0f, 1004.0f}, {1000.9f, 1000.2f, 1000.5f, 50, 1003},
                    kPoor, 1000.2f},
        RematchCase{"no fall-back on another column", 2, 1, {1000.0f, 1004.0f}, {1000.9f, 1000.2f, 1000.5f, 50, 1003},
                    kPoor, kUnset},
        RematchCase{"no fall-back for a good MSFL match", 2, 5, {1000.0f, 1004.0f}, {1000.9f, 1000.2f, 1000.5f, 50, 1003},
                    {1000, 10, 100, 1, 20}, kUnset},
        RematchCase{"good first three measures that agree (before the last file)", 1, 1, {}, {1000.0f, 1000.01f, 1000.015f, 50, 50}, kGood, 1000.0f},
        RematchCase{"the limits are strict", 1, 1, {}, {1000.0f, 1000.01f, 1000.015f, 50, 50}, {300, 4.5f, 40, 1, 1},
                    kUnset},
        RematchCase{"measure 1 just under 380", 1, 1, {}, {1000.0f, 1000.01f, 1000.015f, 50, 50}, {379.5f, 4, 40, 1, 1},
                    1000.0f},
        RematchCase{"measure 1 at 380", 1, 1, {}, {1000.0f, 1000.01f, 1000.015f, 50, 50}, {380, 4, 40, 1, 1}, kUnset},
        RematchCase{"measure 3 at 45", 1, 1, {}, {1000.0f, 1000.01f, 1000.015f, 50, 50}, {300, 4, 45, 1, 1}, kUnset},
        RematchCase{"measure 2 more than 0.02 m off", 1, 1, {}, {1000.0f, 1000.03f, 1000.015f, 50, 50}, kGood, kUnset},
        RematchCase{"measure 3 more than 0.02 m off", 1, 1, {}, {1000.0f, 1000.01f, 1000.03f, 50, 50}, kGood, kUnset}));

TEST(DatabaseRematchResultList, CollectsFiveEntriesPerRun) {
    auto f = TwoUnits(990.0f);
    Curves flat;
    for (int k = 1; k <= 6; ++k) flat[k].assign(1000, 2.0f);
    SetNewWell(*f, 980.0, flat);
    auto& s = f->UnitMatch;
    s.RematchStartRow[1] = 200;
    s.RematchEndRow[1] = 600;
    s.ReferenceFileCount = 1;
    f->CandidateCounts = {5, 4, 15};
    s.CandidateDepthList.fill(-1.0f);
    s.MeasureBestDepths = {1000.2f, 50, 1000.3f, 2000, 1000.25f};
    s.RematchBest = kPoor;
    ::DatabaseRematchResult(*f);
    EXPECT_EQ(f->CandidateCounts[0], 10);
    const std::vector<float> expected = {1000.2f, -1, 1000.3f, -1, 1000.25f};
    for (int k = 0; k < 5; ++k) EXPECT_EQ(s.CandidateDepthList[6 + k], expected[k]) << k;
    EXPECT_EQ(s.CandidateDepthList[5], -1.0f);
}

struct MarkerVoteCase {
    unitcorr::TUnitMatchState::Measures depths;
    std::array<bool, 5> found;
    float earlier;  // MarkerResult from an earlier file
    float expected;
};

class MarkerDatabaseResult : public testing::TestWithParam<MarkerVoteCase> {};

TEST_P(MarkerDatabaseResult, TakesThePartnerThatRaisedTheBestCountLast) {
    const MarkerVoteCase& c = GetParam();
    auto f = TwoUnits(990.0f);
    f->CurrentLayerIndex = 0;  // the marker match works on ReSearchIndex
    f->UnitMatch.MarkerResult = c.earlier;
    ::MarkerDatabaseResult(*f, c.found, c.depths);
    EXPECT_EQ(f->CandidateTops[1], c.expected);
    EXPECT_EQ(f->AcceptedTops[1], c.expected);
}

constexpr std::array<bool, 5> kAll = {true, true, true, true, true};

INSTANTIATE_TEST_SUITE_P(
    Cases, MarkerDatabaseResult,
    testing::Values(MarkerVoteCase{{1000.00f, 1000.10f, 1000.50f, 1000.55f, 1000.60f}, kAll, 0, 1000.60f},
                    MarkerVoteCase{{1000.00f, 1000.10f, 1000.50f, 1000.55f, 1000.60f}, {true, true, true, true, false}, 0,
                                   1000.10f},
                    MarkerVoteCase{{1000.00f, 1000.20f, 1000.40f, 1000.60f, 1000.80f}, kAll, 1234.5f, 1234.5f},
                    MarkerVoteCase{{1000.00f, 1000.20f, 1000.40f, 1000.60f, 1000.80f}, kAll, 50.0f, kUnset},
                    MarkerVoteCase{{1000.00f, 1000.10f, 0, 0, 0}, {true, false, false, false, false}, 0, kUnset},
                    MarkerVoteCase{{1000.00f, 1000.14f, 1003.0f, 1006.0f, 1009.0f}, kAll, 0, 1000.14f},
                    MarkerVoteCase{{1000.00f, 1000.16f, 1003.0f, 1006.0f, 1009.0f}, kAll, 0, kUnset},
                    MarkerVoteCase{{99.90f, 100.00f, 103.0f, 106.0f, 109.0f}, kAll, 0, kUnset}));

// One sample-field well as both wells, unit 20 compared with its own window file.
class DatabaseKernelLoop : public testing::Test {
protected:
    void SetUp() override {
        SetSamplePair(*f, 12, 12, false);
        f->MatchMarkerUnitsFirstPass();
        f->CandidateTops = f->AcceptedTops = f->OldTopsCopy;
        auto& s = f->UnitMatch;
        n = s.ReferenceSampleCount[kUnit];
        ASSERT_GT(n, 1);
        const float top = f->OldTopsCopy[kUnit];
        first = Row(top - 3);
        last = Row(top + 3);
        s.KernelColumn = kHac;
        SetWindowFileReference(*f, kUnit, Row(top - 2.4f), n, 48);  // the old well's rows are the new one's
        f->CurrentLayerIndex = f->ReSearchIndex = kUnit;
        f->KernelUnitName = f->OldLayerNames[kUnit];
    }
    int Row(float depth) const {
        for (int r = 0; r < f->NewSampleCount; ++r)
            if (std::fabs(f->NewLogTable[r][0] - depth) < 0.026f) return r;
        return -1;
    }
    static constexpr int kUnit = 20;
    std::unique_ptr<Form> f = NewForm();
    int n = 0, first = 0, last = 0;
};

TEST_F(DatabaseKernelLoop, TheVoteKeepsItsDepthsInsideTheThicknessLimits) {
    auto& s = f->UnitMatch;
    const auto& o = f->OldTopsCopy;
    s.SearchStartRow[kUnit] = first;
    s.SearchEndRow[kUnit] = last;
    // The unit above's top put so that the lower limit lies 0.5 m below the unit's own top,
    // where every measure would find its best.
    f->CandidateTops[kUnit - 1] = o[kUnit] - (o[kUnit] - o[kUnit - 1]) / 8 + 0.5f;
    s.MeasureBest.fill(9999999.0f);
    s.MeasureBestDepths.fill(0);
    f->DatabaseVoteKernel();
    EXPECT_EQ(s.MinUnitThickness, (o[kUnit] - o[kUnit - 1]) / 8);
    const float low = f->CandidateTops[kUnit - 1] + s.MinUnitThickness;
    const float high = o[kUnit + 1] - o[kUnit - 1] + f->CandidateTops[kUnit - 1] - (o[kUnit + 1] - o[kUnit]) / 8;
    int found = 0;
    for (const float d : s.MeasureBestDepths) {
        if (d == 0) continue;
        ++found;
        EXPECT_GT(d, low);
        EXPECT_LT(d, high);
    }
    EXPECT_GT(found, 0);
}

TEST_F(DatabaseKernelLoop, TheRematchUpdatesOnTiesAndOnlyBelowTheUnitAbove) {
    auto& s = f->UnitMatch;
    s.RematchStartRow[kUnit] = first;
    s.RematchEndRow[kUnit] = last + s.ReferenceTopRow[kUnit];
    f->AcceptedTops[kUnit - 1] = f->OldTopsCopy[kUnit] - 1.0f;
    s.RematchBest.fill(9999999.0f);
    s.RematchMisfit = 9999.0f;
    f->DatabaseRematchKernel();
    const auto depths = s.MeasureBestDepths;
    for (const float d : depths) EXPECT_GT(d, f->AcceptedTops[kUnit - 1]);
    // The same run again with the bests kept: every best ties with itself and is taken again.
    s.MeasureBestDepths.fill(0);
    f->DatabaseRematchKernel();
    EXPECT_EQ(s.MeasureBestDepths, depths);
}

TEST_F(DatabaseKernelLoop, TheMarkerMatchScreensAtTheFilesSampleCountAndIgnoresTheLabel) {
    auto& s = f->UnitMatch;
    s.MarkerStartRow[kUnit] = first;
    s.MarkerEndRow[kUnit] = last;
    f->KernelUnitName = "another unit";
    // RMN under the threshold from 100 rows below the range's start on.
    for (int r = first + 100; r < f->NewSampleCount; ++r) f->NewLogTable[r][kRmn] = 0.5f;
    for (const auto& [copy, finds] : {std::pair{100, false}, std::pair{20, true}}) {
        s.UnitSpanRows[kUnit] = 100;
        s.ReferenceSampleCountCopy[kUnit] = copy;
        s.MarkerBest.fill(9999999.0f);
        f->MarkerDatabaseKernel();
        EXPECT_EQ(s.MarkerBest[0] < 9999999.0f, finds) << copy;
    }
}

}  // namespace

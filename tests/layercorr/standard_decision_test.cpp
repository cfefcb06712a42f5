// The standard-layer-first decisions (agreement, the walk below, the side of the reference),
// the ranges beside JC and the hand-over to the unit picking.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "layercorr/jc_ranges.h"
#include "layercorr/standard_decision.h"
#include "layercorr/unit_handover.h"

namespace layercorr {
namespace {

struct TEntries {
    std::vector<std::string> names;
    std::vector<float> oldDepths, newDepths{0.0f};
    TEntries(std::initializer_list<std::pair<float, float>> entries) {
        for (auto [o, n] : entries) {
            names.push_back("S11");
            oldDepths.push_back(o);
            newDepths.push_back(n);
        }
    }
    TResultList View() const { return {names, oldDepths, newDepths}; }
};

// Measure m (Pearson, SYTD, DS, DTGm) offers depth[m] on curve 1 only, every value 1.
TCandidates OnCurveOne(std::array<float, 4> depth) {
    TCandidates c;
    for (int m = 0; m < 4; ++m) {
        c.depth[m].fill(-1.0f);
        c.depth[m][1] = depth[m];
        c.value[m].fill(1.0f);
    }
    return c;
}

const TChooser kFirst = [](float first, float) { return first; };

TEST(StandardLayerAgreement, TakesTheFirstProposalOfTheLastAgreeingPair) {
    struct Case {
        const char* name;
        std::array<float, 4> proposals;
        float chosen;
        int count;
    };
    const Case cases[] = {
        {"all four agree: SYTD's, four pairs", {1000.0f, 1000.1f, 1000.2f, 1000.3f}, 1000.1f, 4},
        {"only Pearson and DS: Pearson's", {1000.0f, 1005.0f, 1000.2f, 1010.0f}, 1000.0f, 1},
        {"SYTD and DTGm: SYTD's", {990.0f, 1000.0f, 1010.0f, 1000.4f}, 1000.0f, 1},
        {"0.41 apart: agreement", {1000.0f, 1000.41f, 1010.0f, 1020.0f}, 1000.0f, 1},
        {"0.43 apart: no agreement", {1000.0f, 1000.43f, 1010.0f, 1020.0f}, -1.0f, 0},
        {"the first at exactly 20 m: none", {20.0f, 20.1f, -1.0f, -1.0f}, -1.0f, 0},
        {"the first at 20.1 m: taken", {20.1f, 20.2f, -1.0f, -1.0f}, 20.1f, 1},
        {"none proposed", {-1.0f, -1.0f, -1.0f, -1.0f}, -1.0f, 0},
    };
    const TEntries list{{1000.0f, 0.0f}};
    for (const auto& c : cases) {
        const TStandardDecision d = DecideStandardLayer(list.View(), 0, OnCurveOne(c.proposals), false, kFirst);
        EXPECT_FLOAT_EQ(d.chosen, c.chosen) << c.name;
        EXPECT_EQ(d.agreements, c.count) << c.name;
    }
}

TEST(StandardLayerDecision, KeepsItsBestDistanceAndValueAcrossCurves) {
    // Pearson: curve 1 at 1001 with value 5, curve 2 nearer (1000.5) but with a higher value.
    TCandidates c = OnCurveOne({1001.0f, 1001.0f, -1.0f, -1.0f});
    c.value[0][1] = 5.0f;
    c.depth[0][2] = 1000.5f;
    c.value[0][2] = 6.0f;
    const TEntries list{{1000.0f, 0.0f}};
    const TStandardDecision low = DecideStandardLayer(list.View(), 0, c, false, kFirst);
    EXPECT_FLOAT_EQ(low.proposals[0], 1001.0f);  // a higher value is refused for a low-value layer
    const TStandardDecision high = DecideStandardLayer(list.View(), 0, c, true, kFirst);
    EXPECT_FLOAT_EQ(high.proposals[0], 1000.5f);
}

TEST(StandardLayerDecision, CandidatesMustLieBelowTheReferenceAbove) {
    const TEntries list{{990.0f, 1000.5f}, {1000.0f, 0.0f}};
    const TStandardDecision d = DecideStandardLayer(list.View(), 1, OnCurveOne({1000.0f, 1000.1f, 1001.0f, 1001.1f}), false, kFirst);
    EXPECT_FLOAT_EQ(d.proposals[0], -1.0f);
    EXPECT_FLOAT_EQ(d.proposals[1], -1.0f);
    EXPECT_FLOAT_EQ(d.proposals[2], 1001.0f);
    EXPECT_FLOAT_EQ(d.chosen, 1001.0f);
}

TEST(StandardLayerDecision, PairSearchTakesTheBestFittingCurvesOfAMeasure) {
    // No nearest candidate (every value too high); curves 3 and 4 agree, thickness 10 fits best.
    TCandidates c = OnCurveOne({-1, -1, -1, -1});
    for (int k = 1; k <= 6; ++k) c.value[0][k] = 1e5f;
    c.depth[0][1] = 1020.0f, c.depth[0][2] = 1020.1f;  // thickness 20: worse
    c.depth[0][3] = 1010.0f, c.depth[0][4] = 1010.2f;
    const TEntries list{{990.0f, 1000.0f}, {1000.0f, 0.0f}};
    std::vector<std::pair<float, float>> asked;
    const TStandardDecision d = DecideStandardLayer(list.View(), 1, c, false, [&](float a, float b) {
        asked.emplace_back(a, b);
        return b;
    });
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_FLOAT_EQ(asked[0].first, 1010.0f);
    EXPECT_FLOAT_EQ(d.proposals[0], 1010.2f);
}

TEST(StandardLayerDecision, PairSearchNeedsTwoCurvesWithin0Point4BelowTheReference) {
    struct Case {
        float first, second, proposal;
    };
    // The reference above at new 1000 m; every value too high for a nearest candidate.
    for (const Case c : {Case{1010.0f, 1010.39f, 1010.39f}, Case{1010.0f, 1010.41f, -1.0f}, Case{1000.0f, 1000.1f, -1.0f}}) {
        TCandidates cand = OnCurveOne({-1, -1, -1, -1});
        for (int k = 1; k <= 6; ++k) cand.value[0][k] = 1e5f;
        cand.depth[0][1] = c.first, cand.depth[0][2] = c.second;
        const TEntries list{{990.0f, 1000.0f}, {1000.0f, 0.0f}};
        const TStandardDecision d = DecideStandardLayer(list.View(), 1, cand, false, [](float, float b) { return b; });
        EXPECT_FLOAT_EQ(d.proposals[0], c.proposal) << c.first << " " << c.second;
    }
}

TEST(StandardLayerDecision, PairMisfitIsTheSecondCurvesThicknessAndTheLeastWins) {
    // Old thickness 10 below the reference at new 1000; misfit |10 - (d[b] - 1000)|:
    // (1,2) 0.0, (1,3) and (2,3) 0.1, (2,4) and (3,4) 0.2; (1,4) is 0.55 m apart.
    TCandidates c = OnCurveOne({-1, -1, -1, -1});
    for (int k = 1; k <= 6; ++k) c.value[0][k] = 1e5f;  // no nearest candidate
    c.depth[0][1] = 1010.35f, c.depth[0][2] = 1010.0f, c.depth[0][3] = 1010.1f, c.depth[0][4] = 1009.8f;
    const TEntries list{{990.0f, 1000.0f}, {1000.0f, 0.0f}};
    const TStandardDecision d = DecideStandardLayer(list.View(), 1, c, false, [](float, float b) { return b; });
    EXPECT_FLOAT_EQ(d.proposals[0], 1010.0f);
}

TEST(UpwardDecision, ReferenceBelowPassesAtMostFiveLostEntries) {
    struct Case {
        const char* name;
        int lost;       // entries e + 1 .. e + lost are lost
        float chosen;   // the next entry is found at new 1000 m
    };
    const Case cases[] = {
        {"five lost: the found e + 6", 5, 999.9f},
        {"six lost: e + 6, lost, is the reference", 6, -1.0f},
    };
    for (const auto& c : cases) {
        TEntries list{{990.0f, 0.0f}};
        for (int i = 0; i < c.lost; ++i) {
            list.names.push_back("S11");
            list.oldDepths.push_back(995.0f);
            list.newDepths.push_back(-1.0f);
        }
        list.names.push_back("S11");
        list.oldDepths.push_back(1000.0f);
        list.newDepths.push_back(1000.0f);
        const TStandardDecision out = DecideLayerAboveJc(list.View(), 0, OnCurveOne({999.9f, 999.9f, -1.0f, -1.0f}), false, kFirst);
        EXPECT_FLOAT_EQ(out.chosen, c.chosen) << c.name;
    }
}

TEST(UpwardReference, WalksPastAtMostFiveLostEntriesBelow) {
    struct Case {
        const char* name;
        std::vector<float> below;  // new depths of entries e + 1, e + 2, ...
        int expected;              // offset of the reference from e
    };
    const float L = -1.0f, F = 1100.0f;
    const Case cases[] = {
        {"e+1 found", {F, L}, 1},
        {"e+1, e+2 lost: e+3", {L, L, F, L}, 3},
        {"five lost: e+6 whatever it is", {L, L, L, L, L, L, L}, 6},
        {"e+1 at exactly 20 m is taken", {20.0f, L, F}, 1},
        {"20 m inside the walk neither counts nor ends it", {L, 20.0f, L, F}, 3},
    };
    for (const auto& c : cases) {
        TEntries list{{1000.0f, 0.0f}};
        for (const float n : c.below) {
            list.names.push_back("S11");
            list.oldDepths.push_back(1010.0f);
            list.newDepths.push_back(n);
        }
        EXPECT_EQ(ReferenceEntry(list.View(), 0, +1, 5), c.expected) << c.name;
    }
}

TEST(UpwardDecision, TheSideOfTheReferenceBelow) {
    struct Case {
        const char* name;
        bool high;
        float candidate;
        float chosen;
    };
    // Entry 0 at 990 m, its reference (entry 1) at old 1000 m, new 1000 m.
    const Case cases[] = {
        {"high-value: at the reference's depth refused", true, 1000.0f, -1.0f},
        {"high-value: above it taken", true, 999.9f, 999.9f},
        {"other: at the reference's depth taken", false, 1000.0f, 1000.0f},
        {"other: within the old thickness plus 1 m", false, 989.1f, 989.1f},
        {"other: beyond it refused", false, 988.9f, -1.0f},
        {"below the reference refused", false, 1000.1f, -1.0f},
    };
    const TEntries list{{990.0f, 0.0f}, {1000.0f, 1000.0f}};
    for (const auto& c : cases) {
        const float d = c.candidate;
        const TStandardDecision out = DecideLayerAboveJc(list.View(), 0, OnCurveOne({d, d, -1.0f, -1.0f}), c.high, kFirst);
        EXPECT_FLOAT_EQ(out.chosen, c.chosen) << c.name;
    }
}

TEST(JcRanges, BoundTheFacingRowOnEachSideOfJc) {
    const int wellRows = 3000, n = 112, h = 56, jc = 1000;
    const TPositionRange above = FacingAboveRange(wellRows, n, h, jc);
    const TPositionRange below = FacingBelowRange(wellRows, n, h, jc);
    EXPECT_EQ(above.first, 5);
    EXPECT_EQ(above.end - 1 + h, jc - 1);  // the last facing row right above JC's
    EXPECT_EQ(below.first + h, jc + 1);
    EXPECT_EQ(below.end, wellRows - n - 20);
    // A layer 1.5 m (30 rows) below JC: its facing row is searched.
    const int layerRow = jc + 30;
    EXPECT_GE(layerRow - h, below.first);
    EXPECT_LT(layerRow - h, below.end);
    // Near the ends of the well the whole-well range holds.
    EXPECT_EQ(FacingBelowRange(wellRows, n, h, 20).first, 5);
    EXPECT_EQ(FacingAboveRange(wellRows, n, h, 2950).end, wellRows - n - 20);
}

// A result list for the hand-over: names and new depths of `count` entries.
struct THandOverFixture {
    std::vector<std::string> names;
    std::vector<float> newDepths;
    THandOverFixture(std::vector<std::string> n, std::vector<float> depths) : names(std::move(n)), newDepths{0.0f} {
        newDepths.insert(newDepths.end(), depths.begin(), depths.end());
        names.resize(300);
        newDepths.resize(301, 777.0f);  // past the run's entries: stale depths
    }
    THandOverList List(int count) { return {names, newDepths, count}; }
};

TEST(HandOver, PriorTopsFromJcDownAndTheFillLength) {
    THandOverFixture f({"S1", "JC", "S2", "S3", "S4", "S5"}, {1000, 1010, 0, 1030, 50, -1});
    THandOverList list = f.List(6);
    const int j0 = HandOverStart(list);
    EXPECT_EQ(j0, 1);
    std::vector<float> prior(201, 5.0f);
    WritePriorUnitTops(list, j0, prior);
    const std::vector<float> expected{1010, 0, 1030, 0, 0, 0};  // entries past the run read as 0
    for (std::size_t m = 0; m < expected.size(); ++m) EXPECT_FLOAT_EQ(prior[m], expected[m]) << m;
    EXPECT_FLOAT_EQ(prior[198], 0.0f);
    EXPECT_FLOAT_EQ(prior[199], 5.0f);  // positions 200 - j0 on keep their values
    EXPECT_EQ(FillLength(list, j0), 2);  // entry 3 is the last matched one past the next

    struct Case {
        const char* name;
        std::vector<std::string> names;
        std::vector<float> depths;
        int j0, length;
    };
    const Case cases[] = {
        {"no JC: from entry 0", {"S1", "S2", "S3"}, {1000, 0, 1020}, 0, 2},
        {"the last of JC and JCJC", {"JC", "S1", "JCJC", "S2", "S3"}, {1000, 1, 1020, 0, 0}, 2, 0},
        {"only the entry right below JC matched: nothing", {"JC", "S1", "S2"}, {1000, 1010, 0}, 0, 0},
    };
    for (const auto& c : cases) {
        THandOverFixture g(c.names, c.depths);
        const THandOverList l = g.List(static_cast<int>(c.depths.size()));
        EXPECT_EQ(HandOverStart(l), c.j0) << c.name;
        EXPECT_EQ(FillLength(l, c.j0), c.length) << c.name;
    }
}

TEST(HandOver, UnmatchedEntriesTakeTheVotesWithTheOutOfOrderSwap) {
    // Entries from JC: 1000 (JC), lost, lost, 1040, lost, 1060.
    THandOverFixture f({"JC", "S1", "S2", "S3", "S4", "S5"}, {1000, -1, 0, 1040, 5, 1060});
    THandOverList list = f.List(6);
    std::vector<float> votes(200, 0.0f);
    std::vector<std::string> labels(200);
    const std::vector<float> given{999, 1025, 1015, 1041, 1050, 1070};
    for (std::size_t t = 0; t < given.size(); ++t) {
        votes[t] = given[t];
        labels[t] = "u" + std::to_string(t);
    }
    const int length = FillLength(list, 0);
    ASSERT_EQ(length, 5);
    const std::vector<int> filled = FillFromVotes(list, 0, length, votes, labels);
    EXPECT_EQ(filled, (std::vector<int>{1, 2, 4}));
    // Entry 1: unit 1's vote was deeper than unit 2's, so it takes the shallower one.
    EXPECT_EQ(f.names[1], "u1");
    EXPECT_FLOAT_EQ(f.newDepths[2], 1015.0f);
    EXPECT_EQ(f.names[2], "u2");
    EXPECT_FLOAT_EQ(f.newDepths[3], 1025.0f);
    EXPECT_EQ(f.names[3], "S3");  // matched: kept
    EXPECT_FLOAT_EQ(f.newDepths[4], 1040.0f);
    EXPECT_EQ(f.names[4], "u4");
    EXPECT_FLOAT_EQ(f.newDepths[5], 1050.0f);
    EXPECT_FLOAT_EQ(f.newDepths[6], 1060.0f);  // offset 5 is past the fill length
    EXPECT_EQ(f.names[0], "JC");
}

TEST(HandOver, NoVotesOrEntriesPastTheRunFillNothing) {
    THandOverFixture f({"JC", "S1", "S2", "S3"}, {1000, 0, 0, 1030});
    std::vector<float> votes(200, 0.0f);
    std::vector<std::string> labels(200);
    THandOverList list = f.List(4);
    EXPECT_TRUE(FillFromVotes(list, 0, FillLength(list, 0), votes, labels).empty());
    votes.assign(200, 1100.0f);
    THandOverList shortList = f.List(2);  // entries 2 and 3 are not the run's
    EXPECT_EQ(FillLength(shortList, 0), 0);
    EXPECT_TRUE(FillFromVotes(shortList, 0, 4, votes, labels) == std::vector<int>{1});
    EXPECT_FLOAT_EQ(f.newDepths[3], 0.0f);
}

}  // namespace
}  // namespace layercorr

// The layer decision: one depth per measure, the decision across measures, the tie-break, the
// reference walk and the result rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/main_window.h"
#include "layercorr/layer_decision.h"

namespace layercorr {
namespace {

// A result list of entries given as (old, new) depths; the entry in work comes last.
struct TListFixture {
    std::vector<std::string> names;
    // Starts with one extra slot, as the form's own list does: the new depth of entry e is at e +
    // 1, while its name and old depth are at e. Without the leading 0 each lookup of a new depth
    // would be one entry off.
    std::vector<float> oldDepths, newDepths{0.0f};
    TListFixture(std::initializer_list<std::pair<float, float>> entries) {
        for (auto [o, n] : entries) {
            names.push_back("S11");
            oldDepths.push_back(o);
            newDepths.push_back(n);
        }
    }
    TResultList View() const { return {names, oldDepths, newDepths}; }
    int Last() const { return static_cast<int>(oldDepths.size()) - 1; }
};

// Every curve of every measure starts without a depth, which -1 marks. Only depths are filled
// here, so a test that puts in a depth also sets the value beside it.
TCandidates NoCandidates() {
    TCandidates c;
    for (auto& m : c.depth) m.fill(-1.0f);
    return c;
}

// Stands in for the curve-value tie-break: it takes the first of two agreeing depths, so the
// expected results show which pair was decided on without needing any curve rows.
const TChooser kFirst = [](float first, float) { return first; };

// From the third case on, the expected entry is the entry in work, less one, less the lost entries
// counted up to the limit. Entry 11 below ten lost ones gives 11 - 1 - 9 = 1 with limit 9, and 11
// - 1 - 10 = 0 with limit 19. In the 20 m case only entry 3 counts as lost, so entry 4 gives 4 - 1
// - 1 = 2. Entries 1 and 2 take the entry just above them even when it is lost.
TEST(ReferenceWalk, PassesLostEntriesUpToItsLimit) {
    struct Case {
        const char* name;
        std::vector<float> newDepths;  // entries 0.. ; the entry in work is the last
        int limit, expected;
    };
    const float L = -1.0f, F = 1100.0f;
    const Case cases[] = {
        {"entry 1 takes entry 0 lost or found", {L, 0}, 9, 0},
        {"entry 2 takes entry 1 whatever it is", {F, L, 0}, 9, 1},
        {"entries 2 to 4 lost: entry 5 takes 1", {F, F, L, L, L, 0}, 9, 1},
        {"entries 0 to 4 lost: the top", {L, L, L, L, L, 0}, 9, -1},
        {"exactly 20 m neither counts nor ends", {F, F, 20.0f, L, 0}, 9, 2},
        {"nine lost passed, the tenth taken as it is", {F, L, L, L, L, L, L, L, L, L, L, 0}, 9, 1},
        {"ten lost within a limit of 19", {F, L, L, L, L, L, L, L, L, L, L, 0}, 19, 0},
        {"nineteen lost passed", std::vector<float>{F, L, L, L, L, L, L, L, L, L, L, L, L, L, L, L, L, L, L, L, 0}, 19, 0},
        {"twenty lost: the entry past nineteen", std::vector<float>{F, L, L, L, L, L, L, L, L, L, L, L, L, L, L, L, L, L, L, L, L, 0}, 19, 1},
    };
    for (const auto& c : cases) {
        std::vector<std::string> names(c.newDepths.size());
        std::vector<float> old(c.newDepths.size(), 1000.0f), news{0.0f};
        // The case's depths go in after the leading slot, so that entry e is found at e + 1.
        news.insert(news.end(), c.newDepths.begin(), c.newDepths.end());
        const TResultList list{names, old, news};
        const int entry = static_cast<int>(c.newDepths.size()) - 1;
        EXPECT_EQ(ReferenceEntry(list, entry, -1, c.limit), c.expected) << c.name;
    }
    // Below: lost entries e + 1, e + 2 give e + 3; five lost give e + 6.
    std::vector<float> below{0, 1100, L, L, 1200, L, L, L, L, L, L, 1300};
    std::vector<std::string> n2(below.size());
    std::vector<float> o2(below.size(), 0.0f);
    // Here the list already includes the leading slot: entry 0 is at 1100 and entry 3 at 1200.
    // From entry 3 the walk down passes entries 4 to 8, reaches its limit of five and takes entry
    // 9 as it is, although that one is lost too.
    EXPECT_EQ(ReferenceEntry({n2, o2, below}, 0, +1, 5), 3);
    EXPECT_EQ(ReferenceEntry({n2, o2, below}, 3, +1, 5), 9);
}

// Rows lie 5 cm apart, so a depth between two rows has at least one within 3 cm. 1000.03 is 2 cm
// from the row at 1000.05 and takes its 7. Nothing lies near 2000 or -1, so these have no value
// and lose to a depth that has one. On equal values the second depth wins for both kinds of layer.
TEST(ChooseByCurveValue, PrefersByTheLayerAndTheDeepestRowWithinThreeCentimetres) {
    const std::vector<float> depth{1000.00f, 1000.05f, 1000.10f, 1000.15f, 1000.20f};
    const std::vector<float> rmn{5, 7, 3, 3, 9};
    const TRmnProfile p{depth, rmn};
    struct Case {
        bool high;
        float first, second, expected;
    };
    const Case cases[] = {
        {false, 1000.05f, 1000.10f, 1000.10f},  // 7 against 3: the lower
        {true, 1000.05f, 1000.10f, 1000.05f},   // the higher
        {false, 1000.10f, 1000.15f, 1000.15f},  // equal values: the second
        {true, 1000.10f, 1000.15f, 1000.15f},
        {false, 1000.01f, 1000.10f, 1000.10f},  // 1000.01: rows 1000.00 (5); 3 is lower
        {false, 1000.03f, 1000.20f, 1000.03f},  // 1000.05 (7) against 9
        {true, -1.0f, 1000.20f, 1000.20f},      // a depth with a value beats one without
        {false, 1000.00f, 2000.0f, 1000.00f},
        {false, -1.0f, 2000.0f, 2000.0f},       // neither: the second
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChooseByCurveValue(p, c.high, c.first, c.second), c.expected) << c.first << " " << c.second;
}

// The whole name has to match: other case, a trailing blank, a mere beginning such as S3, a longer
// name such as P211 and the empty name are all refused.
TEST(HighValueLayers, AreComparedExactly) {
    const std::array<std::string_view, 5> names = layercorr::TLayerCorrState::HighValueLayers;
    for (const char* n : {"JC", "S31", "S37", "P21", "JCJC"}) EXPECT_TRUE(IsHighValueLayer(n, names)) << n;
    for (const char* n : {"jc", "JC ", "S3", "P211", ""}) EXPECT_FALSE(IsHighValueLayer(n, names)) << n;
}

struct TMeasureCase {
    const char* name;
    TListFixture list;
    bool high;
    std::vector<std::pair<float, float>> pearson;  // (depth, value) of curves 1..
    float expected;
};

// c is the index of the entry in work. For c = 0, 1001 replaces 1003 because it is nearer to 1000
// and 4 is below 5; 1000.5 is nearer still, but its 6 does not fall. For c = 1 the bounds allow
// 1006.4 to 1007.7, which shuts out 1005.1, and 1006.9 is nearer to the old 1005 than 1007.3. For
// c = 2 the reference is 1007 and the old thickness 5, so 1011.9 misfits by 0.1 and 1012.3 by 0.3,
// while 1013.0 is out of bounds.
TEST(CombineMeasures, OneDepthPerMeasureByTheEntrysCase) {
    const TMeasureCase cases[] = {
        // c = 0: nearest to the old depth with a falling (rising for high-value) best value.
        {"c = 0", {{1000, 0}}, false, {{1003, 5}, {1001, 4}, {1000.5f, 6}}, 1001},
        {"c = 0 high-value", {{1000, 0}}, true, {{1003, 5}, {1001, 4}, {1000.5f, 6}}, 1000.5f},
        // c = 1: nearest to the old depth inside the thickness bounds (4.4 to 5.7 below 1002).
        {"c = 1", {{1000, 1002}, {1005, 0}}, false, {{1007.3f, 9}, {1006.9f, 9}, {1005.1f, 1}}, 1006.9f},
        // c >= 2: the least thickness misfit.
        {"c = 2", {{1000, 1002}, {1005, 1007}, {1010, 0}}, false, {{1012.3f, 9}, {1011.9f, 9}, {1013.0f, 1}}, 1011.9f},
        // Fallback: two curves within 0.4 m below the reference, outside the bounds.
        {"pair", {{1000, 1002}, {1005, 1007}, {1010, 0}}, false, {{1020.0f, 9}, {1020.3f, 8}}, 1020.0f},
        {"pair 0.39 m apart", {{1000, 1002}, {1005, 1007}, {1010, 0}}, false, {{1020.0f, 9}, {1020.39f, 8}}, 1020.0f},
        {"pair 0.41 m apart: none", {{1000, 1002}, {1005, 1007}, {1010, 0}}, false, {{1020.0f, 9}, {1020.41f, 8}}, -1},
        {"pair at the reference: none", {{1000, 1002}, {1005, 1007}, {1010, 0}}, false, {{1007.0f, 9}, {1007.1f, 8}}, -1},
    };
    for (const auto& c : cases) {
        TCandidates cand = NoCandidates();
        for (std::size_t k = 0; k < c.pearson.size(); ++k) {
            // Curves count from 1, hence k + 1; measure 0 is the only one given candidates.
            cand.depth[0][k + 1] = c.pearson[k].first;
            cand.value[0][k + 1] = c.pearson[k].second;
        }
        const TDecision d = CombineMeasures(c.list.View(), c.list.Last(), cand, c.high, kFirst);
        EXPECT_EQ(d.measureDepths[0], c.expected) << c.name;
        // A measure without candidates must stay at -1 and take nothing from its neighbour.
        EXPECT_EQ(d.measureDepths[1], -1.0f) << c.name;
    }
}

// Measures given by one curve each (curve 1); -1 for none.
TDecision Decide(const TListFixture& list, std::array<float, 4> depths) {
    TCandidates cand = NoCandidates();
    for (int m = 0; m < 4; ++m) {
        // A depth of -1 passes straight through as no candidate. All values are equal, so only the
        // depths can settle the result.
        cand.depth[m][1] = depths[m];
        cand.value[m][1] = 1;
    }
    return CombineMeasures(list.View(), list.Last(), cand, false, kFirst);
}

TEST(CombineMeasures, DecisionAcrossMeasures) {
    struct Case {
        const char* name;
        TListFixture list;
        std::array<float, 4> depths;
        float chosen;
        bool matched, placedAfterLost;
    };
    // For c = 0 the pairs run (1,2), (1,3), (1,4), (2,3), (2,4), (3,4), and kFirst gives the first
    // depth of a pair. With measure 3 missing, the last agreeing pair is (2,4), hence 1001.2; with
    // all four agreeing, the fourth pair is (2,3), hence 1001.1. The mark placedAfterLost ends at
    // 1001 + 0.7 = 1001.7, between 1001.6 and 1001.75.
    const Case cases[] = {
        {"c = 0: the last of three agreeing pairs", {{1001, 0}}, {1001, 1001.2f, -1, 1001.1f}, 1001.2f, true, true},
        {"c = 0: the fourth of six agreeing pairs", {{1001, 0}}, {1001, 1001.1f, 1001.2f, 1001.3f}, 1001.1f, true, true},
        {"c = 0: none agree", {{1001, 0}}, {1001, 1002, -1, -1}, -1, false, false},
        {"c = 0: below the top within old + 0.7 m", {{1001, 0}}, {1001.6f, 1001.65f, -1, -1}, 1001.6f, true, true},
        {"c = 0: beyond old + 0.7 m, not marked", {{1001, 0}}, {1001.75f, 1001.8f, -1, -1}, 1001.75f, true, false},
        {"c >= 3: rule 2 of (1,2) before agreement of (3,4)",
         {{1000, 1002}, {1005, 1007}, {1010, 1012}, {1015, 0}}, {1017.1f, -1, 1017.5f, 1017.6f}, 1017.1f, true, false},
        {"c >= 3: agreement of (3,4)", {{1000, 1002}, {1005, 1007}, {1010, 1012}, {1015, 0}},
         {-1, -1, 1017.5f, 1017.6f}, 1017.5f, true, false},
        {"c >= 3 below a lost entry", {{1000, 1002}, {1005, 1007}, {1010, -1}, {1015, 0}},
         {1017.1f, 1017.2f, -1, -1}, 1017.1f, true, true},
        // T = 5 and R = 1012: measures 1 and 2 0.5 m apart, measure 1 misfits by 0.5 m, measure 2 by 0.
        {"c >= 3: rule 3 of (1,2) before agreement of (1,3)", {{1000, 1002}, {1005, 1007}, {1010, 1012}, {1015, 0}},
         {1017.5f, 1017.0f, 1017.6f, -1}, 1017.0f, true, false},
        {"c >= 3: rule 2 just inside 0.42", {{1000, 1002}, {1005, 1007}, {1010, 1012}, {1015, 0}},
         {1017.41f, -1, -1, -1}, 1017.41f, true, false},
        {"c >= 3: rule 2 just outside 0.42", {{1000, 1002}, {1005, 1007}, {1010, 1012}, {1015, 0}},
         {1017.43f, -1, -1, -1}, -1, false, false},
        {"c <= 2: measures 0.41 m apart agree", {{1001, 0}}, {1001, 1001.41f, -1, -1}, 1001, true, true},
        {"c <= 2: measures 0.43 m apart do not", {{1001, 0}}, {1001, 1001.43f, -1, -1}, -1, false, false},
    };
    // With c = 3 and nothing lost, the expected depth is 1012 + 5 = 1017, so 1017.1 misfits by 0.1
    // and is taken by rule 2 before measures 3 and 4 are compared. Below the lost entry 2 the
    // reference is entry 1: the old thickness becomes 1015 - 1005 = 10, and 1007 + 10 gives 1017
    // again, this time with the mark set.
    for (const auto& c : cases) {
        const TDecision d = Decide(c.list, c.depths);
        EXPECT_EQ(d.chosen, c.chosen) << c.name;
        EXPECT_EQ(d.matched, c.matched) << c.name;
        EXPECT_EQ(d.placedAfterLost, c.placedAfterLost) << c.name;
    }
}

TEST(CombineMeasures, AgreementOfPairDepthsNeedsAMisfitBelowTheUpperBound) {
    // T = 5, R = 1012, upper bound 5.7: measures 1 and 2 each from two curves 0.05 m apart,
    // 10.6 or 10.8 m below the reference, outside the bounds of a single curve.
    for (const auto& [depth, chosen] : {std::pair{1022.6f, 1022.6f}, std::pair{1022.8f, -1.0f}}) {
        const TListFixture list{{1000, 1002}, {1005, 1007}, {1010, 1012}, {1015, 0}};
        TCandidates cand = NoCandidates();
        for (int m = 0; m < 2; ++m) {
            cand.depth[m][1] = depth;
            cand.depth[m][2] = depth + 0.05f;
            cand.value[m][1] = cand.value[m][2] = 1;
        }
        // 1022.6 is 10.6 m below the reference, a misfit of 5.6 against the bound of 5.7; 1022.8
        // misfits by 5.8. Both remain as measure depths, and only the decision turns the second
        // down.
        const TDecision d = CombineMeasures(list.View(), list.Last(), cand, false, kFirst);
        EXPECT_EQ(d.measureDepths[0], depth);
        EXPECT_EQ(d.chosen, chosen) << depth;
    }
}

TEST(CombineMeasures, ThicknessBoundsFromTheReferenceAbove) {
    struct Case {
        const char* name;
        std::vector<float> newDepths;  // entries 0.. at old 1000, 1001, ...; the entry in work last
        float upper, lower;
    };
    const float L = -1.0f, F = 1100.0f;
    // With old tops 1 m apart, the old thickness is the number of entries back to the reference.
    const Case cases[] = {
        {"c = 0: the top", {0}, 1000.7f, 999.4f},
        {"c = 2: entry 1 even when lost", {F, L, 0}, 1.7f, 0.4f},
        {"ten lost: the found entry 0", {F, L, L, L, L, L, L, L, L, L, L, 0}, 11.7f, 10.4f},
        {"nineteen lost: the found entry 0", std::vector<float>{F, L, L, L, L, L, L, L, L, L, L, L, L, L, L, L, L, L, L, L, 0}, 20.7f, 19.4f},
    };
    for (const auto& c : cases) {
        std::vector<std::string> names(c.newDepths.size(), "S11");
        std::vector<float> old, news{0.0f};
        for (std::size_t e = 0; e < c.newDepths.size(); ++e) old.push_back(1000.0f + static_cast<float>(e));
        news.insert(news.end(), c.newDepths.begin(), c.newDepths.end());
        const TDecision d = CombineMeasures({names, old, news}, static_cast<int>(old.size()) - 1, NoCandidates(), false, kFirst);
        // Compared with a tolerance because sums of floats such as 1000 + 0.7 are rounded.
        EXPECT_NEAR(d.upper, c.upper, 1e-3f) << c.name;
        EXPECT_NEAR(d.lower, c.lower, 1e-3f) << c.name;
    }
}

TEST(ChooseDepthByCurveValue, LeavesTheLastFiftyRowsOut) {
    testapp::MainWindow window;
    TForm1Data& f = *window.form;
    f.NewCurveColumns[1] = 1;  // RMN
    f.NewSampleCount = 100;    // rows 0 to 49 are looked at
    for (int r = 0; r < 100; ++r) {
        f.NewLogTable[r][0] = 900.0f + static_cast<float>(r);
        f.NewLogTable[r][1] = 4;
    }
    // 1000 m on rows 49 (RMN 5) and 50 (RMN 1); 950 m on row 10 (RMN 3).
    f.NewLogTable[49][0] = f.NewLogTable[50][0] = 1000.0f;
    f.NewLogTable[49][1] = 5;
    f.NewLogTable[50][1] = 1;
    f.NewLogTable[10][0] = 950.0f;
    f.NewLogTable[10][1] = 3;
    f.ResultNames[0] = "S11";
    f.ChooseDepthByCurveValue(0, 1000.0f, 950.0f);
    EXPECT_EQ(f.LayerCorr.TieBreakDepth, 950.0f);  // 5 against 3: the lower value is 950 m's
    // A high-value layer prefers the higher reading, so the same two depths now give 1000 m, with
    // 5 against 3.
    f.ResultNames[0] = "JC";
    f.ChooseDepthByCurveValue(0, 1000.0f, 950.0f);
    EXPECT_EQ(f.LayerCorr.TieBreakDepth, 1000.0f);
}

TEST(CombineLayerMeasures, StoresTheDepthAndDrawsTheRowOnItsPane) {
    testapp::MainWindow window;
    TForm1Data& f = *window.form;
    // Entries 0, 55 and 56 are the first and last rows of the first pane and the first row of the
    // second.
    for (int entry : {0, 55, 56}) {
        f.ResultCount = entry + 1;
        f.ResultNames[entry] = "S11";
        f.ResultOldDepths[entry] = 1001;
        // Sets both depths of each earlier entry to 1000, the new one a slot further on. The old
        // thickness is then 1 m and 1001 fits it exactly.
        for (int e = 0; e < entry; ++e) f.ResultOldDepths[e] = f.ResultNewDepths[e + 1] = 1000;
        f.LayerCorr.PearsonBestDepth.fill(-1);
        f.LayerCorr.SytdBestDepth.fill(-1);
        f.LayerCorr.DsBestDepth.fill(-1);
        f.LayerCorr.DtgmBestDepth.fill(-1);
        f.LayerCorr.PearsonBestDepth[1] = 1001.0f;
        f.LayerCorr.SytdBestDepth[1] = 1001.2f;
        f.LayerCorr.PearsonBestValue[1] = f.LayerCorr.SytdBestValue[1] = 1;
        f.MatchFlag = 0;
        auto& pane = window.PaintBox(entry < 56 ? "PaintBox2" : "PaintBox4");
        // Entries 0 and 55 share a pane, so without clearing, the first row's texts would be
        // counted with the second's.
        pane.Recording().Clear();
        f.CombineLayerMeasures();
        EXPECT_EQ(f.ResultNewDepths[entry + 1], f.LayerCorr.ChosenNewDepth);
        EXPECT_EQ(f.LayerCorr.ChosenNewDepth, 1001.2f);  // no rows: the second of the agreeing pair
        EXPECT_EQ(f.MatchFlag, 1);
        EXPECT_EQ(f.LayerCorr.ResultMethodDepths[2], -1.0f);
        // Rows are 12 pixels high and start again at 0 on the second pane: entry 55 is drawn at
        // 660, entry 56 at 0.
        const int y = entry < 56 ? 12 * entry : 12 * (entry - 56);
        const auto texts = pane.Recording().CallsOf(ui::headless::TCallKind::Text);
        // Stops the test on a wrong count, since the checks below index into the list. The third
        // text shows -1.0 because the third measure had no depth.
        ASSERT_EQ(texts.size(), 7u) << entry;
        EXPECT_EQ(texts[2].Text, "动态时间  -1.0");
        EXPECT_EQ(texts[4].Text, "S11");
        EXPECT_EQ(texts[4].X1, 80);
        EXPECT_EQ(texts[6].Text, "新老井最佳匹配深度=  1001.2");
        for (const auto& t : texts) EXPECT_EQ(t.Y1, y) << entry;
    }
}

}  // namespace
}  // namespace layercorr

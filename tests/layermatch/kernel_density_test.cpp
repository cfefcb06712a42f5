// The Gaussian-kernel density search: the fast code against the loop-for-loop transcription,
// the exact-copy well, the column clamp, and the command on a headless main window.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "layermatch/kernel_density.h"
#include "layermatch/match_commands.h"
#include "plain/kernel_density_plain.h"
#include "session/match_window.h"
#include "platform/core/rtl/exceptions.h"
#include "platform/core/rtl/floatfmt.h"
#include "support/temp_drives.h"
#include "window_fixtures.h"

namespace {

using layermatch::TPane;
using layermatch::TWindowValues;

// The transcription's reference is parsed from the same text that Run writes to disk for the
// command, so both searches start from equal values.
layermatch::TWindowFile Parse(const std::string& text) {
    return layermatch::ParseWindowText(text, TWindowValues::Rounded, 501, "test");
}

// A well of 400 rows from 1500 m and the 113-row window around its row 156 (1507.8 m).
constexpr int kFirst = 100, kWindowRows = 113, kTopRow = kFirst + 56;

// The command on a headless main window, the reference the window file exported last.
struct KernelSearch : testing::Test {
    // Members are built in declaration order and destroyed in reverse: the temporary drives exist
    // before the window and outlast it, and f needs the window already built.
    testsupport::TempDrives drives;
    layermatchfield::MatchWindow window;
    TForm1Data& f = window.Form();
    layermatch::TWellCurves well = matchfixtures::SyntheticWell(400);
    float top = matchfixtures::RowDepth(1500.0, kTopRow);
    std::string text = matchfixtures::WindowText(well, top, kFirst, kWindowRows);
    // Must stay below well, top and text, since each is computed from the ones above it.
    layermatch::TWindowFile reference = Parse(text);

    layermatchfield::TDrawnTexts Run(const layermatch::TWellCurves& newWell) {
        testsupport::WriteBytes(drives.Host("d/Tessmark/S11.dat"), text);
        f.LastWindowFilePath = "D:\\Tessmark\\S11.dat";
        window.LoadNewWell(newWell);
        // Discards whatever was drawn before the click, so that the returned texts come from
        // N3Click alone.
        window.TakeDrawn();
        f.N3Click();
        return window.TakeDrawn();
    }
};

TEST_F(KernelSearch, EqualsTheTranscription) {
    struct Case {
        const char* name;
        layermatch::TWellCurves well;
    };
    const std::vector<Case> cases = {
        {"the exact copy", well},
        {"another well", matchfixtures::SyntheticWell(380, 1490.0, 7)},
        {"low values (maxima below 1.2)", matchfixtures::SyntheticWell(300, 1490.0, 3, 0.2)},
        {"too short for a window", matchfixtures::SyntheticWell(kWindowRows + 3)},
        {"no new well", layermatch::TWellCurves{}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto drawn = Run(c.well);
        const auto plain = plainmatch::KernelDensityMatch(reference, c.well);
        EXPECT_EQ(drawn, layermatchfield::ByPane(plain.Texts));
        EXPECT_EQ(f.SingleLayer.KernelListDepths, plain.ListDepths);
        EXPECT_EQ(f.SingleLayer.KernelAgreedDepth, plain.AgreedDepth);
    }
}

TEST_F(KernelSearch, ExactCopyFindsTheTopAndTheWindowStart) {
    ASSERT_EQ(reference.RowCount, kWindowRows + 1);
    const auto drawn = Run(well);
    EXPECT_EQ(f.WindowRowCount, kWindowRows + 1);
    const float start = matchfixtures::RowDepth(1500.0, kFirst);  // top - 2.8
    for (int k = 0; k < layermatch::kKernelLists; ++k)
        EXPECT_EQ(f.SingleLayer.KernelListDepths[k], k % 2 == 1 ? top : start) << "list " << k;
    std::set<std::pair<int, std::string>> lines;
    for (const auto& t : drawn[2])
        if (t.Text.starts_with("best point( ")) {
            EXPECT_EQ(t.X, 690);
            lines.insert({t.Y, t.Text});
        }
    std::set<std::pair<int, std::string>> expected;
    for (int i : {1, 3, 5, 7, 9})
        expected.insert({20 * i + 210, "best point( " + std::to_string(i) + ")=   " + rtl::FloatToStr(top)});
    for (int i : {2, 4, 6, 8})
        expected.insert({20 * i + 210, "best point( " + std::to_string(i) + ")=   " + rtl::FloatToStr(start)});
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(rtl::FloatToStr(top), "1507.80004882813");
}

TEST_F(KernelSearch, SummaryLinesAndListPlaces) {
    const auto drawn = Run(well);
    std::vector<layermatch::TPaneText> summary;
    for (const auto& t : drawn[1])
        if (t.Text.starts_with("bestdeep")) summary.push_back(t);
    // Stops the test here if the count is wrong, because the loop below indexes six entries.
    ASSERT_EQ(summary.size(), 6u);
    for (int c = 0; c < 6; ++c)
        EXPECT_EQ(summary[c], (layermatch::TPaneText{TPane::PaintBox2, 104, 30 + 20 * c,
                                                     "bestdeep" + std::to_string(c + 1) + "  1507.8"}));
    // The k-th record of a list at y = 20 k + 10 on its pane, label and depth in "0.0".
    int rmn2 = 0;
    for (const auto& t : drawn[2])
        if (t.Text.starts_with("bestRMN2  ")) {
            EXPECT_EQ(t.X, 254);
            // Counts only this label's records, in drawing order: the first is expected at y = 10,
            // the second at 30.
            EXPECT_EQ(t.Y, 20 * rmn2++ + 10);
        }
    // Without this, a search that drew no such record would pass the loop unchecked.
    EXPECT_GT(rmn2, 0);
}

// Each entry is a depth and its difference. The list is sorted in place by difference and the
// depth of the first least one is returned: of 1501 and 1502, both at 0.1, it is 1501. An empty
// list gives 0.
TEST_F(KernelSearch, SortCandidatesByDifferenceGivesTheEarliestLeast) {
    struct Case {
        std::vector<std::array<float, 2>> list;
        float depth;
    };
    for (const Case& c : {Case{{}, 0.0f}, Case{{{1500.0f, 0.2f}}, 1500.0f},
                          Case{{{1500.0f, 0.2f}, {1501.0f, 0.1f}, {1502.0f, 0.1f}, {1503.0f, 0.3f}}, 1501.0f}}) {
        // A copy, because the sort reorders its argument and the cases are const.
        auto list = c.list;
        EXPECT_EQ(f.SortCandidatesByDifference(static_cast<int>(list.size()), list), c.depth);
        for (std::size_t i = 1; i < list.size(); ++i) EXPECT_LE(list[i - 1][1], list[i][1]);
    }
}

// The maximum is rounded to two decimals and never falls below 1.2, the minimum never below 0.5:
// 0.30 and 0.40 give 1.2 and 0.5, while 1.234 gives 1.23.
TEST(KernelClamp, MaximumRaisedTo1Point2AndRounded) {
    struct Case {
        std::vector<float> values;
        float max, min;
    };
    for (const Case& c : {Case{{0.30f, 0.40f}, 1.2f, 0.5f}, Case{{1.19f, 1.10f}, 1.2f, 1.1f},
                          Case{{1.234f, 1.10f}, 1.23f, 1.1f}, Case{{5.0f, 6.0f}, 6.0f, 5.0f}}) {
        EXPECT_EQ(layermatch::ClampColumnRange(c.values).Max, c.max);
        EXPECT_EQ(layermatch::ClampColumnRange(c.values).Min, c.min);
    }
}


// One window row at `depth` into the lists whose tests it passes, as the search adds it.
void AddRow(layermatch::TKernelCandidates& lists, float depth, const std::array<float, 6>& terms,
            const std::array<float, 6>& sums, const std::array<float, 6>& referenceSums,
            layermatch::TPaneTexts& texts) {
    std::vector<layermatch::TKernelCandidates::TEntry> entries;
    lists.Passes(terms, sums, referenceSums, lists.TopPasses(terms), entries);
    for (const auto& entry : entries) lists.Add(depth, entry, texts);
}
TEST(KernelLists, TopTermLimitsAreThreeTenMillionthsForRmnAndFourForTheOthers) {
    struct Case {
        const char* name;
        double offset;           // of every curve's own term from the top term
        std::size_t rmn2, other;  // records in RMN2 and in each other top-term list
    };
    const Case cases[] = {
        {"2.5e-7 off: all six", 2.5e-7, 1, 1},
        {"3.5e-7 off: all but RMN2", 3.5e-7, 0, 1},
        {"4.5e-7 off: none", 4.5e-7, 0, 0},
    };
    for (const auto& c : cases) {
        std::array<float, 6> top, terms, sums, referenceSums;
        top.fill(0.01f);
        terms.fill(static_cast<float>(0.01 + c.offset));
        sums.fill(0.01f);
        referenceSums.fill(0.02f);  // no running-sum list
        layermatch::TKernelCandidates lists(top);
        layermatch::TPaneTexts texts;
        AddRow(lists, 1500.0f, terms, sums, referenceSums, texts);
        for (int k = 0; k < layermatch::kKernelLists; ++k)
            EXPECT_EQ(lists.Lists()[k].size(), k % 2 == 0 ? 0 : k == 1 ? c.rmn2 : c.other) << c.name << ", list " << k;
    }
}

TEST(KernelLists, RunningSumsMeetWithinThreeTenMillionths) {
    for (const auto& [offset, records] : {std::pair{2.5e-7, std::size_t{1}}, std::pair{3.5e-7, std::size_t{0}}}) {
        std::array<float, 6> top, sums, referenceSums;
        top.fill(0.5f);  // own terms far from the top term
        sums.fill(static_cast<float>(0.01 + offset));
        referenceSums.fill(0.01f);
        layermatch::TKernelCandidates lists(top);
        layermatch::TPaneTexts texts;
        const std::array<float, 6> terms{};
        AddRow(lists, 1500.0f, terms, sums, referenceSums, texts);
        for (int k = 0; k < layermatch::kKernelLists; ++k)
            EXPECT_EQ(lists.Lists()[k].size(), k % 2 == 0 ? records : 0) << offset << ", list " << k;
    }
}

TEST(KernelSummary, AgreementPairsSkipResultZeroAndNeighbours) {
    struct Case {
        const char* name;
        int i, j;     // the two results given the same depth
        float depth;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"results 1 and 3", 1, 3, 1700.0f, {"best point( 1)=   1700"}},
        {"results 9 and 11", 9, 11, 1700.0f, {"best point( 9)=   1700"}},
        {"neighbours 1 and 2 never", 1, 2, 1700.0f, {}},
        {"neighbours 4 and 5 never", 4, 5, 1700.0f, {}},
        {"result 0 never", 0, 2, 1700.0f, {}},
        {"both at 1.0: not above 1.0", 1, 3, 1.0f, {}},
    };
    for (const auto& c : cases) {
        std::array<float, layermatch::kKernelLists> depths;
        for (int k = 0; k < layermatch::kKernelLists; ++k) depths[k] = 1500.0f + 10.0f * static_cast<float>(k);
        depths[c.i] = depths[c.j] = c.depth;
        float agreed = -5;
        std::vector<std::string> lines;
        for (const auto& t : layermatch::KernelSummaryLines({}, depths, agreed))
            if (t.Text.starts_with("best point( ")) lines.push_back(t.Text);
        EXPECT_EQ(lines, c.lines) << c.name;
    }
}

TEST(KernelConstants, NormaliserIsTheSinglePrecisionProduct) {
    // Allows a difference of four units in the last place, unlike the exact float comparisons in
    // the other tests.
    EXPECT_FLOAT_EQ(layermatch::KernelNormaliser(), 11.239703f);
}

// The command on a headless main window.
struct KernelCommand : testing::Test {
    testsupport::TempDrives drives;
    testapp::MainWindow window;
    TForm1Data& f = *window.form;
    layermatch::TWellCurves well = matchfixtures::SyntheticWell(400);

    // Fills the new well's members by hand instead of through a loader, and binds the commands so
    // that a button's OnClick reaches them.
    void SetUp() override {
        BindMatchingCommands(f);
        f.NewCurveColumns = {};
        const int columns[6] = {1, 3, 10, 0, 7, 6};
        // Curve c is stored in table column c + 1, since column 0 holds the depth. For c = 2,
        // entry 10 (DEN) becomes 3. An entry left at 0 means that the well lacks the curve.
        for (int c = 0; c < 6; ++c) f.NewCurveColumns[columns[c]] = c + 1;
        for (int r = 0; r < well.Rows(); ++r) {
            f.NewLogTable[r][0] = well.Depth[r];
            for (int c = 0; c < 6; ++c) f.NewLogTable[r][c + 1] = well.Curve[c][r];
        }
        f.NewSampleCount = well.Rows();
    }
    std::vector<std::string> Texts(const char* box) { return window.PaintBox(box).Recording().Texts(); }
};

TEST_F(KernelCommand, DrawsTheSearchOfTheLastWindowFile) {
    const float top = matchfixtures::RowDepth(1500.0, kTopRow);
    testsupport::WriteBytes(drives.Host("d/Tessmark/S11.dat"), matchfixtures::WindowText(well, top, kFirst, kWindowRows));
    f.LastWindowFilePath = "D:\\Tessmark\\S11.dat";
    f.N3->OnClick();
    EXPECT_EQ(f.WindowRowCount, kWindowRows + 1);
    EXPECT_EQ(f.ReferenceTopDepth, top);
    EXPECT_EQ(f.SingleLayer.KernelListDepths[1], top);
    const auto old = Texts("PaintBox2");
    EXPECT_NE(std::find(old.begin(), old.end(), "bestdeep1  1507.8"), old.end());
    const auto fresh = Texts("PaintBox4");
    EXPECT_NE(std::find(fresh.begin(), fresh.end(), "best point( 1)=   1507.80004882813"), fresh.end());
}

// Three failures in turn on one window, each told by its message: no path, a path without a file,
// and a well without a needed curve.
TEST_F(KernelCommand, MissingInputIsNamed) {
    try {
        f.N3Click();
        ADD_FAILURE() << "no error for an empty path";
    } catch (const rtl::Exception& e) {
        EXPECT_NE(e.Message().find("No window file"), std::string::npos);
    }
    f.LastWindowFilePath = "D:\\Tessmark\\gone.dat";
    try {
        f.N3Click();
        ADD_FAILURE() << "no error for a missing file";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), "Cannot open file \"D:\\Tessmark\\gone.dat\"");
    }
    // A readable window of five rows, so that the missing curve is the only thing left to fail.
    testsupport::WriteBytes(drives.Host("d/Tessmark/w.dat"), matchfixtures::WindowText(well, 1507.8f, kFirst, 5));
    f.LastWindowFilePath = "D:\\Tessmark\\w.dat";
    f.NewCurveColumns[10] = 0;  // DEN
    try {
        f.N3Click();
        ADD_FAILURE() << "no error for a well without DEN";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), "The new well has no DEN curve");
    }
}

}  // namespace

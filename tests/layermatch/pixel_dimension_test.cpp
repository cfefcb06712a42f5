// The two pixel-dimension searches: fast against the transcription, the hand-worked counts, the
// permutation invariance, the count - 1 pairing rule, the thresholds, and the commands.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "layermatch/box_count.h"
#include "layermatch/match_commands.h"
#include "session/match_window.h"
#include "layermatch/step_dimension.h"
#include "plain/pixel_dimension_plain.h"
#include "platform/core/rtl/exceptions.h"
#include "support/temp_drives.h"
#include "window_fixtures.h"

namespace {

using layermatch::TPane;
using layermatch::TPaneText;

layermatch::TWindowFile Parse(const std::string& text) {
    return layermatch::ParseWindowText(text, layermatch::TWindowValues::Rounded, 500, "test");
}

// The reference is cut from well rows 100 to 212. Its RowCount W is 114, one more than the 113
// rows written, so the window aligned with it ends at row 213.
constexpr int kFirst = 100, kRows = 113;

// Overwrites the curves alone; the depths stay those of the synthetic well, 0.05 m apart from
// 1500, so row 17 lies at 1500.85.
layermatch::TWellCurves Constant(int rows, float value) {
    layermatch::TWellCurves well = matchfixtures::SyntheticWell(rows);
    for (auto& curve : well.Curve) std::fill(curve.begin(), curve.end(), value);
    return well;
}

// The commands on a headless main window with the S11 reference file and a new well.
struct PixelSearch : testing::Test {
    testsupport::TempDrives drives;
    layermatchfield::MatchWindow window;
    TForm1Data& f = window.Form();
    // The command's texts on the reference and the well.
    layermatchfield::TDrawnTexts Run(void (TForm1Data::*command)(), const layermatch::TWindowFile& reference,
                                     const std::string& text, const layermatch::TWellCurves& well) {
        // The file must be in place before the command runs, and the first TakeDrawn empties the
        // record, so the returned texts are those of this command alone.
        window.WriteS11File("S11", text);
        window.LoadNewWell(well);
        window.TakeDrawn();
        (f.*command)();
        EXPECT_EQ(f.WindowRowCount, reference.RowCount);
        return window.TakeDrawn();
    }
};

TEST_F(PixelSearch, BoxCountEqualsTheTranscription) {
    const auto well = matchfixtures::SyntheticWell(420);
    const std::string text = matchfixtures::WindowText(well, 1507.8f, kFirst, kRows);
    const auto reference = Parse(text);
    for (const auto& w : {well, matchfixtures::SyntheticWell(300, 1490, 5), Constant(kRows + 4, 2.0f),
                          layermatch::TWellCurves{}}) {
        const auto plain = plainmatch::BoxCountMatch(reference, w);
        EXPECT_EQ(Run(&TForm1Data::N12Click, reference, text, w), layermatchfield::ByPane(plain.Texts));
        for (int c = 0; c < 6; ++c) EXPECT_EQ(f.CandidateCounts[c], static_cast<int>(plain.CurveLists[c].size()));
    }
}

TEST(BoxCount, HandWorkedOnFourSortedValues) {
    // Steps -0.25, -0.25, -0.375: at scale 30 ceil(d * 30) = -7, -7, -11 give 21 + 21 + 17;
    // at scale 90 the last pair is left out: -22, -22 give 66 + 66. (132 - 59) / (60 * 5).
    const std::vector<float> column = {1.0f, 0.75f, 0.5f, 0.125f};
    // Each counted pair adds scale - 2 + ceil(d * scale): 28 - 7 = 21 and 28 - 11 = 17 at scale
    // 30, 88 - 22 = 66 at scale 90. The divisor 60 * 5 uses W = 5, one more than the four values.
    EXPECT_EQ(layermatch::BoxCountDimension(column, 30, 5), static_cast<float>(73.0 / 300.0));
}

TEST_F(PixelSearch, BlockMethodsNormaliseAndCount) {
    // Column 1 sorted and divided by its largest; column 2 with a largest of 0 left undivided.
    const float values[4][2] = {{0.5f, 0.0f}, {4.0f, -1.0f}, {1.0f, 0.0f}, {2.0f, -2.0f}};
    for (int i = 0; i < 4; ++i) {
        f.SingleLayer.WindowBlock[i][1] = values[i][0];
        f.SingleLayer.WindowBlock[i][2] = values[i][1];
    }
    // Sorts each column in descending order, then divides it by its largest value: 0.5, 4, 1, 2
    // becomes 1, 0.5, 0.25, 0.125. A largest value of 0 needs its own case, since dividing by it
    // would give NaN or infinities.
    f.NormaliseColumnsByMaximum(4, 2, f.SingleLayer.WindowBlock, f.SingleLayer.BlockMinima, f.SingleLayer.BlockMaxima);
    const float normalised[4][2] = {{1.0f, 0.0f}, {0.5f, 0.0f}, {0.25f, -1.0f}, {0.125f, -2.0f}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(f.SingleLayer.WindowBlock[i][1], normalised[i][0]) << i;
        EXPECT_EQ(f.SingleLayer.WindowBlock[i][2], normalised[i][1]) << i;
    }
    // The extremes are those of the raw column: the minimum stays 0.5, not the 0.125 left after
    // dividing.
    EXPECT_EQ(f.SingleLayer.BlockMaxima[1], 4.0f);
    EXPECT_EQ(f.SingleLayer.BlockMinima[1], 0.5f);
    EXPECT_EQ(f.SingleLayer.BlockMaxima[2], 0.0f);
    // The hand-worked count above, W from the reader's count.
    const float sorted[4] = {1.0f, 0.75f, 0.5f, 0.125f};
    for (int i = 0; i < 4; ++i) f.SingleLayer.WindowBlock[i][3] = sorted[i];
    f.WindowRowCount = 5;
    EXPECT_EQ(f.BoxCountDimension(4, 3, f.SingleLayer.WindowBlock, 30)[3], static_cast<float>(73.0 / 300.0));
}

TEST_F(PixelSearch, ShuffledWindowHasTheReferenceDimensions) {
    const auto source = matchfixtures::SyntheticWell(200);
    const std::string text = matchfixtures::WindowText(source, 1505.0f, 20, 40);
    const auto reference = Parse(text);
    // One window (W + 2 rows) holding the reference rows in reversed depth order.
    layermatch::TWellCurves well = matchfixtures::SyntheticWell(reference.RowCount + 2);
    // Rows 0 to 39 receive source rows 59 down to 20; the three rows after them keep their own
    // synthetic values. Each column is sorted before the count, so the reversal must not change
    // its dimension.
    for (int c = 0; c < 6; ++c)
        for (int i = 0; i < 40; ++i) well.Curve[c][i] = source.Curve[c][20 + 39 - i];
    const auto drawn = Run(&TForm1Data::N12Click, reference, text, well);
    for (int c = 0; c < 6; ++c) EXPECT_EQ(f.CandidateCounts[c], 1) << "curve " << c;
    // The single entry of each list is also its last, which pairing leaves out: PaintBox4
    // (drawn[2]) gets nothing, while PaintBox2 (drawn[1]) still gets the total.
    EXPECT_TRUE(drawn[2].empty());
    EXPECT_EQ(drawn[1], (layermatch::TPaneTexts{{TPane::PaintBox2, 20, 120, "符合总层数 1"}}));
}

TEST_F(PixelSearch, ListsOfOneEntryNeverPair) {
    // The reference is constant at 2.0 and the well below at 3.0. Divided by the largest value,
    // both are columns of 1, so the windows match on all curves.
    const std::string text = matchfixtures::WindowText(Constant(60, 2.0f), 1501.0f, 0, 30);
    const auto reference = Parse(text);
    const std::string d = "1500.8";  // row 17 of the first window: 1500.85 as a single lies below
    // W + 3 rows make two windows and so two entries per list. The last entry is left out of
    // pairing, so each pairing draws a single line, at the first window's depth, while the total
    // says 2.
    EXPECT_EQ(Run(&TForm1Data::N12Click, reference, text, Constant(reference.RowCount + 3, 3.0f)),
              layermatchfield::ByPane({{TPane::PaintBox4, 140, 0, "WSDeep1-2= " + d},
                                       {TPane::PaintBox4, 340, 0, "WSDeep2-5= " + d},
                                       {TPane::PaintBox2, 30, 0, "WSDeep1-5= " + d},
                                       {TPane::PaintBox2, 20, 120, "符合总层数 2"}}));
    EXPECT_EQ(Run(&TForm1Data::N12Click, reference, text, layermatch::TWellCurves{}),
              layermatchfield::ByPane({{TPane::PaintBox2, 20, 120, "符合总层数 0"}}));
}

TEST_F(PixelSearch, BoxDimensionWithin0Point003OfTheReference) {
    // A constant reference of 30 rows (W = 31). One RMN value of a constant well lowered to x of
    // the others ends the sorted, normalised column: only the last pair changes, and it counts at
    // scale 30 alone, by ceil(30 (x - 1)). So the four windows holding it lie 5 / (60 W) = 0.0027
    // (x = 0.82) or 6 / (60 W) = 0.0032 (x = 0.78) from the reference.
    const std::string text = matchfixtures::WindowText(Constant(60, 2.0f), 1501.0f, 0, 30);
    const auto reference = Parse(text);
    struct Case {
        float low;
        // Expected candidates out of ten: 1.64 / 2 = 0.82 stays within the tolerance and keeps all
        // ten, 1.56 / 2 = 0.78 exceeds it and loses the four windows that hold the low value.
        int windows;
    };
    for (const Case c : {Case{1.64f, 10}, Case{1.56f, 6}}) {
        layermatch::TWellCurves well = Constant(reference.RowCount + 11, 2.0f);  // ten windows
        // A window at s holds rows s to s + 29, so row 35 lies in those from s = 6 to s = 9.
        well.Curve[0][35] = c.low;  // in the windows from row 6 on
        Run(&TForm1Data::N12Click, reference, text, well);
        EXPECT_EQ(f.CandidateCounts[0], c.windows) << c.low;
        EXPECT_EQ(f.CandidateCounts[1], 10) << c.low;
    }
}

TEST_F(PixelSearch, WindowDepthIsThatOfItsRow18) {
    // The constant well of the case above with rows 1 m apart: the first window's row s + 17.
    const std::string text = matchfixtures::WindowText(Constant(60, 2.0f), 1501.0f, 0, 30);
    const auto reference = Parse(text);
    layermatch::TWellCurves well = Constant(reference.RowCount + 3, 3.0f);
    // At 0.05 m spacing rows 16 and 17 both print as 1500.8; 1 m steps make a depth taken from a
    // neighbouring row visible.
    for (int r = 0; r < well.Rows(); ++r) well.Depth[r] = 1500.0f + static_cast<float>(r);
    const auto drawn = Run(&TForm1Data::N12Click, reference, text, well);
    ASSERT_FALSE(drawn[2].empty());
    EXPECT_EQ(drawn[2][0], (TPaneText{TPane::PaintBox4, 140, 0, "WSDeep1-2= 1517.0"}));
}

TEST(BoxCount, PairingJoinEqualsTheDoubleLoop) {
    const std::vector<float> a = {1500.0f, 1500.005f, 1500.5f, 1501.0f, 1501.0f, 1502.0f};
    const std::vector<float> b = {1499.995f, 1500.0f, 1500.0f, 1501.005f, 1502.0f, 1503.0f};
    const std::vector<float> unordered = {1501.0f, 1500.0f, 1501.0f, 1500.0f};
    // The plain form of the rule: strictly less than 0.01, the last entry of both lists left out,
    // results in the order of x and then y, repeats kept. Writing j + 1 < size() rather than j <
    // size() - 1 keeps an empty list from wrapping the unsigned size.
    auto loop = [](const std::vector<float>& x, const std::vector<float>& y, bool second) {
        std::vector<float> out;
        for (std::size_t j = 0; j + 1 < x.size(); ++j)
            for (std::size_t k = 0; k + 1 < y.size(); ++k)
                if (std::fabs(x[j] - y[k]) < 0.01f) out.push_back(second ? y[k] : x[j]);
        return out;
    };
    for (bool second : {false, true}) {
        EXPECT_EQ(layermatch::PairDepthLists(a, b, second), loop(a, b, second));
        EXPECT_EQ(layermatch::PairDepthLists(b, a, second), loop(b, a, second));
        // Unsorted input must give the same depths in the same order, so the join may not simply
        // assume ascending lists.
        EXPECT_EQ(layermatch::PairDepthLists(unordered, a, second), loop(unordered, a, second));
    }
    // 1500 pairs with three entries, 1500.005 with two and each 1501 with one: 3 + 2 + 1 + 1 = 7.
    // As singles, 1500.005 and 1499.995 are 0.01001 apart, just outside the limit.
    EXPECT_EQ(layermatch::PairDepthLists(a, b, false).size(), 7u);
}

TEST(StepDimension, ThresholdBands) {
    const std::vector<std::pair<float, float>> bands = {
        {0.1f, 0.09f}, {0.2f, 0.06f}, {0.3f, 0.07f}, {0.5f, 0.07f}, {0.6f, 1.01f}};
    for (const auto& [c, t] : bands) EXPECT_EQ(layermatch::StepThreshold(c), t) << c;
    // The digits are those of the single 0.06f printed with double precision, so holding the
    // threshold as a double would change this text.
    EXPECT_EQ(layermatch::ThresholdLine(), (TPaneText{TPane::PaintBox2, 795, 410, "menkanzhi=  0.0599999986588955"}));
}

TEST(StepDimension, CurveTolerancesFromTheThresholdAndTheCloseMatch) {
    // With the threshold 0.06 the tolerances are 1.2, 0.06, 12, 12, 0.06 and 6.
    struct Case {
        const char* name;
        std::array<float, 6> diff;
        int icLines, bdLines;
    };
    const Case cases[] = {
        {"just inside every tolerance", {1.19f, 0.059f, 11.9f, 11.9f, 0.059f, 5.9f}, 6, 0},
        {"just outside every tolerance", {1.21f, 0.061f, 12.1f, 12.1f, 0.061f, 6.1f}, 0, 0},
        {"0.001 off: a close match (at most 0.001)", {0.001f, 0.001f, 0.001f, 0.001f, 0.001f, 0.001f}, 6, 6},
        {"0.0011 off: no close match", {0.0011f, 0.0011f, 0.0011f, 0.0011f, 0.0011f, 0.0011f}, 6, 0},
    };
    for (const Case& c : cases) {
        // With the reference all zero, each diff value is itself the difference tested. Last-row
        // values of 2 meet the condition of being above 1.0, and a new search per case keeps
        // results from carrying over.
        const std::array<float, 6> reference{}, lastRow{2, 2, 2, 2, 2, 2};
        layermatch::TStepDimensionSearch search(reference);
        layermatch::TPaneTexts texts;
        search.Window(c.diff, 1500.0f, lastRow, texts);
        int ic = 0, bd = 0;
        for (const auto& t : texts) {
            ic += t.Text.starts_with("ic");
            bd += t.Text.starts_with("BD");
        }
        EXPECT_EQ(ic, c.icLines) << c.name;
        EXPECT_EQ(bd, c.bdLines) << c.name;
    }
}

TEST_F(PixelSearch, StepDimensionHandWorkedOnNineRows) {
    // h = 0.05, c = 0.2: M1 = 2 segments (rows 0 and 0..4), M2 = 1 (row 0); every resampled point
    // lies on a sample, so v = 0 and each minimum is the floor 0.00001.
    const float column[9] = {0.5f, 0.9f, 1.3f, 0.7f, 0.2f, 3.0f, 3.0f, 3.0f, 3.0f};
    // Rows 5 to 8 hold 3.0, more than the rows before them, so a segment that read past row 4
    // would be noticed: ceil(2.99999 / 0.2) = 15 instead of 7.
    for (int i = 0; i < 9; ++i) f.SingleLayer.WindowBlock[i][1] = column[i];
    // N1 = ceil(0.49999 / 0.2) + ceil(1.29999 / 0.2) = 3 + 7, N2 = ceil(0.49999 / 0.4) = 2:
    // (10 - 2) / (2 - 1).
    EXPECT_EQ(f.ArbitraryStepDimension(9, 1, f.SingleLayer.WindowBlock, 0.05f, 0.2f)[1], 8.0f);
    EXPECT_EQ(f.SingleLayer.SegmentMaxima[1], 0.5f);  // the last segment: row 0 of the second pass
    EXPECT_EQ(f.SingleLayer.SegmentMinima[1], 0.00001f);
    EXPECT_THROW(f.ArbitraryStepDimension(2, 1, f.SingleLayer.WindowBlock, 0.05f, 0.2f), rtl::EMathError);
}

TEST_F(PixelSearch, SegmentRangeFloors) {
    struct Case {
        std::vector<float> segment;
        float v, max, min;
    };
    // The extra value v takes part in both extremes: 2.5 becomes the maximum in the second case,
    // 0.2 the minimum in the fourth. The maximum is then at least 0.001 and the minimum at least
    // 0.00001, where {-2} with v = 0 ends.
    for (const Case& c : {Case{{-2.0f}, 0.0f, 0.001f, 0.00001f}, Case{{0.5f, 2.0f, 1.0f}, 2.5f, 2.5f, 0.5f},
                          Case{{0.5f}, 0.7f, 0.7f, 0.5f}, Case{{3.0f, 1.0f}, 0.2f, 3.0f, 0.2f}}) {
        // count is the index of the last sample, not the number of samples: 0 for a segment of
        // one.
        const int count = static_cast<int>(c.segment.size()) - 1;
        const auto range = layermatch::SegmentRange(c.segment.data(), count, c.v);
        EXPECT_EQ(range.Max, c.max);
        EXPECT_EQ(range.Min, c.min);
        f.SegmentRange(count, 4, c.segment.data(), f.SingleLayer.SegmentMinima, f.SingleLayer.SegmentMaxima, c.v);
        EXPECT_EQ(f.SingleLayer.SegmentMaxima[4], c.max);
        EXPECT_EQ(f.SingleLayer.SegmentMinima[4], c.min);
    }
}

TEST_F(PixelSearch, StepDimensionEqualsTheTranscriptionAndFindsTheCopy) {
    const auto well = matchfixtures::SyntheticWell(400);
    const std::string text = matchfixtures::WindowText(well, 1507.8f, kFirst, kRows);
    const auto reference = Parse(text);
    for (const auto& w : {well, matchfixtures::SyntheticWell(300, 1490, 5)}) {
        auto plain = plainmatch::StepDimensionMatch(reference, w, 0.05f);
        plain.Texts.insert(plain.Texts.begin(), layermatch::ThresholdLine());
        EXPECT_EQ(Run(&TForm1Data::N13Click, reference, text, w), layermatchfield::ByPane(plain.Texts));
    }
    // The aligned window (start row 100) matches every curve exactly: BD lines at row 116's depth
    // for the curves above 1.0 at its last row (213).
    const auto drawn = Run(&TForm1Data::N13Click, reference, text, well);
    for (int m = 1; m <= 6; ++m) {
        // A curve whose last row is not above 1.0 fails the window, so no BD line is due for it.
        if (!(well.Curve[m - 1][kFirst + kRows] > 1.0f)) continue;
        const std::string bd = "BD" + std::to_string(m) + "=  1505.80";
        EXPECT_NE(std::find_if(drawn[2].begin(), drawn[2].end(), [&](const TPaneText& t) { return t.Text == bd; }),
                  drawn[2].end())
            << bd;
    }
}

TEST_F(PixelSearch, LastRowAtOneFailsAndTheFirstWindowStartsAtRow2) {
    const std::string text = matchfixtures::WindowText(Constant(60, 2.0f), 1501.0f, 0, 30);
    const auto reference = Parse(text);
    // Windows s = 2 .. rows - W - 2: with W + 5 rows, s = 2 and 3.
    auto well = Constant(reference.RowCount + 5, 2.0f);
    std::vector<std::string> ic1;
    const auto passing = Run(&TForm1Data::N13Click, reference, text, well);
    for (const auto& t : passing[1])
        if (t.Text.starts_with("ic1=  ")) ic1.push_back(t.Text);
    // The depths are those of row s + 16: row 18 at 1500.90 and row 19 at 1500.95.
    EXPECT_EQ(ic1, (std::vector<std::string>{"ic1=  1500.90", "ic1=  1500.95"}));
    for (auto& curve : well.Curve) std::fill(curve.begin(), curve.end(), 1.0f);
    const auto failing = Run(&TForm1Data::N13Click, reference, text, well);
    for (const auto& pane : failing)
        for (const auto& t : pane) EXPECT_FALSE(t.Text.starts_with("ic")) << t.Text;
    EXPECT_EQ(failing[2].back().Text, "d6=  0.00");  // no window passed: 0
}

struct PixelCommands : testing::Test {
    testsupport::TempDrives drives;
    testapp::MainWindow window;
    TForm1Data& f = *window.form;
    // Binds the commands before each test, since the missing-file test starts them through the
    // menu items' OnClick.
    void SetUp() override { BindMatchingCommands(f); }
};

TEST_F(PixelCommands, MissingReferenceFileIsNamed) {
    for (auto* item : {f.N12, f.N13}) {
        try {
            item->OnClick();
            ADD_FAILURE() << "no error";
        } catch (const rtl::EFOpenError& e) {
            EXPECT_EQ(e.Message(), std::string("Cannot open file \"") + layermatch::kS11ReferenceFile + "\"");
        }
    }
    // Both commands have run by now, yet PaintBox2 holds one text: N13 draws its threshold line
    // before the file error, N12 draws nothing there.
    const auto texts = window.PaintBox("PaintBox2").Recording().Texts();
    EXPECT_EQ(texts, std::vector<std::string>{"menkanzhi=  0.0599999986588955"});
}

TEST_F(PixelCommands, ShortReferenceIsRefusedAndNoWellCounts0) {
    const auto source = matchfixtures::SyntheticWell(100);
    testsupport::WriteBytes(drives.Host("d/Tessmark/测井数据及分层数据库/小层数据库/S11/S11"),
                            matchfixtures::WindowText(source, 1501.0f, 0, 17));
    // 17 rows are refused with the same exception type as a file that cannot be opened; 18 are
    // accepted and counted as W = 19.
    EXPECT_THROW(f.N12Click(), rtl::EFOpenError);
    testsupport::WriteBytes(drives.Host("d/Tessmark/测井数据及分层数据库/小层数据库/S11/S11"),
                            matchfixtures::WindowText(source, 1501.0f, 0, 18));
    f.N12Click();
    EXPECT_EQ(f.WindowRowCount, 19);
    EXPECT_EQ(window.PaintBox("PaintBox2").Recording().Texts().back(), "符合总层数 0");
    f.N13Click();  // no new well: h = 0.05
    const auto texts = window.PaintBox("PaintBox4").Recording().Texts();
    EXPECT_EQ(texts.back(), "d6=  0.00");
}

}  // namespace

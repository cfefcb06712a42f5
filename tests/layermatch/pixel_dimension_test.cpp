// The two pixel-dimension searches: fast against the transcription, the hand-worked counts, the
// permutation invariance, the count - 1 pairing rule, the thresholds, and the commands.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "layermatch/box_count.h"
#include "layermatch/match_commands.h"
#include "layermatch/step_dimension.h"
#include "plain/pixel_dimension_plain.h"
#include "platform/core/rtl/exceptions.h"
#include "support/temp_drives.h"
#include "window_fixtures.h"

namespace {

using layermatch::TPane;
using layermatch::TPaneText;

layermatch::TWindowFile Parse(const std::string& text) {
    return layermatch::ParseWindowText(text, layermatch::TWindowValues::Rounded, 501, "test");
}

constexpr int kFirst = 100, kRows = 113;

layermatch::TWellCurves Constant(int rows, float value) {
    layermatch::TWellCurves well = matchfixtures::SyntheticWell(rows);
    for (auto& curve : well.Curve) std::fill(curve.begin(), curve.end(), value);
    return well;
}

std::vector<std::string> TextsOf(const layermatch::TPaneTexts& texts) {
    std::vector<std::string> out;
    for (const auto& t : texts) out.push_back(t.Text);
    return out;
}

TEST(BoxCount, FastEqualsTheTranscription) {
    const auto well = matchfixtures::SyntheticWell(420);
    const auto reference = Parse(matchfixtures::WindowText(well, 1507.8f, kFirst, kRows));
    for (const auto& w : {well, matchfixtures::SyntheticWell(300, 1490, 5), Constant(kRows + 4, 2.0f),
                          layermatch::TWellCurves{}}) {
        const auto fast = layermatch::BoxCountMatch(reference, w);
        const auto plain = plainmatch::BoxCountMatch(reference, w);
        EXPECT_EQ(fast.Texts, plain.Texts);
        EXPECT_EQ(fast.CurveLists, plain.CurveLists);
        EXPECT_EQ(fast.ReferenceDimensions, plain.ReferenceDimensions);
    }
}

TEST(BoxCount, HandWorkedOnFourSortedValues) {
    // Steps -0.25, -0.25, -0.375: at scale 30 ceil(d * 30) = -7, -7, -11 give 21 + 21 + 17;
    // at scale 90 the last pair is left out: -22, -22 give 66 + 66. (132 - 59) / (60 * 5).
    EXPECT_EQ(layermatch::BoxCountDimension({1.0f, 0.75f, 0.5f, 0.125f}, 30, 5), static_cast<float>(73.0 / 300.0));
}

TEST(BoxCount, NormalisingSortsAndDividesByTheLargest) {
    EXPECT_EQ(*layermatch::NormaliseByMaximum({1.0f, 4.0f, 2.0f}), (std::vector<float>{1.0f, 0.5f, 0.25f}));
    EXPECT_FALSE(layermatch::NormaliseByMaximum({0.0f, -1.0f}).has_value());
}

TEST(BoxCount, ShuffledWindowHasTheReferenceDimensions) {
    const auto source = matchfixtures::SyntheticWell(200);
    const auto reference = Parse(matchfixtures::WindowText(source, 1505.0f, 20, 40));
    // One window (W + 2 rows) holding the reference rows in reversed depth order.
    layermatch::TWellCurves well = matchfixtures::SyntheticWell(reference.RowCount + 2);
    for (int c = 0; c < 6; ++c)
        for (int i = 0; i < 40; ++i) well.Curve[c][i] = source.Curve[c][20 + 39 - i];
    const auto result = layermatch::BoxCountMatch(reference, well);
    for (int c = 0; c < 6; ++c) ASSERT_EQ(result.CurveLists[c].size(), 1u) << "curve " << c;
    EXPECT_EQ(TextsOf(result.Texts), std::vector<std::string>{"符合总层数 1"});
}

TEST(BoxCount, ListsOfOneEntryNeverPair) {
    const auto reference = Parse(matchfixtures::WindowText(Constant(60, 2.0f), 1501.0f, 0, 30));
    const auto two = layermatch::BoxCountMatch(reference, Constant(reference.RowCount + 3, 3.0f));
    const std::string d = "1500.8";  // row 17 of the first window: 1500.85 as a single lies below
    EXPECT_EQ(two.Texts, (layermatch::TPaneTexts{{TPane::PaintBox4, 140, 0, "WSDeep1-2= " + d},
                                                  {TPane::PaintBox4, 340, 0, "WSDeep2-5= " + d},
                                                  {TPane::PaintBox2, 30, 0, "WSDeep1-5= " + d},
                                                  {TPane::PaintBox2, 20, 120, "符合总层数 2"}}));
    const auto none = layermatch::BoxCountMatch(reference, layermatch::TWellCurves{});
    EXPECT_EQ(TextsOf(none.Texts), std::vector<std::string>{"符合总层数 0"});
}

TEST(BoxCount, PairingJoinEqualsTheDoubleLoop) {
    const std::vector<float> a = {1500.0f, 1500.005f, 1500.5f, 1501.0f, 1501.0f, 1502.0f};
    const std::vector<float> b = {1499.995f, 1500.0f, 1500.0f, 1501.005f, 1502.0f, 1503.0f};
    const std::vector<float> unordered = {1501.0f, 1500.0f, 1501.0f, 1500.0f};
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
        EXPECT_EQ(layermatch::PairDepthLists(unordered, a, second), loop(unordered, a, second));
    }
    EXPECT_EQ(layermatch::PairDepthLists(a, b, false).size(), 7u);
}

TEST(StepDimension, ThresholdBands) {
    const std::vector<std::pair<float, float>> bands = {
        {0.1f, 0.09f}, {0.2f, 0.06f}, {0.3f, 0.07f}, {0.5f, 0.07f}, {0.6f, 1.01f}};
    for (const auto& [c, t] : bands) EXPECT_EQ(layermatch::StepThreshold(c), t) << c;
    EXPECT_EQ(layermatch::ThresholdLine(), (TPaneText{TPane::PaintBox2, 795, 410, "menkanzhi=  0.0599999986588955"}));
}

TEST(StepDimension, HandWorkedOnNineRows) {
    // h = 0.05, c = 0.2: M1 = 2 segments (rows 0 and 0..4), M2 = 1 (row 0); every resampled point
    // lies on a sample, so v = 0 and each minimum is the floor 0.00001.
    const std::vector<float> column = {0.5f, 0.9f, 1.3f, 0.7f, 0.2f, 3.0f, 3.0f, 3.0f, 3.0f};
    // N1 = ceil(0.49999 / 0.2) + ceil(1.29999 / 0.2) = 3 + 7, N2 = ceil(0.49999 / 0.4) = 2:
    // (10 - 2) / (2 - 1).
    EXPECT_EQ(layermatch::ArbitraryStepDimension(column, 9, 0.05f, 0.2f), 8.0f);
    EXPECT_THROW(layermatch::ArbitraryStepDimension(column, 2, 0.05f, 0.2f), rtl::EMathError);
}

TEST(StepDimension, SegmentRangeFloors) {
    const float one[] = {-2.0f};
    EXPECT_EQ(layermatch::SegmentRange(one, 0, 0.0f).Max, 0.001f);
    EXPECT_EQ(layermatch::SegmentRange(one, 0, 0.0f).Min, 0.00001f);
    const float three[] = {0.5f, 2.0f, 1.0f};
    EXPECT_EQ(layermatch::SegmentRange(three, 2, 2.5f).Max, 2.5f);
    EXPECT_EQ(layermatch::SegmentRange(three, 2, 2.5f).Min, 0.5f);
}

TEST(StepDimension, FastEqualsTheTranscriptionAndFindsTheCopy) {
    const auto well = matchfixtures::SyntheticWell(400);
    const auto reference = Parse(matchfixtures::WindowText(well, 1507.8f, kFirst, kRows));
    for (const auto& w : {well, matchfixtures::SyntheticWell(300, 1490, 5), layermatch::TWellCurves{}}) {
        const auto fast = layermatch::StepDimensionMatch(reference, w, 0.05f);
        const auto plain = plainmatch::StepDimensionMatch(reference, w, 0.05f);
        EXPECT_EQ(fast.Texts, plain.Texts);
        EXPECT_EQ(fast.BestDepths, plain.BestDepths);
    }
    // The aligned window (start row 100) matches every curve exactly: BD lines at row 116's depth
    // for the curves above 1.0 at its last row (213).
    const auto result = layermatch::StepDimensionMatch(reference, well, 0.05f);
    for (int m = 1; m <= 6; ++m) {
        if (!(well.Curve[m - 1][kFirst + kRows] > 1.0f)) continue;
        const std::string bd = "BD" + std::to_string(m) + "=  1505.80";
        EXPECT_NE(std::find_if(result.Texts.begin(), result.Texts.end(), [&](const TPaneText& t) { return t.Text == bd; }),
                  result.Texts.end())
            << bd;
    }
}

TEST(StepDimension, LastRowAtOneFailsAndTheFirstWindowStartsAtRow2) {
    const auto reference = Parse(matchfixtures::WindowText(Constant(60, 2.0f), 1501.0f, 0, 30));
    // Windows s = 2 .. rows - W - 2: with W + 5 rows, s = 2 and 3.
    auto well = Constant(reference.RowCount + 5, 2.0f);
    const auto passing = layermatch::StepDimensionMatch(reference, well, 0.05f);
    std::vector<std::string> ic1;
    for (const auto& t : passing.Texts)
        if (t.Text.starts_with("ic1=  ")) ic1.push_back(t.Text);
    EXPECT_EQ(ic1, (std::vector<std::string>{"ic1=  1500.90", "ic1=  1500.95"}));
    for (auto& curve : well.Curve) std::fill(curve.begin(), curve.end(), 1.0f);
    const auto failing = layermatch::StepDimensionMatch(reference, well, 0.05f);
    for (const auto& t : failing.Texts) EXPECT_FALSE(t.Text.starts_with("ic")) << t.Text;
    EXPECT_EQ(failing.Texts.back().Text, "d6=  0.00");  // no window passed: 0
}

struct PixelCommands : testing::Test {
    testsupport::TempDrives drives;
    testapp::MainWindow window;
    TForm1Data& f = *window.form;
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
    const auto texts = window.PaintBox("PaintBox2").Recording().Texts();
    EXPECT_EQ(texts, std::vector<std::string>{"menkanzhi=  0.0599999986588955"});
}

TEST_F(PixelCommands, ShortReferenceIsRefusedAndNoWellCounts0) {
    const auto source = matchfixtures::SyntheticWell(100);
    testsupport::WriteBytes(drives.Host("d/Tessmark/测井数据及分层数据库/小层数据库/S11/S11"),
                            matchfixtures::WindowText(source, 1501.0f, 0, 17));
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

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
#include "platform/core/rtl/exceptions.h"
#include "platform/core/rtl/floatfmt.h"
#include "support/temp_drives.h"
#include "window_fixtures.h"

namespace {

using layermatch::TPane;
using layermatch::TWindowValues;

layermatch::TWindowFile Parse(const std::string& text) {
    return layermatch::ParseWindowText(text, TWindowValues::Rounded, 501, "test");
}

// A well of 400 rows from 1500 m and the 113-row window around its row 156 (1507.8 m).
constexpr int kFirst = 100, kWindowRows = 113, kTopRow = kFirst + 56;

struct KernelSearch : testing::Test {
    layermatch::TWellCurves well = matchfixtures::SyntheticWell(400);
    float top = matchfixtures::RowDepth(1500.0, kTopRow);
    layermatch::TWindowFile reference = Parse(matchfixtures::WindowText(well, top, kFirst, kWindowRows));
};

TEST_F(KernelSearch, FastEqualsTheTranscription) {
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
        const auto fast = layermatch::KernelDensityMatch(reference, c.well);
        const auto plain = plainmatch::KernelDensityMatch(reference, c.well);
        EXPECT_EQ(fast.Texts, plain.Texts);
        EXPECT_EQ(fast.ListDepths, plain.ListDepths);
        EXPECT_EQ(fast.ListCounts, plain.ListCounts);
        EXPECT_EQ(fast.BestDepths, plain.BestDepths);
        EXPECT_EQ(fast.AgreedDepth, plain.AgreedDepth);
    }
}

TEST_F(KernelSearch, ExactCopyFindsTheTopAndTheWindowStart) {
    ASSERT_EQ(reference.RowCount, kWindowRows + 1);
    const auto result = layermatch::KernelDensityMatch(reference, well);
    const float start = matchfixtures::RowDepth(1500.0, kFirst);  // top - 2.8
    for (int c = 0; c < 6; ++c) EXPECT_EQ(result.BestDepths[c], top) << "curve " << c;
    for (int k = 0; k < layermatch::kKernelLists; ++k)
        EXPECT_EQ(result.ListDepths[k], k % 2 == 1 ? top : start) << "list " << k;
    std::set<std::pair<int, std::string>> lines;
    for (const auto& t : result.Texts)
        if (t.Text.starts_with("best point( ")) {
            EXPECT_EQ(t.Pane, TPane::PaintBox4);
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
    const auto result = layermatch::KernelDensityMatch(reference, well);
    std::vector<layermatch::TPaneText> summary;
    for (const auto& t : result.Texts)
        if (t.Text.starts_with("bestdeep")) summary.push_back(t);
    ASSERT_EQ(summary.size(), 6u);
    for (int c = 0; c < 6; ++c)
        EXPECT_EQ(summary[c], (layermatch::TPaneText{TPane::PaintBox2, 104, 30 + 20 * c,
                                                     "bestdeep" + std::to_string(c + 1) + "  1507.8"}));
    // The k-th record of a list at y = 20 k + 10 on its pane, label and depth in "0.0".
    int rmn2 = 0;
    for (const auto& t : result.Texts)
        if (t.Text.starts_with("bestRMN2  ")) {
            EXPECT_EQ(t.Pane, TPane::PaintBox4);
            EXPECT_EQ(t.X, 254);
            EXPECT_EQ(t.Y, 20 * rmn2++ + 10);
        }
    EXPECT_EQ(rmn2, result.ListCounts[1]);
    EXPECT_GT(rmn2, 0);
}

TEST(KernelClamp, MaximumRaisedTo1Point2AndRounded) {
    const auto low = Parse("1500\n1500 0.30 1.19 1.234 0.2 0.7 5\n1500.05 0.40 1.10 1.10 0.1 0.9 6\n");
    EXPECT_EQ(layermatch::ClampColumnRange(low, 1).Max, 1.2f);
    EXPECT_EQ(layermatch::ClampColumnRange(low, 1).Min, 0.5f);
    EXPECT_EQ(layermatch::ClampColumnRange(low, 2).Max, 1.2f);
    EXPECT_EQ(layermatch::ClampColumnRange(low, 3).Max, 1.23f);
    EXPECT_EQ(layermatch::ClampColumnRange(low, 3).Min, 1.1f);
    EXPECT_EQ(layermatch::ClampColumnRange(low, 6).Max, 6.0f);
}

TEST(KernelConstants, NormaliserIsTheSinglePrecisionProduct) {
    EXPECT_FLOAT_EQ(layermatch::KernelNormaliser(), 11.239703f);
}

// The command on a headless main window.
struct KernelCommand : testing::Test {
    testsupport::TempDrives drives;
    testapp::MainWindow window;
    TForm1Data& f = *window.form;
    layermatch::TWellCurves well = matchfixtures::SyntheticWell(400);

    void SetUp() override {
        BindMatchingCommands(f);
        f.NewCurveColumns = {};
        const int columns[6] = {1, 3, 10, 0, 7, 6};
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
    EXPECT_EQ(f.KernelListDepths[1], top);
    const auto old = Texts("PaintBox2");
    EXPECT_NE(std::find(old.begin(), old.end(), "bestdeep1  1507.8"), old.end());
    const auto fresh = Texts("PaintBox4");
    EXPECT_NE(std::find(fresh.begin(), fresh.end(), "best point( 1)=   1507.80004882813"), fresh.end());
}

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

// The probability-density-function method: fast against the transcription, the one-file and
// constant folders, a zero GR sample, and the command.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "layermatch/match_commands.h"
#include "layermatch/pdf_features.h"
#include "plain/pdf_plain.h"
#include "platform/core/rtl/exceptions.h"
#include "platform/core/rtl/floatfmt.h"
#include "support/temp_drives.h"
#include "window_fixtures.h"

namespace {

using layermatch::TPane;
using layermatch::TPaneText;
using layermatch::TPaneTexts;

layermatch::TWindowFile Parse(const std::string& text) {
    return layermatch::ParseWindowText(text, layermatch::TWindowValues::Rounded, 1500, "test");
}

TPaneTexts Fast(const std::vector<layermatch::TWindowFile>& files, const layermatch::TWellCurves& well) {
    const auto reference = layermatch::PdfReference(files);
    TPaneTexts texts = reference.Texts;
    const auto result = layermatch::PdfFeatureMatch(reference, well);
    texts.insert(texts.end(), result.Texts.begin(), result.Texts.end());
    return texts;
}

layermatch::TWellCurves Constant(int rows, float value) {
    layermatch::TWellCurves well = matchfixtures::SyntheticWell(rows);
    for (auto& curve : well.Curve) std::fill(curve.begin(), curve.end(), value);
    return well;
}

int CountStarting(const TPaneTexts& texts, const std::string& prefix) {
    return static_cast<int>(std::count_if(texts.begin(), texts.end(), [&](const TPaneText& t) { return t.Text.starts_with(prefix); }));
}

TEST(PdfSearch, FastEqualsTheTranscription) {
    const auto well = matchfixtures::SyntheticWell(400);
    const std::vector<layermatch::TWindowFile> files = {
        Parse(matchfixtures::WindowText(well, 1507.8f, 100, 113)),
        Parse(matchfixtures::WindowText(matchfixtures::SyntheticWell(300, 1490, 9), 1497.0f, 80, 112)),
        Parse(matchfixtures::WindowText(well, 1503.0f, 40, 10)),  // too short to set W
    };
    for (const auto& w : {well, matchfixtures::SyntheticWell(300, 1490, 9), Constant(150, 2.0f), layermatch::TWellCurves{}})
        EXPECT_EQ(Fast(files, w), plainmatch::PdfFeatureMatch(files, w));
    const std::vector<layermatch::TWindowFile> constant = {Parse(matchfixtures::WindowText(Constant(60, 2.0f), 1501.0f, 0, 30))};
    EXPECT_EQ(Fast(constant, Constant(34, 2.0f)), plainmatch::PdfFeatureMatch(constant, Constant(34, 2.0f)));
}

TEST(PdfSearch, OneFileFolder) {
    const auto well = matchfixtures::SyntheticWell(400);
    const auto file = Parse(matchfixtures::WindowText(well, 1507.8f, 100, 113));
    const auto reference = layermatch::PdfReference({file});
    ASSERT_EQ(reference.Features.size(), 2u);
    EXPECT_EQ(reference.Features[0], reference.Features[1]);
    EXPECT_EQ(reference.Texts.back(), (TPaneText{TPane::PaintBox2, 80, 280, "i01   值1"}));
    EXPECT_EQ(reference.WindowRowCount, 114);
    // The overall mean of RMN is the file's: the normalised column's mean.
    const float max = std::max(1.2f, rtl::RoundTo2(*std::max_element(well.Curve[0].begin() + 100, well.Curve[0].begin() + 213)));
    float sum = 0;
    for (int r = 100; r < 213; ++r) sum = sum + rtl::RoundTo2(well.Curve[0][r]) / max;
    EXPECT_EQ(reference.OverallMeans[0], sum / 113.0f);
    EXPECT_EQ(reference.Texts[2], (TPaneText{TPane::PaintBox2, 20, 100, "S11微电极平均值" + rtl::FloatToStr(sum / 113.0f)}));

    // No new well: eight best-depth lines of 0.0 and no consensus line.
    const auto none = layermatch::PdfFeatureMatch(reference, layermatch::TWellCurves{});
    EXPECT_EQ(none.Texts.size(), 8u);
    for (const auto& t : none.Texts) EXPECT_EQ(t.Text, "最佳匹配深度 : 0.0");
    EXPECT_EQ(none.Texts[6].Y, 290);
    EXPECT_EQ(none.Texts[7].Y, 305);
}

TEST(PdfSearch, ConstantFolderMatchesEveryWindow) {
    const auto file = Parse(matchfixtures::WindowText(Constant(60, 2.0f), 1501.0f, 0, 30));
    const auto reference = layermatch::PdfReference({file});
    // W + 3 rows: three windows.
    const auto result = layermatch::PdfFeatureMatch(reference, Constant(file.RowCount + 3, 2.0f));
    EXPECT_EQ(CountStarting(result.Texts, "S11平均密度值深度 ="), 18);
    EXPECT_EQ(result.Counts, (std::array<int, 9>{3, 3, 3, 3, 18, 3, 3, 3, 3}));
    // Ties keep the order found: row 0 is the first window (depth of its row 15).
    for (const auto& t : result.Texts)
        if (t.X == 420) {
            EXPECT_EQ(t.Text, "最佳匹配深度 : 1500.8");
        }
    for (const char* label : {"微电极混合最佳匹配深度 : ", "微球混合最佳匹配深度 : ", "电混合匹配深度 : ", "微球电混合匹配深度 : "}) {
        std::vector<int> ys;
        for (const auto& t : result.Texts)
            if (t.Text.starts_with(label)) ys.push_back(t.Y);
        EXPECT_EQ(ys, (std::vector<int>{20, 40, 60, 80, 100, 120, 140, 160, 180})) << label;
    }
}

TEST(PdfSearch, ZeroGrSampleOfTheReferenceUsesTheFloor) {
    auto source = Constant(60, 2.0f);
    source.Curve[5][3] = 0;  // GR
    const auto reference = layermatch::PdfReference({Parse(matchfixtures::WindowText(source, 1501.0f, 0, 30))});
    EXPECT_TRUE(std::isfinite(reference.Features[0][8]));
    EXPECT_GT(reference.Features[0][8], 1000 * 3 / 16.0f - 1);  // 1 / 0.001 at weight 3/16
}

struct PdfCommand : testing::Test {
    testsupport::TempDrives drives;
    testapp::MainWindow window;
    TForm1Data& f = *window.form;
    std::string folder = "d/Tessmark/测井数据及分层数据库/小层数据库/S11/";
    void SetUp() override { BindMatchingCommands(f); }
};

TEST_F(PdfCommand, RunsTwiceAlikeAndLeavesTheUnitsToCheck) {
    const auto well = matchfixtures::SyntheticWell(300);
    testsupport::WriteBytes(drives.Host(folder + "w1.S11.dat"), matchfixtures::WindowText(well, 1507.8f, 100, 113));
    std::filesystem::create_directories(drives.Host(folder + "sub"));
    f.UnitsToCheckCount = 2;
    f.N11->OnClick();
    const auto first = window.PaintBox("PaintBox2").Recording().Texts();
    EXPECT_NE(std::find(first.begin(), first.end(), "i01   值1"), first.end());
    window.PaintBox("PaintBox2").Recording().Clear();
    f.N11Click();
    EXPECT_EQ(window.PaintBox("PaintBox2").Recording().Texts(), first);
    EXPECT_EQ(f.UnitsToCheckCount, 2);
    EXPECT_EQ(f.WindowRowCount, 114);
}

TEST_F(PdfCommand, EmptyFolderIsNamed) {
    std::filesystem::create_directories(drives.Host(folder + "sub"));
    EXPECT_THROW(f.N11Click(), rtl::EFOpenError);
}

}  // namespace

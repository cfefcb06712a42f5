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
#include "session/match_window.h"
#include "platform/core/rtl/exceptions.h"
#include "platform/core/rtl/floatfmt.h"
#include "support/temp_drives.h"
#include "window_fixtures.h"

namespace {

using layermatch::TPane;
using layermatch::TPaneText;
using layermatch::TPaneTexts;

// Gives the transcription the same window texts that the command reads from the folder.
layermatch::TWindowFile Parse(const std::string& text) {
    return layermatch::ParseWindowText(text, layermatch::TWindowValues::Rounded, 1500, "test");
}

// Keeps the synthetic depths but makes every curve flat, so windows differ in depth alone and each
// comparison between them ends in a tie.
layermatch::TWellCurves Constant(int rows, float value) {
    layermatch::TWellCurves well = matchfixtures::SyntheticWell(rows);
    for (auto& curve : well.Curve) std::fill(curve.begin(), curve.end(), value);
    return well;
}

int CountStarting(const TPaneTexts& texts, const std::string& prefix) {
    return static_cast<int>(std::count_if(texts.begin(), texts.end(), [&](const TPaneText& t) { return t.Text.starts_with(prefix); }));
}

// The command on a headless main window with the S11 folder holding the given files.
struct PdfSearch : testing::Test {
    testsupport::TempDrives drives;
    layermatchfield::MatchWindow window;
    TForm1Data& f = window.Form();
    // Files named in folder order; the texts on the three panes.
    layermatchfield::TDrawnTexts Run(const std::vector<std::string>& files, const layermatch::TWellCurves& well) {
        // Numbering from 1 keeps name order equal to list order for up to nine files; w10.dat
        // would sort before w2.dat. Parsed must yield the files in that same order for the
        // transcription to agree.
        for (std::size_t i = 0; i < files.size(); ++i) window.WriteS11File("w" + std::to_string(i + 1) + ".dat", files[i]);
        window.LoadNewWell(well);
        window.TakeDrawn();
        f.N11Click();
        return window.TakeDrawn();
    }
};

std::vector<layermatch::TWindowFile> Parsed(const std::vector<std::string>& texts) {
    std::vector<layermatch::TWindowFile> files;
    for (const auto& t : texts) files.push_back(Parse(t));
    return files;
}

// The folder mixes windows of two wells and of different lengths, so its averages are not those of
// one file. It is searched in both source wells, in a flat well and in no well at all.
TEST_F(PdfSearch, EqualsTheTranscription) {
    const auto well = matchfixtures::SyntheticWell(400);
    const std::vector<std::string> files = {
        matchfixtures::WindowText(well, 1507.8f, 100, 113),
        matchfixtures::WindowText(matchfixtures::SyntheticWell(300, 1490, 9), 1497.0f, 80, 112),
        matchfixtures::WindowText(well, 1503.0f, 40, 10),  // too short to set W
    };
    // The same files are written again for each well, so only the new well changes between runs on
    // the shared window.
    for (const auto& w : {well, matchfixtures::SyntheticWell(300, 1490, 9), Constant(150, 2.0f), layermatch::TWellCurves{}})
        EXPECT_EQ(Run(files, w), layermatchfield::ByPane(plainmatch::PdfFeatureMatch(Parsed(files), w)));
}

TEST_F(PdfSearch, ConstantFolderMatchesEveryWindow) {
    const std::vector<std::string> files = {matchfixtures::WindowText(Constant(60, 2.0f), 1501.0f, 0, 30)};
    // W + 3 rows: three windows.
    const auto well = Constant(Parse(files[0]).RowCount + 3, 2.0f);
    const auto drawn = Run(files, well);
    EXPECT_EQ(drawn, layermatchfield::ByPane(plainmatch::PdfFeatureMatch(Parsed(files), well)));
    EXPECT_EQ(CountStarting(drawn[1], "S11平均密度值深度 ="), 18);
    EXPECT_EQ(f.SingleLayer.PdfCandidateCounts, (std::array<int, 9>{3, 3, 3, 3, 18, 3, 3, 3, 3}));
    // Ties keep the order found: row 0 is the first window (depth of its row 15).
    for (const auto& t : drawn[1])
        if (t.X == 420) {
            EXPECT_EQ(t.Text, "最佳匹配深度 : 1500.8");
        }
    for (const char* label : {"微电极混合最佳匹配深度 : ", "微球混合最佳匹配深度 : ", "电混合匹配深度 : ", "微球电混合匹配深度 : "}) {
        std::vector<int> ys;
        for (const auto& t : drawn[2])
            if (t.Text.starts_with(label)) ys.push_back(t.Y);
        EXPECT_EQ(ys, (std::vector<int>{20, 40, 60, 80, 100, 120, 140, 160, 180})) << label;
    }
}

TEST_F(PdfSearch, OneFileFolder) {
    const auto well = matchfixtures::SyntheticWell(400);
    const auto drawn = Run({matchfixtures::WindowText(well, 1507.8f, 100, 113)}, layermatch::TWellCurves{});
    ASSERT_EQ(f.SingleLayer.S11FeatureTable.size(), 2u);
    EXPECT_EQ(f.SingleLayer.S11FeatureTable[0], f.SingleLayer.S11FeatureTable[1]);
    EXPECT_EQ(f.WindowRowCount, 114);
    // The overall mean of RMN is the file's: the normalised column's mean.
    const float max = std::max(1.2f, rtl::RoundTo2(*std::max_element(well.Curve[0].begin() + 100, well.Curve[0].begin() + 213)));
    float sum = 0;
    for (int r = 100; r < 213; ++r) sum = sum + rtl::RoundTo2(well.Curve[0][r]) / max;
    EXPECT_EQ(f.SingleLayer.S11OverallMeans[0], sum / 113.0f);
    EXPECT_EQ(f.SingleLayer.S11FileMeans[0], (std::vector<float>{0.0f, sum / 113.0f}));
    const TPaneTexts& old = drawn[1];
    ASSERT_EQ(old.size(), 2u + 7u + 8u);
    EXPECT_EQ(old[0], (TPaneText{TPane::PaintBox2, 220, 60, "S11微电极最大值" + rtl::FloatToStr(max)}));
    EXPECT_EQ(old[2], (TPaneText{TPane::PaintBox2, 20, 100, "S11微电极平均值" + rtl::FloatToStr(sum / 113.0f)}));
    EXPECT_EQ(old[8], (TPaneText{TPane::PaintBox2, 80, 280, "i01   值1"}));
    // No new well: eight best-depth lines of 0.0 and no consensus line.
    for (int i = 9; i < 17; ++i) EXPECT_EQ(old[i].Text, "最佳匹配深度 : 0.0");
    EXPECT_EQ(old[15].Y, 290);
    EXPECT_EQ(old[16].Y, 305);
    EXPECT_TRUE(drawn[2].empty());
}

TEST_F(PdfSearch, ZeroGrSampleOfTheReferenceUsesTheFloor) {
    auto source = Constant(60, 2.0f);
    source.Curve[5][3] = 0;  // GR
    Run({matchfixtures::WindowText(source, 1501.0f, 0, 30)}, layermatch::TWellCurves{});
    EXPECT_TRUE(std::isfinite(f.SingleLayer.S11FeatureTable[0][8]));
    EXPECT_GT(f.SingleLayer.S11FeatureTable[0][8], 1000 * 3 / 16.0f - 1);  // 1 / 0.001 at weight 3/16
}

TEST_F(PdfSearch, SortCandidateColumnMovesTheDepthsWithTheirDifferences) {
    // Differences 0.2, 0.2, 0.1 in column 13, depths in column 3: the exchange sort carries the
    // first 0.2 past the second.
    layermatch::TCandidateRows table(4);
    const float depths[4] = {1500.0f, 1501.0f, 1502.0f, 1503.0f}, differences[4] = {0.2f, 0.2f, 0.1f, 0.0f};
    for (int i = 0; i < 4; ++i) {
        table[i][3] = depths[i];
        table[i][13] = differences[i];
        table[i][4] = static_cast<float>(i);  // another list stays
    }
    f.SortCandidateColumn(13, 3, table);
    const float sortedDepths[4] = {1502.0f, 1501.0f, 1500.0f, 1503.0f}, sortedDifferences[4] = {0.1f, 0.2f, 0.2f, 0.0f};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(table[i][3], sortedDepths[i]) << i;
        EXPECT_EQ(table[i][13], sortedDifferences[i]) << i;
        EXPECT_EQ(table[i][4], static_cast<float>(i));
    }
}

// One window of 21 rows (a well of W + 1 = 23 rows, depths 1 m apart from 1500 m): every curve
// 2.0, so the normalised RLLD and MSFL are 1 and their features 0; DEN 4.0 on row 15 only, so DEN
// is 0.5 but 1.0 there, its mean 11/21 and its feature -0.25 + 0.5 v(15), 0.25 with v(15) = 1.
layermatch::TWellCurves PeakedDenWell() {
    layermatch::TWellCurves well = Constant(23, 2.0f);
    for (int r = 0; r < 23; ++r) well.Depth[r] = 1500.0f + static_cast<float>(r);
    well.Curve[2][15] = 4.0f;
    return well;
}

TEST(PdfWindowScan, FeatureTolerancesAndTheRow15Peak) {
    struct Case {
        const char* name;
        int feature;
        float target;
        int list;  // in comparison order
        bool found;
    };
    const Case cases[] = {
        {"DEN 0.007 from 0.25", 2, 0.257f, 2, true},
        {"DEN 0.009 from 0.25", 2, 0.259f, 2, false},
        {"RLLD 0.039 from 0", 1, 0.039f, 1, true},
        {"RLLD 0.041 from 0", 1, 0.041f, 1, false},
    };
    for (const auto& c : cases) {
        layermatch::TPdfFeatureRow target;
        target.fill(1e6f);  // no other list
        target[static_cast<std::size_t>(c.feature)] = c.target;
        std::array<float, 6> means;
        means.fill(100.0f);
        const layermatch::TPdfScan scan = layermatch::PdfWindowScan(target, means, 22, PeakedDenWell());
        for (int l = 0; l < layermatch::kPdfLists; ++l) {
            const std::size_t expected = l == c.list && c.found ? 1 : 0;
            ASSERT_EQ(scan.Lists[l].size(), expected) << c.name << ", list " << l;
            if (expected) EXPECT_EQ(scan.Lists[l][0].Depth, 1515.0f) << c.name;  // the depth of row 15
        }
    }
}

TEST(PdfWindowScan, MeanMatchesWithinOneTenThousandthAndTheMaximumFloor) {
    struct Case {
        const char* name;
        int curve;
        float mean;
        int lines;
    };
    // RLLD normalises to 1; MSFL at 0.8 is divided by the maximum raised to 1.0.
    const Case cases[] = {
        {"RLLD 0.00009 off", 1, 1.00009f, 1},
        {"RLLD 0.00011 off", 1, 1.00011f, 0},
        {"MSFL of 0.8 against 0.8", 4, 0.8f, 1},
    };
    for (const auto& c : cases) {
        layermatch::TWellCurves well = PeakedDenWell();
        std::fill(well.Curve[4].begin(), well.Curve[4].end(), 0.8f);
        layermatch::TPdfFeatureRow target;
        target.fill(1e6f);
        std::array<float, 6> means;
        means.fill(100.0f);
        means[static_cast<std::size_t>(c.curve)] = c.mean;
        const layermatch::TPdfScan scan = layermatch::PdfWindowScan(target, means, 22, well);
        EXPECT_EQ(scan.Counts[4], c.lines) << c.name;
        EXPECT_EQ(CountStarting(scan.Texts, "S11平均密度值深度 =1515.0"), c.lines) << c.name;
    }
}

TEST(PdfSummary, ConsensusWithin0Point3Metres) {
    struct Case {
        float overall;
        int lines;
    };
    for (const Case c : {Case{1500.29f, 1}, Case{1500.31f, 0}, Case{1499.71f, 1}, Case{1499.69f, 0}}) {
        layermatch::TPdfLists lists;
        lists[0] = {{1500.0f, 0.0f}};        // RMN
        lists[6] = {{c.overall, 0.0f}};      // the overall mix
        const TPaneTexts texts = layermatch::PdfSummaryLines(lists);
        EXPECT_EQ(CountStarting(texts, "微电极混合最佳匹配深度 : "), c.lines) << c.overall;
    }
}

struct PdfCommand : testing::Test {
    testsupport::TempDrives drives;
    testapp::MainWindow window;
    TForm1Data& f = *window.form;
    std::string folder = "d/Tessmark/测井数据及分层数据库/小层数据库/S11/";
    void SetUp() override { BindMatchingCommands(f); }
};

// The first run goes through the button and the second calls the method directly. Both must draw
// the same texts, so nothing may build up in the members between runs.
TEST_F(PdfCommand, RunsTwiceAlikeAndLeavesTheUnitsToCheck) {
    const auto well = matchfixtures::SyntheticWell(300);
    testsupport::WriteBytes(drives.Host(folder + "w1.S11.dat"), matchfixtures::WindowText(well, 1507.8f, 100, 113));
    // A subfolder beside the window file must not be taken for another window.
    std::filesystem::create_directories(drives.Host(folder + "sub"));
    // A value other than 0, so that a reset by the command would be noticed.
    f.UnitsToCheckCount = 2;
    f.N11->OnClick();
    const auto first = window.PaintBox("PaintBox2").Recording().Texts();
    EXPECT_NE(std::find(first.begin(), first.end(), "i01   值1"), first.end());
    // Without clearing, the recording would hold the texts of both runs and could not equal the
    // first.
    window.PaintBox("PaintBox2").Recording().Clear();
    f.N11Click();
    EXPECT_EQ(window.PaintBox("PaintBox2").Recording().Texts(), first);
    EXPECT_EQ(f.UnitsToCheckCount, 2);
    EXPECT_EQ(f.WindowRowCount, 114);
}

TEST_F(PdfCommand, PassesStrayFilesOver) {
    const auto well = matchfixtures::SyntheticWell(300);
    testsupport::WriteBytes(drives.Host(folder + "w1.S11.dat"), matchfixtures::WindowText(well, 1507.8f, 100, 113));
    for (const auto& [what, bytes] : matchfixtures::StrayWindowFiles()) {
        testsupport::WriteBytes(drives.Host(folder + "w0.S11.dat"), bytes);
        window.PaintBox("PaintBox2").Recording().Clear();
        ASSERT_NO_THROW(f.N11Click()) << what;
        const auto texts = window.PaintBox("PaintBox2").Recording().Texts();
        EXPECT_NE(std::find(texts.begin(), texts.end(), "i01   值1"), texts.end()) << what;
        EXPECT_EQ(f.WindowRowCount, 114) << what;
    }
}

TEST_F(PdfCommand, EmptyFolderIsNamed) {
    // Creates the S11 folder as well, so the folder exists but has no file in it. The command must
    // then throw instead of averaging over nothing.
    std::filesystem::create_directories(drives.Host(folder + "sub"));
    EXPECT_THROW(f.N11Click(), rtl::EFOpenError);
}

}  // namespace

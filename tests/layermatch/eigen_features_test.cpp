// The eigenvalue method: the power iteration on small matrices (and against Eigen's solver),
// the covariance by hand, the search against the transcription, and the command over a folder.
#include <gtest/gtest.h>

#include <Eigen/Eigenvalues>
#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "layermatch/eigen_features.h"
#include "layermatch/match_commands.h"
#include "plain/eigen_plain.h"
#include "session/match_window.h"
#include "platform/core/rtl/exceptions.h"
#include "support/temp_drives.h"
#include "window_fixtures.h"

namespace {

using layermatch::TMatrix6;
using layermatch::TPane;
using layermatch::TPaneText;

TMatrix6 Diagonal(std::array<float, 6> d) {
    TMatrix6 m{};
    for (int i = 0; i < 6; ++i) m[i][i] = d[i];
    return m;
}

// The transcription counts rows and columns from 1, so entry (i, j) of the matrix goes to b[i +
// 1][j + 1], and row 0 and column 0 stay zero.
layermatch::TEigenPair Plain(const TMatrix6& m, std::ostream* trace = nullptr) {
    float b[7][7] = {};
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j) b[i + 1][j + 1] = m[i][j];
    return plainmatch::PowerIteration(b, trace);
}

TEST(PowerIteration, SmallMatrices) {
    TMatrix6 rotation{};  // a cyclic shift: every eigenvalue has magnitude 1
    for (int i = 0; i < 6; ++i) rotation[i][(i + 1) % 6] = 1;
    // The two changed weights multiply to 1 round the cycle of six, so the eigenvalues keep
    // magnitude 1 and none dominates. They are needed because the iteration starts from all ones:
    // a plain shift would hand that vector straight back and settle at once.
    rotation[0][1] = 2;
    rotation[3][4] = 0.5f;
    struct Case {
        const char* name;
        TMatrix6 m;
        float value;
        std::array<float, 6> vector;
        int iterations;  // 0: not checked
    };
    // The sign goes with the divisor: for -4 the product is divided by -4, which makes that
    // component 1 rather than -1. The zero matrix takes two passes, the first turning the starting
    // ones into zeros and the second repeating them. In the tiny case the first component runs 1,
    // -0.5, 0.25, -0.125 and so on towards zero, since each pass multiplies it by -0.00005 /
    // 0.0001.
    const std::vector<Case> cases = {
        {"diagonal", Diagonal({3, 1, 0.5f, 0.25f, 0.1f, 0}), 3, {1, 0, 0, 0, 0, 0}, 0},
        {"zero", TMatrix6{}, 0.0001f, {0, 0, 0, 0, 0, 0}, 2},
        {"negative dominant", Diagonal({1, -4, 0.5f, 0, 0, 0}), -4, {0, 1, 0, 0, 0, 0}, 0},
        // Every product below 0.0001 in magnitude: divided by +0.0001 though the largest is negative.
        {"tiny negative dominant", Diagonal({-0.00005f, 0, 0, 0, 0, 0}), 0.0001f, {0, 0, 0, 0, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto p = layermatch::PowerIteration(c.m, nullptr);
        // The value can be compared exactly because the dominant component is multiplied and
        // divided by the same number, 3 / 3. The other components only shrink from pass to pass,
        // by a third for the entry 1 beside 3, so they get a tolerance.
        EXPECT_EQ(p.Value, c.value);
        for (int k = 0; k < 6; ++k) EXPECT_NEAR(p.Vector[k], c.vector[k], 1e-3) << k;
        if (c.iterations) {
            EXPECT_EQ(p.Iterations, c.iterations);
        }
        const auto plain = Plain(c.m);
        // Exact equality of floats: a change in the order or precision of the arithmetic can fail
        // here though the result is still close.
        EXPECT_EQ(p.Value, plain.Value);
        EXPECT_EQ(p.Vector, plain.Vector);
        EXPECT_EQ(p.Iterations, plain.Iterations);
    }
    // The component that gave a negative eigenvalue is exactly 1.0.
    EXPECT_EQ(layermatch::PowerIteration(Diagonal({1, -4, 0.5f, 0, 0, 0}), nullptr).Vector[1], 1.0f);
    const auto r = layermatch::PowerIteration(rotation, nullptr);
    // 1001 is the count of a run that never settled; the covariance test below uses it as the
    // bound for one that did.
    EXPECT_EQ(r.Iterations, 1001);
    std::ostringstream trace;
    // Tracing must not change the run: the same count with and without a stream, and one line
    // written for each pass.
    EXPECT_EQ(layermatch::PowerIteration(rotation, &trace).Iterations, 1001);
    std::ostringstream plainTrace;
    EXPECT_EQ(Plain(rotation, &plainTrace).Vector, r.Vector);
    const std::string lines = trace.str();
    EXPECT_EQ(lines, plainTrace.str());
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 1001);
}

TEST(PowerIteration, TraceLineHoldsTheProduct) {
    std::ostringstream trace;
    layermatch::PowerIteration(Diagonal({2, 1, 1, 1, 1, 0.5f}), &trace);
    // The line shows the product before it is divided: the diagonal times a vector of ones. After
    // division by 2 it would read 1 0.5 0.5 0.5 0.5 0.25. The space after the last number belongs
    // to the format.
    EXPECT_EQ(trace.str().substr(0, trace.str().find('\n')), "2 1 1 1 1 0.5 ");
}

TEST(PowerIteration, MatchesEigenOnACovarianceWithAGap) {
    // Rows: samples; the first curve swings most, so one eigenvalue stands clear of the rest.
    const TMatrix6 block = {{{1.0f, 0.2f, 0.1f, 0.3f, 0.0f, 0.1f},
                             {3.0f, 0.3f, 0.2f, 0.1f, 0.1f, 0.0f},
                             {5.0f, 0.1f, 0.1f, 0.2f, 0.3f, 0.2f},
                             {2.0f, 0.4f, 0.0f, 0.1f, 0.2f, 0.1f},
                             {6.0f, 0.2f, 0.3f, 0.0f, 0.1f, 0.3f},
                             {4.0f, 0.0f, 0.2f, 0.2f, 0.0f, 0.2f}}};
    // The first column holds 1 to 6 in mixed order, a variance of 17.5 / 5 = 3.5, while the other
    // curves stay between 0 and 0.4.
    const TMatrix6 cov = layermatch::CovarianceMatrix(block);
    const auto p = layermatch::PowerIteration(cov, nullptr);
    EXPECT_LT(p.Iterations, 1001);
    Eigen::Matrix<double, 6, 6> m;
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j) m(i, j) = cov[i][j];
    Eigen::SelfAdjointEigenSolver<Eigen::Matrix<double, 6, 6>> solver(m);
    // The solver sorts eigenvalues in increasing order, so index 5 is the largest and 4 the next.
    // The error of the power iteration shrinks by about their ratio in each pass, so the factor of
    // 10 asserted below makes it settle quickly.
    const double value = solver.eigenvalues()(5);
    ASSERT_GT(value, 10 * solver.eigenvalues()(4));
    Eigen::Matrix<double, 6, 1> v = solver.eigenvectors().col(5);
    // Eigen's vectors have unit length and either sign. Dividing by the component of largest
    // magnitude gives the scale of the power iteration, where that component is 1.
    int largest = 0;
    v.cwiseAbs().maxCoeff(&largest);
    v /= v(largest);
    EXPECT_NEAR(p.Value, value, 1e-3);
    for (int k = 0; k < 6; ++k) EXPECT_NEAR(p.Vector[k], v(k), 1e-3) << k;
}

TEST(EigenMatch, ComponentsOrEigenvaluesWithin0Point008) {
    using TFeature = layermatch::TEigenFeature;
    // A feature is the eigenvalue followed by six components; a record adds the depth at the end
    // and holds 0 for each component that did not match.
    struct Case {
        const char* name;
        TFeature reference, window;
        std::optional<std::array<float, 8>> record;
    };
    // The cases keep the two rules apart. Where a component is tested the eigenvalues are 1.0
    // apart, and where the eigenvalues are tested the components are at least 0.4 from the
    // reference. The last two cases are within 0.005 of it, so only the exclusion of exact 0.0 and
    // 1.0 can reject them.
    const TFeature reference{2.0f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f};
    const Case cases[] = {
        {"one component 0.007 off", reference, {3.0f, 0.507f, 0.9f, 0.9f, 0.9f, 0.9f, 0.9f},
         std::array<float, 8>{3.0f, 0.507f, 0, 0, 0, 0, 0, 1500.0f}},
        {"one component 0.009 off", reference, {3.0f, 0.509f, 0.9f, 0.9f, 0.9f, 0.9f, 0.9f}, std::nullopt},
        {"eigenvalues 0.007 apart: every component but 1.0 and 0.0", reference,
         {2.007f, 1.0f, 0.0f, 0.9f, 0.9f, 0.9f, -0.3f}, std::array<float, 8>{2.007f, 0, 0, 0.9f, 0.9f, 0.9f, -0.3f, 1500.0f}},
        {"eigenvalues 0.009 apart", reference, {2.009f, 0.9f, 0.9f, 0.9f, 0.9f, 0.9f, 0.9f}, std::nullopt},
        {"a component of exactly 0.0 never matches", {2.0f, 0.005f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f},
         {3.0f, 0.0f, 0.9f, 0.9f, 0.9f, 0.9f, 0.9f}, std::nullopt},
        {"a component of exactly 1.0 never matches", {2.0f, 0.995f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f},
         {3.0f, 1.0f, 0.9f, 0.9f, 0.9f, 0.9f, 0.9f}, std::nullopt},
    };
    // The recorded numbers are the window's own, 0.507 and not the reference's 0.5, so swapping
    // the first two arguments fails.
    for (const Case& c : cases) EXPECT_EQ(layermatch::EigenMatchRecord(c.window, c.reference, 1500.0f), c.record) << c.name;
}

TEST(Covariance, HandWorked) {
    // Column 0: 1..6 (mean 3.5, squares of deviations 17.5); column 1 = 2 x column 0; column 2
    // constant; the rest zero. Divided by 5: 3.5, 7, 14.
    TMatrix6 block{};
    for (int r = 0; r < 6; ++r) {
        block[r][0] = static_cast<float>(r + 1);
        block[r][1] = static_cast<float>(2 * (r + 1));
        block[r][2] = 4;
    }
    const TMatrix6 cov = layermatch::CovarianceMatrix(block);
    // Deviations of 0.5, 1.5 and 2.5 and their squares are exact in a float, so no tolerance is
    // needed. Dividing by 6 rows instead of 5 would give about 2.92.
    EXPECT_EQ(cov[0][0], 3.5f);
    EXPECT_EQ(cov[0][1], 7.0f);
    EXPECT_EQ(cov[1][0], 7.0f);
    EXPECT_EQ(cov[1][1], 14.0f);
    EXPECT_EQ(cov[2][2], 0.0f);
    EXPECT_EQ(cov[0][2], 0.0f);
}

layermatch::TWindowFile Parse(const std::string& text) {
    return layermatch::ParseWindowText(text, layermatch::TWindowValues::ReciprocalHacGr, 1500, "test");
}

// The command over a folder of files: every file's texts as the transcription draws them, the
// kept features carried from file to file.
struct EigenFolderSearch : testing::Test {
    // The drives are declared before the window so that they exist when it is built and outlast
    // it.
    testsupport::TempDrives drives;
    layermatchfield::MatchWindow window;
    TForm1Data& f = window.Form();
};

TEST_F(EigenFolderSearch, EqualsTheTranscription) {
    const auto well = matchfixtures::SyntheticWell(260);
    // Row 156 lies at 1500 + 156 × 0.05 = 1507.8 m, the depth looked for at the end of the test.
    const float top = matchfixtures::RowDepth(1500.0, 156);
    const std::string withTop = matchfixtures::WindowText(well, top, 100, 113);
    // 1400 m is above the well's first depth of 1500 m, so no row can be the top.
    const std::string noTop = matchfixtures::WindowText(well, 1400.0f, 100, 20);
    const std::string other = matchfixtures::WindowText(matchfixtures::SyntheticWell(200, 1490, 4), 1495.0f, 60, 40);
    // Seven files: the sixth draws on PaintBox4 at x = 20, the seventh at 140.
    const std::vector<std::string> files = {noTop, withTop, other, noTop, other, withTop, other};
    // With single digits the names sort in index order, the order of the loop below; a tenth file,
    // w10, would sort before w2.
    for (std::size_t i = 0; i < files.size(); ++i) window.WriteS11File("w" + std::to_string(i + 1), files[i]);
    window.LoadNewWell(well);
    f.N10Click();
    layermatch::TPaneTexts plain;
    // Both arrays live outside the loop because each file's search starts from what the earlier
    // files left in them.
    std::array<float, 7> rf1{}, rf2{};
    for (std::size_t i = 0; i < files.size(); ++i) {
        const auto texts = plainmatch::EigenFileSearch(Parse(files[i]), well, static_cast<int>(i + 1), rf1, rf2);
        plain.insert(plain.end(), texts.begin(), texts.end());
    }
    const auto drawn = window.TakeDrawn();
    const auto expected = layermatchfield::ByPane(plain);
    EXPECT_EQ(drawn[1], expected[1]);
    EXPECT_EQ(drawn[2], expected[2]);
    EXPECT_EQ(f.SingleLayer.ReferenceFeatures1, rf1);
    EXPECT_EQ(f.SingleLayer.ReferenceFeatures2, rf2);
    // The block of the exact copy has its top in the third row: the copy's position is listed
    // in the second file's column (x = 260) and the sixth's (PaintBox4, x = 20).
    auto lists = [](const layermatch::TPaneTexts& texts, int x) {
        return std::find_if(texts.begin(), texts.end(), [&](const TPaneText& t) {
                   return t.X == x && t.Text == "最佳匹配深度 : 1507.8";
               }) != texts.end();
    };
    EXPECT_TRUE(lists(drawn[1], 260));
    EXPECT_TRUE(lists(drawn[2], 20));
    // One set serves all seven files: 254 entries, not 7 × 254.
    EXPECT_EQ(f.SingleLayer.WindowEigenFeatures.size(), 254u);  // positions 0 .. rows - 7, computed once
}

// Columns are 120 apart: file 1 at x = 140 and file 2 at 260 on PaintBox2, then file 6 starts
// again at 20 on PaintBox4. Lines are 20 apart, from y = 4. The float nearest 1500.05 lies just
// above it, so one decimal gives 1500.1.
TEST(EigenSearch, ListingPlaces) {
    const std::vector<float> depths = {1500.0f, 1500.05f};
    EXPECT_EQ(layermatch::EigenMatchLines(depths, depths, 1).back(),
              (layermatch::TPaneText{TPane::PaintBox2, 140, 24, "最佳匹配深度 : 1500.1"}));
    EXPECT_EQ(layermatch::EigenMatchLines(depths, depths, 6).front().X, 20);
    EXPECT_EQ(layermatch::EigenMatchLines(depths, depths, 7).front(),
              (layermatch::TPaneText{TPane::PaintBox4, 140, 4, "最佳匹配深度 : 1500.0"}));
    // An empty second list gives the not-found line alone, even with depths in the first.
    EXPECT_EQ(layermatch::EigenMatchLines(depths, {}, 3),
              (layermatch::TPaneTexts{{TPane::PaintBox4, 150, 40, "未能找到最佳匹配深度 : 0"}}));
}

struct EigenCommand : testing::Test {
    testsupport::TempDrives drives;
    testapp::MainWindow window;
    TForm1Data& f = *window.form;
    layermatch::TWellCurves well = matchfixtures::SyntheticWell(260);
    std::string folder = "d/Tessmark/测井数据及分层数据库/小层数据库/S11/";

    void SetUp() override {
        BindMatchingCommands(f);
        const int columns[6] = {1, 3, 10, 0, 7, 6};
        // Table column 0 is the depth, so curve c sits in column c + 1 and its slot points there:
        // the third curve has slot 10, which gets 3.
        for (int c = 0; c < 6; ++c) f.NewCurveColumns[columns[c]] = c + 1;
        for (int r = 0; r < well.Rows(); ++r) {
            f.NewLogTable[r][0] = well.Depth[r];
            for (int c = 0; c < 6; ++c) f.NewLogTable[r][c + 1] = well.Curve[c][r];
        }
        f.NewLogTable[5][4] = 0.5f;  // HAC below 1.0 stays in the table
        // The table is filled directly, not by loading a file, so the row count has to be set by
        // hand.
        f.NewSampleCount = well.Rows();
    }
};

TEST_F(EigenCommand, CountsFilesAndListsTheCopy) {
    const float top = matchfixtures::RowDepth(1500.0, 156);
    testsupport::WriteBytes(drives.Host(folder + "w1.S11.dat"), matchfixtures::WindowText(well, top, 100, 113));
    testsupport::WriteBytes(drives.Host(folder + "w2.S11.dat"), matchfixtures::WindowText(well, 1400.0f, 100, 20));
    // A subfolder beside the two files must not add to the count.
    std::filesystem::create_directories(drives.Host(folder + "sub"));
    std::ostringstream trace;
    // The form keeps the address of this local stream, so no search may run once it has gone out
    // of scope.
    f.SingleLayer.EigenTrace = &trace;
    f.N10->OnClick();
    EXPECT_EQ(f.SingleLayer.S11FileCount, 2);
    EXPECT_EQ(window.PaintBox("PaintBox1").Recording().Texts().back(), "打开井数=  2");
    const auto old = window.PaintBox("PaintBox2").Recording().Texts();
    EXPECT_NE(std::find(old.begin(), old.end(), "最佳匹配深度 : 1507.8"), old.end());
    const auto fresh = window.PaintBox("PaintBox4").Recording().Texts();
    EXPECT_EQ(fresh, std::vector<std::string>{"未能找到最佳匹配深度 : 0"});  // the file without a top row
    EXPECT_EQ(f.NewLogTable[5][4], 0.5f);
    EXPECT_FALSE(trace.str().empty());
    EXPECT_NE(f.SingleLayer.ReferenceFeatures1[0], 0.0f);
}

TEST_F(EigenCommand, PassesStrayFilesOver) {
    const float top = matchfixtures::RowDepth(1500.0, 156);
    testsupport::WriteBytes(drives.Host(folder + "w1.S11.dat"), matchfixtures::WindowText(well, top, 100, 113));
    for (const auto& [what, bytes] : matchfixtures::StrayWindowFiles()) {
        // The stray file sorts before w1 and is overwritten in each round. A count of 1 every time
        // shows that the good file is still reached and that counting starts afresh with each
        // click.
        testsupport::WriteBytes(drives.Host(folder + "w0.S11.dat"), bytes);
        std::ostringstream trace;
        f.SingleLayer.EigenTrace = &trace;
        ASSERT_NO_THROW(f.N10Click()) << what;
        EXPECT_EQ(f.SingleLayer.S11FileCount, 1) << what;
        EXPECT_EQ(window.PaintBox("PaintBox1").Recording().Texts().back(), "打开井数=  1") << what;
    }
}

TEST_F(EigenCommand, FolderWithoutAReadableFileIsNamed) {
    // This also creates the S11 folder itself, so the error comes from a folder that exists but
    // holds no file.
    std::filesystem::create_directories(drives.Host(folder + "sub"));
    try {
        f.N10Click();
        ADD_FAILURE() << "no error";
    } catch (const rtl::EFOpenError& e) {
        EXPECT_EQ(e.Message(), std::string("No readable file in folder \"") + layermatch::kS11Folder + "\"");
    }
}

}  // namespace

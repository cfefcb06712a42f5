// The matching helpers as main-window methods: the same results as the searches' own functions,
// through the window's work members.
#include <gtest/gtest.h>

#include "app/main_window.h"
#include "layermatch/eigen_features.h"
#include "layermatch/kernel_density.h"
#include "layermatch/match_members.h"
#include "plain/eigen_plain.h"
#include "window_fixtures.h"

namespace {

layermatch::TWindowFile Parse(const std::string& text) {
    return layermatch::ParseWindowText(text, layermatch::TWindowValues::ReciprocalHacGr, 500, "window");
}

class HelperMethods : public testing::Test {
protected:
    TForm1Data& f() { return *w.form; }
    testapp::MainWindow w;
};

// The clamped maximum (at least 1.2) and minimum (at least 0.5) over rows 0 .. count - 2.
TEST_F(HelperMethods, ClampColumnRangeFillsColumnStats) {
    const auto file = Parse("  1000.0\n"
                            "  999.90   0.30   5.00   2.40   250.0   8.00   60.00\n"
                            " 1000.00   1.00   7.25   2.45   260.0   0.20   70.00\n"
                            " 1000.10   9.00   9.00   9.00   900.0   9.00   90.00\n");
    StoreReferenceWindow(f(), file);
    struct Case {
        int column, count;
        float max, min;
    };
    for (const Case& c : {Case{1, 3, 1.2f, 0.5f}, Case{2, 3, 7.25f, 5.0f}, Case{3, 3, 2.45f, 2.4f},
                          Case{2, 2, 5.0f, 5.0f}, Case{1, 4, 9.0f, 0.5f}}) {
        SCOPED_TRACE(testing::Message() << "column " << c.column << ", count " << c.count);
        f().ClampColumnRange(c.column, c.count);
        EXPECT_EQ(f().SingleLayer.ColumnStats[0], c.max);
        EXPECT_EQ(f().SingleLayer.ColumnStats[1], c.min);
    }
}

// Centre the block at the top, iterate, take its covariance, iterate: the reference's two
// features as the eigen search computes them.
TEST_F(HelperMethods, EigenStepsGiveTheReferenceFeatures) {
    const layermatch::TWellCurves well = matchfixtures::SyntheticWell(40);
    const auto file = Parse(matchfixtures::WindowText(well, well.Depth[12], 10, 20));
    std::array<float, 7> centred{}, covariance{};
    plainmatch::EigenFileSearch(file, layermatch::TWellCurves{}, 1, centred, covariance);
    StoreReferenceWindow(f(), file);
    f().SingleLayer.EigenBlockStart = 0;
    f().CentreReferenceBlock();
    f().IterateReferenceEigen();
    EXPECT_EQ(f().SingleLayer.ReferenceEigenvalue, centred[0]);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(f().SingleLayer.ReferenceEigenvector[i], centred[i + 1]) << i;
    f().ComputeCovarianceMatrix(f().SingleLayer.ReferenceEigenBlock);
    EXPECT_EQ(f().SingleLayer.CovarianceMatrix, layermatch::CovarianceMatrix(f().SingleLayer.ReferenceEigenBlock));
    f().SingleLayer.ReferenceEigenBlock = f().SingleLayer.CovarianceMatrix;
    f().IterateReferenceEigen();
    EXPECT_EQ(f().SingleLayer.ReferenceEigenvalue, covariance[0]);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(f().SingleLayer.ReferenceEigenvector[i], covariance[i + 1]) << i;
    // The window side's iteration is the same on its own members.
    f().SingleLayer.WindowEigenBlock = f().SingleLayer.CovarianceMatrix;
    f().IterateWindowEigen();
    EXPECT_EQ(f().SingleLayer.WindowEigenvalue, covariance[0]);
    EXPECT_EQ(f().SingleLayer.WindowEigenvector, f().SingleLayer.ReferenceEigenvector);
}

}  // namespace

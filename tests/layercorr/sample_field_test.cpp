// Two neighbouring wells of the sample field: each unit's window cut at its top in the old
// well and scanned over the new one; the decided depths against the model's tops, and the fast
// scan against the loops on the field's logs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "app/main_window.h"
#include "field/logs.h"
#include "field/model.h"
#include "field/output.h"
#include "la/la_writer.h"
#include "layercorr/layer_window.h"
#include "layercorr/reference_scan.h"
#include "support/temp_drives.h"

namespace layercorr::testing {
namespace {

class SampleFieldPair : public ::testing::Test {
protected:
    void SetUp() override {
        Load(oldWell, true);
        Load(newWell, false);
        f.LayerCorr.HalfWindow = 56;
    }
    void Load(int well, bool old) {
        const auto& w = field.wells[static_cast<std::size_t>(well)];
        const auto path = drives.Host("wells/" + w.FileStem() + ".la");
        lawriter::WriteLaFile(path, field::LaContent(field, well, field::SynthesizeLog(field, well)));
        dialogs.QueueOpen(path.string());
        ASSERT_TRUE(ui::RunHandler([&] { old ? f.LA1Click() : f.LA2Click(); }));
    }
    // The unit tables hold tops to the centimetre; a window starts on a sample row, so the top
    // goes to the old well's nearest row.
    float OldTop(std::size_t unit) const {
        const double t = Old().tops[unit];
        int best = 0;
        for (int r = 0; r < f.OldSampleCount; ++r)
            if (std::fabs(f.OldLogTable[r][0] - t) < std::fabs(f.OldLogTable[best][0] - t)) best = r;
        return rtl::RoundTo2(f.OldLogTable[best][0]);
    }
    const field::Well& Old() const { return field.wells[static_cast<std::size_t>(oldWell)]; }
    const field::Well& New() const { return field.wells[static_cast<std::size_t>(newWell)]; }

    field::Field field = field::BuildField(2018);
    int oldWell = field.FindWell("N8-3-22"), newWell = field.FindWell("N8-3-23");
    testsupport::TempDrives drives;
    ui::headless::ScriptedDialogs dialogs;
    testapp::MainWindow window;
    TForm1Data& f = *window.form;
};

TEST_F(SampleFieldPair, LayerDepthsAgainstTheModelsTops) {
    std::vector<double> errors;
    int undecided = 0;
    for (std::size_t u = 0; u < field.units.size(); ++u) {
        const float top = OldTop(u);
        ASSERT_TRUE(PrepareLayerWindow(f, field.units[u].Label(), top)) << field.units[u].Label();
        f.dtsjglmdwqd();
        const float found = f.ResultNewDepths[static_cast<std::size_t>(f.ResultCount)];
        if (found < 20.0f) ++undecided;
        else errors.push_back(std::fabs(found - New().tops[u]));
    }
    std::sort(errors.begin(), errors.end());
    ASSERT_FALSE(errors.empty());
    const double median = errors[errors.size() / 2], worst = errors.back();
    const double within = static_cast<double>(std::count_if(errors.begin(), errors.end(), [](double e) { return e <= 0.5; })) /
                          static_cast<double>(field.units.size());
    std::printf("N8-3-22 -> N8-3-23, %zu units: median error %.2f m, worst %.2f m, within 0.5 m %.0f%%, undecided %d\n",
                field.units.size(), median, worst, 100.0 * within, undecided);
    RecordProperty("median_error_m", std::to_string(median));
    RecordProperty("worst_error_m", std::to_string(worst));
    RecordProperty("share_within_0_5_m", std::to_string(within));
    RecordProperty("undecided", undecided);
    EXPECT_LT(median, 1.0);
}

TEST_F(SampleFieldPair, FastScanEqualsTheLoopsOnTheFieldsLogs) {
    const TScanWell well = BuildScanWell(f.NewLogCopy, f.NewLogTable, f.NewSampleCount, f.NewCurveColumns);
    for (std::size_t u : {std::size_t{3}, std::size_t{30}}) {
        ASSERT_TRUE(PrepareLayerWindow(f, field.units[u].Label(), OldTop(u)));
        const auto rows = static_cast<std::size_t>(f.WindowRowCount);
        const std::span<const std::array<float, 15>> window(f.ReferenceWindow.data(), rows);
        const std::span<const std::array<float, 20>> copy(f.LayerCorr.ReferenceWindowCopy.data(), rows);
        // Positions around the unit's top in the new well.
        const int centre = static_cast<int>((New().tops[u] - f.NewStartDepth) / 0.05) - f.LayerCorr.HalfWindow;
        const TPositionRange range{centre - 400, centre + 400};
        TScanBests fast;
        ScanWindow({window, copy}, f.LayerCorr.HalfWindow, well, range, TScanMeasures::All, fast);
        const TScanBests slow =
            ReferenceScan({f.NewLogCopy, f.NewLogTable, f.NewSampleCount, f.NewCurveColumns, window, copy,
                           f.LayerCorr.HalfWindow, range});
        EXPECT_EQ(std::memcmp(&fast, &slow, sizeof fast), 0) << field.units[u].Label();
    }
}

TEST_F(SampleFieldPair, ShortWindowLeavesNoCandidateAndTheLayerUndecided) {
    ASSERT_TRUE(PrepareLayerWindow(f, field.units[10].Label(), OldTop(10)));
    f.LayerCorr.PearsonBestDepth.fill(1000.0f);  // what an earlier scan left
    f.WindowRowCount = f.LayerCorr.HalfWindow + 1;
    f.dtsjglmdwqd();
    const TLayerCorrState& s = f.LayerCorr;
    for (const auto* depths : {&s.PearsonBestDepth, &s.SytdBestDepth, &s.DsBestDepth, &s.DtgmBestDepth})
        for (int k = 1; k <= 6; ++k) EXPECT_EQ((*depths)[k], -1.0f) << k;
    EXPECT_EQ(f.ResultNewDepths[static_cast<std::size_t>(f.ResultCount)], -1.0f);
}

// Every recorded depth of the four measures within [lo, hi] (rounding allowed for).
void ExpectDepthsWithin(const TForm1Data& f, float lo, float hi, const char* what) {
    const TLayerCorrState& s = f.LayerCorr;
    for (const auto* depths : {&s.PearsonBestDepth, &s.SytdBestDepth, &s.DsBestDepth, &s.DtgmBestDepth})
        for (int k = 1; k <= 6; ++k) {
            if ((*depths)[k] == -1.0f) continue;
            EXPECT_GE((*depths)[k], lo - 0.06f) << what << " curve " << k;
            EXPECT_LE((*depths)[k], hi + 0.06f) << what << " curve " << k;
        }
}

TEST_F(SampleFieldPair, UpwardAndDownwardScansKeepToTheirSideOfJc) {
    ASSERT_TRUE(PrepareLayerWindow(f, field.units[20].Label(), OldTop(20)));
    f.LayerCorr.JcNewSample = f.NewSampleCount / 2;
    // The row facing the layer top lies above JC's row, or below it.
    const float lastUp = f.NewLogCopy[f.LayerCorr.JcNewSample - 1][0];
    const float firstDown = f.NewLogCopy[f.LayerCorr.JcNewSample + 1][0];

    f.ResultNewDepths[1] = 555.0f;
    f.MatchUpwardWindow();  // its decision belongs to the upward pass
    EXPECT_EQ(f.ResultNewDepths[1], 555.0f);
    ExpectDepthsWithin(f, 0.0f, lastUp, "upward");

    f.MatchDownwardWindow();  // ends with the decision
    EXPECT_NE(f.ResultNewDepths[1], 555.0f);
    ExpectDepthsWithin(f, firstDown, 1e4f, "downward");

    // SYTD and DTGm alone leave Pearson and DS as they were.
    const auto pearson = f.LayerCorr.PearsonBestDepth, ds = f.LayerCorr.DsBest;
    f.UpwardGradientAndDensityMeasures();
    EXPECT_EQ(f.LayerCorr.PearsonBestDepth, pearson);
    EXPECT_EQ(f.LayerCorr.DsBest, ds);
    for (int k = 1; k <= 6; ++k) EXPECT_LE(f.LayerCorr.SytdBestDepth[k], lastUp + 0.06f);
}

}  // namespace
}  // namespace layercorr::testing

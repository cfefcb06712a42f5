// 特征值特征向量 (N10): the eigen-features of every S11 file searched in the new well.
#include <cmath>
#include <string>
#include <vector>

#include "layermatch/eigen_features.h"
#include "layermatch/match_members.h"
#include "layermatch/single_layer_routines.h"
#include "platform/core/rtl/exceptions.h"

namespace {

// The iteration count is passed as 0 because AsFeature does not read it.
layermatch::TEigenFeature Feature(float value, const std::array<float, 6>& vector) {
    return layermatch::AsFeature({value, vector, 0});
}

// Slot 7 is where EigenMatchRecord puts the depth. List order is kept, so depths that ascend in
// the well let the later join take its two-pointer path.
std::vector<float> Depths(const std::vector<std::array<float, 8>>& records) {
    std::vector<float> depths;
    for (const auto& r : records) depths.push_back(r[7]);
    return depths;
}

}  // namespace

// Expects both reference features and S11FileCount to be set for the current file, since the file
// number also decides where the lines are drawn.
void SearchEigenMatch(TForm1Data& form) {
    layermatch::TSingleLayerState& s = form.SingleLayer;
    const layermatch::TWellCurves well =
        layermatch::WellCurves(form.NewLogTable, form.NewSampleCount, form.NewCurveColumns);
    // The window features depend on the new well alone, so the first file's search fills them and
    // later files reuse them. N10Click empties the list at its start, which keeps features of an
    // earlier well from being matched.
    if (s.WindowEigenFeatures.empty()) {
        // With 100 rows and 6 curves there are 94 positions, and the last block covers rows 93 to
        // 98.
        const int positions = well.Rows() - form.CurveCount;
        s.WindowEigenFeatures = layermatch::WindowEigenFeatures(well, positions, s.EigenTrace);
        // The work members end as the last position left them.
        if (positions > 0) {
            for (int i = 0; i < layermatch::kEigenBlock; ++i)
                s.WindowEigenBlock[i] = layermatch::WindowBlockRow(well, positions - 1 + i);
            ComputeCovarianceMatrix(s, layermatch::CentreColumns(s.WindowEigenBlock));
            // The covariance replaces the block before the iteration, so the eigenpair kept here
            // is that of the covariance matrix. No trace is passed, as these steps were already
            // traced by the search.
            s.WindowEigenBlock = s.CovarianceMatrix;
            const layermatch::TEigenPair last = layermatch::PowerIteration(s.WindowEigenBlock, nullptr);
            s.WindowEigenvalue = last.Value;
            s.WindowEigenvector = last.Vector;
        }
    }
    // Both lists belong to one file; without clearing them, depths matched by an earlier file
    // would be listed again.
    s.EigenMatchList1.clear();
    s.EigenMatchList2.clear();
    for (std::size_t r = 0; r < s.WindowEigenFeatures.size(); ++r) {
        // The depth of a window is that of its third row, the same row that N10Click compares with
        // the top of the reference.
        const float depth = well.Depth[r + 2];
        if (const auto record = layermatch::EigenMatchRecord(s.WindowEigenFeatures[r][0], s.ReferenceFeatures1, depth))
            s.EigenMatchList1.push_back(*record);
        if (const auto record = layermatch::EigenMatchRecord(s.WindowEigenFeatures[r][1], s.ReferenceFeatures2, depth))
            s.EigenMatchList2.push_back(*record);
    }
    DrawMatchTexts(form,
                   layermatch::EigenMatchLines(Depths(s.EigenMatchList1), Depths(s.EigenMatchList2), s.S11FileCount));
}

void N10Click(TForm1Data& form) {
    layermatch::TSingleLayerState& s = form.SingleLayer;
    form.CurveCount = layermatch::kCurves;
    s.S11FileCount = 0;
    form.WindowRowCount = 0;
    layermatch::CurveColumnsOf(form.NewCurveColumns, form.NewSampleCount);  // a well lacking a curve is refused
    s.WindowEigenFeatures.clear();
    for (const std::string& path : layermatch::S11FolderFiles()) {
        const auto file =
            layermatch::ReadWindowFile(path, layermatch::TWindowValues::ReciprocalHacGr, TForm1Data::WindowRows);
        // A skipped file does not raise the count, so the file numbers used for placing text have
        // no gaps.
        if (!file) continue;
        ++s.S11FileCount;
        StoreReferenceWindow(form, *file);
        form.PaintBox1->Canvas()->TextOut(14, 15, "打开井数=  " + std::to_string(s.S11FileCount));
        bool found = false;
        // With 20 rows and 6 curves l runs from 0 to 12, so the six block rows and row l + 2 stay
        // inside the window.
        for (int l = 0; l < form.WindowRowCount - form.CurveCount - 1; ++l) {
            const double offTop = std::fabs(double{form.ReferenceTopDepth} - form.ReferenceWindow[l + 2][0]);
            // Written as a negated test so that a NaN depth is skipped as well.
            if (!(offTop < layermatch::kEigenTopTolerance)) continue;
            found = true;
            // CentreReferenceBlock reads this start row, so it has to be set first.
            s.EigenBlockStart = l;
            CentreReferenceBlock(form);
            IterateReferenceEigen(s);
            s.ReferenceFeatures1 = Feature(s.ReferenceEigenvalue, s.ReferenceEigenvector);
            // The order matters: the first feature must be saved before the second iteration
            // overwrites the eigenpair, and the covariance must be taken from the centred block
            // before it replaces that block. If several rows lie near the top, the last one's
            // features remain for the search.
            ComputeCovarianceMatrix(s, s.ReferenceEigenBlock);
            s.ReferenceEigenBlock = s.CovarianceMatrix;
            IterateReferenceEigen(s);
            s.ReferenceFeatures2 = Feature(s.ReferenceEigenvalue, s.ReferenceEigenvector);
        }
        // A file without a top row runs no search.
        if (found)
            SearchEigenMatch(form);
        else
            DrawMatchTexts(form, layermatch::EigenMatchLines({}, {}, s.S11FileCount));
    }
    if (s.S11FileCount == 0)
        throw rtl::EFOpenError("No readable file in folder \"" + std::string(layermatch::kS11Folder) + "\"");
}

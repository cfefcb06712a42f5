// 像素特征向量分解 (N12) and 任意步长像素维数 (N13): the two pixel-dimension searches for the
// S11 reference file in the new well's drawn table.
#include <cmath>
#include <vector>

#include "layermatch/box_count.h"
#include "layermatch/match_members.h"
#include "layermatch/step_dimension.h"
#include "platform/core/rtl/floatfmt.h"

namespace {

// The S11 reference file into the shared work area and ReferenceBlock rows 0 .. W - 2.
void ReadS11ReferenceBlock(TForm1Data& form) {
    // A file that does not open, or has too few used rows, throws here, before either handler's
    // search starts. The capacity limits the counted row as well as the data rows.
    const auto reference =
        layermatch::ReadRequiredWindowFile(layermatch::kS11ReferenceFile, layermatch::TWindowValues::Rounded,
                                           TForm1Data::DimensionBlockRows, layermatch::kPixelMinimumRows);
    StoreReferenceWindow(form, reference);
    // UsedRows() is one less than the row count, so the counted row W - 1 keeps whatever the block
    // held before; N13Click clears it itself.
    for (int i = 0; i < reference.UsedRows(); ++i)
        for (int c = 0; c <= layermatch::kCurves; ++c) form.ReferenceBlock[i][c] = form.ReferenceWindow[i][c];
}

}  // namespace

// The reference's box-count dimension is taken once, then each window of the new well goes through
// the same normalising and counting. A window's depth joins a curve's list when the two dimensions
// are close enough, and the six lists are combined at the end.
void TForm1Data::N12Click() {
    for (int c = 0; c < layermatch::kCurves; ++c) CandidateCounts[c] = 0;
    CurveCount = layermatch::kCurves;
    ReadS11ReferenceBlock(*this);
    // The row count includes the counted row, so a count of 21 gives n = 20 rows of data.
    const int w = WindowRowCount, n = w - 1;
    NormaliseColumnsByMaximum(n, CurveCount, ReferenceBlock, BlockMinima, BlockMaxima);
    const ColumnValues reference = BoxCountDimension(n, CurveCount, ReferenceBlock, layermatch::kBoxScale);
    // Copied because normalising each window reuses BlockMaxima.
    const ColumnValues referenceMaxima = BlockMaxima;

    const auto well = layermatch::WellCurves(NewLogCopy, NewSampleCount, NewCurveColumns);
    std::array<std::vector<float>, layermatch::kCurves> lists, sorted;
    // With 100 rows and w = 21, s runs from 0 to 77 and the last window ends at row 96. A well too
    // short for one window skips the loop, so the first fill cannot run past the column.
    for (int s = 0; s < well.Rows() - w - 1; ++s) {
        // Each column enters the block kept in order as the window slides: the normalising
        // sorts it anyway.
        for (int c = 0; c < layermatch::kCurves; ++c) {
            const std::vector<float>& curve = well.Curve[c];
            if (s == 0) {
                sorted[c].assign(curve.begin(), curve.begin() + n);
                std::sort(sorted[c].begin(), sorted[c].end(), std::greater<float>());
            } else {
                // Row s - 1 leaves and row s + n - 1 enters: for n = 20 and s = 1, row 0 is
                // replaced by row 20.
                layermatch::SlideSorted(sorted[c], curve[s - 1], curve[s + n - 1]);
            }
            // The block is refilled from the sorted raw values on each pass, so normalised values
            // never carry over into the next window.
            for (int i = 0; i < n; ++i) WindowBlock[i][c + 1] = sorted[c][i];
        }
        NormaliseColumnsByMaximum(n, CurveCount, WindowBlock, BlockMinima, BlockMaxima);
        const ColumnValues d = BoxCountDimension(n, CurveCount, WindowBlock, layermatch::kBoxScale);
        const float depth = rtl::RoundTo2(well.Depth[s + layermatch::kBoxDepthRow]);
        // Block columns start at 1 and the lists at 0. A column whose maximum is zero in either
        // block cannot match, however close the dimensions are.
        for (int c = 1; c <= layermatch::kCurves; ++c)
            if (referenceMaxima[c] != 0 && BlockMaxima[c] != 0 && std::fabs(d[c] - reference[c]) < layermatch::kDimensionTolerance) {
                lists[c - 1].push_back(depth);
                ++CandidateCounts[c - 1];
            }
    }
    DrawMatchTexts(*this, layermatch::BoxCountCascade(lists));
}

// Unlike N12Click, this keeps the samples in depth order, because the dimension depends on their
// sequence. One search object collects the results of all windows.
void TForm1Data::N13Click() {
    CurveCount = layermatch::kCurves;
    // The threshold line comes first, also when the reference is refused.
    DrawMatchTexts(*this, {layermatch::ThresholdLine()});
    ReadS11ReferenceBlock(*this);
    const int w = WindowRowCount;
    // Only rows 0 .. w - 2 were filled, but the dimension is given w rows; without this, row w - 1
    // could hold values from an earlier run.
    for (int c = 0; c <= CurveCount; ++c) ReferenceBlock[w - 1][c] = 0;  // the counted row past the data
    const float h = NewSampleCount > 0 && NewDepthStep > 0 ? NewDepthStep : layermatch::kDefaultSampleStep;
    const float c = layermatch::kResampleStep;
    std::array<float, layermatch::kCurves> reference{};
    const ColumnValues r = ArbitraryStepDimension(w, CurveCount, ReferenceBlock, h, c);
    // Element 0 belongs to the depth column and is skipped.
    std::copy(r.begin() + 1, r.end(), reference.begin());
    layermatch::TStepDimensionSearch search(reference);
    DrawMatchTexts(*this, search.ReferenceLines());

    const auto well = layermatch::WellCurves(NewLogCopy, NewSampleCount, NewCurveColumns);
    layermatch::TPaneTexts texts;
    // With 100 rows and w = 21, s runs from 2 to 77, and the last window ends at row 97.
    for (int s = layermatch::kStepFirstWindow; s < well.Rows() - w - 1; ++s) {
        for (int i = 0; i < w; ++i) {
            WindowBlock[i][0] = well.Depth[s + i];
            for (int m = 0; m < layermatch::kCurves; ++m) WindowBlock[i][m + 1] = well.Curve[m][s + i];
        }
        const ColumnValues d = ArbitraryStepDimension(w, CurveCount, WindowBlock, h, c);
        std::array<float, layermatch::kCurves> dimensions{}, lastRow{};
        for (int m = 0; m < layermatch::kCurves; ++m) {
            dimensions[m] = d[m + 1];
            lastRow[m] = WindowBlock[w - 1][m + 1];
        }
        search.Window(dimensions, well.Depth[s + layermatch::kStepDepthRow], lastRow, texts);
    }
    // The lines gathered from all windows are drawn together; the best depths follow because they
    // are final only after the last window.
    DrawMatchTexts(*this, texts);
    DrawMatchTexts(*this, search.BestDepthLines());
}

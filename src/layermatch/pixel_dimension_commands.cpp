// 像素特征向量分解 (N12) and 任意步长像素维数 (N13): the two pixel-dimension searches for the
// S11 reference file in the new well's drawn table.
#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>
#include <vector>

#include "layermatch/box_count.h"
#include "layermatch/match_members.h"
#include "layermatch/single_layer_routines.h"
#include "layermatch/step_dimension.h"
#include "platform/core/rtl/floatfmt.h"
#include "platform/core/rtl/parallel.h"

namespace {

// The S11 reference file into the shared work area and ReferenceBlock rows 0 .. W - 2.
void ReadS11ReferenceBlock(TForm1Data& form) {
    const auto reference =
        layermatch::ReadRequiredWindowFile(layermatch::kS11ReferenceFile, layermatch::TWindowValues::Rounded,
                                           layermatch::kDimensionBlockRows, layermatch::kPixelMinimumRows);
    StoreReferenceWindow(form, reference);
    for (int i = 0; i < reference.UsedRows(); ++i)
        for (int c = 0; c <= layermatch::kCurves; ++c) form.SingleLayer.ReferenceBlock[i][c] = form.ReferenceWindow[i][c];
}

constexpr int kPositionsPerTask = 128;

using TSortedColumns = std::array<std::vector<float>, layermatch::kCurves>;

// Each column enters the block kept in order as the window slides: the normalising sorts it
// anyway.
void SlideColumns(const layermatch::TWellCurves& well, int s, int n, TSortedColumns& sorted) {
    for (int c = 0; c < layermatch::kCurves; ++c) {
        const std::vector<float>& curve = well.Curve[c];
        if (s == 0) {
            sorted[c].assign(curve.begin(), curve.begin() + n);
            std::sort(sorted[c].begin(), sorted[c].end(), std::greater<float>());
        } else {
            layermatch::SlideSorted(sorted[c], curve[s - 1], curve[s + n - 1]);
        }
    }
}

// A window position's dimension and column maximum per column.
struct TPixelWindow {
    layermatch::TColumnValues dimensions{}, maxima{};
    std::exception_ptr error;  // the position failed
};

// The sorted columns into `block`, normalised and box-counted; reads only the window's row count.
void DimensionsOf(TForm1Data& form, const TSortedColumns& columns, int n, layermatch::TDimensionBlock& block,
                  layermatch::TColumnValues& minima, layermatch::TColumnValues& maxima,
                  layermatch::TColumnValues& dimensions) {
    for (int c = 0; c < layermatch::kCurves; ++c)
        for (int i = 0; i < n; ++i) block[i][c + 1] = columns[c][i];
    NormaliseColumnsByMaximum(n, form.CurveCount, block, minima, maxima);
    dimensions = BoxCountDimension(n, form.CurveCount, block, layermatch::kBoxScale, form.WindowRowCount);
}

// Position s again on the main window's block and column statistics.
void DimensionsOnTheWindowBlock(TForm1Data& form, const layermatch::TWellCurves& well,
                                const std::vector<TSortedColumns>& starts, int s, int n) {
    const int first = s - s % kPositionsPerTask;
    TSortedColumns columns = starts[static_cast<std::size_t>(first / kPositionsPerTask)];
    for (int p = first + 1; p <= s; ++p) SlideColumns(well, p, n, columns);
    layermatch::TColumnValues dimensions;
    layermatch::TSingleLayerState& state = form.SingleLayer;
    DimensionsOf(form, columns, n, state.WindowBlock, state.BlockMinima, state.BlockMaxima, dimensions);
}

}  // namespace

void N12Click(TForm1Data& form) {
    layermatch::TSingleLayerState& state = form.SingleLayer;
    for (int c = 0; c < layermatch::kCurves; ++c) form.CandidateCounts[c] = 0;
    form.CurveCount = layermatch::kCurves;
    ReadS11ReferenceBlock(form);
    const int w = form.WindowRowCount, n = w - 1;
    NormaliseColumnsByMaximum(n, form.CurveCount, state.ReferenceBlock, state.BlockMinima, state.BlockMaxima);
    const layermatch::TColumnValues reference =
        BoxCountDimension(n, form.CurveCount, state.ReferenceBlock, layermatch::kBoxScale, form.WindowRowCount);
    const layermatch::TColumnValues referenceMaxima = state.BlockMaxima;

    const auto well = layermatch::WellCurves(form.NewLogCopy, form.NewSampleCount, form.NewCurveColumns);
    const int positions = std::max(well.Rows() - w - 1, 0);
    const int tasks = (positions + kPositionsPerTask - 1) / kPositionsPerTask;
    // The sorted columns at each task's first position, so that every task slides on from the
    // very order one pass over the well reaches there.
    std::vector<TSortedColumns> starts(static_cast<std::size_t>(tasks));
    TSortedColumns sorted;
    for (int s = 0; s < positions; ++s) {
        SlideColumns(well, s, n, sorted);
        if (s % kPositionsPerTask == 0) starts[static_cast<std::size_t>(s / kPositionsPerTask)] = sorted;
    }
    // Each position's dimensions on the pool, on blocks of the tasks' own.
    std::vector<TPixelWindow> windows(static_cast<std::size_t>(positions));
    rtl::ParallelFor(tasks, [&](int t) {
        layermatch::TDimensionBlock block;
        TSortedColumns columns = starts[static_cast<std::size_t>(t)];
        const int first = t * kPositionsPerTask;
        for (int s = first; s < std::min(positions, first + kPositionsPerTask); ++s) {
            if (s > first) SlideColumns(well, s, n, columns);
            TPixelWindow& window = windows[static_cast<std::size_t>(s)];
            try {
                layermatch::TColumnValues minima{};
                DimensionsOf(form, columns, n, block, minima, window.maxima, window.dimensions);
            } catch (...) {
                window.error = std::current_exception();
                return;
            }
        }
    });
    // In position order, as one pass finds them; a position that failed fails the command there,
    // on the main window's block.
    std::array<std::vector<float>, layermatch::kCurves> lists;
    for (int s = 0; s < positions; ++s) {
        const TPixelWindow& window = windows[static_cast<std::size_t>(s)];
        if (window.error) {
            DimensionsOnTheWindowBlock(form, well, starts, s, n);
            std::rethrow_exception(window.error);
        }
        const float depth = rtl::RoundTo2(well.Depth[s + layermatch::kBoxDepthRow]);
        for (int c = 1; c <= layermatch::kCurves; ++c)
            if (referenceMaxima[c] != 0 && window.maxima[c] != 0 &&
                std::fabs(window.dimensions[c] - reference[c]) < layermatch::kDimensionTolerance) {
                lists[c - 1].push_back(depth);
                ++form.CandidateCounts[c - 1];
            }
    }
    // The block and column maxima end as the last position left them.
    if (positions > 0) DimensionsOnTheWindowBlock(form, well, starts, positions - 1, n);
    DrawMatchTexts(form, layermatch::BoxCountCascade(lists));
}

void N13Click(TForm1Data& form) {
    layermatch::TSingleLayerState& state = form.SingleLayer;
    form.CurveCount = layermatch::kCurves;
    // The threshold line comes first, also when the reference is refused.
    DrawMatchTexts(form, {layermatch::ThresholdLine()});
    ReadS11ReferenceBlock(form);
    const int w = form.WindowRowCount;
    for (int c = 0; c <= form.CurveCount; ++c) state.ReferenceBlock[w - 1][c] = 0;  // the counted row past the data
    const bool stepped = form.NewSampleCount > 0 && form.NewDepthStep > 0;
    const float h = stepped ? form.NewDepthStep : layermatch::kDefaultSampleStep;
    const float c = layermatch::kResampleStep;
    std::array<float, layermatch::kCurves> reference{};
    const layermatch::TColumnValues r = ArbitraryStepDimension(state, w, form.CurveCount, state.ReferenceBlock, h, c);
    std::copy(r.begin() + 1, r.end(), reference.begin());
    layermatch::TStepDimensionSearch search(reference);
    DrawMatchTexts(form, search.ReferenceLines());

    const auto well = layermatch::WellCurves(form.NewLogCopy, form.NewSampleCount, form.NewCurveColumns);
    layermatch::TPaneTexts texts;
    for (int s = layermatch::kStepFirstWindow; s < well.Rows() - w - 1; ++s) {
        for (int i = 0; i < w; ++i) {
            state.WindowBlock[i][0] = well.Depth[s + i];
            for (int m = 0; m < layermatch::kCurves; ++m) state.WindowBlock[i][m + 1] = well.Curve[m][s + i];
        }
        const layermatch::TColumnValues d = ArbitraryStepDimension(state, w, form.CurveCount, state.WindowBlock, h, c);
        std::array<float, layermatch::kCurves> dimensions{}, lastRow{};
        for (int m = 0; m < layermatch::kCurves; ++m) {
            dimensions[m] = d[m + 1];
            lastRow[m] = state.WindowBlock[w - 1][m + 1];
        }
        search.Window(dimensions, well.Depth[s + layermatch::kStepDepthRow], lastRow, texts);
    }
    DrawMatchTexts(form, texts);
    DrawMatchTexts(form, search.BestDepthLines());
}

// The boundary lists drawn on the curve panes (old well: PaintBox2, new well: PaintBox4) with
// their names and tops, the record of the drawn old boundaries, and the pay marks between them.
#include <algorithm>
#include <vector>

#include "app/form1_data.h"
#include "platform/core/rtl/floatfmt.h"
#include "tables/boundary_rows.h"

namespace {

// Where the old and the new well's boundary drawings differ.
struct TBoundaryStyle {
    double Tolerance;   // a top is met by a row within this distance
    double ShallowTop;  // after a drawn boundary, tops below this are passed over
    int WidthLess;      // w is Form1's width × 5/11 less this
    int LineRight;      // line from (4, r) to (w + LineRight, r)
    int TextLeft;       // name at (w + TextLeft, r - 14), top at (w + TextLeft, r + 3)
};

constexpr TBoundaryStyle kOldStyle{0.001, 0.1, 0, 30, 4};
constexpr TBoundaryStyle kNewStyle{0.01, 0.01, 5, 30, -14};

// Column 0 of the first `count` rows of a top table; a list never holds more than the
// boundary capacity.
std::vector<float> TopsOf(const TForm1Data::LayerTopTable& table, int count) {
    count = std::clamp(count, 0, static_cast<int>(TForm1Data::BoundaryCapacity));
    std::vector<float> tops(count);
    for (int i = 0; i < count; ++i) tops[i] = table[i][0];
    return tops;
}

// The rows of a side's curve pane: one pixel row per sample of its depth frame.
tables::TRowFrame FrameOf(const TWellSide& side) {
    return {side.StartDepth, side.DepthStep,
            std::clamp(side.SampleCount, 0, static_cast<int>(TForm1Data::LogTableRows))};
}

// A well's boundary list on its side's curve pane: black lines with names and tops, onDrawn(i)
// for each boundary drawn.
template <class OnDrawn>
void DrawBoundaries(const TWellSide& side, int formWidth, const std::vector<float>& tops, const std::string* names,
                    const TBoundaryStyle& style, OnDrawn onDrawn) {
    ui::TCanvas& c = *side.CurveBox->Canvas();
    const int w = formWidth * 5 / 11 - style.WidthLess;
    c.Pen.Color = ui::clBlack;
    c.Pen.Width = 1;
    c.Pen.Style = ui::psSolid;
    for (const tables::TDrawnRow& d : tables::WalkBoundaries(tops, FrameOf(side), style.Tolerance, style.ShallowTop)) {
        const int r = d.Row;
        c.MoveTo(4, r);
        c.LineTo(w + style.LineRight, r);
        c.TextOut(w + style.TextLeft, r - 14, names[d.Index]);
        c.TextOut(w + style.TextLeft, r + 3, rtl::FormatFloat("0.0", tops[d.Index]));
        onDrawn(d.Index);
    }
}

}  // namespace

// The old well's boundaries on PaintBox2, recorded in DrawnOldBoundary*, then the pay marks; the
// new well's on PaintBox4. At most BoundaryCapacity entries of a list are read.
void TForm1Data::DrawOldBoundaries() {
    const std::vector<float> tops = TopsOf(OldLayerTops, OldBoundaryCount);
    DrawnOldBoundaryCount = 0;
    DrawBoundaries(OldSide(), Width(), tops, OldLayerNames.data(), kOldStyle, [&](int i) {
        // At most one drawn boundary per listed one, so the record never overflows.
        DrawnOldBoundaryLabels[DrawnOldBoundaryCount] = OldLayerNames[i];
        DrawnOldBoundaryDepths[DrawnOldBoundaryCount] = tops[i];
        ++DrawnOldBoundaryCount;
    });
    MarkPayIntervals();
}

void TForm1Data::DrawNewBoundaries() {
    DrawBoundaries(NewSide(), Width(), TopsOf(NewLayerTops, NewUnitCount), NewLayerNames.data(), kNewStyle, [](int) {});
}

void TForm1Data::MarkPayIntervals() {
    const std::vector<float> depths(DrawnOldBoundaryDepths.begin(),
                                    DrawnOldBoundaryDepths.begin() + std::clamp(DrawnOldBoundaryCount, 0, UnitCapacity));
    const int hac = OldCurveColumns[0];
    const int rmn = OldCurveColumns[1];
    auto column = [this](int c) {
        rtl::CheckIndex(c, LogColumns, "the log table's columns");
        return [this, c](int row) { return OldLogTable[row][c]; };
    };
    tables::MarkPay(*PaintBox2->Canvas(), FrameOf(OldSide()), depths, Width() / 19, column(rmn), column(hac), PayIntervals,
                    KeptPayIntervals);
}

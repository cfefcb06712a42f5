// The boundary lists drawn on the curve panes (old well: PaintBox2, new well: PaintBox4) with
// their names and tops, the record of the drawn old boundaries, and the pay marks between them.
#include <algorithm>
#include <vector>

#include "app/form1_data.h"
#include "platform/core/rtl/floatfmt.h"
#include "tables/boundary_rows.h"

namespace {

struct TBoundaryStyle {
    double Tolerance;   // a top is met by a row within this distance
    double ShallowTop;  // after a drawn boundary, tops below this are passed over
    int LineRight;      // line from (4, r) to (w + LineRight, r)
    int TextLeft;       // name at (w + TextLeft, r - 14), top at (w + TextLeft, r + 3)
};

constexpr TBoundaryStyle kOldStyle{0.001, 0.1, 30, 4};
constexpr TBoundaryStyle kNewStyle{0.01, 0.01, 30, -14};

// Column 0 of the first `count` rows of a top table; a list never holds more than the
// boundary capacity.
std::vector<float> TopsOf(const TForm1Data::LayerTopTable& table, int count) {
    count = std::clamp(count, 0, static_cast<int>(TForm1Data::BoundaryCapacity));
    std::vector<float> tops(count);
    for (int i = 0; i < count; ++i) tops[i] = table[i][0];
    return tops;
}

tables::TRowFrame FrameOf(float start, float step, int sampleCount) {
    return {start, step, std::clamp(sampleCount, 0, static_cast<int>(TForm1Data::LogTableRows))};
}

template <class OnDrawn>
void DrawBoundaries(ui::TCanvas& c, const std::vector<float>& tops, const std::string* names,
                    const tables::TRowFrame& frame, int w, const TBoundaryStyle& style, OnDrawn onDrawn) {
    c.Pen.Color = ui::clBlack;
    c.Pen.Width = 1;
    c.Pen.Style = ui::psSolid;
    for (const tables::TDrawnRow& d : tables::WalkBoundaries(tops, frame, style.Tolerance, style.ShallowTop)) {
        const int r = d.Row;
        c.MoveTo(4, r);
        c.LineTo(w + style.LineRight, r);
        c.TextOut(w + style.TextLeft, r - 14, names[d.Index]);
        c.TextOut(w + style.TextLeft, r + 3, rtl::FormatFloat("0.0", tops[d.Index]));
        onDrawn(d.Index);
    }
}

}  // namespace

void TForm1Data::DrawOldBoundaries() {
    const std::vector<float> tops = TopsOf(OldLayerTops, OldBoundaryCount);
    const int w = Width() * 5 / 11;
    DrawnOldBoundaryCount = 0;
    DrawBoundaries(*PaintBox2->Canvas(), tops, OldLayerNames.data(), FrameOf(OldStartDepth, OldDepthStep, OldSampleCount),
                   w, kOldStyle, [&](int i) {
                       // At most one drawn boundary per listed one, so the record never overflows.
                       DrawnOldBoundaryLabels[DrawnOldBoundaryCount] = OldLayerNames[i];
                       DrawnOldBoundaryDepths[DrawnOldBoundaryCount] = tops[i];
                       ++DrawnOldBoundaryCount;
                   });
    MarkPayIntervals();
}

void TForm1Data::DrawNewBoundaries() {
    const std::vector<float> tops = TopsOf(NewLayerTops, NewUnitCount);
    const int w = Width() * 5 / 11 - 5;
    DrawBoundaries(*PaintBox4->Canvas(), tops, NewLayerNames.data(), FrameOf(NewStartDepth, NewDepthStep, NewSampleCount),
                   w, kNewStyle, [](int) {});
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
    tables::MarkPay(*PaintBox2->Canvas(), FrameOf(OldStartDepth, OldDepthStep, OldSampleCount), depths, Width() / 19,
                    column(rmn), column(hac), PayIntervals, KeptPayIntervals);
}

// A well column of the fault-correlation view: header, curves and depth ruler.
#include "multiwell/fault_view/view_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "multiwell/fault_view/view_layout.h"
#include "platform/core/rtl/floatfmt.h"

namespace multiwell {

namespace {

using ui::TCanvas;

constexpr int H = kViewHeaderHeight;
// Every pen style's dash pattern repeats within this many pixels.
constexpr int kDashCycle = 24;
// Rows above and below the drawn rows whose ruler labels may reach into them.
constexpr int kLabelReach = 24;

int Trunc(double x) { return static_cast<int>(std::trunc(x)); }

void Line(TCanvas& c, int x1, int y1, int x2, int y2) {
    c.MoveTo(x1, y1);
    c.LineTo(x2, y2);
}

void SetPen(TCanvas& c, ui::TColor color, ui::TPenStyle style, int width) {
    c.Pen.Color = color;
    c.Pen.Style = style;
    c.Pen.Width = width;
}

// One legend: three texts on a row, a sample line 15 pixels below them.
struct TLegend {
    const char* Left;
    const char* Name;
    const char* Right;
    ui::TColor Colour;
    ui::TPenStyle Style;
    bool RightTrack;
    int Row;
};

void DrawLegend(TCanvas& c, int x0, int a, const TLegend& l) {
    const double A = a;
    const int textY = l.Row * (H / 3) + 65, lineY = textY + 15;
    const double base = l.RightTrack ? x0 + 2 + 0.4 * A + 50 + A : x0 + 2 + 0.4 * A - 50;
    c.Pen.Color = l.Colour;
    c.Pen.Style = l.Style;
    c.Font.Color = l.Colour;
    c.TextOut(Trunc(base), textY, l.Left);
    c.TextOut(Trunc(base + a / 2), textY, l.Name);
    c.TextOut(Trunc(base + A), textY, l.Right);
    const int from = l.RightTrack ? x0 + a + 52 + a / 3 : x0 + a / 3 - 48;
    const double to = (l.RightTrack ? x0 + 2 + 1.2 * A + 50 + A : x0 + 2 + 1.2 * A - 50) + a / 3;
    Line(c, from, lineY, Trunc(to), lineY);
}

// A curve's pixel at display row r, none where it breaks.
template <class XOf>
std::optional<ui::TPoint> CurvePoint(const TViewTrackFrame& f, int column, int r, XOf xOf) {
    const int row = f.Offset + r;
    if (row < 0 || row >= f.Log->TableRows()) return std::nullopt;
    const std::optional<int> x = xOf(f.Log->Rows[row][column]);
    if (!x) return std::nullopt;
    return ui::TPoint{*x, kViewTrackTop + r};
}

// The pen as a drawing of rows 0 to First − 1 leaves it: at the last point, or lifted, with the
// dash pattern carried on along the line. A short line above the drawn rows, where nothing
// shows, puts the pattern's phase where that drawing left it.
template <class XOf>
bool ContinueCurve(TCanvas& c, const TViewTrackFrame& f, int column, int first, XOf xOf) {
    if (first == 0) return true;  // at its anchor
    if (c.Pen.Style == ui::psSolid) {
        const std::optional<ui::TPoint> p = CurvePoint(f, column, first - 1, xOf);
        if (p) c.MoveTo(p->X, p->Y);
        return p.has_value();
    }
    ui::TPoint at = c.PenPos;
    bool down = true;
    int phase = 0;
    for (int r = 0; r < first; ++r) {
        const std::optional<ui::TPoint> p = CurvePoint(f, column, r, xOf);
        if (!p) {
            down = false;
            continue;
        }
        phase = down ? (phase + std::max(std::abs(p->X - at.X), std::abs(p->Y - at.Y))) % kDashCycle : 0;
        at = *p;
        down = true;
    }
    if (!down) return false;
    c.MoveTo(at.X, at.Y - phase);
    if (phase > 0) c.LineTo(at.X, at.Y);
    return true;
}

template <class XOf>
void DrawCurve(TCanvas& c, const TViewTrackFrame& f, int column, TViewRows rows, XOf xOf) {
    bool down = ContinueCurve(c, f, column, rows.First, xOf);
    for (int r = rows.First; r <= rows.Last; ++r) {
        const std::optional<ui::TPoint> p = CurvePoint(f, column, r, xOf);
        if (!p) {
            down = false;
            continue;
        }
        if (down)
            c.LineTo(p->X, p->Y);
        else
            c.MoveTo(p->X, p->Y);
        down = true;
    }
}

// The four curves: slot of the track table, pen, anchor and scale.
struct TCurve {
    int SlotRow, SlotColumn;
    ui::TColor Colour;
    ui::TPenStyle Style;
    bool RightTrack;
    std::optional<int> (*XOf)(float, int, int);
};
constexpr TCurve kCurves[] = {
    {0, 0, ui::clBlack, ui::psSolid, true, RightTrackX},   // RMN
    {1, 0, ui::clRed, ui::psDot, true, RightTrackX},       // RML
    {0, 2, ui::clBlack, ui::psSolid, false, GrX},          // GR
    {1, 2, ui::clRed, ui::psDot, false, SpX},              // SP
};

int AnchorOf(const TCurve& curve, int x0, int a) {
    return curve.RightTrack ? RightTrackAnchor(x0, a) : LeftTrackAnchor(x0, a);
}

// First tick row of the ruler: 0 when trunc(10 s) is even, else 1 when trunc(10 (s + 0.05)) is
// even, else 2.
int FirstTickRow(float s) {
    if (std::fmod(std::trunc(static_cast<double>(s) * 10), 2) == 0) return 0;
    if (std::fmod(std::trunc((static_cast<double>(s) + 0.05) * 10), 2) == 0) return 1;
    return 2;
}

void DrawRuler(TCanvas& c, int x0, int a, const TViewTrackFrame& f, TViewRows rows) {
    const double s = f.StartDepth;
    double m = 2 * std::trunc(s * 0.5);
    for (int r = FirstTickRow(f.StartDepth); r < f.DisplayLength; r += 4) {
        const bool label = std::trunc(r * 0.05 + s) == m + 2;
        if (label) m += 2;
        if (r < rows.First - kLabelReach || r > rows.Last + kLabelReach) continue;
        const int y = kViewTrackTop + r;
        Line(c, x0 + a + 52, y, x0 + a + (label ? 62 : 57), y);
        if (label) c.TextOut(x0 + a + 66, H + 76 + r, rtl::FormatFloat("0", m));
    }
}

}  // namespace

TViewRows ViewRowsIn(int top, int bottom, int displayLength) {
    return {std::max(0, top - kViewTrackTop), std::min(displayLength - 1, bottom - kViewTrackTop)};
}

void DrawViewWellHeader(TCanvas& c, int x0, int a, const std::string& title) {
    const int right = ColumnRight(x0, a);
    c.Font.Color = ui::clBlack;
    SetPen(c, ui::clGreen, ui::psSolid, 2);
    Line(c, x0 + 2, 2, x0 + 2, 80);
    c.MoveTo(right, 80);
    c.LineTo(right, 2);
    c.LineTo(x0 + 2, 2);
    c.Font.SetSize(36);
    c.TextOut(x0 + a - 80, 15, title);
    c.Font.SetSize(12);
    c.MoveTo(x0 + 2, 82);
    c.LineTo(x0 + 2, H + 80);
    c.LineTo(right, H + 80);
    c.LineTo(right, 82);
    c.LineTo(x0 + 2, 82);
    Line(c, x0 + a + 52, 82, x0 + a + 52, H + 80);
    Line(c, x0 + a + 102, 82, x0 + a + 102, H + 80);
    c.TextOut(x0 + a + 60, H / 2 + 60, "深度");
    SetPen(c, ui::clBlack, ui::psSolid, 1);
    c.Font.Color = ui::clBlack;
    static constexpr TLegend kLegends[] = {
        {"0", "RMN", "40", ui::clBlack, ui::psSolid, true, 1},
        {"0", "RML", "40", ui::clRed, ui::psDot, true, 2},
        {"20", "GR", "150", ui::clBlack, ui::psSolid, false, 1},
        {"-50", "SP", "50", ui::clRed, ui::psDot, false, 2},
    };
    for (const TLegend& legend : kLegends) DrawLegend(c, x0, a, legend);
}

bool ViewCurveReach(const TViewTrackFrame& f, int x0, int a, TViewRows rows, int& left, int& right) {
    bool any = false;
    auto reach = [&](int x) {
        left = any ? std::min(left, x) : x;
        right = any ? std::max(right, x) : x;
        any = true;
    };
    for (const TCurve& curve : kCurves) {
        const int column = f.Log->TrackTable[curve.SlotRow][curve.SlotColumn];
        if (column == -1) continue;
        if (rows.First == 0) reach(AnchorOf(curve, x0, a));
        auto xOf = [&](float v) { return curve.XOf(v, x0, a); };
        for (int r = std::max(rows.First - 1, 0); r <= rows.Last; ++r)
            if (const std::optional<ui::TPoint> p = CurvePoint(f, column, r, xOf)) reach(p->X);
    }
    return any;
}

void DrawViewWellTracks(TCanvas& c, int x0, int a, const TViewTrackFrame& f, TViewRows rows, int boxHeight) {
    SetPen(c, ui::clGreen, ui::psSolid, 2);
    Line(c, x0 + 2, kViewTrackTop, x0 + 2, f.DisplayLength + 20);
    SetPen(c, ui::clBlack, ui::psSolid, 1);
    for (const TCurve& curve : kCurves) {
        const int column = f.Log->TrackTable[curve.SlotRow][curve.SlotColumn];
        // The left track's pen and anchor are set for an empty slot too.
        if (column == -1 && curve.RightTrack) continue;
        SetPen(c, curve.Colour, curve.Style, 1);
        c.MoveTo(AnchorOf(curve, x0, a), kViewTrackTop);
        if (column == -1) continue;
        DrawCurve(c, f, column, rows, [&](float v) { return curve.XOf(v, x0, a); });
    }
    SetPen(c, ui::clGreen, ui::psSolid, 2);
    for (const int x : {x0 + a + 102, x0 + a + 52, ColumnRight(x0, a)}) Line(c, x, kViewTrackTop, x, kViewTrackTop + boxHeight);
    DrawRuler(c, x0, a, f, rows);
    if (!f.Log->Note.empty() && rows.First <= kLabelReach) c.TextOut(x0 + 6, kViewTrackTop + 4, f.Log->Note);
}

}  // namespace multiwell

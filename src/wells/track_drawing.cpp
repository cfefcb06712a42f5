// The curve tracks of the two wells: the paint box placed in its pane, tracks 0 and 1 (the
// resistivities), the separators, tracks 2 and 3 (GR, SP, R25, AC, HAC, DEN) and the ruler.
#include <algorithm>
#include <cmath>

#include "wells/drawing.h"

namespace wells {

namespace {

// Far enough outside any paint box to look the same, near enough for the rasteriser to walk.
constexpr double kFarX = 100000;

int Trunc(double x) { return static_cast<int>(std::trunc(x)); }

std::optional<int> ToX(double x) {
    if (std::isnan(x)) return std::nullopt;
    return static_cast<int>(std::clamp(x, -kFarX, kFarX));
}

struct TOuterScale {
    int Row, Column;  // slot of the track table
    double Lo, K;
};
constexpr TOuterScale kOuter[] = {
    {0, 2, 20, 1.0 / 130}, {1, 2, -50, 0.01},  {2, 2, 10, 0.025},
    {0, 3, 200, 0.0025},   {2, 3, 200, 0.0025}, {1, 3, 1, 0.5},
};

int OuterLeft(TOuterCurve curve, int u) {
    switch (curve) {
        case ocGR: return 2 * u + 52;
        case ocSP:
        case ocR25: return 3 * u + 2;
        case ocAC:
        case ocDEN: return 3 * u + 52;
        case ocHAC: return 4 * u + 2;
    }
    return 0;
}

int OuterAnchor(TOuterCurve curve, int u) {
    switch (curve) {
        case ocGR: return 2 * u + 52;
        case ocSP:
        case ocR25: return 2 * u + 22;
        default: return 3 * u + 52;
    }
}

// One curve over the rows of span, from the pen position (its anchor on row 0); a NaN sample
// lifts the pen until the next sample. beforeRow runs before each line.
template <class XOf, class BeforeRow>
void DrawCurve(ui::TCanvas& c, const TLogCopyTable& t, int column, TRowSpan span, XOf xOf, BeforeRow beforeRow) {
    bool down = true;
    for (int j = span.First; j <= span.Last; ++j) {
        const std::optional<int> x = xOf(t[j][column]);
        if (!x) {
            down = false;
            continue;
        }
        beforeRow();
        if (down)
            c.LineTo(*x, j);
        else
            c.MoveTo(*x, j);
        down = true;
    }
}

}  // namespace

std::optional<int> InnerTrackX(float value, int track, int u) {
    const double U = u;
    const double hi = track == 0 ? 25 : 120;
    const int w = Trunc(1.1 * track * U + U + 60);
    const double scaled = std::floor((static_cast<double>(value) - 0) / (hi - 0) * w);
    if (std::isnan(scaled)) return std::nullopt;
    return ToX(std::trunc(scaled + (track + 0.3) * U + 30 * track + 32));
}

std::optional<int> OuterTrackX(float value, TOuterCurve curve, int u) {
    const TOuterScale& s = kOuter[curve];
    return ToX(std::floor((static_cast<double>(value) - s.Lo) * s.K * u) + OuterLeft(curve, u));
}

void DrawCurveTracks(ui::TCanvas& c, const TTrackSlots& tracks, int u, TRowSpan span, int height,
                     const TLogCopyTable& samples, bool newWell) {
    using namespace ui;
    const double U = u;
    c.Pen.Color = clBlack;
    c.Pen.Width = 2;
    c.MoveTo(2, 0);
    c.LineTo(2, height);

    // Tracks 0 and 1; palette entry 3 is drawn black and solid.
    static constexpr TColor kColours[] = {clBlack, clBlue, clRed, clYellow, clGreen};
    static constexpr TPenStyle kStyles[] = {psSolid, psDash, psDot, psDashDot, psDashDotDot};
    c.Pen.Style = psSolid;
    c.Pen.Color = clBlack;
    c.Pen.Width = 1;
    for (int i = 0; i < 2; ++i) {
        for (int h = 0; h < 3; ++h) {
            const int column = tracks[h][i];
            if (column == -1) continue;
            c.MoveTo(Trunc((i + 1.3) * U + 12), 0);
            const int k = i + h;
            c.Pen.Color = k == 3 ? clBlack : kColours[k];
            c.Pen.Style = k == 3 ? psSolid : kStyles[k];
            DrawCurve(
                c, samples, column, span, [&](float v) { return InnerTrackX(v, i, u); }, [] {});
        }
    }

    c.Pen.Color = clBlack;
    c.Pen.Style = psSolid;
    c.Pen.Width = 2;
    for (const int x : {Trunc(1.2 * U + 70), Trunc(2.2 * U + 70), Trunc(3.2 * U + 70), Trunc(4.3 * U + 62)}) {
        c.MoveTo(x, 0);
        c.LineTo(x, height);
    }
    c.MoveTo(72, 0);
    c.LineTo(72, height);

    // Tracks 2 and 3: the anchor move and the pen change happen for an empty slot too; only
    // GR's rows set the width.
    struct TPenOf {
        TColor Color;
        TPenStyle Style;
    };
    const TPenOf pens[] = {{clBlack, psSolid}, {clRed, psDot},     {clBlue, psSolid},
                           {clBlue, newWell ? psSolid : psDot},     {clBlack, psSolid}, {clRed, psDash}};
    for (const TOuterCurve curve : {ocGR, ocSP, ocR25, ocAC, ocHAC, ocDEN}) {
        c.MoveTo(OuterAnchor(curve, u), 0);
        c.Pen.Color = pens[curve].Color;
        c.Pen.Style = pens[curve].Style;
        const int column = tracks[kOuter[curve].Row][kOuter[curve].Column];
        if (column == -1) continue;
        auto xOf = [&](float v) { return OuterTrackX(v, curve, u); };
        if (curve == ocGR)
            DrawCurve(c, samples, column, span, xOf, [&] { c.Pen.Width = 1; });
        else
            DrawCurve(c, samples, column, span, xOf, [] {});
    }
}

}  // namespace wells

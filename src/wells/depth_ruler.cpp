// The depth ruler of a curve pane: a tick every 4 rows, a long one with the depth written
// beside it at each even metre.
#include "platform/core/rtl/convert.h"
#include "platform/core/rtl/fpcheck.h"
#include "wells/drawing.h"

namespace wells {

int RulerFirstTickRow(float step, float start) {
    const double d = start, s = step;
    if (rtl::Trunc(d * 10) % 2 == 0) return 0;
    return rtl::Trunc((d + s) * 10) % 2 != 0 ? 2 : 1;
}

void DrawDepthRuler(ui::TCanvas& c, float step, float start, int height, int visibleTop, int visibleBottom) {
    const double d = start, s = step;
    // Black and solid; the width stays as the tracks left it.
    c.Pen.Color = ui::clBlack;
    c.Pen.Style = ui::psSolid;
    c.MoveTo(20, 0);
    c.LineTo(20, height);

    auto tick = [&](int r, int length) {
        if (r < visibleTop || r >= visibleBottom) return;
        c.MoveTo(20, r);
        c.LineTo(20 + length, r);
    };
    const int textHeight = c.TextHeight("0");
    int label = rtl::Trunc(d * 0.5) * 2;
    tick(0, 5);
    for (int r = RulerFirstTickRow(step, start); r < height; r += 4) {
        // Past the viewport no tick or label shows; above it the labels are still counted.
        if (r - 5 >= visibleBottom) break;
        if (rtl::Trunc(r * s + d) == label + 2) {
            tick(r, 10);
            if (r - 5 < visibleBottom && r - 5 + textHeight > visibleTop)
                c.TextOut(34, r - 5, rtl::IntToStr(label + 2));
            label += 2;
        } else {
            tick(r, 5);
        }
    }
}

}  // namespace wells

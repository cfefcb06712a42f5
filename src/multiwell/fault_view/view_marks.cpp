// The mark walk and the clipped drawing of marks, links and labels.
#include "multiwell/fault_view/view_marks.h"

#include <algorithm>
#include <cmath>

namespace multiwell {

std::vector<TViewMarkHit> ViewMarkWalk(const std::vector<float>& depths, int layerCount, float startDepth, float step,
                                       int rowCount) {
    std::vector<TViewMarkHit> hits;
    const int layers = std::min(layerCount + 1, static_cast<int>(depths.size()));
    int i = 0;
    for (int j = 0; j < rowCount && i < layers && static_cast<int>(hits.size()) < kViewMarkCapacity; ++j) {
        const double d = static_cast<float>(static_cast<double>(startDepth) + j * static_cast<double>(step));
        // Layers the rows have gone past without a hit.
        while (i < layers && depths[i] >= 0.1f && d - depths[i] >= 0.001) ++i;
        if (i >= layers || std::fabs(depths[i] - d) >= 0.001) continue;
        // Layers of no thickness share the row with the one below them: it goes to the deepest.
        while (i + 1 < layers && std::fabs(depths[i + 1] - d) < 0.001) ++i;
        hits.push_back({i, j});
        ++i;
        while (i < layers && depths[i] < 0.1f) ++i;
    }
    return hits;
}

TViewMarkColumns ViewMarkColumnsOf(int w, int a, int pitch) {
    const int x0 = (w - 1) * pitch;
    return {x0 + 4, x0 + 2 * a + 62 + a / 2, x0 + 2 * a + 86};
}

void SetViewMarkPen(ui::TCanvas& canvas) {
    canvas.Pen.Color = ui::clBlack;
    canvas.Pen.Width = 1;
    canvas.Pen.Style = ui::psSolid;
}

namespace {

// The text's cell measured only when its top lies above the clip's bottom and its left edge left
// of the clip's right edge.
void TextIn(ui::TCanvas& canvas, int x, int y, const std::string& text, const TViewClip& clip) {
    if (y > clip.Bottom || x > clip.Right) return;
    if (y + canvas.TextHeight(text) < clip.Top) return;
    if (x + canvas.TextWidth(text) >= clip.Left) canvas.TextOut(x, y, text);
}

}  // namespace

void DrawViewMark(ui::TCanvas& canvas, const TViewMarkText& m, int nameDy, int depthDy, const TViewClip& clip) {
    DrawViewLink(canvas, m.TickStart, m.Y, m.TickEnd, m.Y, clip);
    TextIn(canvas, m.TextX, m.Y + nameDy, m.Name, clip);
    TextIn(canvas, m.TextX, m.Y + depthDy, m.Depth, clip);
}

void DrawViewLink(ui::TCanvas& canvas, int x1, int y1, int x2, int y2, const TViewClip& clip) {
    const int w = canvas.Pen.Width;
    if (!clip.Meets(std::min(x1, x2) - w, std::min(y1, y2) - w, std::max(x1, x2) + w, std::max(y1, y2) + w)) return;
    canvas.MoveTo(x1, y1);
    canvas.LineTo(x2, y2);
}

void DrawViewLabel(ui::TCanvas& canvas, int x, int y, const std::string& text, ui::TColor colour,
                   const TViewClip& clip) {
    canvas.Font.Color = colour;
    TextIn(canvas, x, y, text, clip);
}

}  // namespace multiwell

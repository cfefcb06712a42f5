// The well map: its size, reading the coordinate table, and drawing the wells.
#include <algorithm>
#include <cstdlib>

#include "app/form1_data.h"
#include "multiwell/input_files.h"
#include "multiwell/lists_and_map/form5_data.h"
#include "platform/core/ui/dialogs.h"

using multiwell::MapPixel;

namespace {

// Room the window's menu bar takes above the scroll box.
constexpr int kMenuBarAllowance = 25;
// Reach of a band's outline on either side of its edge, with room for the pen's rounding.
constexpr int kBandPenWidth = 3;

}  // namespace

void TForm5Data::FormCreate() {
    SetWindowState(ui::wsMaximized);
    SizeMap();
    PickCount = 0;
    ExtraPickCount = 0;
    // A right click before any rectangle circles its pick in red.
    PaintBox2->Canvas()->Pen.Color = ui::clRed;
}

// The paint boxes span 8 times the main window's size; the scroll box fills the window and
// scrolls them, and only its visible part is ever drawn.
void TForm5Data::SizeMap() {
    const int mainWidth = Form1 ? Form1->Width() : Width();
    const int mainHeight = Form1 ? Form1->Height() : Height();
    FitScrollBox(Width(), Height());
    // At (5, 5) of the scrolled content.
    const int left = 5 - ScrollBox1->HorzScrollBar.Position(), top = 5 - ScrollBox1->VertScrollBar.Position();
    PaintBox1->SetBounds(left, top, 8 * mainWidth, 8 * mainHeight);
    PaintBox2->SetBounds(left, top, 8 * mainWidth, 8 * mainHeight);
    ScrollBox1->ChildrenChanged();
}

void TForm5Data::FitScrollBox(int width, int height) {
    ScrollBox1->SetBounds(5, 5, std::max(0, width - 10), std::max(0, height - 10 - kMenuBarAllowance));
}

// A table that cannot be opened, or that fails while it is read, leaves the map as it was. A
// new table empties the pick names, so a pick never hands over a name of an earlier table.
void TForm5Data::N2Click() {
    SizeMap();
    ui::TOpenDialog dialog;
    dialog.Filter = "分层数据库文件（*.DBF)|*.DBF|所有文件(*.*)|*.*";
    if (!dialog.Execute()) {
        MapWellCount = 0;
    } else if (!multiwell::CanOpenForReading(dialog.FileName)) {
        multiwell::ShowCannotOpen(dialog.FileName);
    } else {
        multiwell::CoordinateTable table = multiwell::ReadCoordinateTable(dialog.FileName);
        MapTablePath = dialog.FileName;
        MapWells = std::move(table.wells);
        MapWellCount = static_cast<int>(MapWells.size());
        std::fill(PickedNames.begin(), PickedNames.end(), std::string());
        std::fill(ExtraPickNames.begin(), ExtraPickNames.end(), std::string());
        if (table.leftOut > 0) multiwell::ShowLeftOut("井位图", MapWellCapacity, table.leftOut);
    }
    DrawWellMap();
}

void TForm5Data::PaintBox1Paint() { DrawWellMap(); }

void TForm5Data::DrawWellMap() { DrawWells(*PaintBox1); }

void TForm5Data::DrawWellMapOverlay(const std::array<float, 4>& erased, const std::array<float, 4>& drawn) {
    auto corners = [](const std::array<float, 4>& r) {
        return multiwell::BandCorners{MapPixel(r[0]), MapPixel(r[1]), MapPixel(r[2]), MapPixel(r[3])};
    };
    DrawWells(*PaintBox2, {corners(erased), corners(drawn)});
}

// Each well as a red circle with its label.
void TForm5Data::DrawWells(ui::TPaintBox& box, const std::vector<multiwell::BandCorners>& outlines) {
    ui::TCanvas& canvas = *box.Canvas();
    canvas.Pen.Color = ui::clRed;
    canvas.Pen.Width = 2;
    canvas.Pen.Mode = ui::pmCopy;
    int left = 0, top = 0, right = box.Width(), bottom = box.Height();
    if (const ui::TScrollBox* pane = box.Parent()) {
        left = -box.Left();
        top = -box.Top();
        right = left + pane->ClientWidth();
        bottom = top + pane->ClientHeight();
    }
    const int textHeight = canvas.TextHeight("井");
    for (int i = 0; i < MapWellCount; ++i) {
        const multiwell::MapWell& w = MapWells[i];
        const int x0 = MapPixel(w.x - 5), y0 = MapPixel(w.y - 5), x1 = MapPixel(w.x + 5), y1 = MapPixel(w.y + 5);
        if (x0 >= right || y0 >= bottom || std::max(y1, y0 + textHeight) < top) continue;
        if (x1 < left && x1 + canvas.TextWidth(w.name) < left) continue;
        if (!outlines.empty()) {
            // A label no wider than the font's height a byte first, which spares measuring the
            // wells far from the outlines; the measured extent then decides.
            const int bottomEdge = std::max(y1, y0 + textHeight) + 1;
            auto crossed = [&](int labelWidth) {
                const multiwell::PixelRect extent{x0, y0, x1 + labelWidth + 1, bottomEdge};
                return std::any_of(outlines.begin(), outlines.end(), [&](const multiwell::BandCorners& band) {
                    return multiwell::CrossesOutline(band, kBandPenWidth, extent);
                });
            };
            const int widest = static_cast<int>(w.name.size()) * std::abs(canvas.Font.Height);
            if (!crossed(widest) || !crossed(canvas.TextWidth(w.name))) continue;
        }
        canvas.MoveTo(MapPixel(w.x), MapPixel(w.y));
        canvas.TextOut(x1, y0, w.name);
        canvas.Ellipse(x0, y0, x1, y1);
    }
}

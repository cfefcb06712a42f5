// The well map's picking: the rubber band of the left button, the right-click picks and the
// confirm command that hands them over.
#include <algorithm>
#include <functional>

#include "app/form1_data.h"
#include "multiwell/fault_view/form3_data.h"
#include "multiwell/input_files.h"
#include "multiwell/lists_and_map/form5_data.h"
#include "multiwell/lists_and_map/form6_data.h"

using multiwell::MapPixel;

void TForm5Data::Pb2_down(ui::TMouseButton button, int X, int Y) {
    if (button == ui::mbRight) {
        RightPressPoint = {X, Y};
        return;
    }
    if (button != ui::mbLeft) return;
    ui::TCanvas& canvas = *PaintBox2->Canvas();
    canvas.Pen.Color = ui::clRed;
    canvas.Pen.Width = 2;
    PickCount = 0;
    const bool inside = PressInsideBand(X, Y);
    if (BandState == 0 || BandState == 1) {
        if (inside) {
            BandMoving = true;
            BandAnchor = {static_cast<float>(X), static_cast<float>(Y)};
        } else {
            PaintBox2->Repaint();
            BandState = 3;
            BandStarted = BandMoving = BandDone = false;
        }
    }
    if (BandState != 0 && !BandStarted) {
        BandRect[0] = static_cast<float>(X);
        BandRect[1] = static_cast<float>(Y);
        BandStarted = true;
    }
    if (BandState == 1) {
        DrawPickRectangle();
        BandStarted = false;
        BandState = 0;
    }
    if (BandState == 0 && inside) {
        BandMoving = true;
        BandAnchor = {static_cast<float>(X), static_cast<float>(Y)};
    }
}

// The press's test whether it fell inside the rectangle: left and top edges count, the right
// edge does not, the bottom edge does.
bool TForm5Data::PressInsideBand(int X, int Y) const {
    const float minX = std::min(BandRect[0], BandRect[2]), maxX = std::max(BandRect[0], BandRect[2]);
    const float minY = std::min(BandRect[1], BandRect[3]), maxY = std::max(BandRect[1], BandRect[3]);
    return minX <= X && X < maxX && minY <= Y && Y <= maxY;
}

void TForm5Data::Pb2_move(int X, int Y) {
    if (BandState != 0 && BandStarted && !BandDone) {
        EraseShownBand();
        const std::array<float, 4> live{BandRect[0], BandRect[1], static_cast<float>(X), static_cast<float>(Y)};
        DrawBand(live, ui::clRed);
        DrawWellMapOverlay(BandShownRect, live);
        BandShownRect = live;
    }
    if (BandMoving) {
        EraseShownBand();
        const float dx = X - BandAnchor[0], dy = Y - BandAnchor[1];
        const std::array<float, 4> moved{BandRect[0] + dx, BandRect[1] + dy, BandRect[2] + dx, BandRect[3] + dy};
        DrawBand(moved, ui::clRed);
        DrawWellMapOverlay(BandShownRect, moved);
        BandShownRect = moved;
    }
}

void TForm5Data::Pb2_up(ui::TMouseButton button, int X, int Y) {
    if (button == ui::mbRight) {
        PickNearPress();
        return;
    }
    if (button != ui::mbLeft) return;
    if (BandState == 0 && BandMoving) {
        const float dx = X - BandAnchor[0], dy = Y - BandAnchor[1];
        BandRect = {BandRect[0] + dx, BandRect[1] + dy, BandRect[2] + dx, BandRect[3] + dy};
        BandMoving = false;
    }
    if (BandState != 0 && BandStarted) {
        BandRect[2] = static_cast<float>(X);
        BandRect[3] = static_cast<float>(Y);
        DrawBand({static_cast<float>(X - 1), static_cast<float>(Y - 1), static_cast<float>(X + 1),
                  static_cast<float>(Y + 1)},
                 ui::clRed);
        BandState = 1;
        BandDone = true;
    }
    PickInsideBand();
}

// Every well strictly inside the rectangle, in map order.
void TForm5Data::PickInsideBand() {
    PickRect = {MapPixel(BandRect[0]), MapPixel(BandRect[1]), MapPixel(BandRect[2]), MapPixel(BandRect[3])};
    ui::TCanvas& canvas = *PaintBox2->Canvas();
    canvas.Pen.Color = ui::clBlue;
    canvas.Brush.Style = ui::bsClear;
    const multiwell::BandCorners band{PickRect[0], PickRect[1], PickRect[2], PickRect[3]};
    PickWells([&](const multiwell::MapWell& w) { return multiwell::InsideBand(band, w.x, w.y); }, PickedNames,
              PickIndex, PickCount);
}

// Every well within 5 pixels of the right press on both axes, not only the nearest.
void TForm5Data::PickNearPress() {
    PickWells([this](const multiwell::MapWell& w) { return multiwell::NearWell(RightPressPoint.X, RightPressPoint.Y, w.x, w.y); },
              ExtraPickNames, ExtraPickIndex, ExtraPickCount);
}

// The wells that pass, in map order, up to the capacity of all picks together: each is named,
// appended to its list and circled; those past the capacity are counted in a message.
void TForm5Data::PickWells(const std::function<bool(const multiwell::MapWell&)>& passes,
                           std::vector<std::string>& names, std::array<int, PickCapacity>& order, int& count) {
    int leftOut = 0;
    for (int i = 0; i < MapWellCount; ++i) {
        if (!passes(MapWells[i])) continue;
        if (PickCount + ExtraPickCount >= PickCapacity) {
            ++leftOut;
            continue;
        }
        names[i] = MapWells[i].name;
        order[count++] = i;
        CirclePick(i);
    }
    if (leftOut > 0) multiwell::ShowLeftOut("选井", PickCapacity, leftOut);
}

// A pick's circle in not-xor with a 3-pixel pen of the colour last set on the picking surface:
// drawn twice, it leaves the pixels as they were.
void TForm5Data::CirclePick(int i) {
    const multiwell::MapWell& w = MapWells[i];
    ui::TCanvas& canvas = *PaintBox2->Canvas();
    canvas.Pen.Width = 3;
    canvas.Pen.Mode = ui::pmNotXor;
    canvas.Brush.Style = ui::bsClear;
    canvas.Ellipse(MapPixel(w.x - 5), MapPixel(w.y - 5), MapPixel(w.x + 5), MapPixel(w.y + 5));
    canvas.Pen.Mode = ui::pmCopy;
}

void TForm5Data::DrawPickRectangle() { DrawBand(BandRect, ui::clRed); }

// An outline with a 2-pixel pen; the wells are drawn over it again where needed.
void TForm5Data::DrawBand(const std::array<float, 4>& rect, ui::TColor color) {
    ui::TCanvas& canvas = *PaintBox2->Canvas();
    canvas.Pen.Color = color;
    canvas.Pen.Width = 2;
    canvas.Pen.Mode = ui::pmCopy;
    canvas.Brush.Style = ui::bsClear;
    canvas.Rectangle(MapPixel(rect[0]), MapPixel(rect[1]), MapPixel(rect[2]), MapPixel(rect[3]));
}

// The last move's rectangle drawn again in the main window's old-well pane colour.
void TForm5Data::EraseShownBand() {
    DrawBand(BandShownRect, Form1 && Form1->PaintBox2 ? Form1->PaintBox2->Color : ui::clBtnFace);
}

void TForm5Data::N4Click() {
    for (int k = 0; k < ExtraPickCount; ++k) {
        const int i = ExtraPickIndex[k];
        if (PickedNames[i].empty() || PickedNames[i] == "0") PickedNames[i] = ExtraPickNames[i];
    }
    for (int k = 0; k < ExtraPickCount; ++k) PickIndex[PickCount + k] = ExtraPickIndex[k];
    PickCount += ExtraPickCount;
    if (Form6 && Form6->MapPickMode == 1) {
        Form6->Show();
        Form6->N2Click();
    } else if (Form3) {
        Form3->Show();
        Form3->N8Click();
    }
    Hide();
    PickCount = 0;
    ExtraPickCount = 0;
    if (Form6) Form6->MapPickMode = 0;
}

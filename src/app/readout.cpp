// The depth readout of the curve panes: a line at the pressed row with the depth and six
// curve values of that sample, erased again on release.
#include "app/readout.h"

#include <array>
#include <string>

#include "app/form1_data.h"
#include "platform/core/rtl/floatfmt.h"

namespace {

struct TReadoutItem {
    const char* label;
    int labelX;
    int kind;  // entry of the well's curve-column list
    int valueX;
};

// Curve-column lists of both wells begin HAC, RMN, RML, RLLD, RLLS, AC, GR, MSFL.
constexpr std::array<TReadoutItem, 6> kItems{{
    {"RMN: ", 24, 1, 55},
    {"RMK: ", 84, 2, 115},
    {"RlLLD: ", 140, 3, 175},
    {"RLLS: ", 204, 4, 235},
    {"RXO: ", 264, 7, 300},
    {"HAC: ", 334, 0, 360},
}};

constexpr std::array<int, 12> kBlankX{24, 50, 84, 110, 140, 170, 204, 230, 264, 300, 334, 360};
const std::string kBlank(10, ' ');

template <class Columns>
void DrawReadout(ui::TCanvas& c, int w, int Y, float start, float step, const TForm1Data::LogTable& table,
                 const Columns& columns) {
    c.Pen.Color = ui::clBlack;
    c.Pen.Width = 1;
    c.Pen.Style = ui::psSolid;
    c.MoveTo(4, Y);
    c.LineTo(w + 30, Y);
    const float depth = start + step * static_cast<float>(Y);
    c.TextOut(w + 4, Y + 6, rtl::FormatFloat("0.0", depth));
    const bool inTable = Y >= 0 && Y < TForm1Data::LogTableRows;
    for (const TReadoutItem& item : kItems) {
        c.TextOut(item.labelX, Y + 6, item.label);
        const int column = columns[item.kind];
        const float value = inTable && column >= 0 && column < TForm1Data::LogColumns ? table[Y][column] : 0.0f;
        c.TextOut(item.valueX, Y + 6, rtl::FormatFloat("0.00", value));
    }
}

void EraseReadout(ui::TCanvas& c, int w, int Y) {
    c.Pen.Color = ui::clBtnFace;
    c.Pen.Width = 1;
    c.Pen.Style = ui::psSolid;
    c.MoveTo(4, Y);
    c.LineTo(w + 30, Y);
    c.TextOut(w + 4, Y + 6, kBlank);
    for (const int x : kBlankX) c.TextOut(x, Y + 6, kBlank);
}

}  // namespace

void TForm1Data::PaintBox2MouseDown(ui::TMouseButton, ui::TShiftState, int, int Y) {
    DrawReadout(*PaintBox2->Canvas(), Width() * 5 / 11, Y, OldStartDepth, OldDepthStep, OldLogTable,
                OldCurveColumns);
}

void TForm1Data::PaintBox2MouseUp(ui::TMouseButton, ui::TShiftState, int, int Y) {
    EraseReadout(*PaintBox2->Canvas(), Width() * 5 / 11, Y);
    PaintBox2->Repaint();
}

void DrawNewPaneReadout(TForm1Data& f, int Y) {
    DrawReadout(*f.PaintBox4->Canvas(), f.Width() * 5 / 11, Y, f.NewStartDepth, f.NewDepthStep, f.NewLogTable,
                f.NewCurveColumns);
}

void EraseNewPaneReadout(TForm1Data& f, int Y) { EraseReadout(*f.PaintBox4->Canvas(), f.Width() * 5 / 11, Y); }

// Editing on the new-well pane: the insert dialog on a right click, grabbing a matched unit
// line and dragging it to another depth, and the insert of a named unit into the result list.
#include <algorithm>
#include <array>
#include <string>

#include "app/form1_data.h"
#include "app/form4_data.h"
#include "app/readout.h"
#include "platform/core/rtl/convert.h"
#include "platform/core/rtl/floatfmt.h"
#include "tables/boundary_rows.h"

namespace {

constexpr int kFirstLineRow = 100;     // the first row that shows a matched line
constexpr int kEditLineEnd = 770;      // drag, drop and insert lines end here
constexpr int kEditLabelX = 726;
constexpr std::array<int, 7> kHitOffsets{0, -1, 1, 2, -2, 3, -3};

float RowDepthOf(const TForm1Data& f, int row) {
    return tables::RowDepth({f.NewStartDepth, f.NewDepthStep, f.NewSampleCount}, row);
}

// The unit whose line lies under (X, Y) as the press sees it (the readout line already at row
// Y), the last of several; -1 for none. The unit owning a pixel is the line drawn last over it:
// the matched lines are drawn after the drag line (every move repaints). A pixel outside the box
// shows no line.
int MatchedLineAt(const TForm1Data& f, int X, int Y) {
    const int units = std::clamp(f.OldLayerCount, 0, TForm1Data::UnitCapacity);
    if (X < 0 || X >= f.PaintBox4->Width()) return -1;
    auto owner = [&](int y) {
        for (auto it = f.MatchedLines.rbegin(); it != f.MatchedLines.rend(); ++it)
            if (it->Row == y && X >= it->X1 && X < it->X2) return it->Unit;
        // A drag line counts while its unit's top is still the one it was drawn at.
        for (auto it = f.DragLines.rbegin(); it != f.DragLines.rend(); ++it)
            if (it->Row == y && X >= it->X1 && X < it->X2 && it->Unit < units &&
                f.AcceptedTops[it->Unit] == RowDepthOf(f, it->Row))
                return it->Unit;
        return -1;
    };
    const int readoutEnd = f.Width() * 5 / 11 + 30;  // the readout line covers row Y up to here
    int found = -1;
    for (const int off : kHitOffsets) {
        if (off == 0 && X >= 4 && X < readoutEnd) continue;
        const int unit = owner(Y + off);
        if (unit >= 0 && unit < units) found = std::max(found, unit);
    }
    return found;
}

}  // namespace

void TForm1Data::PaintBox4MouseDown(ui::TMouseButton Button, ui::TShiftState, int X, int Y) {
    if (Button == ui::mbRight && Form4) {
        Form4->Show();
        Form4->Edit1->SetText("");
        Form4->Edit2->SetText("");
        Form4->SetBounds(100, Form4->Top(), 330, 180);
        Form4->Label1->SetWidth(190);
        Form4->Label2->SetWidth(161);
        Form4->Label3->SetWidth(161);
        Form4->Edit3->SetText(rtl::FloatToStr(RowDepthOf(*this, Y)));
        ClickedRow = Y;
    }
    DrawNewPaneReadout(*this, Y);

    const int unit = MatchedLineAt(*this, X, Y);
    if (unit < 0) return;
    ui::TCanvas& c = *PaintBox4->Canvas();
    c.Pen.Color = ui::clBtnFace;
    c.Pen.Width = 1;
    c.MoveTo(4, Y);
    c.LineTo(730, Y);
    DragActive = 1;
    DragRow = Y;
    DragIndex = unit;
}

namespace {

// The row a dragged line may take: one that can show it again.
int DragRowWithin(const TForm1Data& f, int Y) {
    return std::max(kFirstLineRow, std::min(Y, std::min(f.NewSampleCount, TForm1Data::LogTableRows) - 1));
}

}  // namespace

void TForm1Data::PaintBox4MouseMove(ui::TShiftState, int, int Y) {
    if (DragActive == 1) {
        Y = DragRowWithin(*this, Y);
        const int i = DragIndex;
        ui::TCanvas& c = *PaintBox4->Canvas();
        c.Pen.Color = ui::clBtnFace;
        c.Pen.Width = 5;
        c.Pen.Style = ui::psSolid;
        c.MoveTo(4, DragRow);
        c.LineTo(kEditLineEnd, DragRow);
        c.TextOut(740, DragRow - 14, std::string(61, ' '));
        c.TextOut(740, DragRow + 3, std::string(62, ' '));
        DragLines.clear();

        c.Pen.Color = UnitColour(i);
        c.Pen.Width = 1;
        c.MoveTo(4, Y);
        c.LineTo(kEditLineEnd, Y);
        DragLines.push_back({i, Y, 4, kEditLineEnd});
        c.TextOut(kEditLabelX, Y - 14, ResultNames[i]);
        AcceptedTops[i] = RowDepthOf(*this, Y);
        c.TextOut(kEditLabelX, Y + 3, rtl::FormatFloat("0.0", AcceptedTops[i]));
        DragRow = Y;
    }
    PaintBox4->Repaint();
}

void TForm1Data::PaintBox4MouseUp(ui::TMouseButton, ui::TShiftState, int, int Y) {
    EraseNewPaneReadout(*this, Y);
    if (DragActive == 1) {
        Y = DragRowWithin(*this, Y);
        const int i = DragIndex;
        ui::TCanvas& c = *PaintBox4->Canvas();
        c.Pen.Color = UnitColour(i);
        c.Pen.Width = 1;
        c.Pen.Style = ui::psSolid;
        c.MoveTo(4, Y);
        c.LineTo(kEditLineEnd, Y);
        DragLines.clear();
        DragLines.push_back({i, Y, 4, kEditLineEnd});
        c.TextOut(kEditLabelX, Y - 13, ResultNames[i]);
        AcceptedTops[i] = RowDepthOf(*this, Y);
        c.TextOut(kEditLabelX, Y + 3, rtl::FormatFloat("0.0", AcceptedTops[i]));
        DragActive = 0;
    }
    PaintBox4->Repaint();
}

// Adds or moves the unit named by Form4's Edit1 + Edit2 at ClickedRow's depth. The result list
// holds ResultDepthCapacity - 1 entries (depth of entry i at i + 1). The lines
// drawn here are coloured by result index and are never taken for a matched unit's line.
void TForm1Data::InsertUnitBoundary() {
    if (!Form4) return;
    const std::string name = Form4->Edit1->Text() + Form4->Edit2->Text();
    rtl::StrToFloat(Form4->Edit3->Text());  // bad text ends the insert here

    if (ResultCount >= ResultDepthCapacity - 1) {
        ui::MessageBox("单元列表已满（" + std::to_string(ResultDepthCapacity - 1) + "个），不能再插入", "插入沉积单元",
                       ui::MB_OK | ui::MB_ICONWARNING);
        return;
    }
    const int count = std::max(ResultCount, 0);
    const float d = RowDepthOf(*this, ClickedRow);
    if (d > ResultNewDepths[count]) {
        ResultNames[count] = name;
        ResultNewDepths[count + 1] = d;
        ResultCount = count + 1;
    }
    ui::TCanvas& c = *PaintBox4->Canvas();
    for (int i = 0; i < ResultCount; ++i) {
        if (ResultNames[i] != name) continue;
        c.Pen.Color = UnitColour(i);
        c.Pen.Width = 1;
        c.Pen.Style = ui::psSolid;
        c.MoveTo(4, ClickedRow);
        c.LineTo(kEditLineEnd, ClickedRow);
        c.TextOut(kEditLabelX, ClickedRow - 14, ResultNames[i]);
        ResultNewDepths[i + 1] = d;
        c.TextOut(kEditLabelX, ClickedRow + 3, rtl::FormatFloat("0.0", d));
        Form4->Edit3->SetText(rtl::FloatToStr(d));
    }
    PaintBox4->Repaint();  // draws AcceptedTops only: the lines just drawn go again
}

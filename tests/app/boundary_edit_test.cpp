// Readout, matched-unit lines, dragging and the insert on a headless main window 1920 pixels
// wide: w = 872, the matched lines run from x 4 to 937 (x0 = 867), the readout line to 902.
// The new log starts at 1400.0 m with 0.05 m rows, so row r lies at 1400 + r / 20 m.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/form4_data.h"
#include "app/main_window.h"
#include "platform/core/rtl/exceptions.h"

namespace {

using namespace ui;
using headless::TCallKind;
using headless::TCanvasCall;

constexpr int kRows = 3000;
constexpr int kW = 872;  // 1920 × 5 / 11

class BoundaryEdit : public testing::Test {
protected:
    void SetUp() override {
        win = std::make_unique<testapp::MainWindow>(1920, 1080);
        f = win->form.get();
        Form1 = f;
        form4 = std::make_unique<headless::HeadlessForm<TForm4Data>>();
        form4->BuildComponents(form4Factory);
        Form4 = form4.get();
        f->NewPaintDisabled = 0;
        for (auto& row : f->NewTrackTable) row.fill(-1);
        f->NewStartDepth = 1400.0f;
        f->NewDepthStep = 0.05f;
        f->NewSampleCount = kRows;
    }
    void TearDown() override {
        Form4 = nullptr;
        Form1 = nullptr;
    }

    // Units at the given tops, named U0, U1, …; the result list names them R0, R1, ….
    void Units(const std::vector<float>& tops) {
        for (std::size_t i = 0; i < tops.size(); ++i) {
            f->AcceptedTops[i] = tops[i];
            f->OldLayerNames[i] = "U" + std::to_string(i);
            f->ResultNames[i] = "R" + std::to_string(i);
        }
        f->OldLayerCount = static_cast<int>(tops.size());
    }
    headless::RecordingCanvas& Pane() { return win->PaintBox("PaintBox4").Recording(); }
    void Paint() { win->PaintBox("PaintBox4").Repaint(); }
    void Press(int x, int y, TMouseButton b = mbLeft) { f->PaintBox4MouseDown(b, 0, x, y); }
    // The pane's drawing, or what a mouse handler drew before its repaint erased it.
    const std::vector<TCanvasCall>& Drawn(bool beforeRepaint) {
        return beforeRepaint ? win->PaintBox("PaintBox4").ErasedCalls() : Pane().Calls();
    }
    std::vector<TCanvasCall> LinesAt(int row, bool beforeRepaint = false) {
        std::vector<TCanvasCall> out;
        for (const TCanvasCall& c : Drawn(beforeRepaint))
            if (c.Kind == TCallKind::Line && c.Y1 == row && c.Y2 == row) out.push_back(c);
        return out;
    }
    bool TextAt(int x, int y, const std::string& text, bool beforeRepaint = false) {
        for (const TCanvasCall& c : Drawn(beforeRepaint))
            if (c.Kind == TCallKind::Text && c.X1 == x && c.Y1 == y && c.Text == text) return true;
        return false;
    }

    std::unique_ptr<testapp::MainWindow> win;
    TForm1Data* f = nullptr;
    headless::HeadlessFactory form4Factory;
    std::unique_ptr<headless::HeadlessForm<TForm4Data>> form4;
};

TEST(UnitColourTest, RedTwentyAndTheIndexModulo256) {
    for (const int i : {0, 5, 255, 256, 259}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(GetRValue(UnitColour(i)), 210u);
        EXPECT_EQ(GetGValue(UnitColour(i)), 20u);
        EXPECT_EQ(GetBValue(UnitColour(i)), static_cast<unsigned>(i % 256));
    }
}

// Rows 0 to 99 carry no line; a top no row meets within 0.01 m is not drawn.
TEST_F(BoundaryEdit, MatchedLinesOnlyFromRow100ToTheLastSample) {
    struct Case {
        float top;
        int row;  // -1: no line
    };
    const std::vector<Case> cases{{1405.0f, 100}, {1404.95f, -1}, {1404.0f, -1}, {1460.0f, 1200},
                                  {1460.02f, -1}, {-1.0f, -1},    {1549.95f, 2999}, {1550.0f, -1}};
    std::vector<float> tops;
    for (const Case& c : cases) tops.push_back(c.top);
    Units(tops);
    Paint();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        int found = 0;
        for (const TCanvasCall& c : Pane().CallsOf(TCallKind::Line)) {
            if (c.Pen.Color != UnitColour(static_cast<int>(i))) continue;
            ++found;
            EXPECT_EQ(c.Y1, cases[i].row);
            EXPECT_EQ(c.X1, 4);
            EXPECT_EQ(c.X2, 867 + 70);
            EXPECT_EQ(c.Pen.Width, 1);
        }
        EXPECT_EQ(found, cases[i].row < 0 ? 0 : 1);
        if (cases[i].row >= 0) {
            EXPECT_TRUE(TextAt(867 + 26, cases[i].row - 14, "U" + std::to_string(i)));
            EXPECT_EQ(Pane().CallsOf(TCallKind::Text).back().Font.Height, 10);
        }
    }
    EXPECT_TRUE(TextAt(893, 1203, "1460.0"));
}

// A line at row 300 is found from rows 297 to 303, at its own row only right of the readout
// line, which covers row Y from x 4 to w + 30.
TEST_F(BoundaryEdit, PressGrabsWithinThreeRows) {
    Units({1410.0f, 1415.0f});  // rows 200 and 300
    struct Case {
        int x, y;
        bool grabs;
    };
    for (const Case c : {Case{200, 297, true}, Case{200, 303, true}, Case{200, 301, true}, Case{200, 296, false},
                         Case{200, 304, false}, Case{200, 300, false}, Case{kW + 30, 300, true},
                         Case{kW + 29, 300, false}, Case{937, 302, false}, Case{936, 302, true}}) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        Units({1410.0f, 1415.0f});  // the release below drops a grabbed line where it is
        Paint();
        f->DragActive = 0;
        f->DragIndex = -1;
        Press(c.x, c.y);
        EXPECT_EQ(f->DragActive, c.grabs ? 1 : 0);
        if (c.grabs) {
            EXPECT_EQ(f->DragIndex, 1);
            EXPECT_EQ(f->DragRow, c.y);
        }
        f->PaintBox4MouseUp(mbLeft, 0, c.x, c.y);
    }
}

// Units 256 apart share a colour; each still grabs its own line. Lines within reach of one
// press give the later unit.
TEST_F(BoundaryEdit, UnitsSharingAColourGrabTheirOwnLines) {
    std::vector<float> tops(260, -1.0f);
    tops[3] = 1410.0f;    // row 200
    tops[259] = 1430.0f;  // row 600
    Units(tops);
    for (const auto& [row, unit] : std::vector<std::pair<int, int>>{{202, 3}, {598, 259}}) {
        Paint();
        Press(200, row);
        EXPECT_EQ(f->DragActive, 1);
        EXPECT_EQ(f->DragIndex, unit);
        f->PaintBox4MouseUp(mbLeft, 0, 200, row);
    }
    tops[4] = 1410.1f;  // row 202, two rows below unit 3
    Units(tops);
    Paint();
    Press(200, 201);
    EXPECT_EQ(f->DragIndex, 4);
}

TEST_F(BoundaryEdit, TopAtRow80IsNotGrabbed) {
    Units({1404.0f});
    Paint();
    for (const int y : {77, 80, 83}) {
        Press(920, y);
        EXPECT_EQ(f->DragActive, 0) << y;
    }
}

TEST_F(BoundaryEdit, DragToRow1200SetsTheTopAndRelabelsAfterTheRepaint) {
    Units({1405.0f, 1406.0f, 1407.0f, 1408.0f, 1409.0f, 1410.0f});  // unit 5 at row 200
    Paint();
    // Through the pane, as the toolkit delivers it.
    f->ScrollBox4->MouseDown(mbLeft, 0, 200, 202);
    ASSERT_EQ(f->DragActive, 1);
    ASSERT_EQ(f->DragIndex, 5);
    Pane().Clear();
    f->ScrollBox4->MouseMove(ssLeft, 200, 1200);
    EXPECT_EQ(f->AcceptedTops[5], 1460.0f);
    EXPECT_EQ(f->DragRow, 1200);
    EXPECT_TRUE(TextAt(726, 1186, "R5", true));
    EXPECT_TRUE(TextAt(726, 1203, "1460.0", true));
    // The old line is erased with a 5-pixel button-face pen; the repaint labels the new row
    // with the old unit's name.
    bool erased = false;
    for (const TCanvasCall& c : LinesAt(202, true)) erased |= c.Pen.Color == clBtnFace && c.Pen.Width == 5 && c.X2 == 770;
    EXPECT_TRUE(erased);
    EXPECT_TRUE(TextAt(893, 1186, "U5"));
    EXPECT_FALSE(TextAt(726, 1186, "R5"));

    Pane().Clear();
    f->ScrollBox4->MouseUp(mbLeft, 0, 200, 1200);
    EXPECT_EQ(f->DragActive, 0);
    EXPECT_TRUE(TextAt(726, 1187, "R5", true));
    EXPECT_EQ(f->AcceptedTops[5], 1460.0f);
    // The dropped line can be grabbed again.
    Paint();
    Press(200, 1198);
    EXPECT_EQ(f->DragIndex, 5);
}

// A drag or drop outside the rows that show a line keeps the line on the first or last one.
TEST_F(BoundaryEdit, DragRowStaysWithinTheDrawableRows) {
    Units({1410.0f});
    struct Case {
        int y, row;
    };
    for (const Case c : {Case{-40, 100}, Case{50, 100}, Case{99, 100}, Case{5000, kRows - 1}}) {
        SCOPED_TRACE(c.y);
        f->AcceptedTops[0] = 1410.0f;
        Paint();
        Press(200, 201);
        ASSERT_EQ(f->DragActive, 1);
        f->PaintBox4MouseMove(ssLeft, 200, c.y);
        EXPECT_EQ(f->DragRow, c.row);
        f->PaintBox4MouseUp(mbLeft, 0, 200, c.y);
        EXPECT_EQ(f->AcceptedTops[0], 1400.0f + 0.05f * c.row);
        Paint();
        int drawn = 0;
        for (const TCanvasCall& line : LinesAt(c.row)) drawn += line.Pen.Color == UnitColour(0);
        EXPECT_EQ(drawn, 1);
    }
}

TEST_F(BoundaryEdit, MovesWithoutAGrabOnlyRepaint) {
    Units({1410.0f});
    Paint();
    const int before = win->PaintBox("PaintBox4").RepaintCount();
    f->PaintBox4MouseMove(0, 200, 500);
    EXPECT_EQ(f->AcceptedTops[0], 1410.0f);
    EXPECT_EQ(f->DragActive, 0);
    EXPECT_TRUE(TextAt(893, 186, "U0"));  // the pane repainted
    EXPECT_EQ(win->PaintBox("PaintBox4").RepaintCount(), before + 1);
}

TEST_F(BoundaryEdit, ReadoutOnTheNewPaneAndItsErasure) {
    const std::array<int, 11> columns{6, 1, 2, 3, 4, 0, 0, 5, 0, 0, 0};  // HAC RMN RML RLLD RLLS .. MSFL
    f->NewCurveColumns = columns;
    for (int k = 1; k <= 6; ++k) f->NewLogTable[200][k] = static_cast<float>(k) + 0.25f;
    Pane().Clear();
    Press(500, 200);
    EXPECT_EQ(f->DragActive, 0);
    const auto lines = LinesAt(200);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].Pen.Color, clBlack);
    EXPECT_EQ(lines[0].X1, 4);
    EXPECT_EQ(lines[0].X2, kW + 30);
    EXPECT_TRUE(TextAt(kW + 4, 206, "1410.0"));
    struct Item {
        const char* label;
        int labelX;
        const char* value;
        int valueX;
    };
    for (const Item& i : {Item{"RMN: ", 24, "1.25", 55}, Item{"RMK: ", 84, "2.25", 115},
                          Item{"RlLLD: ", 140, "3.25", 175}, Item{"RLLS: ", 204, "4.25", 235},
                          Item{"RXO: ", 264, "5.25", 300}, Item{"HAC: ", 334, "6.25", 360}}) {
        SCOPED_TRACE(i.label);
        EXPECT_TRUE(TextAt(i.labelX, 206, i.label));
        EXPECT_TRUE(TextAt(i.valueX, 206, i.value));
    }
    Pane().Clear();
    f->PaintBox4MouseUp(mbLeft, 0, 500, 200);
    const auto erase = LinesAt(200, true);
    ASSERT_FALSE(erase.empty());
    EXPECT_EQ(erase[0].Pen.Color, clBtnFace);
    EXPECT_EQ(erase[0].X2, kW + 30);
    int blanks = 0;
    for (const TCanvasCall& c : Drawn(true))
        blanks += c.Kind == TCallKind::Text && c.Y1 == 206 && c.Text.find_first_not_of(' ') == std::string::npos;
    EXPECT_EQ(blanks, 13);
    for (const TCanvasCall& c : LinesAt(200)) EXPECT_NE(c.X2, kW + 30);  // then the pane is repainted
}

TEST_F(BoundaryEdit, ReadoutOnTheOldPane) {
    f->OldPaintDisabled = 0;
    for (auto& row : f->OldTrackTable) row.fill(-1);
    f->OldStartDepth = 1000.0f;
    f->OldDepthStep = 0.05f;
    f->OldSampleCount = 100;
    f->OldCurveColumns[1] = 3;
    f->OldLogTable[40][3] = 12.345f;
    auto& pane = win->PaintBox("PaintBox2").Recording();
    pane.Clear();
    f->ScrollBox2->MouseDown(mbLeft, 0, 300, 40);
    EXPECT_EQ(pane.Texts().size(), 13u);
    EXPECT_EQ(pane.Texts()[0], "1002.0");
    EXPECT_EQ(pane.Texts()[2], "12.35");
    pane.Clear();
    f->ScrollBox2->MouseUp(mbLeft, 0, 300, 40);
    const auto& erase = win->PaintBox("PaintBox2").ErasedCalls();
    ASSERT_FALSE(erase.empty());
    EXPECT_EQ(erase[0].Pen.Color, clBtnFace);
    for (const std::string& t : pane.Texts()) EXPECT_NE(t, "12.35");  // then the pane is repainted
}

// The right click fills the dialog: full-precision depth of the row (1201: 1460.050048828125
// in single precision, a tie at 15 digits rounded away from zero).
TEST_F(BoundaryEdit, RightClickOpensTheInsertDialog) {
    Press(300, 1201, mbRight);
    EXPECT_TRUE(form4->Visible());
    EXPECT_EQ(form4->Edit1->Text(), "");
    EXPECT_EQ(form4->Edit2->Text(), "");
    EXPECT_EQ(form4->Edit3->Text(), "1460.05004882813");
    EXPECT_EQ(form4->Left(), 100);
    EXPECT_EQ(form4->Width(), 330);
    EXPECT_EQ(form4->Height(), 180);
    EXPECT_EQ(form4->Label1->Width(), 190);
    EXPECT_EQ(form4->Label2->Width(), 161);
    EXPECT_EQ(form4->Label3->Width(), 161);
    EXPECT_EQ(f->ClickedRow, 1201);
    Press(300, 200, mbLeft);
    EXPECT_EQ(f->ClickedRow, 1201);
}

class InsertUnit : public BoundaryEdit {
protected:
    // Result entries S11 at 1410 m and S12a at 1420 m.
    void SetUp() override {
        BoundaryEdit::SetUp();
        f->ResultNames[0] = "S11";
        f->ResultNames[1] = "S12a";
        f->ResultNewDepths[1] = 1410.0f;
        f->ResultNewDepths[2] = 1420.0f;
        f->ResultCount = 2;
    }
    void InsertAt(int row, const std::string& group, const std::string& unit) {
        Press(300, row, mbRight);
        f->PaintBox4MouseUp(mbRight, 0, 300, row);
        form4->Edit1->UserEdited(group);
        form4->Edit2->UserEdited(unit);
        form4->Button1->Click();
    }
};

TEST_F(InsertUnit, AppendsANameDeeperThanTheLastEntry) {
    InsertAt(1000, "S1", "3");  // 1450 m
    EXPECT_EQ(f->ResultCount, 3);
    EXPECT_EQ(f->ResultNames[2], "S13");
    EXPECT_EQ(f->ResultNewDepths[3], 1450.0f);
    EXPECT_EQ(form4->Edit3->Text(), "1450");
    // The insert draws its line, then repaints the pane, which draws the matched tops only.
    EXPECT_TRUE(TextAt(726, 986, "S13", true));
    EXPECT_TRUE(TextAt(726, 1003, "1450.0", true));
    EXPECT_FALSE(TextAt(726, 986, "S13"));
}

TEST_F(InsertUnit, MovesAnExistingNameAndIgnoresANewOneAbove) {
    InsertAt(300, "S1", "2a");  // 1415 m, above the last entry
    EXPECT_EQ(f->ResultCount, 2);
    EXPECT_EQ(f->ResultNewDepths[2], 1415.0f);
    EXPECT_EQ(f->ResultNewDepths[1], 1410.0f);
    InsertAt(300, "S1", "9");
    EXPECT_EQ(f->ResultCount, 2);
    EXPECT_EQ(f->ResultNames[2], "");
    EXPECT_EQ(f->ResultNewDepths[3], 0.0f);
}

TEST_F(InsertUnit, BadDepthTextRaisesBeforeAnythingChanges) {
    Press(300, 1000, mbRight);
    form4->Edit1->UserEdited("S1");
    form4->Edit2->UserEdited("3");
    form4->Edit3->UserEdited("14x0");
    Pane().Clear();
    EXPECT_THROW(f->InsertUnitBoundary(), rtl::EConvertError);
    EXPECT_EQ(f->ResultCount, 2);
    EXPECT_EQ(f->ResultNames[2], "");
    EXPECT_TRUE(Pane().Calls().empty());
}

// Lines drawn by the insert carry the result index in their colour but never start a drag.
TEST_F(InsertUnit, InsertedLinesAreNotGrabbed) {
    Units({1405.0f, 1406.0f, 1407.0f});
    Paint();
    InsertAt(1000, "S1", "3");  // result index 2, the colour of unit 2
    Press(200, 1001);
    EXPECT_EQ(f->DragActive, 0);
}

TEST_F(InsertUnit, AFullListRefusesTheInsertWithANote) {
    headless::ScriptedDialogs dialogs;
    dialogs.QueueMessageBox(1);
    f->ResultCount = 500;
    f->ResultNewDepths[500] = 1420.0f;
    InsertAt(1000, "S1", "3");
    EXPECT_EQ(f->ResultCount, 500);
    EXPECT_EQ(f->ResultNames[500], "");
    ASSERT_EQ(dialogs.MessageBoxes().size(), 1u);
    EXPECT_TRUE(dialogs.Unexpected().empty());
}

}  // namespace

/*
 * Tests the headless canvas, boxes, image and form, and the factory that builds controls by name.
 * The canvas records drawing calls together with the tools in force, so drawing can be checked
 * without a screen. Repainting a box in a pane erases the boxes that overlap it and runs the paint
 * handlers of the visible ones in child order; what was erased stays readable through
 * ErasedCalls(). The form keeps window state in memory and takes its maximised bounds from a
 * Screen rectangle that a test can replace.
 */
#include "platform/core/ui/headless.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace ui;
using namespace ui::headless;
using Strings = std::vector<std::string>;

TEST(RecordingCanvas, RecordsCallsWithTheToolsInForce) {
    RecordingCanvas canvas;
    // Moving records no call of its own; it sets the point where the next LineTo starts. That is
    // why five calls are expected below, not six.
    canvas.MoveTo(1, 2);
    canvas.Pen.Color = clRed;
    canvas.Pen.Style = psDot;
    canvas.LineTo(5, 6);
    canvas.Pen.Color = clBlue;
    canvas.LineTo(7, 8);
    canvas.Brush.Style = bsClear;
    canvas.Font.Height = 60;
    canvas.Font.Color = 1316050;
    canvas.TextOut(10, 20, "S11");
    canvas.Rectangle(0, 0, 4, 4);
    canvas.Ellipse(1, 1, 3, 3);

    const auto& calls = canvas.Calls();
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0].Kind, TCallKind::Line);
    EXPECT_EQ((std::vector<int>{calls[0].X1, calls[0].Y1, calls[0].X2, calls[0].Y2}), (std::vector<int>{1, 2, 5, 6}));
    EXPECT_EQ(calls[0].Pen.Color, clRed);
    EXPECT_EQ(calls[0].Pen.Style, psDot);
    // The second line starts at 5,6, where the first one ended, since LineTo moves the pen
    // position along.
    EXPECT_EQ((std::vector<int>{calls[1].X1, calls[1].Y1, calls[1].X2, calls[1].Y2}), (std::vector<int>{5, 6, 7, 8}));
    EXPECT_EQ(calls[1].Pen.Color, clBlue);
    EXPECT_EQ(canvas.PenPos.X, 7);
    EXPECT_EQ(canvas.PenPos.Y, 8);

    EXPECT_EQ(calls[2].Kind, TCallKind::Text);
    EXPECT_EQ(calls[2].Text, "S11");
    EXPECT_EQ(calls[2].X1, 10);
    EXPECT_EQ(calls[2].Y1, 20);
    EXPECT_EQ(calls[2].Brush.Style, bsClear);
    EXPECT_EQ(calls[2].Font.Height, 60);
    EXPECT_EQ(calls[2].Font.Color, 1316050u);
    EXPECT_EQ(calls[0].Font.Height, -14);  // earlier calls keep what was in force then

    EXPECT_EQ(calls[3].Kind, TCallKind::Rectangle);
    EXPECT_EQ(calls[4].Kind, TCallKind::Ellipse);
    EXPECT_EQ(canvas.CallsOf(TCallKind::Line).size(), 2u);
    EXPECT_EQ(canvas.Texts(), Strings{"S11"});

    canvas.Clear();
    EXPECT_TRUE(canvas.Calls().empty());
    EXPECT_EQ(canvas.Pen.Color, clBlue);  // the tools stay
    EXPECT_EQ(canvas.Pixel(1, 1), clNone);
}

TEST(RecordingCanvas, TextMetrics) {
    RecordingCanvas canvas;
    // At the default font a Latin character, digit or space is 7 wide and a Chinese one 14,
    // counted by character and not by UTF-8 byte. "A井1" is 7 + 14 + 7 = 28, and the eight
    // characters of "GR 1:200" make 56.
    const struct {
        const char* text;
        int width;
    } cases[] = {{"", 0}, {"AB", 14}, {"井号", 28}, {"A井1", 28}, {"GR 1:200", 56}};
    for (const auto& c : cases) EXPECT_EQ(canvas.TextWidth(c.text), c.width) << c.text;
    EXPECT_EQ(canvas.TextHeight("x"), 14);
    canvas.Font.Height = 60;
    EXPECT_EQ(canvas.TextHeight("x"), 60);
}

// Two boxes of one pane, the overlay over the curves, painting in order into a shared log.
class Repaint : public testing::Test {
protected:
    void SetUp() override {
        // Child order is stacking order, so curves lies below and overlay on top. The overlay's
        // 435 by 900 lies wholly within the curves' 505 by 1050, so repainting either box involves
        // both.
        pane.AddChild(&curves);
        pane.AddChild(&overlay);
        curves.SetBounds(0, 0, 505, 1050);
        overlay.SetBounds(0, 0, 435, 900);
        curves.OnPaint = [this] {
            order.push_back("curves");
            curves.Canvas()->TextOut(0, 0, "tracks");
        };
        overlay.OnPaint = [this] {
            order.push_back("overlay");
            overlay.Canvas()->TextOut(0, 0, "message");
        };
        // Drawn outside any paint handler, so a repaint has to remove it. Where "stale" survives,
        // the box was not erased.
        curves.Canvas()->TextOut(5, 5, "stale");
        overlay.Canvas()->TextOut(5, 5, "stale");
    }
    TScrollBox pane{"ScrollBox4"};
    HeadlessPaintBox curves{"PaintBox4"};
    HeadlessPaintBox overlay{"PaintBox5"};
    Strings order;
};

TEST_F(Repaint, ClearsThePaneAndPaintsBottomToTop) {
    // The request goes to the upper box, yet the lower one paints first; otherwise the curves
    // would cover the overlay's message.
    overlay.Repaint();
    EXPECT_EQ(order, (Strings{"curves", "overlay"}));
    EXPECT_EQ(curves.Recording().Texts(), Strings{"tracks"});
    EXPECT_EQ(overlay.Recording().Texts(), Strings{"message"});

    order.clear();
    // Invalidate paints before it returns, so the order can be checked at once. Starting from the
    // lower box, the overlay is painted again too.
    curves.Invalidate();
    EXPECT_EQ(order, (Strings{"curves", "overlay"}));
}

TEST_F(Repaint, ErasesWhatWasDrawnSinceTheLastRepaint) {
    curves.Repaint();
    // Just the stale text from SetUp has been erased so far.
    ASSERT_EQ(curves.ErasedCalls().size(), 1u);
    EXPECT_EQ(curves.ErasedCalls()[0].Text, "stale");
    curves.Canvas()->TextOut(9, 9, "readout");
    overlay.Repaint();
    // The list holds the latest erase and does not add up: with the stale text of the first one it
    // would have three entries.
    ASSERT_EQ(curves.ErasedCalls().size(), 2u);  // the last paint's tracks and the readout
    EXPECT_EQ(curves.ErasedCalls()[1].Text, "readout");
}

// Only boxes that share a pixel with the repainted one are erased and painted again.
TEST_F(Repaint, BoxesBesideTheAreaAreLeftAlone) {
    HeadlessPaintBox beside("PaintBox6");
    pane.AddChild(&beside);
    // The curves cover columns 0 to 504, so a box starting at 505 touches their edge without
    // sharing a pixel.
    beside.SetBounds(505, 0, 100, 100);
    beside.OnPaint = [&] { order.push_back("beside"); };
    beside.Canvas()->TextOut(0, 0, "kept");
    curves.Repaint();
    EXPECT_EQ(order, (Strings{"curves", "overlay"}));
    EXPECT_EQ(beside.Recording().Texts(), Strings{"kept"});
    order.clear();
    beside.Repaint();
    EXPECT_EQ(order, Strings{"beside"});
    EXPECT_EQ(overlay.Recording().Texts(), Strings{"message"});
}

TEST_F(Repaint, HiddenBoxesAreClearedButNotPainted) {
    overlay.SetVisible(false);
    curves.Repaint();
    EXPECT_EQ(order, Strings{"curves"});
    // An empty recording shows both halves of the rule: the stale text was erased and the handler
    // did not draw its message.
    EXPECT_TRUE(overlay.Recording().Calls().empty());
}

TEST_F(Repaint, ABoxWithoutAPaneRepaintsItself) {
    // This box is not added to a pane, so it has no siblings to repaint, and the fixture's boxes
    // keep their stale text.
    HeadlessPaintBox alone("PaintBox9");
    alone.Canvas()->TextOut(0, 0, "stale");
    alone.OnPaint = [&] { order.push_back("alone"); };
    alone.Repaint();
    EXPECT_EQ(order, Strings{"alone"});
    EXPECT_TRUE(alone.Recording().Calls().empty());
    EXPECT_EQ(curves.Recording().Texts(), Strings{"stale"});
}

TEST_F(Repaint, AFailingPaintIsShownOnceUntilItPaintsAgain) {
    ScriptedDialogs dialogs;
    bool fail = true;
    // Replaces the fixture's handler and logs nothing, so the order below lists the overlay alone.
    curves.OnPaint = [&] {
        if (fail) throw std::runtime_error("bad track");
    };
    curves.Repaint();
    curves.Repaint();
    EXPECT_EQ(order, (Strings{"overlay", "overlay"}));  // the rest of the pane still paints
    fail = false;
    curves.Repaint();
    fail = true;
    curves.Repaint();
    // The four paints go fail, fail, succeed, fail. The second failure is silent because the first
    // was already shown; the success in between lets the fourth be shown again.
    EXPECT_EQ(dialogs.Errors(), (Strings{"bad track", "bad track"}));
}

TEST(HeadlessImage, ClearPictureForgetsTheDrawing) {
    HeadlessImage image("Image1");
    image.Canvas()->Rectangle(0, 0, 2, 2);
    image.ClearPicture();
    EXPECT_TRUE(image.Recording().Calls().empty());
}

TEST(HeadlessFactory, BuildsAndFindsByName) {
    HeadlessFactory f;
    TScrollBox* pane = f.NewScrollBox("ScrollBox4");
    // Passing the pane makes the box its child as well, in order of creation, which is also the
    // painting order.
    TPaintBox* curves = f.NewPaintBox("PaintBox4", pane);
    TPaintBox* overlay = f.NewPaintBox("PaintBox5", pane);
    TGroupBox* group = f.NewGroupBox("GroupBox1");
    TEdit* edit = f.NewEdit("Edit1", group);
    f.NewLabel("Label1");
    f.NewImage("Image1");

    // A lookup returns the very object that the New call returned, not a copy. The tests do not
    // delete these pointers.
    EXPECT_EQ(f.ScrollBox("ScrollBox4"), pane);
    EXPECT_EQ(f.PaintBox("PaintBox4"), curves);
    EXPECT_EQ(pane->Children(), (std::vector<TPaintBox*>{curves, overlay}));
    EXPECT_EQ(curves->Parent(), pane);
    EXPECT_EQ(f.Edit("Edit1"), edit);
    EXPECT_EQ(f.ParentOf("Edit1"), group);
    EXPECT_EQ(f.ParentOf("Label1"), nullptr);
    EXPECT_EQ(f.Image("Image1")->Name, "Image1");

    EXPECT_THROW(f.PaintBox("PaintBox7"), std::out_of_range);
    EXPECT_THROW(f.PaintBox("Edit1"), std::out_of_range);  // another kind
    // Names are unique across kinds: an edit already has this one, so a label cannot take it. A
    // duplicate is a logic_error, a failed lookup an out_of_range.
    EXPECT_THROW(f.NewLabel("Edit1"), std::logic_error);
}

TEST(HeadlessFactory, RadioButtonsAreGroupedPerGroupBox) {
    HeadlessFactory f;
    TGroupBox* modes = f.NewGroupBox("GroupBox1");
    TRadioButton* r1 = f.NewRadioButton("RadioButton1", modes);
    TRadioButton* r2 = f.NewRadioButton("RadioButton2", modes);
    // The two buttons made without a group box form a group of their own. Checking r2 therefore
    // clears r1 but leaves w1 on, and w2 later clears w1 but leaves r2 on.
    TRadioButton* w1 = f.NewRadioButton("RadioButton3");
    TRadioButton* w2 = f.NewRadioButton("RadioButton4");
    r1->SetChecked(true);
    w1->SetChecked(true);
    r2->SetChecked(true);
    EXPECT_FALSE(r1->Checked());
    EXPECT_TRUE(w1->Checked());
    w2->SetChecked(true);
    EXPECT_FALSE(w1->Checked());
    EXPECT_TRUE(r2->Checked());
}

TEST(HeadlessFactory, MenuItemsKeepTheirTree) {
    HeadlessFactory f;
    // A null parent puts the item at the top level; any other parent gets it appended to its
    // Items.
    TMenuItem* file = f.NewMenuItem("N1", "文件", nullptr);
    TMenuItem* la1 = f.NewMenuItem("LA1", "打开老井LA文件", file);
    TMenuItem* la2 = f.NewMenuItem("LA2", "打开新井LA文件", file);
    TMenuItem* edit = f.NewMenuItem("N2", "编辑", nullptr);
    TMenuItem* n5 = f.NewMenuItem("N5", "井间校深取消", edit);

    EXPECT_EQ(f.TopMenuItems(), (std::vector<TMenuItem*>{file, edit}));
    EXPECT_EQ(file->Items(), (std::vector<TMenuItem*>{la1, la2}));
    EXPECT_EQ(f.MenuItem("N5"), n5);
    EXPECT_EQ(f.MenuItem("N5")->Caption(), "井间校深取消");
    EXPECT_THROW(f.MenuItem("N99"), std::out_of_range);
    // The existing LA1 sits inside a menu, yet a top-level item may not reuse its name: uniqueness
    // covers the whole tree.
    EXPECT_THROW(f.NewMenuItem("LA1", "x", nullptr), std::logic_error);
}

// Extra state for a form. HeadlessForm<DemoData> exposes the field directly, as in ++form.created.
struct DemoData : TCustomForm {
    int created = 0;
};

TEST(HeadlessForm, MaximiseUsesTheScreenAndAsksFirst) {
    HeadlessForm<DemoData> form;
    form.SetBounds(0, 0, 880, 609);
    int seenW = 0, seenH = 0, widthDuring = 0;
    form.OnCanResize = [&](int& w, int& h, bool&) {
        seenW = w;
        seenH = h;
        widthDuring = form.Width();
    };
    // Maximising goes through OnCanResize like any other resize: the handler is offered 1920 by
    // 1040 while Width() still returns 880.
    form.SetWindowState(wsMaximized);
    EXPECT_EQ(form.WindowState(), wsMaximized);
    EXPECT_EQ((std::vector<int>{form.Left(), form.Top(), form.Width(), form.Height()}),
              (std::vector<int>{0, 0, 1920, 1040}));
    EXPECT_EQ(seenW, 1920);
    EXPECT_EQ(seenH, 1040);
    EXPECT_EQ(widthDuring, 880);

    // Going back to normal restores the size the form had before it was maximised.
    form.SetWindowState(wsNormal);
    EXPECT_EQ(form.Width(), 880);
    EXPECT_EQ(form.Height(), 609);

    // With an origin other than zero, the position has to come from the screen area as well as the
    // size.
    form.Screen = {10, 20, 1024, 700};
    form.SetWindowState(wsMaximized);
    EXPECT_EQ((std::vector<int>{form.Left(), form.Top(), form.Width(), form.Height()}),
              (std::vector<int>{10, 20, 1024, 700}));
}

TEST(HeadlessForm, RefusedResizeKeepsTheSize) {
    HeadlessForm<DemoData> form;
    form.SetBounds(0, 0, 880, 609);
    form.OnCanResize = [](int&, int&, bool& resize) { resize = false; };
    // The refusal concerns the size alone, so the move to 5,5 is still carried out.
    form.SetBounds(5, 5, 100, 100);
    EXPECT_EQ(form.Width(), 880);
    EXPECT_EQ(form.Left(), 5);
}

TEST(HeadlessForm, StateCreateAndClose) {
    HeadlessForm<DemoData> form;
    form.OnCreate = [&] { ++form.created; };
    form.Create();
    // A second Create must not run OnCreate again, or the form's set-up would be done twice.
    form.Create();
    EXPECT_EQ(form.created, 1);

    form.SetCaption("Varnholt");
    EXPECT_EQ(form.Caption(), "Varnholt");
    EXPECT_TRUE(form.VertScrollBarVisible());
    form.SetVertScrollBarVisible(false);
    EXPECT_FALSE(form.VertScrollBarVisible());

    EXPECT_FALSE(form.Visible());
    form.Show();
    EXPECT_TRUE(form.Visible());
    EXPECT_FALSE(form.WasClosed());
    form.Close();
    EXPECT_FALSE(form.Visible());
    EXPECT_TRUE(form.WasClosed());
    form.Show();
    form.Hide();
    // Hiding is not closing: the form was shown and hidden once more after Close, and the count
    // stays at 1.
    EXPECT_EQ(form.CloseCount(), 1);
}

}  // namespace

// The main window's frame: design, start-up layout, re-layout, scroll linking, paint dispatch.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "main_window.h"

namespace {

using testapp::MainWindow;

struct Bounds {
    int left, top, width, height;
    bool operator==(const Bounds&) const = default;
};
Bounds BoundsOf(const ui::TControl& c) { return {c.Left(), c.Top(), c.Width(), c.Height()}; }
// GoogleTest picks this up to print the four numbers when a comparison fails, instead of the raw
// bytes of the struct.
std::ostream& operator<<(std::ostream& os, const Bounds& b) {
    return os << "(" << b.left << ", " << b.top << ", " << b.width << ", " << b.height << ")";
}

TEST(Form1Design, StartCaptionSpreadsTheTitleAcrossTheBar) {
    // The gaps are built by count because runs of spaces can't be told apart by eye: 44 after the
    // first word, then 12 between neighbouring characters.
    const std::string gap(12, ' ');
    const std::string expected = "Varnholt" + std::string(44, ' ') + "统" + gap + "层" + gap + "智" + gap + "能" +
                                 gap + "对" + gap + "比";
    EXPECT_EQ(TForm1Data::StartCaption(), expected);
    MainWindow w;
    EXPECT_EQ(w.form->Caption(), expected);
}

TEST(Form1Design, MenuTreeHoldsTheVisibleItemsInOrderAndKeepsTheHiddenOnes) {
    MainWindow w;
    struct Menu {
        std::string name, caption;
        std::vector<std::string> visible, hidden;  // captions; names of the hidden items
    };
    const std::vector<Menu> menus = {
        {"N1", "文件", {"打开老井LA文件", "打开新井LA文件", "多井联动"}, {"LA3", "LA4"}},
        {"N2", "编辑", {"井间校深对比", "井间校深取消", "沉积单元智能对比（新）"},
         {"N3", "N10", "N11", "N12", "N13", "N14", "N16", "N25"}},
        {"N6", "界限", {"加载老井沉积单元(073)", "加载新井沉积单元(073)", "保存沉积单元"}, {"N7", "N8", "N9"}},
    };
    const auto& top = w.factory.TopMenuItems();
    // Stops the test on a different size, because the loop below indexes both lists with the same
    // i.
    ASSERT_EQ(top.size(), menus.size());
    for (std::size_t i = 0; i < menus.size(); ++i) {
        SCOPED_TRACE(menus[i].caption);
        EXPECT_EQ(top[i]->Name, menus[i].name);
        EXPECT_EQ(top[i]->Caption(), menus[i].caption);
        EXPECT_TRUE(top[i]->Visible());
        std::vector<std::string> visible, hidden;
        // One pass splits the items into two lists and keeps the menu order within each, so a
        // swapped pair fails just as a changed visibility does.
        for (const ui::TMenuItem* item : top[i]->Items())
            (item->Visible() ? visible : hidden).push_back(item->Visible() ? item->Caption() : item->Name);
        EXPECT_EQ(visible, menus[i].visible);
        EXPECT_EQ(hidden, menus[i].hidden);
    }
    // Whole order of the edit menu, hidden items in their places.
    std::vector<std::string> names;
    for (const ui::TMenuItem* item : w.factory.MenuItem("N2")->Items()) names.push_back(item->Name);
    EXPECT_EQ(names, (std::vector<std::string>{"N3", "N4", "N5", "N10", "N11", "N12", "N13", "N14", "N16", "N25",
                                                "N26"}));
    EXPECT_EQ(w.factory.MenuItem("N25")->Caption(), "统层智能对比（标准层版）");
    EXPECT_EQ(w.factory.MenuItem("LA3")->Caption(), "打开老井LA文件（自动）");
    // The form's field and the factory's lookup by name must lead to the same object, or handlers
    // set through one would not be seen through the other.
    EXPECT_EQ(w.form->N16, w.factory.MenuItem("N16"));
}

TEST(Form1Design, HiddenItemsStayCallable) {
    MainWindow w;
    ui::TMenuItem* hidden = w.form->N9;
    ASSERT_FALSE(hidden->Visible());
    // Hiding an item only takes it off the menu: Click still runs its handler, and the counter
    // shows that it ran exactly once.
    int runs = 0;
    hidden->OnClick = [&runs] { ++runs; };
    hidden->Click();
    EXPECT_EQ(runs, 1);
}

TEST(Form1Design, PanesHoldTheirPaintBoxesAndTheOverlayLiesOnTop) {
    MainWindow w;
    const std::pair<const char*, std::vector<const char*>> panes[] = {
        {"ScrollBox1", {"PaintBox1"}},
        {"ScrollBox2", {"PaintBox2"}},
        {"ScrollBox3", {"PaintBox3"}},
        {"ScrollBox4", {"PaintBox4", "PaintBox5"}},  // bottom to top
    };
    for (const auto& [pane, boxes] : panes) {
        SCOPED_TRACE(pane);
        const auto& children = w.factory.ScrollBox(pane)->Children();
        ASSERT_EQ(children.size(), boxes.size());
        for (std::size_t i = 0; i < boxes.size(); ++i) EXPECT_EQ(children[i]->Name, boxes[i]);
    }
    EXPECT_TRUE(w.form->ScrollBox4->VertScrollBar.Tracking);
    EXPECT_TRUE(w.form->ScrollBox2->VertScrollBar.Smooth);
    EXPECT_EQ(w.form->ScrollBox4->VertScrollBar.ButtonSize, 10);
}

// The overlay takes clicks; presses, moves and releases go to the new-well tracks beneath it.
TEST(Form1Design, OverlayGetsTheClickAndTheTracksGetTheMouse) {
    MainWindow w;
    auto& tracks = w.PaintBox("PaintBox4");
    auto& overlay = w.PaintBox("PaintBox5");
    EXPECT_EQ(BoundsOf(overlay), BoundsOf(tracks));
    // The overlay has the same bounds as the tracks and no mouse handlers of its own, so the
    // events recorded below can reach the tracks only by passing through it.
    EXPECT_FALSE(overlay.OnMouseDown || overlay.OnMouseMove || overlay.OnMouseUp);

    std::vector<std::string> events;
    tracks.OnMouseDown = [&](ui::TMouseButton, ui::TShiftState, int x, int y) {
        events.push_back("down " + std::to_string(x) + "," + std::to_string(y));
    };
    tracks.OnMouseMove = [&](ui::TShiftState, int, int y) { events.push_back("move " + std::to_string(y)); };
    tracks.OnMouseUp = [&](ui::TMouseButton, ui::TShiftState, int, int) { events.push_back("up"); };
    overlay.OnClick = [&] { events.push_back("click"); };

    // Input enters at the pane. Both boxes start at (0, 0) and nothing is scrolled, so the press
    // at (100, 50) arrives with the same numbers.
    ui::TScrollBox& pane = *w.form->ScrollBox4;
    pane.MouseDown(ui::mbLeft, ui::ssLeft, 100, 50);
    pane.MouseMove(ui::ssLeft, 100, 60);
    pane.MouseUp(ui::mbLeft, 0, 100, 60);
    // The order matters: the overlay's click comes after the move but before the tracks hear of
    // the release.
    EXPECT_EQ(events, (std::vector<std::string>{"down 100,50", "move 60", "click", "up"}));
}

TEST(Form1Layout, StartUpAtWidth880) {
    MainWindow w;  // the screen is 880 x 609
    TForm1Data& f = *w.form;
    EXPECT_EQ(w.form->WindowState(), ui::wsMaximized);
    EXPECT_FALSE(w.form->VertScrollBarVisible());
    EXPECT_EQ(f.ColumnCount, 2);
    EXPECT_EQ(f.HeaderHeight, 113);
    EXPECT_EQ(f.RowsPerPaint, 1000);
    // Exact comparison works because both sides are the same literal rounded to float.
    EXPECT_EQ(f.OldDepthStep, 0.05f);
    EXPECT_EQ(f.ColumnUnit, 80);
    EXPECT_EQ(f.LinkMode, 1);

    // The numbers fit one pattern: each pane is (880 - 10) / 2 = 435 wide, and the lower panes
    // start at 114, just below the header of 113, with a height of 609 - 180 = 429.
    const std::pair<const ui::TControl*, Bounds> expected[] = {
        {f.ScrollBox1, {0, 0, 435, 113}},   {f.ScrollBox3, {435, 0, 435, 113}},
        {f.ScrollBox2, {0, 114, 435, 429}}, {f.ScrollBox4, {435, 114, 435, 429}},
        {f.PaintBox1, {0, 0, 435, 113}},    {f.PaintBox3, {0, 0, 435, 113}},
        {f.PaintBox2, {0, 0, 435, 429}},    {f.PaintBox4, {0, 0, 435, 429}},
        {f.PaintBox5, {0, 0, 435, 429}},
    };
    for (const auto& [control, bounds] : expected) EXPECT_EQ(BoundsOf(*control), bounds) << control->Name;
}

// The panes follow the window's size after maximising, not the design size.
TEST(Form1Layout, StartUpLaysOutForTheMaximisedSize) {
    MainWindow w(1280, 800);
    TForm1Data& f = *w.form;
    EXPECT_EQ(w.form->Width(), 1280);
    // Agrees with the width divided by 11 in whole numbers: 1280 / 11 gives 116, as 880 / 11 gives
    // 80 in the test above.
    EXPECT_EQ(f.ColumnUnit, 116);
    EXPECT_EQ(BoundsOf(*f.ScrollBox3), (Bounds{635, 0, 635, 113}));
    EXPECT_EQ(BoundsOf(*f.ScrollBox4), (Bounds{635, 114, 635, 620}));
    EXPECT_EQ(BoundsOf(*f.PaintBox4), (Bounds{0, 0, 635, 620}));
}

TEST(Form1Layout, ResizeReplacesThePanesForTheNewSize) {
    MainWindow w;
    TForm1Data& f = *w.form;
    struct Case {
        int width, height;
        Bounds sb1, sb2, sb3, sb4;
    };
    // After a resize ScrollBox4 starts 5 to the right of ScrollBox3, at 440 against 435, whereas
    // start-up puts both at 435. Width 881 gives the same bounds as 880, since (881 - 10) / 2
    // drops the half.
    const Case cases[] = {
        {1000, 700, {0, 0, 495, 113}, {0, 114, 495, 520}, {495, 0, 495, 113}, {500, 114, 495, 520}},
        {880, 609, {0, 0, 435, 113}, {0, 114, 435, 429}, {435, 0, 435, 113}, {440, 114, 435, 429}},
        {881, 609, {0, 0, 435, 113}, {0, 114, 435, 429}, {435, 0, 435, 113}, {440, 114, 435, 429}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        // The cases run on one window, so each result must follow from the new size alone and not
        // from the bounds left by the case before.
        w.form->SetBounds(0, 0, c.width, c.height);
        EXPECT_EQ(BoundsOf(*f.ScrollBox1), c.sb1);
        EXPECT_EQ(BoundsOf(*f.ScrollBox2), c.sb2);
        EXPECT_EQ(BoundsOf(*f.ScrollBox3), c.sb3);
        EXPECT_EQ(BoundsOf(*f.ScrollBox4), c.sb4);
    }
    // Paint boxes and the column unit stay as the start-up left them.
    EXPECT_EQ(BoundsOf(*f.PaintBox4), (Bounds{0, 0, 435, 429}));
    EXPECT_EQ(f.ColumnUnit, 80);
    EXPECT_FALSE(w.form->VertScrollBarVisible());
}

TEST(Form1Layout, ResizeBeforeStartUpLeavesThePanesAlone) {
    // The components exist and the events are bound, but Create has not run. A resize at this
    // point must change the form and leave the panes at width 0.
    MainWindow w(880, 609, /*create=*/false);
    w.form->SetBounds(0, 0, 1000, 700);
    EXPECT_EQ(w.form->Width(), 1000);
    EXPECT_EQ(w.form->ScrollBox4->Width(), 0);
}

// Scroll linking on panes tall enough to scroll.
class Form1Link : public ::testing::Test {
protected:
    void SetUp() override {
        // Start-up makes the boxes only as high as their panes, which leaves nothing to scroll. At
        // 5000 the range of the curve panes is 5000 - 429 = 4571, beyond every position used in
        // these tests.
        for (ui::TPaintBox* box : {f.PaintBox1, f.PaintBox2, f.PaintBox3, f.PaintBox4}) box->SetHeight(5000);
    }
    // A re-layout: the window changes its width, so every pane takes new bounds.
    void Relayout() { w.form->SetBounds(0, 0, w.form->Width() == 880 ? 900 : 880, 609); }
    static int Pos(const ui::TScrollBox* box) { return box->VertScrollBar.Position(); }
    // Moves one pane and no other, even in mode 1: the next test sets 500 and 420 and both values
    // hold until N5Click reads them.
    static void Set(ui::TScrollBox* box, int pos) { box->VertScrollBar.SetPosition(pos); }

    MainWindow w;
    // Refers into w, so it must stay declared after it; members are initialised in the order of
    // their declaration.
    TForm1Data& f = *w.form;
};

// The offset is the old pane's position minus the new pane's, 500 - 420 = 80, and it is positive
// when the old pane is further down.
TEST_F(Form1Link, N5StoresTheOffsetOfTheOldPaneOverTheNew) {
    Set(f.ScrollBox2, 500);
    Set(f.ScrollBox4, 420);
    f.N5Click();
    EXPECT_EQ(f.LinkRowOffset, 80);
    EXPECT_EQ(f.LinkMode, 2);
}

TEST_F(Form1Link, N5BeforeAnyScrollStoresZero) {
    f.N5Click();
    EXPECT_EQ(f.LinkRowOffset, 0);
    EXPECT_EQ(f.LinkMode, 2);
}

TEST_F(Form1Link, ModeTwoKeepsTheOffsetBothWays) {
    Set(f.ScrollBox2, 500);
    Set(f.ScrollBox4, 420);
    // Goes through the menu item instead of calling N5Click, so the binding of the event is
    // covered as well.
    f.N5->Click();

    Set(f.ScrollBox2, 1000);
    // The old pane leads in a full re-layout: the new one is moved to 1000 - 80 = 920 and the old
    // one stays.
    Relayout();
    EXPECT_EQ(Pos(f.ScrollBox4), 920);
    EXPECT_EQ(Pos(f.ScrollBox2), 1000);
    Relayout();  // a second re-layout moves nothing
    EXPECT_EQ(Pos(f.ScrollBox4), 920);
    EXPECT_EQ(Pos(f.ScrollBox2), 1000);

    // The re-layout of the new pane alone carries the offset back to the old pane.
    Set(f.ScrollBox4, 300);
    int width = 0, height = 0;
    bool resize = true;
    // Called directly because a full re-layout lets the old pane lead and would replace the 300
    // with 920. On its own it sets the old pane to 300 + 80 = 380.
    f.ScrollBox4CanResize(width, height, resize);
    EXPECT_EQ(Pos(f.ScrollBox2), 380);

    // User scrolls of either pane.
    f.ScrollBox2->UserScrolled(true, 700);
    EXPECT_EQ(Pos(f.ScrollBox4), 620);
    f.ScrollBox4->UserScrolled(true, 100);
    EXPECT_EQ(Pos(f.ScrollBox2), 180);
}

TEST_F(Form1Link, ModeOneMovesThePanesTogether) {
    // LinkMode still holds the 1 from start-up here, and positions are copied as they are, without
    // an offset.
    Set(f.ScrollBox2, 250);
    Relayout();
    EXPECT_EQ(Pos(f.ScrollBox4), 250);
    f.ScrollBox4->UserScrolled(true, 333);
    EXPECT_EQ(Pos(f.ScrollBox2), 333);
    f.ScrollBox2->UserScrolled(true, 40);
    EXPECT_EQ(Pos(f.ScrollBox4), 40);
}

TEST_F(Form1Link, ModeZeroCopiesNoCurvePanePosition) {
    f.N4->Click();
    EXPECT_EQ(f.LinkMode, 0);
    Set(f.ScrollBox2, 300);
    Set(f.ScrollBox4, 100);
    // Both routes that link the panes are tried in turn, the re-layout here and the user scrolls
    // below, and neither may copy a position.
    Relayout();
    EXPECT_EQ(Pos(f.ScrollBox2), 300);
    EXPECT_EQ(Pos(f.ScrollBox4), 100);
    f.ScrollBox2->UserScrolled(true, 600);
    f.ScrollBox4->UserScrolled(true, 50);
    EXPECT_EQ(Pos(f.ScrollBox2), 600);
    EXPECT_EQ(Pos(f.ScrollBox4), 50);
}

TEST_F(Form1Link, HeaderPanesAreCopiedInEveryMode) {
    for (int mode : {0, 1, 2}) {
        SCOPED_TRACE(mode);
        f.LinkMode = mode;
        // Adding the mode gives each pass its own position, so a value left over from the pass
        // before can't satisfy the checks.
        Set(f.ScrollBox1, 60 + mode);
        Relayout();
        EXPECT_EQ(Pos(f.ScrollBox3), 60 + mode);
        EXPECT_EQ(Pos(f.ScrollBox1), 60 + mode);
    }
    Set(f.ScrollBox3, 7);
    int width = 0, height = 0;
    bool resize = true;
    // Called directly for the copy from ScrollBox3 back to ScrollBox1, since a full re-layout
    // copies the other way. The handler must also leave resize true, or the pane would refuse its
    // new bounds.
    f.ScrollBox3CanResize(width, height, resize);
    EXPECT_EQ(Pos(f.ScrollBox1), 7);
    EXPECT_TRUE(resize);
}

// A toolkit that reports every change of position as a user scroll.
class EchoingScrollBox : public ui::TScrollBox {
public:
    using TScrollBox::TScrollBox;

protected:
    // Runs for positions set by the program too, so a scroll handler that moves the other pane
    // sets off that pane's handler in turn.
    void ScrollChanged() override {
        if (OnScroll) OnScroll();
    }
};

class EchoingFactory : public ui::headless::HeadlessFactory {
public:
    // The factory owns the boxes and hands out plain pointers, so it has to outlive the form.
    // Holding them by unique_ptr keeps their addresses fixed when the vector grows.
    ui::TScrollBox* NewScrollBox(const std::string& name) override {
        boxes_.push_back(std::make_unique<EchoingScrollBox>(name));
        return boxes_.back().get();
    }

private:
    std::vector<std::unique_ptr<EchoingScrollBox>> boxes_;
};

// The two curve panes must not drive each other there: the pane the user moved stays where
// the user put it, even when the other pane cannot follow by the full offset.
TEST(Form1LinkEcho, LinkedScrollsDoNotFeedEachOther) {
    EchoingFactory factory;
    auto form = std::make_unique<testapp::HeadlessMainWindow>();
    form->Screen = {0, 0, 880, 609};
    form->BuildComponents(factory);
    form->BindEvents();
    form->Create();
    form->PaintBox2->SetHeight(5000);
    form->PaintBox4->SetHeight(5000);

    form->N4Click();  // free panes while the offset is chosen
    // In mode 1 each of these calls would raise OnScroll and pull the other pane along, and the
    // offset would come out as 0 instead of 80.
    form->ScrollBox2->VertScrollBar.SetPosition(500);
    form->ScrollBox4->VertScrollBar.SetPosition(420);
    form->N5Click();
    ASSERT_EQ(form->LinkRowOffset, 80);
    // The new pane would need 30 - 80 = -50 and is held at 0. If its echo drove the old pane back,
    // that pane would jump to 0 + 80 = 80 and lose the user's 30.
    form->ScrollBox2->UserScrolled(true, 30);  // the new pane stops at 0
    EXPECT_EQ(form->ScrollBox2->VertScrollBar.Position(), 30);
    EXPECT_EQ(form->ScrollBox4->VertScrollBar.Position(), 0);

    form->ScrollBox4->UserScrolled(true, 200);
    EXPECT_EQ(form->ScrollBox4->VertScrollBar.Position(), 200);
    EXPECT_EQ(form->ScrollBox2->VertScrollBar.Position(), 280);
}

TEST_F(Form1Link, CurvePaneReLayoutRepaintsItsTracks) {
    // Only growth of the counts is required, so the layout is free to repaint a box more than
    // once.
    const int before2 = w.PaintBox("PaintBox2").RepaintCount();
    const int before4 = w.PaintBox("PaintBox4").RepaintCount();
    Relayout();
    EXPECT_GT(w.PaintBox("PaintBox2").RepaintCount(), before2);
    EXPECT_GT(w.PaintBox("PaintBox4").RepaintCount(), before4);
}

TEST(Form1Paint, NothingIsPaintedBeforeAWellIsLoaded) {
    MainWindow w;
    EXPECT_EQ(w.form->OldPaintDisabled, 1);
    EXPECT_EQ(w.form->NewPaintDisabled, 1);
    EXPECT_FALSE(w.form->OldWellLoaded());
    EXPECT_FALSE(w.form->NewWellLoaded());
    for (const char* name : {"PaintBox1", "PaintBox2", "PaintBox3", "PaintBox4", "PaintBox5"}) {
        auto& box = w.PaintBox(name);
        box.Repaint();
        EXPECT_TRUE(box.Recording().Calls().empty()) << name;
    }
    // An empty recording would also result from a missing handler. This shows that the first four
    // boxes do have one and that it chose to draw nothing.
    for (const char* name : {"PaintBox1", "PaintBox2", "PaintBox3", "PaintBox4"})
        EXPECT_TRUE(static_cast<bool>(w.PaintBox(name).OnPaint)) << name;
}

TEST(Form1Paint, MouseMoveOnTheOldPaneDoesNothing) {
    MainWindow w;
    // PaintBox2 fills this pane from (0, 0), so the point (10, 10) lies on it.
    w.form->ScrollBox2->MouseMove(0, 10, 10);
    EXPECT_TRUE(w.PaintBox("PaintBox2").Recording().Calls().empty());
}

}  // namespace

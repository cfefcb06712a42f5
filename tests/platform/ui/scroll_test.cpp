#include <gtest/gtest.h>

#include "platform/core/ui/controls.h"
#include "platform/core/ui/headless.h"

namespace {

using namespace ui;
using ui::headless::HeadlessPaintBox;

class CountingScrollBox : public TScrollBox {
public:
    using TScrollBox::TScrollBox;
    int scrollChanges = 0;

protected:
    void ScrollChanged() override { ++scrollChanges; }
};

// A 200 x 100 pane holding one tall curve box.
class Pane : public testing::Test {
protected:
    void SetUp() override {
        pane.SetBounds(0, 0, 200, 100);
        pane.AddChild(&curves);
        curves.SetBounds(0, 0, 180, 1000);
    }
    CountingScrollBox pane{"ScrollBox4"};
    HeadlessPaintBox curves{"PaintBox4"};
};

TEST_F(Pane, RangeFollowsTheChildren) {
    EXPECT_EQ(pane.VertScrollBar.Range(), 1000);
    EXPECT_EQ(pane.HorzScrollBar.Range(), 180);
    HeadlessPaintBox overlay("PaintBox5");
    pane.AddChild(&overlay);
    overlay.SetBounds(0, 1100, 50, 20);
    EXPECT_EQ(pane.VertScrollBar.Range(), 1120);
    overlay.SetVisible(false);  // a hidden child takes no room
    EXPECT_EQ(pane.VertScrollBar.Range(), 1000);
}

TEST_F(Pane, PositionIsClampedAndMovesTheChildren) {
    const struct {
        int asked;
        int position;
    } cases[] = {{300, 300}, {900, 900}, {5000, 900}, {-5, 0}, {1, 1}};
    for (const auto& c : cases) {
        pane.VertScrollBar.SetPosition(c.asked);
        EXPECT_EQ(pane.VertScrollBar.Position(), c.position) << "asked " << c.asked;
        EXPECT_EQ(curves.Top(), -c.position);
        EXPECT_EQ(curves.Left(), 0);
    }
}

TEST_F(Pane, RangeIsMeasuredInContentCoordinates) {
    pane.VertScrollBar.SetPosition(300);
    curves.SetHeight(500);  // still reaches 500 below the content origin
    EXPECT_EQ(pane.VertScrollBar.Range(), 500);
    EXPECT_EQ(pane.VertScrollBar.Position(), 300);
    EXPECT_EQ(curves.Top(), -300);

    curves.SetHeight(150);  // the position no longer fits: it comes back and the child with it
    EXPECT_EQ(pane.VertScrollBar.Range(), 150);
    EXPECT_EQ(pane.VertScrollBar.Position(), 50);
    EXPECT_EQ(curves.Top(), -50);

    curves.SetBounds(0, -50, 180, 1000);  // placed at the origin again by its owner
    EXPECT_EQ(pane.VertScrollBar.Range(), 1000);
}

TEST_F(Pane, ASetRangeStopsFollowingTheChildren) {
    pane.VertScrollBar.SetRange(2000);
    curves.SetHeight(400);
    EXPECT_EQ(pane.VertScrollBar.Range(), 2000);
    pane.VertScrollBar.SetPosition(5000);
    EXPECT_EQ(pane.VertScrollBar.Position(), 1900);
    EXPECT_EQ(curves.Top(), -1900);

    pane.VertScrollBar.SetRange(500);  // a smaller range pulls the position back
    EXPECT_EQ(pane.VertScrollBar.Position(), 400);
    EXPECT_EQ(curves.Top(), -400);
    EXPECT_EQ(pane.HorzScrollBar.Range(), 180);  // the other bar still follows
}

TEST_F(Pane, HorizontalBarUsesTheClientWidth) {
    curves.SetBounds(0, 0, 500, 50);
    // Only the horizontal bar shows: the page is the full width.
    EXPECT_EQ(pane.ClientWidth(), 200);
    pane.HorzScrollBar.SetPosition(1000);
    EXPECT_EQ(pane.HorzScrollBar.Position(), 300);
    EXPECT_EQ(curves.Left(), -300);
    EXPECT_EQ(curves.Top(), 0);
}

TEST_F(Pane, GrowingThePaneBringsThePositionBack) {
    pane.VertScrollBar.SetPosition(900);
    pane.SetHeight(400);
    EXPECT_EQ(pane.VertScrollBar.Position(), 600);
    EXPECT_EQ(curves.Top(), -600);
    pane.SetHeight(2000);
    EXPECT_EQ(pane.VertScrollBar.Position(), 0);
    EXPECT_EQ(curves.Top(), 0);
}

TEST(ScrollBars, ClientSizeExcludesShownBars) {
    const struct {
        int childW, childH;
        bool vertVisible;
        int clientW, clientH;
    } cases[] = {
        {190, 95, true, 200, 100},   // everything fits
        {150, 300, true, 183, 100},  // vertical bar only
        {210, 80, true, 200, 83},    // horizontal only; 80 still fits the shorter client
        {190, 110, true, 183, 83},   // the vertical bar narrows the client below 190: both
        {210, 90, true, 183, 83},    // the horizontal bar lowers the client below 90: both
        {150, 300, false, 200, 100}, // a bar set invisible is never shown
    };
    for (const auto& c : cases) {
        TScrollBox pane("ScrollBox2");
        HeadlessPaintBox child("PaintBox2");
        pane.VertScrollBar.Visible = c.vertVisible;
        pane.SetBounds(0, 0, 200, 100);
        pane.AddChild(&child);
        child.SetBounds(0, 0, c.childW, c.childH);
        EXPECT_EQ(pane.ClientWidth(), c.clientW) << c.childW << " x " << c.childH;
        EXPECT_EQ(pane.ClientHeight(), c.clientH) << c.childW << " x " << c.childH;
    }
}

TEST_F(Pane, PageOfTheVerticalBarLosesTheHorizontalBar) {
    curves.SetWidth(400);  // both bars: client 183 x 83
    pane.VertScrollBar.SetPosition(5000);
    EXPECT_EQ(pane.VertScrollBar.Position(), 1000 - 83);
}

TEST_F(Pane, OnlyTheUserScrollFiresOnScroll) {
    int scrolls = 0;
    pane.OnScroll = [&] { ++scrolls; };
    pane.VertScrollBar.SetPosition(200);
    EXPECT_EQ(scrolls, 0);
    pane.UserScrolled(true, 5000);
    EXPECT_EQ(scrolls, 1);
    EXPECT_EQ(pane.VertScrollBar.Position(), 900);
    EXPECT_EQ(curves.Top(), -900);
}

TEST_F(Pane, ScrollChangedOnRangeAndPositionChanges) {
    const int start = pane.scrollChanges;
    pane.VertScrollBar.SetPosition(0);  // unchanged
    EXPECT_EQ(pane.scrollChanges, start);
    pane.VertScrollBar.SetPosition(10);
    EXPECT_EQ(pane.scrollChanges, start + 1);
    curves.SetHeight(1200);
    EXPECT_EQ(pane.scrollChanges, start + 2);
    curves.SetLeft(0);  // unchanged bounds
    EXPECT_EQ(pane.scrollChanges, start + 2);
}

// A range set by code is news for the toolkit's bars as any other change: once per new value.
TEST_F(Pane, ScrollChangedWhenCodeSetsARange) {
    const struct {
        const char* what;
        bool vertical;
        int range;
        int changes;  // ScrollChanged calls it brings
    } steps[] = {
        {"a horizontal range past the width brings its bar", false, 500, 1},
        {"the same range again", false, 500, 0},
        {"a longer range with the bar already shown", false, 900, 1},
        {"the children's vertical range set as it is", true, 1000, 0},
        {"a longer vertical range", true, 3000, 1},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        const int before = pane.scrollChanges;
        (step.vertical ? pane.VertScrollBar : pane.HorzScrollBar).SetRange(step.range);
        EXPECT_EQ(pane.scrollChanges - before, step.changes);
    }
    EXPECT_EQ(pane.ClientHeight(), 100 - 17);  // the horizontal bar takes its room
}

}  // namespace

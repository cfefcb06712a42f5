#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/ui/controls.h"
#include "platform/core/ui/headless.h"

namespace {

using namespace ui;
using ui::headless::HeadlessPaintBox;

// The new-well pane: the curve box with mouse handlers below, the message overlay with only
// OnClick on top of its upper part.
class Routing : public testing::Test {
protected:
    void SetUp() override {
        pane.SetBounds(0, 0, 300, 200);
        pane.AddChild(&curves);
        pane.AddChild(&overlay);
        curves.SetBounds(0, 0, 280, 1000);
        overlay.SetBounds(0, 0, 280, 100);
        curves.OnMouseDown = [this](TMouseButton b, TShiftState, int x, int y) { Log("down", b, x, y); };
        curves.OnMouseMove = [this](TShiftState, int x, int y) { Log("move", mbLeft, x, y); };
        curves.OnMouseUp = [this](TMouseButton b, TShiftState, int x, int y) { Log("up", b, x, y); };
        overlay.OnClick = [this] { events.push_back("click"); };
    }
    void Log(const char* what, TMouseButton b, int x, int y) {
        events.push_back(std::string(what) + (b == mbRight ? "R" : "") + " " + std::to_string(x) + "," +
                         std::to_string(y));
    }
    using Events = std::vector<std::string>;

    TScrollBox pane{"ScrollBox4"};
    HeadlessPaintBox curves{"PaintBox4"};
    HeadlessPaintBox overlay{"PaintBox5"};
    Events events;
};

TEST_F(Routing, BothOverlappingBoxesGetTheirEvents) {
    pane.MouseDown(mbLeft, ssLeft, 10, 50);
    pane.MouseUp(mbLeft, 0, 12, 52);
    EXPECT_EQ(events, (Events{"down 10,50", "click", "up 12,52"}));
}

TEST_F(Routing, EventsArriveInTheChildsCoordinates) {
    pane.VertScrollBar.SetPosition(300);  // curves now at Top -300
    overlay.SetBounds(0, 0, 280, 100);
    pane.MouseDown(mbLeft, ssLeft, 15, 120);
    pane.MouseMove(ssLeft, 20, 130);
    pane.MouseUp(mbLeft, 0, 20, 130);
    EXPECT_EQ(events, (Events{"down 15,420", "move 20,430", "up 20,430"}));
}

TEST_F(Routing, ThePressCapturesUntilTheRelease) {
    pane.MouseDown(mbLeft, ssLeft, 10, 150);
    pane.MouseMove(ssLeft, 10, -20);   // above the pane
    pane.MouseMove(ssLeft, 290, 50);   // beside the child, over the overlay
    pane.MouseUp(mbLeft, 0, 400, -5);  // outside everything
    pane.MouseMove(0, 400, -5);        // released: no one under the point
    EXPECT_EQ(events, (Events{"down 10,150", "move 10,-20", "move 290,50", "up 400,-5"}));
}

TEST_F(Routing, ClickNeedsTheReleaseInsideTheClickedBox) {
    pane.MouseDown(mbLeft, ssLeft, 10, 50);
    pane.MouseUp(mbLeft, 0, 10, 150);  // left the overlay
    EXPECT_EQ(events, (Events{"down 10,50", "up 10,150"}));
}

TEST_F(Routing, OnlyTheLeftButtonClicks) {
    pane.MouseDown(mbRight, ssRight, 10, 50);
    pane.MouseUp(mbRight, 0, 10, 50);
    EXPECT_EQ(events, (Events{"downR 10,50", "upR 10,50"}));
}

TEST_F(Routing, MoveWithoutButtonGoesToTheTopmostWithAMoveHandler) {
    pane.MouseMove(0, 30, 40);    // over the overlay, which has no move handler
    pane.MouseMove(0, 30, 500);
    pane.MouseMove(0, 290, 500);  // beside every child
    EXPECT_EQ(events, (Events{"move 30,40", "move 30,500"}));
}

TEST_F(Routing, HiddenAndHandlerlessBoxesAreSkipped) {
    HeadlessPaintBox top("PaintBox6");
    pane.AddChild(&top);
    top.SetBounds(0, 0, 280, 1000);
    top.OnMouseDown = [this](TMouseButton, TShiftState, int, int) { events.push_back("top down"); };
    pane.MouseDown(mbLeft, ssLeft, 5, 5);
    pane.MouseUp(mbLeft, 0, 5, 5);
    // The top box takes the press (it has a mouse handler, though no release handler).
    EXPECT_EQ(events, (Events{"top down", "click"}));

    events.clear();
    top.SetVisible(false);
    overlay.SetVisible(false);
    pane.MouseDown(mbLeft, ssLeft, 5, 5);
    pane.MouseUp(mbLeft, 0, 5, 5);
    EXPECT_EQ(events, (Events{"down 5,5", "up 5,5"}));
}

}  // namespace

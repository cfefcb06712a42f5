// Panes on widgets: the retained surface, paint boxes as clipped views, the repaint rule,
// scroll bars mirrored both ways, mouse routing.
#include <gtest/gtest.h>

#include <QEvent>
#include <QMouseEvent>
#include <QScrollBar>

#include <chrono>
#include <stdexcept>
#include <thread>

#include "platform/core/ui/headless.h"
#include "vcl_fixture.h"

namespace {

using namespace ui;
using vcltest::MakePaneForm;
using vcltest::Pane;
using vcltest::Settle;

// Reads the pane's retained image in pane coordinates, whereas Canvas()->Pixel counts from the
// paint box's corner and gives clNone outside what the box shows. The point must lie inside the
// image.
TColor SurfaceAt(ui::TScrollBox* box, int x, int y) { return vcl::FromRgb32(Pane(box).Surface().pixel(x, y)); }

// Coordinates are the box's own. The pen colour and the pen position stay changed on that box's
// canvas afterwards.
void HLine(TPaintBox* box, TColor colour, int x0, int x1, int y) {
    TCanvas* c = box->Canvas();
    c->Pen.Color = colour;
    c->MoveTo(x0, y);
    c->LineTo(x1, y);
}

TEST(PaneTest, SurfaceIsTheClientAreaInThePaneColour) {
    auto form = MakePaneForm();
    const QImage& s = Pane(form->Box).Surface();
    EXPECT_EQ(s.size(), QSize(form->Box->ClientWidth(), form->Box->ClientHeight()));
    EXPECT_EQ(s.format(), QImage::Format_RGB32);
    EXPECT_EQ(SurfaceAt(form->Box, 100, 100), clBtnFace);
}

TEST(PaneTest, PaintBoxDrawingIsOffsetAndClippedToTheBox) {
    auto form = MakePaneForm();
    // Upper sits at (20, 20), 30 × 30: a line across far more than its width.
    HLine(form->Upper, clRed, -50, 200, 10);
    // Row 10 of a box at Top 20 is pane row 30, and of the columns -50 to 200 only the box's 0 to
    // 29 survive, as pane columns 20 to 49.
    for (int x = 0; x < 200; ++x) {
        const bool inside = x >= 20 && x < 50;
        EXPECT_EQ(SurfaceAt(form->Box, x, 30), inside ? clRed : clBtnFace) << x;
    }
    // Outside the box: nothing drawn, and nothing to read.
    form->Upper->Canvas()->Brush.Color = clBlue;
    // Without clipping this would fill the pane up to (19, 19), the pixel just outside Upper's
    // corner that is checked next.
    form->Upper->Canvas()->Rectangle(-100, -100, 0, 0);
    EXPECT_EQ(SurfaceAt(form->Box, 19, 19), clBtnFace);
    EXPECT_EQ(form->Upper->Canvas()->Pixel(10, 10), clRed);
    EXPECT_EQ(form->Upper->Canvas()->Pixel(-1, 10), clNone);
    EXPECT_EQ(form->Upper->Canvas()->Pixel(30, 10), clNone);
    // Upper's (5, 10) is pane pixel (25, 30), read here through Lower.
    EXPECT_EQ(form->Lower->Canvas()->Pixel(25, 30), clRed);  // the same surface
}

TEST(PaneTest, PaintBoxAtNegativeTopDrawsAtTheRightRows) {
    auto form = MakePaneForm();
    form->Upper->SetVisible(false);
    // With Top at -40, box row 50 lands on pane row 10 and box row 20 on pane row -20. The loop
    // below then checks that no other row of column 5 was touched.
    form->Lower->SetBounds(0, -40, 180, 400);  // as a scrolled curve box: Top = −position
    HLine(form->Lower, clGreen, 0, 100, 50);
    HLine(form->Lower, clGreen, 0, 100, 20);  // surface row −20: not shown
    EXPECT_EQ(SurfaceAt(form->Box, 5, 10), clGreen);
    EXPECT_EQ(form->Lower->Canvas()->Pixel(5, 50), clGreen);
    EXPECT_EQ(form->Lower->Canvas()->Pixel(5, 20), clNone);
    for (int y = 0; y < form->Box->ClientHeight(); ++y) {
        if (y == 10) continue;
        EXPECT_EQ(SurfaceAt(form->Box, 5, y), clBtnFace) << y;
    }
}

TEST(PaneTest, RepaintErasesAndRunsEveryPaintHandlerBottomToTop) {
    auto form = MakePaneForm();
    form->Lower->OnPaint = [&] {
        form->Painted.push_back("Lower");
        HLine(form->Lower, clBlue, 0, 200, 25);
    };
    form->Upper->OnPaint = [&] {
        form->Painted.push_back("Upper");
        HLine(form->Upper, clYellow, 0, 30, 5);  // pane row 25 too, over Lower's line
    };
    // Lets paints still pending from the set-up run first, so the cleared log holds only what
    // follows.
    Settle();
    form->Painted.clear();

    HLine(form->Lower, clRed, 0, 200, 100);  // drawn outside a paint: gone with the repaint
    // Repainting Lower erases its area, Upper's part included, so Upper's handler has to run as
    // well. It runs last and wins where they overlap: row 25 is yellow at x 30 but blue at x 100.
    form->Lower->Repaint();
    EXPECT_EQ(form->Painted, (std::vector<std::string>{"Lower", "Upper"}));
    EXPECT_EQ(SurfaceAt(form->Box, 100, 100), clBtnFace);
    EXPECT_EQ(SurfaceAt(form->Box, 100, 25), clBlue);
    EXPECT_EQ(SurfaceAt(form->Box, 30, 25), clYellow);

    // Invalidate waits for the event loop.
    form->Painted.clear();
    HLine(form->Lower, clRed, 0, 200, 100);
    form->Lower->Invalidate();
    EXPECT_TRUE(form->Painted.empty());
    EXPECT_EQ(SurfaceAt(form->Box, 100, 100), clRed);
    Settle();
    EXPECT_EQ(form->Painted, (std::vector<std::string>{"Lower", "Upper"}));
    EXPECT_EQ(SurfaceAt(form->Box, 100, 100), clBtnFace);

    // A direct call of a handler draws over what is there.
    HLine(form->Lower, clRed, 0, 200, 100);
    // No erase comes before a direct call, so the red line at row 100 survives it.
    form->Lower->OnPaint();
    EXPECT_EQ(SurfaceAt(form->Box, 100, 100), clRed);

    // Showing the pane again repaints it.
    form->Painted.clear();
    form->hide();
    form->Show();
    Settle();
    EXPECT_EQ(form->Painted, (std::vector<std::string>{"Lower", "Upper"}));
    EXPECT_EQ(SurfaceAt(form->Box, 100, 100), clBtnFace);
}

TEST(PaneTest, RepaintOfOneBoxRunsOnlyTheBoxesInItsArea) {
    auto form = MakePaneForm();
    // The boxes no longer overlap: Lower ends at column 99 and Upper starts at 120. The erase must
    // stop at Lower's edge too, or the red line at pane (130, 10) would go.
    form->Lower->SetBounds(0, 0, 100, 150);
    form->Upper->SetBounds(120, 0, 60, 60);
    form->Lower->OnPaint = [&] { form->Painted.push_back("Lower"); };
    form->Upper->OnPaint = [&] { form->Painted.push_back("Upper"); };
    Settle();
    form->Painted.clear();
    HLine(form->Upper, clRed, 0, 60, 10);
    form->Lower->Repaint();
    EXPECT_EQ(form->Painted, std::vector<std::string>{"Lower"});
    EXPECT_EQ(SurfaceAt(form->Box, 130, 10), clRed);
}

TEST(PaneTest, PaintHandlerStartsWithTheBrushInTheBoxColour) {
    auto form = MakePaneForm();
    TColor seen = clNone;
    // Leaves a colour behind that the handler must not see: the brush is set back to the box's
    // Color before OnPaint is called.
    form->Lower->Canvas()->Brush.Color = clRed;
    form->Lower->OnPaint = [&] { seen = form->Lower->Canvas()->Brush.Color; };
    form->Lower->Repaint();
    EXPECT_EQ(seen, form->Lower->Color);
}

TEST(PaneTest, FailingPaintHandlerIsReportedOnce) {
    headless::ScriptedDialogs dialogs;
    auto form = MakePaneForm();
    bool fail = true;
    form->Upper->OnPaint = [&] {
        if (fail) throw std::runtime_error("cannot draw");
    };
    // Three repaints and one invalidate all fail, yet give a single message.
    for (int i = 0; i < 3; ++i) form->Upper->Repaint();
    form->Upper->Invalidate();
    Settle();
    EXPECT_EQ(dialogs.Errors(), std::vector<std::string>{"cannot draw"});

    // Once it has worked again, a new failure is news.
    fail = false;
    // A successful paint arms the report again. Of the two failures that follow only the first is
    // shown, making two messages in all.
    form->Upper->Repaint();
    fail = true;
    form->Upper->Repaint();
    form->Upper->Repaint();
    EXPECT_EQ(dialogs.Errors().size(), 2u);
}

TEST(PaneTest, DrawingShowsAtOnceWithoutTheEventLoop) {
    auto form = MakePaneForm();
    QWidget* viewport = Pane(form->Box).Viewport();
    struct PaintCounter : QObject {
        int paints = 0;
        // Returning false passes the event on, so the viewport still paints while being counted.
        bool eventFilter(QObject*, QEvent* e) override {
            paints += e->type() == QEvent::Paint;
            return false;
        }
    } counter;
    viewport->installEventFilter(&counter);
    // As in a long command: some time passes between drawing calls, no events are processed.
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    HLine(form->Lower, clRed, 0, 100, 60);
    // Settle() is not called after the line, so the paint event must have been delivered from
    // within the drawing calls.
    EXPECT_EQ(counter.paints, 1);
    viewport->removeEventFilter(&counter);
}

TEST(PaneTest, ScrollBarsFollowTheChildrenAndMirrorTheBaseBothWays) {
    auto form = MakePaneForm();
    int userScrolls = 0;
    form->Box->OnScroll = [&] { ++userScrolls; };
    form->Upper->SetVisible(false);
    form->Lower->SetBounds(0, 0, 150, 500);
    vcl::TQtScrollBox& pane = Pane(form->Box);
    QScrollBar* bar = pane.VertBar();
    // The numbers below rest on this range, so the test stops here if it differs. The bar's
    // maximum is the range less one page, 500 - 150 = 350.
    ASSERT_EQ(form->Box->VertScrollBar.Range(), 500);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->width(), 17);
    EXPECT_EQ(pane.Viewport()->width(), 200 - 17);
    EXPECT_EQ(form->Box->ClientWidth(), 200 - 17);
    EXPECT_EQ(bar->maximum(), 500 - 150);
    EXPECT_EQ(bar->pageStep(), 150);
    // Lower is 150 wide and still fits the 183 pixels left beside the vertical bar.
    EXPECT_FALSE(pane.HorzBar()->isVisible());

    // The user moves the Qt bar: the base position, the children and OnScroll follow.
    bar->setValue(100);
    EXPECT_EQ(form->Box->VertScrollBar.Position(), 100);
    EXPECT_EQ(form->Lower->Top(), -100);
    EXPECT_EQ(userScrolls, 1);

    // Code sets the position: the Qt bar follows, OnScroll stays quiet.
    form->Box->VertScrollBar.SetPosition(30);
    EXPECT_EQ(bar->value(), 30);
    EXPECT_EQ(form->Lower->Top(), -30);
    EXPECT_EQ(userScrolls, 1);

    // A shorter child: no bar, the whole width is client area.
    form->Lower->SetBounds(0, form->Lower->Top(), 150, 100);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(pane.Viewport()->width(), 200);
    EXPECT_EQ(pane.Surface().width(), 200);
}

TEST(PaneTest, MouseGoesToTheBaseRoutingAndIsGrabbedWhileHeld) {
    auto form = MakePaneForm();
    std::vector<std::string> seen;
    form->Upper->OnMouseDown = [&](TMouseButton b, TShiftState s, int x, int y) {
        // The & binds tighter than the ?:, so this prints 1 when ssLeft is set in the shift state.
        seen.push_back("down " + std::to_string(b) + " " + std::to_string(s & ssLeft ? 1 : 0) + " " +
                       std::to_string(x) + "," + std::to_string(y));
    };
    form->Upper->OnMouseMove = [&](TShiftState, int x, int y) {
        seen.push_back("move " + std::to_string(x) + "," + std::to_string(y));
    };
    form->Upper->OnMouseUp = [&](TMouseButton, TShiftState, int x, int y) {
        seen.push_back("up " + std::to_string(x) + "," + std::to_string(y));
    };
    QWidget* viewport = Pane(form->Box).Viewport();
    auto send = [&](QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons buttons) {
        // As Qt reports a drag, a move names no button of its own and only lists those held; a
        // release no longer lists the one let go. sendEvent delivers before returning, so the
        // event can live on the stack.
        QMouseEvent e(type, QPointF(p), viewport->mapToGlobal(QPointF(p)), button, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &e);
    };
    // Handlers get box coordinates: with Upper at (20, 20), the press at (25, 30) arrives as 5,10.
    // The later (120, 90) arrives as 100,70, far outside the 30-pixel box, because the press ties
    // the mouse to Upper until the release.
    send(QEvent::MouseButtonPress, {25, 30}, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(QWidget::mouseGrabber(), viewport);
    send(QEvent::MouseMove, {120, 90}, Qt::NoButton, Qt::LeftButton);  // outside Upper, still its
    send(QEvent::MouseButtonRelease, {120, 90}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    EXPECT_EQ(seen, (std::vector<std::string>{"down 0 1 5,10", "move 100,70", "up 100,70"}));
}

TEST(ImageTest, ImageKeepsItsOwnPictureUntilCleared) {
    auto form = MakePaneForm();
    TImage* image = form->Factory().NewImage("Image1");
    image->SetBounds(220, 10, 60, 40);
    TCanvas* c = image->Canvas();
    EXPECT_EQ(c->Pixel(0, 0), clWhite);
    c->Pen.Color = RGB(210, 20, 3);
    c->MoveTo(0, 5);
    c->LineTo(60, 5);
    // Any pending paints run here, and the line must outlast them: unlike drawing on a pane, it
    // belongs to the image's own picture.
    Settle();
    EXPECT_EQ(c->Pixel(59, 5), RGB(210, 20, 3));
    EXPECT_EQ(c->Pixel(60, 5), clNone);
    // A cast to a reference throws on a wrong type, where a pointer cast would give null.
    auto& qimage = dynamic_cast<vcl::TQtImage&>(*image);
    EXPECT_EQ(qimage.Picture().size(), QSize(60, 40));
    image->ClearPicture();
    EXPECT_EQ(c->Pixel(10, 5), clWhite);
}

}  // namespace

// Matched-unit lines and their grabbing on the Qt raster canvas of a main window 1920 pixels
// wide: the lines run from x 4 to 936 (x0 = 867), the readout line from 4 to 901. The new log
// starts at 1400.0 m with 0.05 m rows; the tracks are left empty.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <memory>
#include <vector>

#include "app/form1_data.h"
#include "platform/vcl/form.h"
#include "support/qt_main_window.h"

namespace {

using namespace ui;

using MainWindow = testsupport::QtMainWindow;
using testsupport::Settle;

// Draws matched tops on the main window's fourth paint box and reads single pixels back, then
// presses and drags the lines through the mouse handlers. Each test sets its tops with Units,
// which repaints before any pixel is read. A depth becomes a row by (depth - 1400) / 0.05, and a
// line's colour carries its unit's index in the blue part.
class MatchedLinePixels : public testing::Test {
protected:
    void SetUp() override {
        w = testsupport::ShowQtMainWindow(1920, 1080);
        ASSERT_EQ(w->Width(), 1920);
        w->NewPaintDisabled = 0;
        for (auto& row : w->NewTrackTable) row.fill(-1);
        // 3000 rows of 0.05 m cover 150 m, so the depths used here lie inside the log.
        w->NewSampleCount = 3000;
        w->NewStartDepth = 1400.0f;
        w->NewDepthStep = 0.05f;
    }
    void Units(const std::vector<float>& tops) {
        for (std::size_t i = 0; i < tops.size(); ++i) {
            w->AcceptedTops[i] = tops[i];
            w->OldLayerNames[i] = "U" + std::to_string(i);
        }
        // Set before the repaint, together with the tops and names, so that the picture shows the
        // new units.
        w->OldLayerCount = static_cast<int>(tops.size());
        w->PaintBox4->Repaint();
        Settle();
    }
    TColor At(int x, int y) { return w->PaintBox4->Canvas()->Pixel(x, y); }

    std::unique_ptr<MainWindow> w;
};

TEST_F(MatchedLinePixels, LinePixelCarriesTheUnitIndex) {
    std::vector<float> tops(260, -1.0f);
    tops[5] = 1410.0f;    // row 200
    tops[259] = 1420.0f;  // row 400
    tops[7] = 1404.0f;    // row 80: no line
    Units(tops);
    for (const int x : {20, 300, 700, 936}) {
        EXPECT_EQ(At(x, 200), RGB(210, 20, 5)) << x;
        // Blue holds one byte, so unit 259 shows as 259 - 256 = 3.
        EXPECT_EQ(At(x, 400), RGB(210, 20, 3)) << x;
    }
    EXPECT_NE(At(937, 200), RGB(210, 20, 5));
    EXPECT_EQ(At(300, 199), clBtnFace);
    EXPECT_EQ(At(300, 201), clBtnFace);
    for (int y = 70; y < 90; ++y) EXPECT_NE(At(300, y), RGB(210, 20, 7)) << y;
}

TEST_F(MatchedLinePixels, PressGrabsThreeRowsAwayAndSharedColoursStayApart) {
    std::vector<float> tops(260, -1.0f);
    tops[3] = 1410.0f;    // row 200
    tops[259] = 1420.0f;  // row 400, the same colour
    struct Case {
        int y;
        int unit;  // -1: no grab
    };
    // A line is grabbed up to three rows away: 203 and 197 reach row 200, while 204 and 396 are
    // four rows off. 403 must give unit 259, though unit 3 has the same colour.
    for (const Case c : {Case{203, 3}, Case{204, -1}, Case{197, 3}, Case{403, 259}, Case{396, -1}}) {
        SCOPED_TRACE(c.y);
        // Set up anew for each case, so that an earlier press can't affect the next.
        Units(tops);
        w->DragActive = 0;
        w->DragIndex = -1;
        w->PaintBox4MouseDown(mbLeft, 0, 300, c.y);
        EXPECT_EQ(w->DragActive, c.unit >= 0 ? 1 : 0);
        if (c.unit >= 0) {
            EXPECT_EQ(w->DragIndex, c.unit);
        }
        w->DragActive = 0;
    }
}

TEST_F(MatchedLinePixels, DraggedLineIsDrawnAtItsNewRow) {
    Units({1405.0f, 1406.0f, 1407.0f, 1408.0f, 1409.0f, 1410.0f});
    w->PaintBox4MouseDown(mbLeft, 0, 300, 202);
    ASSERT_EQ(w->DragIndex, 5);
    w->PaintBox4MouseMove(ssLeft, 300, 700);
    w->PaintBox4MouseUp(mbLeft, 0, 300, 700);
    Settle();
    // The line lands on the pointer's row, without the two rows by which the press missed it: 1400
    // + 700 * 0.05 = 1435.
    EXPECT_EQ(w->AcceptedTops[5], 1435.0f);
    EXPECT_EQ(At(300, 700), RGB(210, 20, 5));
    EXPECT_EQ(At(300, 200), clBtnFace);
}

}  // namespace

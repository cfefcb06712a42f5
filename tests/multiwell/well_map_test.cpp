// The well map: where wells land, reading the coordinate table, the rubber band and right-click
// picks, and the confirm command's hand-over.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "field/coordinates.h"
#include "field/output.h"
#include "field/model.h"
#include "multiwell/lists_and_map/well_map.h"
#include "platform/core/rtl/exceptions.h"
#include "platform/core/rtl/paths.h"
#include "multiwell/windows_fixture.h"
#include "support/dbf_bytes.h"
#include "support/temp_drives.h"

namespace {

using ui::headless::ScriptedDialogs;
using ui::headless::TCallKind;

// The coordinates are kept as text because that is how a number field stores them.
struct CoordinateRow {
    std::string jh, zzbx, hzby;
};

std::string CoordinateTableBytes(const std::vector<CoordinateRow>& rows) {
    testsupport::DbfSpec spec;
    spec.columns = {{"JH", 'C', 16}, {"ZZBX", 'N', 10, 1}, {"HZBY", 'N', 10, 1}};
    for (const CoordinateRow& r : rows) spec.records.push_back({{r.jh, r.zzbx, r.hzby}});
    return testsupport::DbfBytes(spec);
}

// The marks are looked for anywhere in the name, and N7 before N8: "N8-N7" holds both and gets
// 9000. The offset is what is taken off the y coordinate, so a wrong order would move such a well
// by 500 pixels.
TEST(MapOffset, N7ComesFirstAndTheTestIsCaseSensitive) {
    const struct {
        const char* name;
        float offset;  // 0: not a map well
    } cases[] = {
        {"N7-1-1", 9000}, {"N8-2-3", 8500}, {"N8-N7", 9000}, {"xN7", 9000},
        {"n8-1-1", 0},    {"n7-2", 0},      {"W1-2", 0},      {"", 0},
    };
    for (const auto& c : cases) {
        const std::optional<float> offset = multiwell::MapOffsetY(c.name);
        if (c.offset == 0)
            EXPECT_FALSE(offset) << c.name;
        else
            EXPECT_EQ(offset.value_or(-1), c.offset) << c.name;
    }
}

// 3.0e9 is beyond the largest 32-bit int, 2147483647, and converting such a float, an infinity or
// a NaN to int is undefined in C++. Hence the exception instead of a pixel.
TEST(MapPixel, TruncatesTowardZeroAndRefusesWhatIsNoInt) {
    EXPECT_EQ(multiwell::MapPixel(2.9f), 2);
    EXPECT_EQ(multiwell::MapPixel(-2.9f), -2);
    for (const float v : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 3.0e9f,
                          -3.0e9f})
        EXPECT_THROW(multiwell::MapPixel(v), rtl::EInvalidOp) << v;
}

TEST(MapPickTests, EdgesAreOutsideInEitherCornerOrder) {
    // The same rectangle given from top-left, bottom-right and bottom-left; the limits must be
    // sorted on each axis separately, since the last order flips only y.
    for (const multiwell::BandCorners band : {multiwell::BandCorners{10, 20, 30, 40}, {30, 40, 10, 20}, {10, 40, 30, 20}}) {
        EXPECT_TRUE(multiwell::InsideBand(band, 11, 21));
        EXPECT_TRUE(multiwell::InsideBand(band, 29.5f, 39.5f));
        EXPECT_FALSE(multiwell::InsideBand(band, 10, 30));
        EXPECT_FALSE(multiwell::InsideBand(band, 30, 30));
        EXPECT_FALSE(multiwell::InsideBand(band, 20, 20));
        EXPECT_FALSE(multiwell::InsideBand(band, 20, 40));
    }
    // Each axis is tested by itself and must differ by less than 5. (104, 96) is 4 off on both and
    // counts as near, though its straight distance is about 5.7.
    EXPECT_TRUE(multiwell::NearWell(104, 96, 100, 100));
    EXPECT_FALSE(multiwell::NearWell(105, 100, 100, 100));
    EXPECT_FALSE(multiwell::NearWell(100, 95, 100, 100));
}

// What counts is whether the pen's stroke touches the extent, so one wholly inside and one wholly
// outside both give false. An extent ending at 199 meets the 2-pixel stroke centred on 200; one
// ending at 180 does not.
TEST(MapPickTests, OutlineCrossesAnExtentOnItsEdgesOnly) {
    const multiwell::BandCorners band{100, 100, 200, 180};
    const struct {
        multiwell::PixelRect extent;
        bool crosses;
    } cases[] = {
        {{90, 90, 110, 110}, true},     // over the top-left corner
        {{150, 170, 160, 190}, true},   // over the bottom edge
        {{120, 120, 180, 160}, false},  // inside, clear of the pen
        {{120, 120, 199, 160}, true},   // inside, but reaching under the right edge's pen
        {{300, 100, 320, 120}, false},  // outside
        {{50, 50, 250, 250}, true},     // around it
    };
    for (const auto& c : cases) {
        EXPECT_EQ(multiwell::CrossesOutline(band, 2, c.extent), c.crosses) << c.extent.left << "," << c.extent.top;
        // Both corners swapped, as when the band is dragged from bottom-right to top-left.
        const multiwell::BandCorners flipped{band.x2, band.y2, band.x1, band.y1};
        EXPECT_EQ(multiwell::CrossesOutline(flipped, 2, c.extent), c.crosses);
    }
}

// Feeds the map window tables through its file dialog and mouse events through its handlers. Picks
// are indexes into MapWells, so the expected numbers follow the row order of the table, less the
// rows that are no map wells.
class WellMap : public testsupport::MultiwellWindows {
protected:
    std::string Table(const std::vector<CoordinateRow>& rows, const std::string& name = "zb.dbf") {
        const auto path = drives.Host("d/" + name);
        testsupport::WriteBytes(path, CoordinateTableBytes(rows));
        return path.string();
    }
    void Read(const std::string& path) {
        dialogs.QueueOpen(path);
        form5->N2Click();
    }
    // Wells at map pixels (100, 100), (200, 100), (300, 200) and (203, 103).
    void ReadFourWells() {
        // x is the table's value less 34500, y less 8500 for N8 and 9000 for N7: 34800 − 34500 =
        // 300 and 9200 − 9000 = 200 for N7-2-1. The last well is 3 pixels off the second on both
        // axes, so one click can reach both.
        Read(Table({{"N8-1-1", "34600.0", "8600.0"},
                    {"N8-1-2", "34700.0", "8600.0"},
                    {"N7-2-1", "34800.0", "9200.0"},
                    {"N8-1-3", "34703.0", "8603.0"}}));
    }
    // A press inside the rectangle of an earlier band moves that one instead of starting a new
    // one, so a second call needs its first corner outside it.
    void Band(int x1, int y1, int x2, int y2) {
        form5->Pb2_down(ui::mbLeft, x1, y1);
        form5->Pb2_move(x2, y2);
        form5->Pb2_up(ui::mbLeft, x2, y2);
    }
    void RightClick(int x, int y) {
        form5->Pb2_down(ui::mbRight, x, y);
        form5->Pb2_up(ui::mbRight, x + 40, y + 40);  // the press decides
    }
    std::vector<int> RectanglePicks() const {
        return {form5->PickIndex.begin(), form5->PickIndex.begin() + form5->PickCount};
    }
    std::vector<int> RightPicks() const {
        return {form5->ExtraPickIndex.begin(), form5->ExtraPickIndex.begin() + form5->ExtraPickCount};
    }
    std::vector<std::string> FormList() const {
        return {form6->WellList.begin(), form6->WellList.begin() + form6->WellCount};
    }
    // The wells are drawn on PaintBox1; the band, the pick circles and the wells redrawn under
    // them go to PaintBox2.
    ui::headless::RecordingCanvas& Map() { return f5.PaintBox("PaintBox1")->Recording(); }
    ui::headless::RecordingCanvas& Surface() { return f5.PaintBox("PaintBox2")->Recording(); }

    testsupport::TempDrives drives;
    ScriptedDialogs dialogs;
};

// Rows without N7 or N8 in capitals take no slot, so N7-3 from the third row becomes entry 1.
// N7-N8 holds both marks and uses the N7 offset: 9000 − 9000 = 0.
TEST_F(WellMap, ReadsOnlyN7AndN8WellsAndPlacesThemWithoutScale) {
    Read(Table({{"N8-1-1", "34600.0", "8600.0"},
                {"n8-1-2", "34700.0", "8600.0"},
                {"N7-3", "34612.5", "9100.0"},
                {"W1-2", "34650.0", "8650.0"},
                {"N7-N8", "34500.0", "9000.0"}}));
    EXPECT_EQ(dialogs.Shown().at(0).Filter, "分层数据库文件（*.DBF)|*.DBF|所有文件(*.*)|*.*");
    ASSERT_EQ(form5->MapWellCount, 3);
    const struct {
        const char* name;
        float x, y;
    } expected[] = {{"N8-1-1", 100, 100}, {"N7-3", 112.5f, 100}, {"N7-N8", 0, 0}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(form5->MapWells[i].name, expected[i].name);
        EXPECT_EQ(form5->MapWells[i].x, expected[i].x) << i;
        EXPECT_EQ(form5->MapWells[i].y, expected[i].y) << i;
    }
    EXPECT_EQ(form5->MapWells[1].rawX, 34612.5f);
    EXPECT_EQ(form5->MapTablePath, drives.Host("d/zb.dbf").string());

    // Each well: a red 2-pixel circle and its label at (x + 5, y − 5), sums truncated.
    const auto circles = Map().CallsOf(TCallKind::Ellipse);
    const auto labels = Map().CallsOf(TCallKind::Text);
    ASSERT_EQ(circles.size(), 3u);
    // The sums are truncated, not the centre: 112.5 − 5 = 107.5 gives 107 and 112.5 + 5 = 117.5
    // gives 117.
    EXPECT_EQ(circles[1].X1, 107);
    EXPECT_EQ(circles[1].Y1, 95);
    EXPECT_EQ(circles[1].X2, 117);
    EXPECT_EQ(circles[1].Y2, 105);
    EXPECT_EQ(circles[1].Pen.Color, ui::clRed);
    EXPECT_EQ(circles[1].Pen.Width, 2);
    ASSERT_EQ(labels.size(), 3u);
    EXPECT_EQ(labels[0].Text, "N8-1-1");
    EXPECT_EQ(labels[0].X1, 105);
    EXPECT_EQ(labels[0].Y1, 95);
}

TEST_F(WellMap, MapIsSizedFromTheMainWindowAndDrawsOnlyWhatTheScrollBoxShows) {
    EXPECT_EQ(form5->PaintBox1->Width(), 8 * form1->Width());
    EXPECT_EQ(form5->PaintBox2->Height(), 8 * form1->Height());
    EXPECT_EQ(form5->PaintBox1->Left(), 5);
    EXPECT_LE(form5->ScrollBox1->Width(), form5->Width());
    const int far = form5->ScrollBox1->Width() + 500;
    // Adding 34500 puts N8-2 at map x = far, 500 pixels past the right edge of the scroll box. It
    // is kept as a well but not drawn.
    Read(Table({{"N8-1", "34600.0", "8600.0"}, {"N8-2", std::to_string(34500 + far) + ".0", "8600.0"}}));
    ASSERT_EQ(form5->MapWellCount, 2);
    ASSERT_EQ(Map().Texts(), std::vector<std::string>{"N8-1"});

    // The view now starts 100 pixels left of N8-2, and N8-1 at x 100 falls out of it. Clearing the
    // record leaves just the calls of the one drawing that follows.
    form5->ScrollBox1->UserScrolled(false, far - 100);
    Map().Clear();
    form5->DrawWellMap();
    EXPECT_EQ(Map().Texts(), std::vector<std::string>{"N8-2"});
    // The scroll box follows the window.
    form5->SetWindowState(ui::wsNormal);
    form5->SetBounds(0, 0, 800, 600);
    EXPECT_EQ(form5->ScrollBox1->Width(), 790);
    EXPECT_LT(form5->ScrollBox1->Height(), 590);
    EXPECT_EQ(form5->PaintBox1->Width(), 8 * form1->Width());
}

// A file that fails to open leaves wells and pick names as they were, but a cancelled dialog
// empties the map; the two ways out must not be merged.
TEST_F(WellMap, TableThatCannotBeOpenedIsNamedAndLeavesTheMap) {
    ReadFourWells();
    form5->PickedNames[0] = "N8-1-1";
    const std::string missing = drives.Host("d/none.dbf").string();
    Read(missing);
    ASSERT_EQ(dialogs.MessageBoxes().size(), 1u);
    EXPECT_NE(dialogs.MessageBoxes()[0].Text.find(missing), std::string::npos);
    EXPECT_EQ(dialogs.MessageBoxes()[0].Caption, "信息提示");
    EXPECT_EQ(form5->MapWellCount, 4);
    EXPECT_EQ(form5->PickedNames[0], "N8-1-1");

    dialogs.QueueOpenCancel();
    form5->N2Click();
    EXPECT_EQ(form5->MapWellCount, 0);
}

// The missing HZBY column raises an exception that leaves the handler, unlike a file that cannot
// be opened, which the handler reports itself. The four wells still there show that the new table
// does not replace the map until it has been read.
TEST_F(WellMap, TableWithoutACoordinateFieldFailsAndLeavesTheMap) {
    ReadFourWells();
    testsupport::DbfSpec spec;
    spec.columns = {{"JH", 'C', 16}, {"ZZBX", 'N', 10, 1}};
    spec.records.push_back({{"N8-9", "34600.0"}});
    const auto path = drives.Host("d/bad.dbf");
    testsupport::WriteBytes(path, testsupport::DbfBytes(spec));
    dialogs.QueueOpen(path.string());
    EXPECT_FALSE(ui::RunHandler([this] { form5->N2Click(); }));
    EXPECT_EQ(dialogs.Errors().size(), 1u);
    EXPECT_EQ(form5->MapWellCount, 4);
}

// Both name arrays are indexed by map well. Left in place, slot 1 would still say N8-1-2 while
// entry 1 of the new map is N8-6.
TEST_F(WellMap, NewTableEmptiesThePickNames) {
    ReadFourWells();
    Band(150, 50, 250, 150);
    RightClick(100, 100);
    ASSERT_EQ(form5->PickedNames[1], "N8-1-2");
    ASSERT_EQ(form5->ExtraPickNames[0], "N8-1-1");
    Read(Table({{"N8-5", "34600.0", "8600.0"}, {"N8-6", "34700.0", "8600.0"}}, "second.dbf"));
    EXPECT_EQ(form5->PickedNames[1], "");
    EXPECT_EQ(form5->ExtraPickNames[0], "");
    EXPECT_EQ(form5->MapWells[1].name, "N8-6");
}

TEST_F(WellMap, BandPicksTheSameWellsDrawnInEitherDirection) {
    ReadFourWells();
    Band(150, 50, 250, 150);
    // N8-1-2 at (200, 100) and N8-1-3 at (203, 103) lie inside; x 100 and x 300 of the other two
    // lie outside 150 to 250.
    EXPECT_EQ(RectanglePicks(), (std::vector<int>{1, 3}));
    // The corners are kept in the order of the drag, not sorted, so whatever uses PickRect must
    // accept either order.
    EXPECT_EQ(form5->PickRect, (std::array<int, 4>{150, 50, 250, 150}));
    EXPECT_EQ(form5->BandState, 1);

    Band(260, 160, 140, 40);  // outside the last rectangle: a new one, bottom-right to top-left
    EXPECT_EQ(RectanglePicks(), (std::vector<int>{1, 3}));
    EXPECT_EQ(form5->PickRect, (std::array<int, 4>{260, 160, 140, 40}));

    // Picks are circled with a blue 3-pixel pen in not-xor, the brush clear.
    const auto circles = Surface().CallsOf(TCallKind::Ellipse);
    // The last circle belongs to N8-1-3: 203 − 5 = 198 and 103 − 5 = 98. In not-xor mode, drawing
    // the same circle a second time restores the pixels under it.
    const auto& pick = circles.back();
    EXPECT_EQ(pick.Pen.Color, ui::clBlue);
    EXPECT_EQ(pick.Pen.Width, 3);
    EXPECT_EQ(pick.Pen.Mode, ui::pmNotXor);
    EXPECT_EQ(pick.Brush.Style, ui::bsClear);
    EXPECT_EQ(pick.X1, 198);
    EXPECT_EQ(pick.Y1, 98);
}

TEST_F(WellMap, WellOnAnEdgeIsNotPicked) {
    ReadFourWells();
    Band(100, 50, 300, 200);  // N8-1-1 on the left edge, N7-2-1 on the right and bottom ones
    EXPECT_EQ(RectanglePicks(), (std::vector<int>{1, 3}));
}

// A move first paints over the previous rectangle in the colour of the main window's PaintBox2,
// then draws the new one in red. The erasing stroke also covers any well under it, so the wells
// have to come last.
TEST_F(WellMap, LiveBandIsErasedInTheMainWindowsPaneColour) {
    ReadFourWells();
    form1->PaintBox2->Color = ui::RGB(10, 20, 30);
    form5->Pb2_down(ui::mbLeft, 150, 50);
    form5->Pb2_move(200, 120);
    form5->Pb2_move(250, 150);
    const auto rects = Surface().CallsOf(TCallKind::Rectangle);
    // Two moves give at least three rectangles: the first band, its erasure and the second band.
    // The last two are checked from the end.
    ASSERT_GE(rects.size(), 3u);
    const auto& erase = rects[rects.size() - 2];
    EXPECT_EQ(erase.Pen.Color, ui::RGB(10, 20, 30));
    EXPECT_EQ(erase.X2, 200);
    EXPECT_EQ(erase.Y2, 120);
    EXPECT_EQ(rects.back().Pen.Color, ui::clRed);
    EXPECT_EQ(rects.back().X2, 250);
    // The wells are drawn again over the band.
    EXPECT_EQ(Surface().Calls().back().Kind, TCallKind::Ellipse);
}

// A move redraws the wells that the erased and the new outline cross, and no others.
TEST_F(WellMap, BandMoveRedrawsTheWellsUnderTheOutlines) {
    ReadFourWells();
    form5->Pb2_down(ui::mbLeft, 160, 50);
    // The circles start at y 95 and that of N8-1-2 at x 195, so an outline ending at (190, 90)
    // stays clear of them.
    form5->Pb2_move(190, 90);  // crosses nothing
    Surface().Clear();
    form5->Pb2_move(250, 150);  // the new right edge runs past N8-1-2 and N8-1-3
    // The edge at x 250 misses both circles, which end at 205 and 208. The labels starting there
    // are what it crosses, so a well's extent has to include its label.
    EXPECT_EQ(Surface().Texts(), (std::vector<std::string>{"N8-1-2", "N8-1-3"}));
    Surface().Clear();
    form5->Pb2_move(190, 90);  // erasing that edge redraws them again
    EXPECT_EQ(Surface().Texts(), (std::vector<std::string>{"N8-1-2", "N8-1-3"}));
    Surface().Clear();
    form5->Pb2_move(191, 90);
    EXPECT_TRUE(Surface().Texts().empty());
}

// The shift is measured from the press to the release, not to the last move. After the first drag
// N7-2-1 at x 300 is on the right edge and not picked; the second, with no move event at all,
// makes the rectangle 280 to 380 wide and takes it in.
TEST_F(WellMap, DraggedRectanglePicksAgainWhereItIsReleased) {
    ReadFourWells();
    Band(150, 50, 250, 150);
    form5->Pb2_down(ui::mbLeft, 160, 60);  // inside: armed for moving
    EXPECT_EQ(form5->BandState, 0);
    EXPECT_TRUE(form5->BandMoving);
    // Picks are dropped at the press, since they belong to the place the rectangle is leaving.
    EXPECT_EQ(form5->PickCount, 0);
    form5->Pb2_move(190, 130);
    form5->Pb2_up(ui::mbLeft, 210, 160);  // moved by (50, 100)
    EXPECT_EQ(form5->PickRect, (std::array<int, 4>{200, 150, 300, 250}));
    EXPECT_EQ(RectanglePicks(), std::vector<int>{});
    form5->Pb2_down(ui::mbLeft, 210, 160);
    form5->Pb2_up(ui::mbLeft, 290, 160);  // moved by (80, 0)
    EXPECT_EQ(RectanglePicks(), std::vector<int>{2});
}

TEST_F(WellMap, RightClickNearTwoWellsPicksBoth) {
    ReadFourWells();
    RightClick(201, 101);
    EXPECT_EQ(RightPicks(), (std::vector<int>{1, 3}));
    EXPECT_EQ(form5->ExtraPickNames[3], "N8-1-3");
    // Before any release of a rectangle the surface's pen is still red.
    EXPECT_EQ(Surface().CallsOf(TCallKind::Ellipse).back().Pen.Color, ui::clRed);
    // Right-click picks add up, so a click that hits nothing keeps those already made.
    RightClick(150, 150);  // near nothing
    EXPECT_EQ(form5->ExtraPickCount, 2);
}

TEST_F(WellMap, SecondRectangleReplacesItsPicksAndKeepsTheRightClicks) {
    ReadFourWells();
    form6->MapPickMode = 1;
    Band(50, 50, 150, 150);
    RightClick(300, 200);
    Band(160, 50, 260, 150);  // a new rectangle: N8-1-1 is no longer a rectangle pick
    RightClick(100, 100);
    // 3 pixels off N8-1-2 but 6 off N8-1-3, so only the first is picked. It is already a rectangle
    // pick and ends up in the list twice, as the two kinds of pick are not compared.
    RightClick(197, 100);  // N8-1-2 again, inside the rectangle too
    form5->N4Click();

    // Rectangle picks in map order, then the right-click picks in click order.
    EXPECT_EQ(FormList(), (std::vector<std::string>{"n8-1-2", "n8-1-3", "n7-2-1", "n8-1-1", "n8-1-2"}));
    EXPECT_TRUE(form6->Visible());
    EXPECT_FALSE(form5->Visible());
    // Confirming uses up the picks and the request, so the next confirm starts from nothing.
    EXPECT_EQ(form5->PickCount, 0);
    EXPECT_EQ(form5->ExtraPickCount, 0);
    EXPECT_EQ(form6->MapPickMode, 0);
    EXPECT_FALSE(form3->Visible());
}

// MapPickMode decides where the picks go: at 0 the fault view opens and the form's list is left
// alone. The rectangle picks are used up either way.
TEST_F(WellMap, ConfirmWithoutTheFormsRequestOpensTheFaultView) {
    ReadFourWells();
    Band(150, 50, 250, 150);
    form5->N4Click();
    EXPECT_TRUE(form3->Visible());
    EXPECT_FALSE(form6->Visible());
    EXPECT_EQ(form6->WellCount, 0);
    EXPECT_EQ(form5->PickCount, 0);
}

// A right click fills in the map's name only where the rectangle's slot names no well: "0" gives
// way to N8-1-1, "kept" stays. The second click also reaches N8-1-3, 3 pixels away, hence three
// names.
TEST_F(WellMap, RightClickPickKeepsARectanglesNameForTheSameWell) {
    ReadFourWells();
    form5->PickedNames[0] = "0";
    RightClick(100, 100);
    form5->PickedNames[1] = "kept";
    RightClick(200, 100);
    form6->MapPickMode = 1;
    form5->N4Click();
    EXPECT_EQ(FormList(), (std::vector<std::string>{"n8-1-1", "kept", "n8-1-3"}));
}

// The limit of 300 is shared by both kinds of pick. Two right-click picks leave room for 298 of
// the 310 wells in the band, so the message counts 12 left out. Wells 0 and 1 are picked both ways
// and take two places each.
TEST_F(WellMap, PicksStopAt300WithAMessage) {
    std::vector<CoordinateRow> rows;
    for (int i = 0; i < 310; ++i)
        rows.push_back({"N8-" + std::to_string(i), std::to_string(34600 + 2 * (i % 100)) + ".0",
                        std::to_string(8600 + 20 * (i / 100)) + ".0"});
    Read(Table(rows));
    // Wells 0, 1 and 2 are at x 100, 102 and 104; the third is exactly 5 away and so not near.
    RightClick(99, 100);
    ASSERT_EQ(form5->ExtraPickCount, 2);  // wells 0 and 1 lie within 5 pixels
    Band(50, 50, 1000, 1000);
    EXPECT_EQ(form5->PickCount, 298);
    ASSERT_EQ(dialogs.MessageBoxes().size(), 1u);
    EXPECT_NE(dialogs.MessageBoxes()[0].Text.find("12"), std::string::npos);
    // Well 305 is at (110, 160), but with no place left the click adds nothing and brings up a
    // second message.
    RightClick(110, 160);
    EXPECT_EQ(form5->ExtraPickCount, 2);
    EXPECT_EQ(dialogs.MessageBoxes().size(), 2u);
    form6->MapPickMode = 1;
    form5->N4Click();
    EXPECT_EQ(form6->WellCount, 300);
}

// Wells with the same name and place are kept as separate entries, so identical rows are enough to
// reach the limit.
TEST_F(WellMap, MapStopsAt20000WellsWithAMessage) {
    std::vector<CoordinateRow> rows(20003, {"N8-1", "34600.0", "8600.0"});
    Read(Table(rows));
    EXPECT_EQ(form5->MapWellCount, 20000);
    ASSERT_EQ(dialogs.MessageBoxes().size(), 1u);
    EXPECT_NE(dialogs.MessageBoxes()[0].Text.find("20000"), std::string::npos);
    // The spaces around the 3 keep it from matching a digit inside a longer number.
    EXPECT_NE(dialogs.MessageBoxes()[0].Text.find(" 3 "), std::string::npos);
}

}  // namespace

namespace {

// The sample field's table: every N8 well lands on the map (inside the paint boxes of an
// 880 × 609 main window, clear of the top-left corner), the two other names do not.
TEST(SampleFieldCoordinates, AllFieldWellsAreOnTheMapAndTheOthersAreNot) {
    testsupport::TempDrives drives;
    const field::Field f = field::BuildField(2018);
    ASSERT_TRUE(rtl::ForceDirectories(field::kBatchCurveFolder));
    field::WriteCoordinateTable(f, field::kCoordinateTablePath);
    const multiwell::CoordinateTable table = multiwell::ReadCoordinateTable(field::kCoordinateTablePath);
    // The count must match before the loop, which indexes the table's wells by the position of the
    // field's.
    ASSERT_EQ(table.wells.size(), f.wells.size());
    for (std::size_t i = 0; i < f.wells.size(); ++i) {
        const multiwell::MapWell& w = table.wells[i];
        EXPECT_EQ(w.name, f.wells[i].name);
        // The cast comes before the subtraction, so the expected value is rounded to float just as
        // the stored coordinate is and can be compared exactly.
        EXPECT_EQ(w.x, static_cast<float>(f.wells[i].x) - 34500);
        EXPECT_EQ(w.y, static_cast<float>(f.wells[i].y) - 8500);
        EXPECT_GT(w.x, 5);
        EXPECT_GT(w.y, 5);
        // The factor 8 is the one by which the paint boxes exceed the main window: 7040 by 4872
        // pixels here.
        EXPECT_LT(w.x, 8 * 880);
        EXPECT_LT(w.y, 8 * 609);
    }
    const std::vector<field::CoordinateRecord> records = field::CoordinateRecords(f);
    ASSERT_EQ(records.size(), f.wells.size() + 2);
    // The two records without a map offset come after those of the wells, so the loop starts at
    // the number of wells.
    for (std::size_t i = f.wells.size(); i < records.size(); ++i) EXPECT_FALSE(multiwell::MapOffsetY(records[i].jh));
}

}  // namespace

// The fault-correlation view: its geometry, the names and the LA reading of its wells, its three
// table readers on one unit table, and the loading and alignment commands of the window.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "la/la_writer.h"
#include "multiwell/fault_view/form3_data.h"
#include "multiwell/fault_view/view_la_reading.h"
#include "multiwell/fault_view/view_layout.h"
#include "multiwell/fault_view/view_table_readers.h"
#include "multiwell/fault_view_fixture.h"
#include "multiwell/windows_fixture.h"
#include "platform/core/rtl/paths.h"
#include "support/dbf_bytes.h"
#include "support/temp_drives.h"

namespace {

using multiwell::TViewLayerList;
using faultviewtest::LaOf;
using ui::headless::ScriptedDialogs;

// A NaN compares unequal to everything, itself included, so the tests below check what a function
// returns for it, 0 or a result that tests false, and never compare against it.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// At 1280 the unit is 1280 / 11 = 116.36, cut to 116, and the pitch is 58 + 232 + 152 = 442. At
// 1920 it is 174.5, cut to 174. The height adds a fixed 798 to the row count, while the width has
// no such base: no wells give a width of 0.
TEST(FaultViewGeometry, ColumnUnitPitchAndSurface) {
    EXPECT_EQ(multiwell::ViewColumnUnitOf(1280), 116);
    EXPECT_EQ(multiwell::WellPitchOf(116), 442);
    EXPECT_EQ(multiwell::ViewColumnUnitOf(1920), 174);
    EXPECT_EQ(multiwell::ViewSurfaceHeight(0), 798);
    EXPECT_EQ(multiwell::ViewSurfaceHeight(1000), 1798);
    EXPECT_EQ(multiwell::ViewSurfaceWidth(0, 116, 442), 0);
    // The last of 29 columns ends at 28 P + 2a + 152, with its mark texts beside it.
    EXPECT_GE(multiwell::ViewSurfaceWidth(29, 116, 442), 28 * 442 + 2 * 116 + 152 + 116);
}

TEST(FaultViewGeometry, FrameRowCounts) {
    // Quotients are cut, not rounded: 10.01 / 0.05 is about 200.2 and gives 200, while 0.125 is
    // exact in binary and gives a full 80. A zero or negative step, a reversed range or a NaN
    // gives 0 rows. The last case would overflow an int, so it has to be capped at the row
    // capacity before it becomes one.
    const struct {
        float start, end, step;
        int rows;
    } cases[] = {
        // 10 / 0.05f in double is just below 200.
        {1000, 1010, 0.05f, 199}, {1000, 1010.01f, 0.05f, 200}, {0, 10, 0.125f, 80}, {0, 0, 0, 0}, {1000, 1010, 0, 0},
        {1000, 1010, -0.05f, 0},  {1010, 1000, 0.05f, 0},  {1000, kNaN, 0.05f, 0}, {1000, 1010, kNaN, 0},
        {0, 1e30f, 0.05f, multiwell::kViewRowCapacity},
    };
    for (const auto& c : cases)
        EXPECT_EQ(multiwell::FrameRowCount(c.start, c.end, c.step), c.rows) << c.start << " " << c.end << " " << c.step;
}

TEST(FaultViewGeometry, CurvePixelsAtTheUnitOf1280) {
    // The second argument of the pixel functions is the left edge of the well's column, so 442
    // shifts a result by one pitch.
    const int a = 116;  // anchors: right track 206, left track -10
    EXPECT_EQ(multiwell::RightTrackX(0, 0, a), 206);
    EXPECT_EQ(multiwell::RightTrackX(25, 0, a), 206 + 176);  // 0 to 25 across a + 60
    EXPECT_EQ(multiwell::RightTrackX(12.5f, 442, a), 442 + 206 + 88);
    // GR runs from 20 to 150 across a pixels, starting at -10: 85 is halfway, so -10 + 58 = 48. SP
    // has 100 units across the same width starting from -50, so 25 lies 75 units in: -10 + 87 =
    // 77.
    EXPECT_EQ(multiwell::GrX(20, 0, a), -10);
    EXPECT_EQ(multiwell::GrX(150, 0, a), 106);
    EXPECT_EQ(multiwell::GrX(85, 0, a), 48);
    EXPECT_EQ(multiwell::SpX(-50, 0, a), -10);
    EXPECT_EQ(multiwell::SpX(25, 0, a), 77);
    // A NaN reading has to stay distinguishable from a pixel position, because -10 and other small
    // values are valid positions.
    EXPECT_FALSE(multiwell::GrX(kNaN, 0, a));
    EXPECT_FALSE(multiwell::RightTrackX(kNaN, 0, a));
    EXPECT_EQ(multiwell::SpX(3e38f, 0, a), 1000000);  // clamped, still drawable
    // The offset is the start depth minus the log's first depth, in rows of 0.05 m: (990 - 1000) /
    // 0.05 = -200. A NaN start counts as no shift.
    EXPECT_EQ(multiwell::DisplayOffsetOf(990, 1000), -200);
    EXPECT_EQ(multiwell::DisplayOffsetOf(kNaN, 1000), 0);
}

// The folder keeps its closing separator, whether backslash or slash, so a file name can be
// appended directly. The table name is the file name with its last two characters replaced by
// "dbf", which is why "w1-2.las" gives "w1-2.ldbf". The base name loses a ".dbf" before the
// extension too, whatever its case.
TEST(FaultViewNames, FromTheLaFileName) {
    const struct {
        const char* path;
        const char* fileName;
        const char* folder;
        const char* base;
        const char* table;
    } cases[] = {
        {"D:\\data\\w1-2.la", "w1-2.la", "D:\\data\\", "w1-2", "w1-2.dbf"},
        {"D:\\data\\w1-2.las", "w1-2.las", "D:\\data\\", "w1-2", "w1-2.ldbf"},
        {"D:\\data\\a.dbf.la", "a.dbf.la", "D:\\data\\", "a", "a.dbf.dbf"},
        {"/tmp/x/W3.Dbf.LA", "W3.Dbf.LA", "/tmp/x/", "W3", "W3.Dbf.dbf"},
    };
    for (const auto& c : cases) {
        const multiwell::TViewWellNames names = multiwell::ViewWellNamesOf(c.path);
        EXPECT_EQ(names.FileName, c.fileName);
        EXPECT_EQ(names.Folder, c.folder);
        EXPECT_EQ(names.BaseName, c.base);
        EXPECT_EQ(names.LayerTableName, c.table);
    }
}

// Both writers take a path relative to the temporary drives and return the host path, which the
// tests hand straight to the readers. GoogleTest builds a new fixture object for each test, so
// drives is fresh each time.
class FaultViewFiles : public testing::Test {
protected:
    std::string Write(std::string_view relative, const lawriter::LaFileContent& content) const {
        const std::string path = drives.Host(relative).string();
        lawriter::WriteLaFile(path, content);
        return path;
    }
    std::string WriteBytes(std::string_view relative, const std::string& bytes) const {
        const std::string path = drives.Host(relative).string();
        testsupport::WriteBytes(path, bytes);
        return path;
    }
    testsupport::TempDrives drives;
};

// Unlike the main window's reader: the 1.0 pre-fill, no clamp, no trimming, no R25; curve
// names as written, a later column of a kind winning.
TEST_F(FaultViewFiles, LaReadingDiffersFromTheMainWindows) {
    // The file's first row holds -9999 in its curves. The later rows checked below read as 1499
    // plus the column number: 1500 in column 1 and 1502 in column 3. A reader that mixed up
    // columns would therefore be noticed.
    const std::string path = Write("d/w/w1.la", LaOf({"RMN", "rml", "GR", "SP", "MNOR", "R25", "RMK"}, 1000, 1010.01f,
                                                     0.05f, -9999, 1499));
    const multiwell::TViewLog log = multiwell::ReadViewLog(path);
    ASSERT_TRUE(log.Note.empty()) << log.Note;
    EXPECT_EQ(log.StartDepth, 1000);
    EXPECT_EQ(log.EndDepth, 1010.01f);
    EXPECT_EQ(log.DepthStep, 0.05f);
    EXPECT_EQ(log.RowCount, 200);  // the invalid first row is kept
    // This has to be an assertion that stops the test, since row 4999 is indexed below and a
    // shorter table would be read past its end.
    ASSERT_EQ(log.TableRows(), multiwell::kViewPrefillRows);
    EXPECT_EQ(log.Rows[0][1], -9999);  // no clamp
    EXPECT_EQ(log.Rows[1][1], 1500);
    EXPECT_EQ(log.Rows[199][3], 1502);
    // Column 0 carries the depth, worked out as start plus row times step: row 150 lies at 1007.5.
    // The curves therefore start at column 1, in the order the file names them.
    EXPECT_EQ(log.Rows[150][0], 1000 + 150 * 0.05f);
    // Rows after the data: 1.0 in the curve columns.
    for (int row : {200, 201, 4999}) {
        EXPECT_EQ(log.Rows[row][1], 1.0f) << row;
        EXPECT_EQ(log.Rows[row][40], 1.0f) << row;
        EXPECT_EQ(log.Rows[row][41], 0.0f) << row;
    }
    // The second index is the track and the first a curve's slot in it; the value is the column in
    // Rows, or -1 when the file has no such curve. RMN in column 1 and MNOR in column 5 share a
    // slot, and the later column stays.
    EXPECT_EQ(log.TrackTable[0][0], 5);   // MNOR after RMN
    EXPECT_EQ(log.TrackTable[1][0], 7);   // RMK; "rml" is no curve of the view
    EXPECT_EQ(log.TrackTable[0][2], 3);   // GR
    EXPECT_EQ(log.TrackTable[1][2], 4);   // SP
    EXPECT_EQ(log.TrackTable[2][2], -1);  // R25 is not looked for
}

TEST_F(FaultViewFiles, LaFilesThatGiveNoLog) {
    // The range of 2001 m at 0.05 m asks for about 40020 rows. Dropping the curves and claiming a
    // single record keeps the file tiny, so the refusal has to come from the declared range and
    // not from the amount of data. The expected text means "exceeds capacity".
    lawriter::LaFileContent tooLong = LaOf({"GR"}, 0, 2001, 0.05f, 1, 1);
    tooLong.Curves.clear();
    tooLong.RecordCount = 1;
    const struct {
        std::string path;
        const char* reason;
    } cases[] = {
        {drives.Host("d/w/missing.la").string(), "missing.la"},
        {Write("d/w/long.la", tooLong), "超出容量"},
        {Write("d/w/flat.la", LaOf({"GR"}, 1000, 1000, 0.05f, 1, 1)), "flat.la"},
    };
    for (const auto& c : cases) {
        const multiwell::TViewLog log = multiwell::ReadViewLog(c.path);
        EXPECT_NE(log.Note.find(c.reason), std::string::npos) << log.Note;
        EXPECT_EQ(log.RowCount, 0);
        EXPECT_EQ(log.TrackTable[0][2], -1);
        // A failed reading still hands out the full pre-filled table, so code that indexes Rows
        // without looking at RowCount first stays within bounds.
        ASSERT_EQ(log.TableRows(), multiwell::kViewPrefillRows);
        EXPECT_EQ(log.Rows[0][1], 1.0f);
    }
}

// A file of another step is resampled onto 0.05 m rows.
TEST_F(FaultViewFiles, AnotherStepIsResampled) {
    // About 100 source rows of 0.1 m become about 200. The tolerance of 2 leaves room for how the
    // last source row is treated. Row 10 lies 0.5 m below the start, past the odd first value of
    // 50 and among source rows that hold 10, so resampling must return exactly 10.
    const multiwell::TViewLog log = multiwell::ReadViewLog(Write("d/w/w2.la", LaOf({"GR"}, 1000, 1010.01f, 0.1f, 50, 9)));
    EXPECT_EQ(log.DepthStep, 0.05f);
    EXPECT_NEAR(log.RowCount, 200, 2);
    EXPECT_EQ(log.Rows[10][1], 10);
}

// One unit table for the three readers: W1-2 with an "F" record first, a "0" and an empty top
// and a "W" record; W2-1 without "W" before another well; W3-3 the last well, without "W".
class FaultViewTables : public FaultViewFiles {
protected:
    // The base class has already built drives when this body runs, so the table can be written
    // here. The cells are well, number, unit, layer, top depth and Bz; a layer's name is unit and
    // layer joined, as in "S1" and "1" to "S11".
    FaultViewTables() {
        unitTable = WriteBytes("d/t/daa073.DBF", testsupport::DbfBytes(testsupport::UnitTableSpec({
                                                     {"W1-2", "1", "QT", "", "15.00", "F"},
                                                     {"W1-2", "2", "S1", "1", "1000.10", ""},
                                                     {"W1-2", "3", "S1", "2", "0", ""},
                                                     {"W1-2", "4", "S2", "1", "", ""},
                                                     {"W1-2", "5", "S2", "2", "1003.25", ""},
                                                     {"W1-2", "6", "", "", "", "W"},
                                                     {"W2-1", "1", "S1", "1", "1100.00", ""},
                                                     {"W2-1", "2", "S1", "2", "1101.50", ""},
                                                     {"W3-3", "1", "S1", "1", "1200.00", ""},
                                                     {"W3-3", "2", "S1", "2", "1201.00", ""},
                                                 })));
    }
    std::string unitTable;
};

// LastIndex is the size minus one, so an empty list gives -1. The cast to int comes before the
// subtraction because an unsigned size of 0 would wrap around. Depths are compared exactly: a
// reader must give the float nearest to the decimal text.
void ExpectList(const TViewLayerList& list, const std::vector<std::string>& names, const std::vector<float>& depths) {
    EXPECT_EQ(list.Names, names);
    EXPECT_EQ(list.Depths, depths);
    EXPECT_EQ(list.LastIndex(), static_cast<int>(names.size()) - 1);
}

// The reader of a well opened by hand (by its LA file's key) and that of a picked well (by its
// name) on the same table.
TEST_F(FaultViewTables, TheTwoUnitReaders) {
    // The same well gives different lists: for W1-2 the key reader keeps "QT" at 15 m and drops
    // the two unusable tops, while the block reader skips the "F" record and keeps those tops as
    // 0. Swapping the readers would shift the entries against each other.
    const struct {
        bool picked;
        const char* well;
        std::vector<std::string> names;
        std::vector<float> depths;
    } cases[] = {
        // From the first record; "0" and empty tops and the "W" record left out.
        {false, "w1-2", {"QT", "S11", "S22"}, {15.0f, 1000.10f, 1003.25f}},
        // The next well's first record is not taken.
        {false, "w2-1", {"S11", "S12"}, {1100.0f, 1101.5f}},
        // The last well keeps its last record; capitals find the well too.
        {false, "W3-3", {"S11", "S12"}, {1200.0f, 1201.0f}},
        {false, "w9", {}, {}},
        // From the first record with an empty Bz to the "W" record; "0" and empty tops kept as 0.
        {true, "W1-2", {"S11", "S12", "S21", "S22"}, {1000.10f, 0.0f, 0.0f, 1003.25f}},
        // Without "W" the block ends at another well's record.
        {true, "W2-1", {"S11", "S12"}, {1100.0f, 1101.5f}},
        {true, "w3-3", {"S11", "S12"}, {1200.0f, 1201.0f}},
        {true, "W9", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.picked ? "picked " : "key ") + c.well);
        ExpectList(c.picked ? multiwell::ReadViewUnitBlock(unitTable, c.well) : multiwell::ReadViewUnitsOfKey(unitTable, c.well),
                   c.names, c.depths);
    }
}

// A block stops at 300 records, whichever reader reads it.
TEST_F(FaultViewFiles, UnitBlocksStopAt300Records) {
    std::vector<testsupport::DbfUnitRecord> records;
    // The depths are not zero because the key reader leaves zero tops out. With no "W" record and
    // no second well in the table, the limit is the one thing that can end the block before record
    // 320.
    for (int k = 0; k < 320; ++k) records.push_back({"W1", std::to_string(k + 1), "S", std::to_string(k), "1000.00", ""});
    const std::string table = WriteBytes("d/t/big.dbf", testsupport::DbfBytes(testsupport::UnitTableSpec(records)));
    EXPECT_EQ(multiwell::ReadViewUnitsOfKey(table, "w1").Names.size(), 300u);
    EXPECT_EQ(multiwell::ReadViewUnitBlock(table, "W1").Names.size(), 300u);
}

TEST_F(FaultViewTables, SmallLayersAsStored) {
    const std::string table = WriteBytes(
        "d/t/w1-2.dbf", testsupport::DbfBytes(testsupport::SmallLayerTableSpec(
                            {{testsupport::SmallLayerCells("S11", "1000.37")}, {testsupport::SmallLayerCells("S12", "0")},
                             {testsupport::SmallLayerCells("S21", "1004.05")}})));
    // The zero top of S12 stays in the list, so later steps have to recognise 0 as unusable
    // themselves; the horizon alignment test covers that with its well w4.
    ExpectList(multiwell::ReadViewSmallLayers(table), {"S11", "S12", "S21"}, {1000.37f, 0.0f, 1004.05f});
}

// The derived class gives these tests their own suite name; the window, the scripted dialogs and
// the helpers Open, Pick and WellWithLayers are inherited.
class FaultView : public faultviewtest::FaultViewWindow {};

TEST_F(FaultView, AnEmptyViewLaysOut798PixelsHigh) {
    EXPECT_EQ(form3->Width(), 1280);
    EXPECT_EQ(form3->ViewColumnUnit, 116);
    EXPECT_EQ(form3->WellPitch, 442);
    EXPECT_EQ(form3->ViewHeaderHeight, 113);
    EXPECT_EQ(form3->ViewWellCount, 0);
    EXPECT_EQ(form3->DisplayLength, 0);
    EXPECT_EQ(form3->PaintBox2->Height(), 798);
    EXPECT_EQ(form3->PaintBox2->Width(), 0);
    EXPECT_EQ(form3->PickedHorizon, -2);
    EXPECT_FALSE(form3->VertScrollBarVisible());
}

TEST_F(FaultView, CancelledDialogsChangeNothing) {
    // Scripted replies are used up in the order they are queued, so each cancel is queued just
    // before the command that should meet it.
    dialogs.QueueOpenCancel();
    form3->N2Click();
    dialogs.QueueOpenCancel();
    form3->N22Click();
    EXPECT_EQ(form3->ViewWellCount, 0);
    EXPECT_EQ(form3->ViewLoadCount, 0);
    EXPECT_EQ(form3->ViewUnitLoadCount, 0);
    // Loading a well one way disables the command for the other: Open leaves d1 disabled and
    // N22Click leaves N2 disabled. A cancelled dialog must therefore leave both enabled.
    EXPECT_TRUE(form3->N2->Enabled());
    EXPECT_TRUE(form3->d1->Enabled());
    EXPECT_EQ(form3->Caption(), "断层对比");
}

TEST_F(FaultView, AWellWithItsSmallLayers) {
    const std::string la = WellWithLayers("w1-2", 1000, {"1002.50", "1005.00"});
    Open(la);
    ASSERT_EQ(form3->ViewWellCount, 1);
    // Wells is indexed from 1, in step with ViewWellCount.
    const TForm3Data::TViewWell& well = form3->Wells[1];
    EXPECT_EQ(well.WellFileName, "w1-2.la");
    EXPECT_EQ(well.WellFolder, drives.Host("d/v/").string());
    EXPECT_EQ(well.WellBaseName, "w1-2");
    EXPECT_EQ(well.WellLayerTableName, "w1-2.dbf");
    // WellLayerCount holds the last index and not the number of layers: two layers give 1, one
    // gives 0 and none gives -1.
    EXPECT_EQ(well.WellLayerCount, 1);
    EXPECT_EQ(well.MarkSourceNames, (std::vector<std::string>{"S11", "S12"}));
    EXPECT_EQ(well.MarkSourceDepths, (std::vector<float>{1002.5f, 1005.0f}));
    EXPECT_EQ(form3->ViewLoadCount, 1);
    // The display length is the log's 200 rows plus 200 spare. The paint box height below is based
    // on the 200 log rows, giving 998, and not on the display length of 400.
    EXPECT_EQ(form3->DisplayLength, 200 + 200);
    EXPECT_EQ(well.WellDepthStep, 0.05f);
    EXPECT_EQ(well.WellRowCount, 400);
    EXPECT_EQ(form3->SortedRowCounts[1], 200);
    EXPECT_EQ(form3->PaintBox2->Height(), 200 + 798);
    EXPECT_FALSE(form3->d1->Enabled());
    EXPECT_EQ(form3->Caption(), "w1-2.la" + std::string(39, ' ') + "Varnholt 储 层 连 通 性 对 比 技 术");
    // The column's title and legends are drawn.
    const auto texts = dynamic_cast<ui::headless::RecordingCanvas&>(*form3->PaintBox2->Canvas()).Texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "w1-2.la"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "RML"), texts.end());
}

// The repaint lays the view out again for the window's width: a = width / 11 truncated,
// P = a div 2 + 2a + 152; the title boxes of the two wells end and begin where they say.
TEST_F(FaultView, TheRepaintLaysTheViewOutAgain) {
    for (const char* w : {"w1", "w2"}) Open(WellWithLayers(w, 1000, {}));
    const struct {
        int width, a, pitch;
    } cases[] = {{1100, 100, 402}, {1920, 174, 587}, {1280, 116, 442}};
    auto& canvas = dynamic_cast<ui::headless::RecordingCanvas&>(*form3->PaintBox2->Canvas());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        form3->SetBounds(0, 0, c.width, 800);
        form3->PaintBox2->Repaint();
        EXPECT_EQ(form3->ViewColumnUnit, c.a);
        EXPECT_EQ(form3->WellPitch, c.pitch);
        EXPECT_EQ(form3->ScrollBox1->Width(), c.width - 25);
        const auto lines = canvas.CallsOf(ui::headless::TCallKind::Line);
        // The end points must match in drawing order: the right edge is expected from y 80 up to 2
        // and the left edge from 2 down to 80. Drawing the same line the other way round would
        // fail.
        auto has = [&](int x1, int y1, int x2, int y2) {
            return std::any_of(lines.begin(), lines.end(),
                               [&](const auto& l) { return l.X1 == x1 && l.Y1 == y1 && l.X2 == x2 && l.Y2 == y2; });
        };
        EXPECT_TRUE(has(2 * c.a + 152, 80, 2 * c.a + 152, 2));  // well 1's right edge
        EXPECT_TRUE(has(c.pitch + 2, 2, c.pitch + 2, 80));      // well 2's left edge
    }
}

// Only the columns the pane shows are drawn, and their headers only while the pane shows them.
TEST_F(FaultView, DrawsWhatThePaneShows) {
    for (const char* w : {"w1", "w2", "w3", "w4", "w5"}) Open(WellWithLayers(w, 1000, {}));
    auto& canvas = dynamic_cast<ui::headless::RecordingCanvas&>(*form3->PaintBox2->Canvas());
    // Titles are picked out by shape, a two-character name followed by ".la", and come in drawing
    // order. The length is tested first because substr throws when its start lies beyond the end
    // of the text.
    auto titles = [&] {
        std::vector<std::string> drawn;
        for (const std::string& t : canvas.Texts())
            if (t.size() == 5 && t.substr(2) == ".la") drawn.push_back(t);
        return drawn;
    };
    form3->PaintBox2->Repaint();
    // The pane is 1280 - 25 = 1255 wide and the columns start at 0, 442, 884 and 1326, so the
    // fourth begins outside it.
    EXPECT_EQ(titles(), (std::vector<std::string>{"w1.la", "w2.la", "w3.la"}));
    // Scrolled to the right end: from well 3 on.
    form3->ScrollBox1->HorzScrollBar.SetPosition(form3->ScrollBox1->HorzScrollBar.Range());
    // The exact list expected next also requires that the canvas hold just the latest paint;
    // titles left from the first one would show up as w1 and w2.
    form3->PaintBox2->Repaint();
    EXPECT_EQ(titles(), (std::vector<std::string>{"w3.la", "w4.la", "w5.la"}));
    // Scrolled below the headers: tracks only, their ruler labels in the legends' red.
    form3->ScrollBox1->VertScrollBar.SetPosition(300);
    form3->PaintBox2->Repaint();
    EXPECT_TRUE(titles().empty());
    const auto texts = canvas.CallsOf(ui::headless::TCallKind::Text);
    ASSERT_FALSE(texts.empty());
    for (const auto& t : texts) EXPECT_EQ(t.Font.Color, ui::clRed) << t.Text;
}

TEST_F(FaultView, AMissingLaFileGivesAnEmptyColumnWithANote) {
    Open(WellWithLayers("w1", 1000, {"1002.50"}));
    const std::string missing = drives.Host("d/v/gone.la").string();
    Open(missing);
    // A failed file still takes a column of its own and counts as a well. The reason is kept in
    // the log's note, with the full path, and is painted in the column.
    ASSERT_EQ(form3->ViewWellCount, 2);
    const TForm3Data::TViewWell& well = form3->Wells[2];
    EXPECT_EQ(well.WellFileName, "gone.la");
    EXPECT_EQ(well.WellLog.RowCount, 0);
    EXPECT_NE(well.WellLog.Note.find(missing), std::string::npos);
    EXPECT_EQ(well.WellLayerCount, -1);
    const auto texts = dynamic_cast<ui::headless::RecordingCanvas&>(*form3->PaintBox2->Canvas()).Texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), well.WellLog.Note), texts.end());
}

TEST_F(FaultView, AWellWithItsUnits) {
    const std::string la = WellWithLayers("w1-2", 1000, {});
    testsupport::WriteBytes(drives.Host("d/v/daa073.DBF"), testsupport::DbfBytes(testsupport::UnitTableSpec({
                                                               {"W1-2", "1", "S1", "1", "1001.00", ""},
                                                               {"W1-2", "2", "S1", "2", "1003.00", ""},
                                                               {"W1-2", "3", "", "", "", "W"},
                                                           })));
    // One reply is queued, for the LA file. The unit table lies in the same folder and is found
    // there, so no second dialog opens.
    dialogs.QueueOpen(la);
    form3->N22Click();
    const TForm3Data::TViewWell& well = form3->Wells[1];
    EXPECT_EQ(form3->ViewUnitTablePath, drives.Host("d/v/daa073.DBF").string());
    EXPECT_EQ(well.WellLayerNames, (std::vector<std::string>{"S11", "S12"}));
    EXPECT_EQ(well.MarkLabels, well.WellLayerNames);
    EXPECT_EQ(well.MarkDepths, (std::vector<float>{1001, 1003}));
    // The units fill both the marks and their sources, where a well with small layers was checked
    // through the sources alone.
    EXPECT_EQ(well.MarkSourceDepths, well.MarkDepths);
    EXPECT_EQ(form3->ViewUnitLoadCount, 1);
    EXPECT_EQ(form3->ViewLoadCount, 1);  // the table was found
    EXPECT_FALSE(form3->N2->Enabled());
    EXPECT_TRUE(form3->d1->Enabled());
}

// Without daa073.DBF beside the LA file the table is asked for; a cancel leaves the well
// without units and uncounted.
TEST_F(FaultView, UnitsFromAChosenTable) {
    const std::string la = WellWithLayers("w1-2", 1000, {});
    const std::string table = drives.Host("d/u/units.dbf").string();
    testsupport::WriteBytes(table, testsupport::DbfBytes(testsupport::UnitTableSpec({
                                       {"W1-2", "1", "S1", "1", "1001.00", ""},
                                   })));
    // The command asks for the LA file first and the table second. The table lies in d/u and the
    // LA file in d/v, so the search beside the LA file finds nothing.
    dialogs.QueueOpen(la);
    dialogs.QueueOpenCancel();
    form3->N22Click();
    EXPECT_EQ(form3->Wells[1].WellLayerCount, -1);
    EXPECT_EQ(form3->ViewLoadCount, 0);
    dialogs.QueueOpen(la);
    dialogs.QueueOpen(table);
    form3->N22Click();
    // The cancelled attempt kept its column, so this load becomes well 2 while ViewLoadCount is
    // just 1. The two counts must not be used for each other.
    ASSERT_EQ(form3->ViewWellCount, 2);
    EXPECT_EQ(form3->Wells[2].WellLayerNames, std::vector<std::string>{"S11"});
    EXPECT_EQ(form3->ViewLoadCount, 1);
    EXPECT_EQ(dialogs.Pending(), 0u);
}

TEST_F(FaultView, PickedWellsReplaceTheViewsWells) {
    // Three wells are opened before two are picked, so a replacement that left old wells behind
    // would show in the count.
    Open(WellWithLayers("w0", 900, {}));
    Open(WellWithLayers("w00", 900, {}));
    Open(WellWithLayers("w000", 900, {}));
    const std::string folder = "d/Quarlow/测井数据/测井数据/";
    for (const char* w : {"n8-1-1", "n8-1-2"})
        lawriter::WriteLaFile(drives.Host(folder + w + "/" + w + ".la"), LaOf({"GR", "SP"}, 1000, 1020.01f, 0.05f, 50, 0));
    testsupport::WriteBytes(drives.Host(folder + "daa073.dbf"), testsupport::DbfBytes(testsupport::UnitTableSpec({
                                                                    {"N8-1-1", "1", "S1", "1", "1005.00", ""},
                                                                    {"N8-1-1", "2", "", "", "", "W"},
                                                                    {"N8-1-2", "1", "S1", "1", "1006.00", ""},
                                                                })));
    Pick({"N8-1-1", "N8-1-2"});
    // Picking wells replaces the view without counting as a load, so the counter is noted first
    // and must be the same afterwards.
    const int loads = form3->ViewLoadCount;
    form3->N8Click();
    ASSERT_EQ(form3->ViewWellCount, 2);
    for (int w = 1; w <= 2; ++w) {
        const TForm3Data::TViewWell& well = form3->Wells[w];
        const std::string name = w == 1 ? "n8-1-1" : "n8-1-2";
        // A picked well's file name is its name in lower case without ".la", unlike that of a well
        // opened through the dialog, which keeps the extension.
        EXPECT_EQ(well.WellFileName, name);
        EXPECT_EQ(well.WellBaseName, name);
        EXPECT_EQ(well.WellFolder, std::string(TForm3Data::PickedWellDataFolder) + name + "\\");
        EXPECT_TRUE(well.WellLog.Note.empty()) << well.WellLog.Note;
        // The range of 20.01 m gives 400.2, cut to 400 rows; with the 200 spare rows the display
        // length is 600.
        EXPECT_EQ(well.WellLog.RowCount, 400);
        EXPECT_EQ(well.WellLayerDepths, std::vector<float>{w == 1 ? 1005.0f : 1006.0f});
    }
    EXPECT_EQ(form3->UnitLinkMode, 1);
    EXPECT_EQ(form3->ViewLoadCount, loads);
    EXPECT_EQ(form3->DisplayLength, 600);
    EXPECT_TRUE(dialogs.MessageBoxes().empty());
}

TEST_F(FaultView, TwentyNinePicksAtMostAndNoPathsFromNames) {
    // Of 31 names 29 fit, and the one message reports the other 2. Repeated names are not merged.
    // The odd name has index 3 and so becomes well 4: it keeps its column, but nothing is loaded
    // and the note quotes the name.
    std::vector<std::string> names(31, "N8-9-9");
    names[3] = "..\\..\\x";
    Pick(names);
    form3->N8Click();
    EXPECT_EQ(form3->ViewWellCount, 29);
    ASSERT_EQ(dialogs.MessageBoxes().size(), 1u);
    EXPECT_NE(dialogs.MessageBoxes()[0].Text.find("另有 2 口井"), std::string::npos) << dialogs.MessageBoxes()[0].Text;
    const TForm3Data::TViewWell& refused = form3->Wells[4];
    EXPECT_EQ(refused.WellLog.RowCount, 0);
    EXPECT_NE(refused.WellLog.Note.find("..\\..\\x"), std::string::npos) << refused.WellLog.Note;
}

TEST_F(FaultView, DepthAlignmentToTheLargestStart) {
    Open(WellWithLayers("w1", 1000, {}));
    Open(WellWithLayers("w2", 1100, {}));
    form3->N5Click();
    EXPECT_EQ(form3->Wells[1].WellStartDepth, 1100);
    EXPECT_EQ(form3->Wells[2].WellStartDepth, 1100);
    // Moving the start from 1000 to 1100 shifts the well by 100 / 0.05 = 2000 rows, while the
    // log's own depths stay as they were read.
    EXPECT_EQ(form3->Wells[1].WellDisplayOffset, 2000);
    // The starts become -5 and -10. The larger is -5, yet both wells end at 0: the common depth
    // does not go below zero.
    for (int w : {1, 2}) form3->Wells[w].WellStartDepth = -5.0f * w;
    form3->N5Click();
    EXPECT_EQ(form3->Wells[1].WellStartDepth, 0);
    EXPECT_EQ(form3->Wells[2].WellStartDepth, 0);
}

// The first entries come to display row 300 (within the truncation of the offset); a well
// without a usable first entry stays where it is.
TEST_F(FaultView, HorizonAlignmentPutsTheFirstEntriesAtRow300) {
    Open(WellWithLayers("w1", 1000, {"1005.00", "1008.00"}));
    Open(WellWithLayers("w2", 1100, {"1102.35"}));
    Open(WellWithLayers("w3", 1200, {}));
    Open(WellWithLayers("w4", 1300, {"0"}));
    form3->N6Click();
    for (int w : {1, 2}) {
        const TForm3Data::TViewWell& well = form3->Wells[w];
        // The log row is counted from the log's own first depth. For w1 it is 5 / 0.05 = 100, so
        // the offset must be about -200; for w2 it is 2.35 / 0.05 = 47, so about -253.
        const double logRow = (well.WellLayerDepths[0] - well.WellLog.Rows[0][0]) / 0.05;
        EXPECT_NEAR(logRow - well.WellDisplayOffset, 300, 1) << w;
    }
    // w3 has no layers and w4 has a first top of 0, which counts as missing. Aligning w4 to that 0
    // would move it by its whole depth of 1300 m.
    EXPECT_EQ(form3->Wells[3].WellStartDepth, 1200);
    EXPECT_EQ(form3->Wells[4].WellStartDepth, 1300);
}

TEST_F(FaultView, FlatteningAndAClickChangeNothing) {
    Open(WellWithLayers("w1", 1000, {"1005.00"}));
    Open(WellWithLayers("w2", 1100, {"1102.00"}));
    form3->N7Click();
    EXPECT_EQ(form3->FlattenArmed, 1);
    // Press and release fall on the same point, which makes a plain click. PickedHorizon keeps its
    // starting value of -2, the wells keep their start depths, and the flag set by N7Click stays
    // set.
    form3->PaintBox2->OnMouseDown(ui::mbLeft, 0, 300, 400);
    form3->PaintBox2->OnMouseUp(ui::mbLeft, 0, 300, 400);
    EXPECT_EQ(form3->PickedHorizon, -2);
    EXPECT_EQ(form3->Wells[1].WellStartDepth, 1000);
    EXPECT_EQ(form3->Wells[2].WellStartDepth, 1100);
    EXPECT_EQ(form3->FlattenArmed, 1);
}

}  // namespace

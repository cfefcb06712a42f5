// LA1Click and LA2Click on a headless main window: dialogs, members, paints, captions, refused
// files and reloads.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "la/la_writer.h"
#include "support/temp_drives.h"

namespace {

// Middle part of the captions checked below. An old-well load puts the old path and 44 spaces
// before it; a new-well load puts the old path and 61 spaces before it, then 57 spaces and the new
// path after it.
const std::string kTitle = "Varnholt 储 层 自 动 对 比 技 术";

// Positions 1 to 7: the six trimming keys and SP; a key value of 1.0 and GR gr everywhere.
lawriter::LaFileContent WellFile(int samples, float gr, float start = 1000.0f) {
    // The position given to SetCurve counts from 1, while NameSlots is indexed from 0: GR is
    // position 4 but slot 3. The tests below read GR as column 4 of the log tables.
    lawriter::LaFileContent c;
    c.NameSlots = lawriter::NameSlots({"RMN", "RLLD", "MSFL", "GR", "DEN", "HAC", "SP"});
    c.StartDepth = start;
    // The extra half step keeps the depth range divided by the step clear of a whole number, so
    // float rounding can't tip the sample count. For 200 samples from 1000 m the end is 1010.025,
    // which is 200.5 steps.
    c.EndDepth = start + 0.05f * (samples + 0.5f);
    c.DepthStep = 0.05f;
    for (int p = 1; p <= 7; ++p) c.SetCurve(p, std::vector<float>(static_cast<std::size_t>(samples), p == 4 ? gr : 1.0f));
    return c;
}

// What a load may change of one well.
struct WellState {
    std::string path, fileName;
    float start, end, step;
    int count;
    // A vector, because the two wells' column arrays differ in length: 12 entries for the old
    // well, 11 for the new.
    std::vector<int> columns;
    std::array<std::array<int, 4>, 3> tracks;
    // GR from the table's first row, the copy's first row and the table's last row. This is a
    // sample of the data, so a test that cares about other rows checks them itself.
    float row0Gr, copyRow0Gr, lastGr;
    bool operator==(const WellState&) const = default;
};

// The values follow the field order of WellState. With no samples loaded the last row would be -1,
// so max() makes it read row 0 instead.
WellState OldState(TForm1Data& f) {
    return {f.OldLaPath,     f.OldLaFileName, f.OldStartDepth, f.OldEndDepth,
            f.OldDepthStep,  f.OldSampleCount, {f.OldCurveColumns.begin(), f.OldCurveColumns.end()},
            f.OldTrackTable, f.OldLogTable[0][4], f.OldLogCopy[0][4], f.OldLogTable[std::max(f.OldSampleCount - 1, 0)][4]};
}

// The new well's counterpart of OldState, in the same field order, so states taken before and
// after a load compare with ==.
WellState NewState(TForm1Data& f) {
    return {f.NewLaPath,     f.NewLaFileName, f.NewStartDepth, f.NewEndDepth,
            f.NewDepthStep,  f.NewSampleCount, {f.NewCurveColumns.begin(), f.NewCurveColumns.end()},
            f.NewTrackTable, f.NewLogTable[0][4], f.NewLogCopy[0][4], f.NewLogTable[std::max(f.NewSampleCount - 1, 0)][4]};
}

class WellLoading : public testing::Test {
protected:
    // Wraps the window's own paint handlers instead of replacing them, so painting goes on as
    // usual while the order is noted.
    void SetUp() override {
        // Record the paints that draw, in order.
        for (const char* name : {"PaintBox1", "PaintBox2", "PaintBox3", "PaintBox4"}) {
            auto& box = window.PaintBox(name);
            // Copied before OnPaint is overwritten; the wrapper captures the copy by value because
            // this local is gone when a paint comes.
            ui::TNotifyEvent handler = box.OnPaint;
            // Index 8 is the digit after the eight letters of "PaintBox": 1 and 2 belong to the
            // old well, 3 and 4 to the new.
            const bool oldWell = name[8] == '1' || name[8] == '2';
            box.OnPaint = [this, handler, oldWell, name] {
                // The flag is read before the handler runs. While it is positive, as it is before
                // a well's first load, the paint is not noted, but the handler is still called.
                if ((oldWell ? f.OldPaintDisabled : f.NewPaintDisabled) <= 0) paints.push_back(name);
                handler();
            };
        }
    }

    std::string Write(const std::string& name, const lawriter::LaFileContent& content) {
        // Returns the host path as a string, the same text that the path members, captions and
        // error messages are compared with.
        const auto path = drives.Host("wells/" + name);
        lawriter::WriteLaFile(path, content);
        return path.string();
    }
    bool LoadOld(const std::string& path) {
        // The answer must be queued before the click, because the handler asks for its file while
        // it runs. The result is false when the load is refused.
        dialogs.QueueOpen(path);
        return ui::RunHandler([this] { f.LA1Click(); });
    }
    bool LoadNew(const std::string& path) {
        dialogs.QueueOpen(path);
        return ui::RunHandler([this] { f.LA2Click(); });
    }

    testsupport::TempDrives drives;
    ui::headless::ScriptedDialogs dialogs;
    // Declared before f, which is bound to its form, and after the drives and dialogs, so the
    // window is destroyed before them.
    testapp::MainWindow window;
    TForm1Data& f = *window.form;
    std::vector<std::string> paints;
};

TEST_F(WellLoading, OldWellFillsItsMembersPanesAndCaption) {
    lawriter::LaFileContent c = WellFile(200, 60.0f);
    c.Block0 = "well W1-2";
    // Slot 7 is position 8, padded to the four characters of a name slot. AC therefore gets column
    // 8 although no samples are set for it.
    c.NameSlots[7] = "AC  ";
    const std::string path = Write("W1-2.la", c);
    // A marker the load must not touch: 77 is still expected at index 10 below.
    f.OldCurveColumns[10] = 77;  // the entry no kind uses

    dialogs.QueueOpen(path);
    window.factory.MenuItem("LA1")->Click();

    ASSERT_EQ(dialogs.Shown().size(), 1u);
    EXPECT_EQ(dialogs.Shown()[0].Filter, "测井数据文件la(*.la)|*.la|LA文件（LA*)|LA*|所有文件(*.*)|*.*");
    EXPECT_EQ(f.OldLaPath, path);
    EXPECT_EQ(f.OldLaFileName, "W1-2.la");
    EXPECT_EQ(f.OldStartDepth, 1000.0f);
    EXPECT_EQ(f.OldSampleCount, 200);
    // The end is worked out from the count, not taken from the header: 1000 + 200 × 0.05 = 1010,
    // where the file says 1010.025.
    EXPECT_EQ(f.OldEndDepth, 1000.0f + 200.0f * 0.05f);
    EXPECT_EQ(f.OldDepthStep, 0.05f);
    //                                         HAC RMN RML RLLD RLLS AC GR MSFL R25 SP  -   DEN
    EXPECT_EQ(f.OldCurveColumns, (std::array<int, 12>{6, 1, 0, 2, 0, 8, 4, 3, 0, 7, 77, 5}));
    EXPECT_EQ(f.OldTrackTable, (std::array<std::array<int, 4>, 3>{{{1, 2, 4, 8}, {-1, -1, 7, 5}, {-1, 3, -1, 6}}}));
    EXPECT_EQ(f.OldLogTable[199][4], 60.0f);
    EXPECT_EQ(f.OldLogCopy[199][4], 60.0f);
    EXPECT_EQ(f.OldLogCopy[150][0], 1000.0f + 150.0f * 0.05f);
    // Row 200 is the first past the 200 samples and must hold zero.
    EXPECT_EQ(f.OldLogTable[200][4], 0.0f);
    EXPECT_EQ(f.CurveNameTable[0][5], "DEPT ");
    EXPECT_EQ(f.CurveNameTable[4][5], "GR");
    EXPECT_EQ(std::string(f.LaHeaderBuffers[0].data()), "well W1-2");
    EXPECT_EQ(std::string(f.LaHeaderBuffers[2].data(), 8), "RMN RLLD");
    EXPECT_EQ(f.OldPaintDisabled, 0);
    // Each load clears only its own well's flag, so the new well's panes still draw nothing.
    EXPECT_EQ(f.NewPaintDisabled, 1);
    // One drawing paint for each of the well's boxes, the curves before the header.
    EXPECT_EQ(paints, (std::vector<std::string>{"PaintBox2", "PaintBox1"}));
    EXPECT_EQ(f.Caption(), path + std::string(44, ' ') + kTitle);
    EXPECT_TRUE(dialogs.Errors().empty());
}

TEST_F(WellLoading, NewWellDiffersInTheTabledPoints) {
    // Another start, count and GR than the new well's, so a value written to the wrong well would
    // show up in the comparison.
    const std::string oldPath = Write("w1-1.la", WellFile(300, 40.0f, 1200.0f));
    ASSERT_TRUE(LoadOld(oldPath));
    const WellState oldWell = OldState(f);

    lawriter::LaFileContent c = WellFile(400, 1.0f);
    // The valid bottom: every key 2.0 in row 390 gives P = 64 and D = 1 against the row below;
    // no row deeper passes.
    std::vector<float> marked(400, 1.0f);
    marked[390] = 2.0f;
    // Replaces positions 1 to 6, GR included, and leaves SP at 1.0. That is why column 4 of row
    // 390 is 2.0 below.
    for (int p = 1; p <= 6; ++p) c.SetCurve(p, marked);
    const std::string path = Write("w1-2x.LA", c);
    f.DragActive = 1;
    // Drops the paints of the old well's load, so that only those of the new one are compared.
    paints.clear();

    dialogs.QueueOpen(path);
    window.factory.MenuItem("LA2")->Click();

    EXPECT_EQ(dialogs.Shown().back().Filter, "新井测井数据(*.la)|*.la|LA文件（LA*)|LA*|所有文件(*.*)|*.*");
    EXPECT_EQ(f.DragActive, 0);
    EXPECT_EQ(f.NewLaPath, path);
    EXPECT_EQ(f.NewLaFileName, "w1-2x.LA");
    // The well name is the file name without its extension, in capitals.
    EXPECT_EQ(NewWellName, "W1-2X");
    EXPECT_EQ(f.NewSampleCount, 400);
    //                                         HAC RMN RML RLLD RLLS AC GR MSFL R25 SP DEN
    EXPECT_EQ(f.NewCurveColumns, (std::array<int, 11>{6, 1, 0, 2, 0, 0, 4, 3, 0, 7, 5}));
    EXPECT_EQ(f.NewValidBottom, 1000.0f + 390.0f * 0.05f);
    EXPECT_EQ(f.NewLogCopy[390][4], 2.0f);
    EXPECT_EQ(f.NewPaintDisabled, 0);
    EXPECT_EQ(paints, (std::vector<std::string>{"PaintBox4", "PaintBox3"}));
    EXPECT_EQ(f.Caption(), oldPath + std::string(61, ' ') + kTitle + std::string(57, ' ') + path);
    // Nothing of the old well changed.
    EXPECT_EQ(OldState(f), oldWell);
    // OldState takes only row 0 of the copy, so the copy's last row is checked separately.
    EXPECT_EQ(f.OldLogCopy[299][4], 40.0f);
}

TEST_F(WellLoading, OldWellLoadLeavesTheNewWell) {
    ASSERT_TRUE(LoadNew(Write("n.la", WellFile(100, 70.0f))));
    const WellState newWell = NewState(f);
    // Kept apart because WellState has no field for the valid bottom.
    const float validBottom = f.NewValidBottom;
    ASSERT_TRUE(LoadOld(Write("o.la", WellFile(50, 20.0f))));
    EXPECT_EQ(NewState(f), newWell);
    EXPECT_EQ(f.NewValidBottom, validBottom);
    EXPECT_EQ(NewWellName, "N");
}

TEST_F(WellLoading, CaptionsAfterEachLoad) {
    const std::string a = Write("a.la", WellFile(20, 50.0f));
    const std::string b = Write("b.la", WellFile(20, 50.0f));
    ASSERT_TRUE(LoadNew(b));  // no old well yet: the old path is empty
    EXPECT_EQ(f.Caption(), std::string(61, ' ') + kTitle + std::string(57, ' ') + b);
    ASSERT_TRUE(LoadOld(a));
    // An old-well load drops the new path from the caption, although that well stays loaded; the
    // next new-well load shows both again.
    EXPECT_EQ(f.Caption(), a + std::string(44, ' ') + kTitle);
    ASSERT_TRUE(LoadNew(b));
    EXPECT_EQ(f.Caption(), a + std::string(61, ' ') + kTitle + std::string(57, ' ') + b);
}

TEST_F(WellLoading, CancelledDialogLoadsNothing) {
    const std::string caption = f.Caption();
    f.DragActive = 1;
    dialogs.QueueOpenCancel();
    f.LA1Click();
    dialogs.QueueOpenCancel();
    f.LA2Click();
    // Cancelling still ends a drag, but the paint flags keep their starting value of 1.
    EXPECT_EQ(f.DragActive, 0);
    EXPECT_EQ(f.OldPaintDisabled, 1);
    EXPECT_EQ(f.NewPaintDisabled, 1);
    EXPECT_TRUE(f.OldLaPath.empty());
    EXPECT_TRUE(f.NewLaFileName.empty());
    EXPECT_EQ(f.Caption(), caption);
    EXPECT_TRUE(paints.empty());
}

TEST_F(WellLoading, RefusedFilesLeaveThePreviousWell) {
    ASSERT_TRUE(LoadOld(Write("good-old.la", WellFile(120, 55.0f))));
    ASSERT_TRUE(LoadNew(Write("good-new.la", WellFile(140, 65.0f))));
    const WellState oldWell = OldState(f), newWell = NewState(f);
    const std::string caption = f.Caption();
    const std::string wellName = NewWellName;

    struct Case {
        const char* name;
        // Turns a good file into a bad one. When null, no file is written and the path leads
        // nowhere.
        std::function<void(lawriter::LaFileContent&)> spoil;
    };
    // The last size is 496 + 7 × 248 = 2232 bytes: seven positions of record 0 are there, 8 to 40
    // are not. The 400 bytes of the first case end before record 0 begins.
    const Case cases[] = {
        {"short-header.la", [](lawriter::LaFileContent& c) { c.TruncateTo = 400; }},
        {"zero-step.la", [](lawriter::LaFileContent& c) { c.DepthStep = 0.0f; }},
        {"nan-start.la", [](lawriter::LaFileContent& c) { c.StartDepth = std::numeric_limits<float>::quiet_NaN(); }},
        {"no-data.la", [](lawriter::LaFileContent& c) { c.Curves.clear(); }},
        // The keys and SP of record 0, no sample with all 40 curve positions.
        {"no-complete-sample.la", [](lawriter::LaFileContent& c) { c.TruncateTo = 496 + 7 * 248; }},
        {"missing.la", nullptr},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        std::string path = (drives.Root() / "wells" / k.name).string();
        if (k.spoil) {
            lawriter::LaFileContent c = WellFile(30, 10.0f);
            c.RecordCount = 1;
            k.spoil(c);
            path = Write(k.name, c);
        }
        paints.clear();
        // The error list grows over the cases, so each case counts from here: one message from
        // each well's load.
        const std::size_t errors = dialogs.Errors().size();
        EXPECT_FALSE(LoadOld(path));
        EXPECT_FALSE(LoadNew(path));
        ASSERT_EQ(dialogs.Errors().size(), errors + 2);
        EXPECT_NE(dialogs.Errors().back().find(path), std::string::npos) << dialogs.Errors().back();
        EXPECT_EQ(OldState(f), oldWell);
        EXPECT_EQ(NewState(f), newWell);
        EXPECT_EQ(NewWellName, wellName);
        EXPECT_EQ(f.Caption(), caption);
        EXPECT_TRUE(paints.empty());
    }
}

TEST_F(WellLoading, ShortLogAfterALongOneEndsAtItsOwnEnd) {
    ASSERT_TRUE(LoadNew(Write("long.la", WellFile(2000, 60.0f))));
    ASSERT_TRUE(LoadNew(Write("short.la", WellFile(500, 30.0f, 1010.0f))));
    EXPECT_EQ(f.NewSampleCount, 500);
    EXPECT_EQ(f.NewStartDepth, 1010.0f);
    EXPECT_EQ(f.NewEndDepth, 1010.0f + 500.0f * 0.05f);
    EXPECT_EQ(f.NewLogTable[499][4], 30.0f);
    // Rows the long log had filled, and two past its end. Without clearing, the shorter well would
    // show leftovers of the longer one below its last sample.
    for (int row : {501, 1000, 1999, 2000, 2001})
        for (int column : {0, 1, 4, 7}) {
            EXPECT_EQ(f.NewLogTable[row][column], 0.0f) << row << " " << column;
            EXPECT_EQ(f.NewLogCopy[row][column], 0.0f) << row << " " << column;
        }
}

TEST_F(WellLoading, OtherStepsLoadAsRowsOf005) {
    // No samples of its own; Fill supplies the curve values once the depths are set.
    lawriter::LaFileContent c = WellFile(0, 0.0f);
    c.StartDepth = 2000.0f;
    c.EndDepth = 2010.05f;
    c.DepthStep = 0.1f;  // 100 samples, 2000.0 to 2009.9 m
    c.Fill = 1.0f;
    ASSERT_EQ(lawriter::SampleCountOf(c.StartDepth, c.EndDepth, c.DepthStep), 100);
    ASSERT_TRUE(LoadOld(Write("tenth.la", c)));
    EXPECT_EQ(f.OldDepthStep, 0.05f);
    // 100 samples have 99 gaps of 0.1 m, each split in two: 99 × 2 + 1 = 199 rows. The last is row
    // 198, at 2000 + 9.9 m.
    EXPECT_EQ(f.OldSampleCount, 199);
    EXPECT_EQ(f.OldLogTable[198][0], 2000.0f + 198.0f * 0.05f);
    EXPECT_FLOAT_EQ(f.OldLogTable[198][0], 2009.9f);
}

// A file that holds fewer samples than its header promises loads as far as it goes, with a
// note on the message overlay and no message box. The note has a small font of its own, not
// the large one a correlation leaves on the overlay, which keeps it.
TEST_F(WellLoading, CutShortFileLoadsWithANote) {
    lawriter::LaFileContent cut = WellFile(124, 60.0f);
    // 9920 is 40 positions of 248 bytes, the whole of record 0 with its 62 samples. Record 1 then
    // stops short of GR, which is position 4.
    cut.TruncateTo = 496 + 9920 + 3 * 248;  // record 1 holds positions 1 to 3 only
    const std::string cutPath = Write("cut.la", cut);
    const std::string wholePath = Write("whole.la", WellFile(124, 60.0f));
    const std::string note = "LA文件“cut.la”只有62个完整样点（应有124个），已读入文件中的样点";
    auto& overlay = window.PaintBox("PaintBox5");
    for (const bool newWell : {false, true}) {
        SCOPED_TRACE(newWell ? "new well" : "old well");
        const auto load = [&](const std::string& path) { return newWell ? LoadNew(path) : LoadOld(path); };
        // Both passes use the same overlay, so the first pass's note must go before the whole file
        // is shown to leave none.
        overlay.Recording().Clear();
        ASSERT_TRUE(load(wholePath));
        EXPECT_TRUE(overlay.Recording().Texts().empty());
        ui::TCanvas& canvas = *overlay.Canvas();
        // Stands for the font a correlation leaves behind; the load must draw its note in another
        // and leave this one as it was.
        canvas.Font.Height = 60;
        canvas.Font.Color = ui::clRed;
        ASSERT_TRUE(load(cutPath));
        EXPECT_EQ(overlay.Recording().Texts(), std::vector<std::string>{note});
        const auto drawn = overlay.Recording().CallsOf(ui::headless::TCallKind::Text);
        ASSERT_EQ(drawn.size(), 1u);
        // The absolute value, because a font height may be negative in the VCL convention.
        EXPECT_LE(std::abs(drawn[0].Font.Height), 14);
        EXPECT_EQ(drawn[0].Font.Color, ui::clBlack);
        EXPECT_EQ(canvas.Font.Height, 60);
        EXPECT_EQ(canvas.Font.Color, ui::clRed);
        // Rows 62 on lack GR and fall off the bottom.
        EXPECT_EQ(newWell ? f.NewSampleCount : f.OldSampleCount, 62);
        EXPECT_EQ(newWell ? f.NewLaFileName : f.OldLaFileName, "cut.la");
    }
    // A cut file that still has complete samples is a successful load, not an error.
    EXPECT_TRUE(dialogs.Errors().empty());
}

// The automatic commands hand the loads Windows paths; they are read under the drives root.
TEST_F(WellLoading, DrivePathLoads) {
    lawriter::WriteLaFile(drives.Host("d/Tessmark/曲线/w5.la"), WellFile(80, 45.0f));
    ASSERT_TRUE(LoadOld("D:\\Tessmark\\曲线\\w5.la"));
    // The member keeps the Windows path as it was given, not the host path the file was read from.
    EXPECT_EQ(f.OldLaPath, "D:\\Tessmark\\曲线\\w5.la");
    EXPECT_EQ(f.OldLaFileName, "w5.la");
    EXPECT_EQ(f.OldSampleCount, 80);
    EXPECT_EQ(f.OldLogTable[79][4], 45.0f);
}

// A load leaves what the drawings set whether or not the panes painted (a hidden window does
// not paint): the step 0.05, the pane members and the placed paint boxes. The file's step lies
// within 1e-6 of 0.05 m, so its rows are not resampled and the step member holds it until the
// drawings set 0.05.
TEST_F(WellLoading, LoadLeavesTheDrawnMembersWithoutAPaint) {
    lawriter::LaFileContent c = WellFile(400, 60.0f);
    // Off by 4e-7, inside the 1e-6 tolerance. Over 399 rows that adds up to about 0.00016 m,
    // enough for a float near 1020 to tell the two steps apart.
    c.DepthStep = 0.0500004f;
    c.EndDepth = 1000.0f + 0.0500004f * 400.5f;
    ASSERT_EQ(lawriter::SampleCountOf(c.StartDepth, c.EndDepth, c.DepthStep), 400);
    const std::string path = Write("near.la", c);
    struct Drawn {
        float step;
        int headerHeight, columnCount, rowsPerPaint, columnUnit;
        int curveLeft, curveTop, curveWidth, curveHeight, headerWidth;
        bool operator==(const Drawn&) const = default;
    };
    for (const bool newWell : {false, true})
        for (const bool painted : {true, false}) {
            SCOPED_TRACE(testing::Message() << (newWell ? "new well" : "old well") << (painted ? ", painted" : ""));
            // A fresh window for each case, so nothing set by an earlier load or paint can pass
            // for the work of this one.
            testapp::MainWindow w;
            TForm1Data& g = *w.form;
            if (!painted)
                for (const char* name : {"PaintBox1", "PaintBox2", "PaintBox3", "PaintBox4"}) w.PaintBox(name).OnPaint = {};
            // Zeroed so that the values compared below must come from the load.
            g.HeaderHeight = g.ColumnCount = g.RowsPerPaint = g.ColumnUnit = 0;
            dialogs.QueueOpen(path);
            ASSERT_TRUE(ui::RunHandler([&] { newWell ? g.LA2Click() : g.LA1Click(); }));
            // Confirms that the case is what it claims: the curve box has drawing calls exactly
            // when its handler was left in place.
            ASSERT_EQ(w.PaintBox(newWell ? "PaintBox4" : "PaintBox2").Recording().Calls().empty(), !painted);
            const ui::TPaintBox& curves = *(newWell ? g.PaintBox4 : g.PaintBox2);
            const Drawn drawn{newWell ? g.NewDepthStep : g.OldDepthStep,
                              g.HeaderHeight,
                              g.ColumnCount,
                              g.RowsPerPaint,
                              g.ColumnUnit,
                              curves.Left(),
                              curves.Top(),
                              curves.Width(),
                              curves.Height(),
                              (newWell ? g.PaintBox3 : g.PaintBox1)->Width()};
            // Only the old header sets RowsPerPaint; U = 880 / 11; the boxes 5U + 105 wide, the
            // curve box centred in its 435-pixel pane and 50 rows longer than the log.
            EXPECT_EQ(drawn, (Drawn{0.05f, 113, 2, newWell ? 0 : 1000, 80, -35, 0, 505, 450, 505}));
            // Left is (435 - 505) / 2 = -35 and the height 400 + 50 = 450. The new well is held to
            // the same step and ColumnUnit, though repainting its curve box alone sets neither.
            EXPECT_EQ(newWell ? g.NewSampleCount : g.OldSampleCount, 400);
            // The depths keep the file's own step, although the step member now says 0.05.
            EXPECT_EQ((newWell ? g.NewLogTable : g.OldLogTable)[399][0], 1000.0f + 399.0f * 0.0500004f);
        }
}

// Each side's view is its own well's members and panes.
TEST_F(WellLoading, SidesViewTheirWellsMembers) {
    // Addresses are compared rather than values: a side must refer to the form's members, since a
    // copy would lose what is written through it.
    const TWellSide o = f.OldSide(), n = f.NewSide();
    EXPECT_EQ(&o.LogTable, &f.OldLogTable);
    EXPECT_EQ(&n.LogCopy, &f.NewLogCopy);
    EXPECT_EQ(&o.DepthStep, &f.OldDepthStep);
    EXPECT_EQ(&n.SampleCount, &f.NewSampleCount);
    EXPECT_EQ(&o.LogRowsInUse, &f.OldLogRowsInUse);
    EXPECT_EQ(o.CurveColumns.data(), f.OldCurveColumns.data());
    EXPECT_EQ(o.CurveColumns.size(), 12u);
    EXPECT_EQ(n.CurveColumns.size(), 11u);
    EXPECT_EQ(&n.TrackTable, &f.NewTrackTable);
    EXPECT_EQ(&o.LaFileName, &f.OldLaFileName);
    EXPECT_EQ(&n.LaPath, &f.NewLaPath);
    EXPECT_EQ(o.HeaderBox, f.PaintBox1);
    EXPECT_EQ(n.HeaderBox, f.PaintBox3);
    EXPECT_EQ(o.CurvePane, f.ScrollBox2);
    EXPECT_EQ(n.CurveBox, f.PaintBox4);
    EXPECT_EQ(&n.PaintDisabled, &f.NewPaintDisabled);
    EXPECT_EQ(&o.ScrollTop, &f.OldScrollTop);
}

}  // namespace

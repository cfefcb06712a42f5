// The unit-table readers and the four unit loads on a headless main window, over the three-well
// table of the notes: w1-1 with an "F" record before its units and a closing "W" record, w1-2
// (tops 0, 85, 100, 912.4) with no "W" before w1-3, and w1-3 (tops 0, 0.1, 912.4) last.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <filesystem>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "platform/core/db/table.h"
#include "platform/core/rtl/filenames.h"
#include "platform/core/rtl/strings.h"
#include "support/dbf_bytes.h"
#include "support/temp_drives.h"
#include "tables/unit_tables.h"

namespace {

using testsupport::DbfUnitRecord;

// Records of one well stand together. The mark in the last column drives the readers: the block
// starts at the well's first record with an empty mark and runs to a "W" record or to the next
// well. The numbers in the comments are positions in the whole table, while the second column
// counts anew for each well.
const std::vector<DbfUnitRecord> kThreeWells = {
    {"W1-1", "1", "Q", "", "12.50", "F"},      // 0: passed over by the block
    {"W1-1", "2", "S1", "1", "1000.00", ""},   // 1
    {"W1-1", "3", "S1", "2", "1002.00", ""},   // 2
    {"W1-1", "4", "S1", "3", "1005.00", ""},   // 3
    {"W1-1", "5", "S2", "1", "1010.00", ""},   // 4
    {"W1-1", "6", "S2", "2", "1016.50", "F"},  // 5: an "F" inside the block is a unit
    {"W1-1", "7", "", "", "", "W"},            // 6: closes w1-1
    {"W1-2", "1", "S1", "1", "0.00", ""},      // 7
    {"W1-2", "2", "S1", "2", "85.00", ""},     // 8
    {"W1-2", "3", "S1", "3", "100.00", ""},    // 9
    {"W1-2", "4", "S2", "1", "912.40", ""},    // 10
    {"W1-3", "1", "S1", "1", "0.00", ""},      // 11
    {"W1-3", "2", "S1", "2", "0.10", ""},      // 12
    {"W1-3", "3", "S2", "1", "912.40", ""},    // 13
};

// Compared literally with the filter of the open dialog that N15Click shows.
constexpr const char* kFilter = "daa073（*.DBF)|*.DBF|所有文件(*.*)|*.*";

// Joins the two label parts of the first `count` entries, so "S1" and "2" give "S12". The caller
// passes the count because the block itself does not carry one; its length is LastRow + 1, kept
// beside it.
std::vector<std::string> Labels(const TUnitTableBlock& b, int count) {
    std::vector<std::string> out;
    for (int k = 0; k < count; ++k) out.push_back(b.Yczmc[k] + b.Dymc[k]);
    return out;
}

class UnitTables : public testing::Test {
protected:
    // The table in the batch folder under its fixed name, and a copy elsewhere for the dialog.
    void SetUp() override {
        // Tests that need other records call WriteTable again, which overwrites both copies.
        WriteTable(kThreeWells);
        // A fatal failure here keeps the test body from running on a window that did not get its
        // form's size.
        ASSERT_EQ(w.form->Width(), 880);
    }

    // Both files get the same bytes, so a test may load through the dialog or through the fixed
    // name and expect the same units. Only `picked` is kept, since the automatic loads find their
    // file by themselves.
    void WriteTable(const std::vector<DbfUnitRecord>& records, bool mixedCaseNames = false) {
        const std::string bytes = testsupport::DbfBytes(testsupport::UnitTableSpec(records, mixedCaseNames));
        testsupport::WriteBytes(drives.Host("d/Tessmark/测井数据/2018/曲线/daaa073-2018.DBF"), bytes);
        picked = drives.Host("d/Tessmark/曲线/daa073.DBF").string();
        testsupport::WriteBytes(picked, bytes);
    }

    TForm1Data& f() { return *w.form; }

    // Declared before the window and therefore built before it and destroyed after it: the window
    // has the temporary drives and the scripted answers for its whole life.
    testsupport::TempDrives drives;
    ui::headless::ScriptedDialogs dialogs;
    testapp::MainWindow w;
    std::string picked;
};

// Reads each well twice over in one call: the block holds its units, the save list its whole run
// of records plus the one that follows. For w1-2 that is 4 units (LastRow 3) but 5 save entries,
// the fifth being w1-3's first record with Xh back at 1. For w1-3 nothing follows, so both have 3.
TEST_F(UnitTables, BlockAndSaveListOfEachWell) {
    struct Case {
        const char* laName;
        std::vector<std::string> blockLabels;
        std::vector<float> blockTops;
        std::vector<std::string> blockBz;
        std::vector<std::string> saveYczmc, saveDymc, saveBz;
        std::vector<int> saveXh;
    };
    const Case cases[] = {
        {"w1-1.la",
         {"S11", "S12", "S13", "S21", "S22"},
         {1000.0f, 1002.0f, 1005.0f, 1010.0f, 1016.5f},
         {"", "", "", "", "F"},
         // the whole run, "F" and "W" records included, then w1-2's first record
         {"Q", "S1", "S1", "S1", "S2", "S2", "", "S1"},
         {"", "1", "2", "3", "1", "2", "", "1"},
         {"F", "", "", "", "", "F", "W", ""},
         {1, 2, 3, 4, 5, 6, 7, 1}},
        {"w1-2.la",
         {"S11", "S12", "S13", "S21"},
         {0.0f, 85.0f, 100.0f, 912.4f},
         {"", "", "", ""},
         {"S1", "S1", "S1", "S2", "S1"},  // ends with w1-3's first record
         {"1", "2", "3", "1", "1"},
         {"", "", "", "", ""},
         {1, 2, 3, 4, 1}},
        {"w1-3.la",
         {"S11", "S12", "S21"},
         {0.0f, 0.1f, 912.4f},
         {"", "", ""},
         {"S1", "S1", "S2"},  // last in the table: ends with its own last record
         {"1", "2", "1"},
         {"", "", ""},
         {1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.laName);
        const auto read = tables::ReadUnitTable(picked, c.laName, true);
        const int n = static_cast<int>(c.blockLabels.size());
        // LastRow is an index, not a count, which is why a well without units gives -1.
        EXPECT_EQ(read->LastRow, n - 1);
        EXPECT_EQ(Labels(read->Block, n), c.blockLabels);
        for (int k = 0; k < n; ++k) {
            // Exact comparison on purpose: the text "912.40" has to arrive as the same float as
            // the literal 912.4f.
            EXPECT_EQ(read->Block.Dyds[k], c.blockTops[k]) << k;
            EXPECT_EQ(read->Block.Bz[k], c.blockBz[k]) << k;
            // The table holds the well name in capitals without an extension, so "w1-1.la" is
            // turned into "W1-1" for the comparison.
            EXPECT_EQ(read->Block.Jh[k], rtl::UpperCase(rtl::ChangeFileExt(c.laName, ""))) << k;
        }
        // The entry after the block must be empty. For w1-2 a reader that ran on into the next
        // well would leave "S1" here.
        EXPECT_EQ(read->Block.Yczmc[n], "");
        const int s = static_cast<int>(c.saveYczmc.size());
        ASSERT_EQ(read->SaveCount, s);
        for (int k = 0; k < s; ++k) {
            EXPECT_EQ(read->SaveList.Yczmc[k], c.saveYczmc[k]) << k;
            EXPECT_EQ(read->SaveList.Dymc[k], c.saveDymc[k]) << k;
            EXPECT_EQ(read->SaveList.Bz[k], c.saveBz[k]) << k;
            EXPECT_EQ(read->SaveList.Xh[k], c.saveXh[k]) << k;
        }
        // The save list also ends in blank entries, with Xh 0, so nothing of a further record
        // slips in behind the counted ones.
        EXPECT_EQ(read->SaveList.Yczmc[s], "");
        EXPECT_EQ(read->SaveList.Xh[s], 0);
        EXPECT_FALSE(read->Truncated);
    }
}

// One well is stored in small letters and the other in capitals, so the match cannot succeed by
// changing the case of the LA name alone. LastRow 0 means exactly one unit was found.
TEST_F(UnitTables, WellKeyIgnoresCaseOnBothSides) {
    WriteTable({{"w1-2", "1", "S1", "1", "912.40", ""}, {"W1-3", "1", "S1", "1", "950.00", ""}}, true);
    for (const char* laName : {"w1-2.la", "W1-2.LA", "W1-2.la"}) {
        SCOPED_TRACE(laName);
        EXPECT_EQ(tables::ReadUnitTable(picked, laName, true)->LastRow, 0);
    }
    for (const char* laName : {"w1-3.la", "W1-3.la"}) EXPECT_EQ(tables::ReadUnitTable(picked, laName, false)->Block.Dyds[0], 950.0f);
}

TEST_F(UnitTables, WellWithoutBlock) {
    // The three save entries expected for w1-1 are its "F" record, its "W" record and w1-2's first
    // record: the save list is filled even when no record opens a block.
    WriteTable({{"W1-1", "1", "S1", "1", "1000.00", "F"}, {"W1-1", "2", "", "", "", "W"}, {"W1-2", "1", "S1", "1", "900.00", ""}});
    struct Case {
        const char* laName;
        int saveCount;
    };
    // w1-1's records all carry a mark; w9-9 has no record, so its save list stays empty.
    for (const Case c : {Case{"w1-1.la", 3}, Case{"w9-9.la", 0}}) {
        SCOPED_TRACE(c.laName);
        const auto read = tables::ReadUnitTable(picked, c.laName, true);
        EXPECT_EQ(read->LastRow, -1);
        EXPECT_EQ(read->SaveCount, c.saveCount);
    }
}

// The limit is strict. Of w1-2's tops 0, 85, 100 and 912.4 only the last is kept by N15Click, as
// 100 is not deeper than 100, while the automatic load keeps all four.
TEST_F(UnitTables, N15KeepsUnitsDeeperThan100AutoLoadKeepsAll) {
    f().OldLaFileName = "w1-2.la";
    dialogs.QueueOpen(picked);
    f().N15Click();
    ASSERT_EQ(dialogs.Shown().size(), 1u);
    EXPECT_EQ(dialogs.Shown()[0].Filter, kFilter);
    EXPECT_EQ(f().OldLayerCount, 1);
    EXPECT_EQ(f().OldBoundaryCount, 1);
    EXPECT_EQ(f().OldLayerNames[0], "S21");
    EXPECT_EQ(f().OldLayerTops[0][0], 912.4f);
    EXPECT_EQ(f().OldTableLastRow, 3);  // the shallow units stay in the block
    EXPECT_EQ(f().LayerKind, 2);
    EXPECT_EQ(f().OldUnitKey, "w1-2.la");
    EXPECT_EQ(f().UnitTablePath, picked);
    EXPECT_EQ(SaveKind, 2);

    // N15Click has just left 2 here. Setting another value first shows that the automatic load
    // does not touch it.
    SaveKind = 1;
    f().AutoLoadOldWellUnits();
    EXPECT_EQ(f().OldLayerCount, 4);
    EXPECT_EQ(f().OldBoundaryCount, 4);
    const std::vector<std::string> names(f().OldLayerNames.begin(), f().OldLayerNames.begin() + 4);
    EXPECT_EQ(names, (std::vector<std::string>{"S11", "S12", "S13", "S21"}));
    EXPECT_EQ(f().OldLayerTops[0][0], 0.0f);
    EXPECT_EQ(f().OldLayerTops[2][0], 100.0f);
    EXPECT_EQ(SaveKind, 1);
    EXPECT_EQ(f().UnitTablePath, picked);  // the fixed table is not the dialog's
    EXPECT_TRUE(dialogs.Errors().empty());
}

// Storing tops is separate from listing units. All three units of w1-3 are listed, but its top 0
// is not stored, so the stored tops close up: the second unit's 0.1 lands at index 0 and 912.4 at
// index 1.
TEST_F(UnitTables, NewWellLoadsStoreTopsAboveOneTenth) {
    f().NewLaFileName = "w1-3.la";
    // A marker just past the two tops this load stores, to show that the rest of the array is not
    // cleared.
    f().NewStoredTops[2] = 555.0f;
    dialogs.QueueOpen(picked);
    f().N21Click();
    EXPECT_EQ(f().NewLayerCount, 3);
    EXPECT_EQ(f().NewUnitCount, 3);
    EXPECT_EQ(f().NewTableLastRow, 2);
    EXPECT_EQ(f().NewLayerNames[1], "S12");
    EXPECT_EQ(f().NewLayerTops[1][0], 0.1f);
    EXPECT_EQ(f().NewStoredTops[0], 0.1f);  // 0.1f widened is above 0.1
    EXPECT_EQ(f().NewStoredTops[1], 912.4f);
    EXPECT_EQ(f().NewStoredTops[2], 555.0f);  // no count: later entries keep their values
    EXPECT_EQ(f().LayerKind, 2);
    EXPECT_EQ(f().NewUnitKey, "w1-3.la");

    // All five tops of w1-1 are above the limit, so here the stored index equals the unit index
    // again. The last one is the "F" unit inside the block, whose mark does not keep its top from
    // being stored.
    f().NewLaFileName = "W1-1.LA";
    f().AutoLoadNewWellUnits();
    EXPECT_EQ(f().NewUnitCount, 5);
    EXPECT_EQ(f().NewLayerNames[4], "S22");
    EXPECT_EQ(f().NewStoredTops[4], 1016.5f);
}

TEST_F(UnitTables, ShorterSecondLoadLeavesEmptyEntries) {
    f().OldLaFileName = "w1-1.la";
    f().AutoLoadOldWellUnits();
    ASSERT_EQ(f().OldTableLastRow, 4);
    f().OldLaFileName = "w1-3.la";
    f().AutoLoadOldWellUnits();
    EXPECT_EQ(f().OldTableLastRow, 2);
    EXPECT_EQ(f().OldLayerCount, 3);
    // The first load filled 5 block entries and 8 save entries, the second fills 3 of each.
    // Indices 3 to 7 thus cover every place where something of w1-1 could have stayed behind.
    for (int k = 3; k < 8; ++k) {
        EXPECT_EQ(f().UnitTableRows.Old.Yczmc[k], "") << k;
        EXPECT_EQ(f().UnitTableRows.Old.Dyds[k], 0.0f) << k;
        EXPECT_EQ(f().SaveUnitList.Yczmc[k], "") << k;
        EXPECT_EQ(f().SaveUnitList.Bz[k], "") << k;
    }
}

// State a failed or cancelled load must leave as it was.
struct Snapshot {
    int oldCount, oldBoundaries, newLayers, newUnits, layerKind, oldLast, newLast, saveKind;
    std::string oldKey, newKey, path, firstName;
    // The defaulted comparison takes in every member, so a field added here is compared without
    // further code, provided Take fills it.
    bool operator==(const Snapshot&) const = default;
};

// The values are matched to the members by position, and most neighbours are of the same type: two
// swapped entries would still compile. Keep this list in the order of the declarations. SaveKind
// is a global, the rest comes from the form.
Snapshot Take(const TForm1Data& f) {
    return {f.OldLayerCount, f.OldBoundaryCount, f.NewLayerCount, f.NewUnitCount, f.LayerKind, f.OldTableLastRow,
            f.NewTableLastRow, SaveKind, f.OldUnitKey, f.NewUnitKey, f.UnitTablePath, f.OldLayerNames[0]};
}

// Starts each failure test from a state that a stray write would alter. Both sides have w1-1
// loaded with 5 units, then the LA names are switched to other wells. A load of w1-2 that got
// through would change the key, the counts and, through N15Click, the first name from "S11" to
// "S21".
class UnitLoadFailures : public UnitTables {
protected:
    void SetUp() override {
        // Has to come first: the automatic loads below read the fixed table that it writes.
        UnitTables::SetUp();
        f().OldLaFileName = "w1-1.la";
        f().NewLaFileName = "w1-1.la";
        f().AutoLoadOldWellUnits();
        f().AutoLoadNewWellUnits();
        // The automatic loads leave this path alone, so it is set by hand to a value that no test
        // picks in a dialog.
        f().UnitTablePath = "/earlier/daa073.DBF";
        f().OldLaFileName = "w1-2.la";
        f().NewLaFileName = "w1-3.la";
        // Taken last, once the loads and the path above are in place.
        before = Take(f());
    }
    Snapshot before{};
};

TEST_F(UnitLoadFailures, CancelledDialogChangesNothingAndShowsNothing) {
    // One answer for each of the two commands. A cancel is no failure: both handlers end normally
    // and RunHandler returns true, unlike in the next test.
    dialogs.QueueOpenCancel();
    dialogs.QueueOpenCancel();
    EXPECT_TRUE(ui::RunHandler([&] { f().N15Click(); }));
    EXPECT_TRUE(ui::RunHandler([&] { f().N21Click(); }));
    EXPECT_EQ(Take(f()), before);
    EXPECT_TRUE(dialogs.Errors().empty());
    EXPECT_TRUE(dialogs.Unexpected().empty());
}

TEST_F(UnitLoadFailures, UnreadableTableRaisesAndChangesNothing) {
    const std::string garbage = drives.Host("d/garbage.DBF").string();
    // Eleven bytes, less than the 32 of a dBASE header.
    testsupport::WriteBytes(garbage, "not a table");
    const std::string noBz = drives.Host("d/nobz.DBF").string();
    testsupport::DbfSpec spec = testsupport::UnitTableSpec(kThreeWells);
    // BZ is the last column, so the last cell of each record goes with it; otherwise cells and
    // columns would no longer agree.
    spec.columns.pop_back();
    for (auto& r : spec.records) r.cells.pop_back();
    testsupport::WriteBytes(noBz, testsupport::DbfBytes(spec));
    const std::string badDepth = drives.Host("d/baddepth.DBF").string();
    // One malformed depth per well, because N15Click looks for w1-2 and N21Click for w1-3 and each
    // must meet a bad value of its own.
    testsupport::WriteBytes(badDepth, testsupport::DbfBytes(testsupport::UnitTableSpec(
                                           {{"W1-2", "1", "S1", "1", "91x.4", ""}, {"W1-3", "1", "S1", "1", "9-1", ""}})));

    for (const std::string& path : {drives.Host("d/missing.DBF").string(), garbage, noBz, badDepth}) {
        SCOPED_TRACE(path);
        // Queued twice, once for each button.
        dialogs.QueueOpen(path);
        dialogs.QueueOpen(path);
        EXPECT_FALSE(ui::RunHandler([&] { f().N15Click(); }));
        EXPECT_FALSE(ui::RunHandler([&] { f().N21Click(); }));
        EXPECT_EQ(Take(f()), before);
    }
    // Four files, each opened by two buttons, with one error per attempt.
    EXPECT_EQ(dialogs.Errors().size(), 8u);
}

TEST_F(UnitLoadFailures, MissingFixedTableEndsTheAutomaticLoads) {
    // The copy for the dialog stays in place, so the test also shows that the automatic loads do
    // not fall back on it.
    std::filesystem::remove(drives.Host("d/Tessmark/测井数据/2018/曲线/daaa073-2018.DBF"));
    // Called directly instead of through RunHandler, so that the exception itself reaches the
    // test.
    EXPECT_THROW(f().AutoLoadOldWellUnits(), db::EDatabaseError);
    EXPECT_THROW(f().AutoLoadNewWellUnits(), db::EDatabaseError);
    EXPECT_EQ(Take(f()), before);
}

TEST_F(UnitTables, FixedTableFoundWithoutRegardToCase) {
    // The tree with the usual spelling has to go first, or the exact name would be found and the
    // search without regard to case never tried.
    std::filesystem::remove_all(drives.Root() / "d");
    testsupport::WriteBytes(drives.Host("D/TESSMARK/测井数据/2018/曲线/DAAA073-2018.dbf"),
                            testsupport::DbfBytes(testsupport::UnitTableSpec(kThreeWells)));
    f().OldLaFileName = "w1-3.la";
    f().AutoLoadOldWellUnits();
    EXPECT_EQ(f().OldLayerCount, 3);
}

TEST_F(UnitTables, LongBlockStopsAtCapacityWithNote) {
    // Five records more than the 300 that fit. Label and depth both carry the index, so entry 299
    // must read "299" and 1299.0, which shows that the first 300 were kept in order and the
    // surplus dropped from the end.
    std::vector<DbfUnitRecord> records;
    for (int k = 0; k < 305; ++k)
        records.push_back({"W2-1", std::to_string(k + 1), "S1", std::to_string(k), std::to_string(1000 + k) + ".00", ""});
    WriteTable(records);
    f().OldLaFileName = "w2-1.la";
    f().AutoLoadOldWellUnits();
    EXPECT_EQ(f().OldTableLastRow, 299);
    EXPECT_EQ(f().OldLayerCount, 300);
    EXPECT_EQ(f().OldLayerTops[299][0], 1299.0f);
    EXPECT_EQ(f().SaveUnitList.Dymc[299], "299");
    // The note is looked for among the texts painted in the box, by its number only, so its
    // wording may change.
    bool noted = false;
    for (const std::string& text : w.PaintBox("PaintBox5").Recording().Texts())
        noted = noted || text.find("300") != std::string::npos;
    EXPECT_TRUE(noted);
}

TEST_F(UnitTables, GbkLabelsReadAsUtf8) {
    // "葡" is C6 CF in GBK.
    WriteTable({{"W1-2", "1", "\xC6\xCF" "I", "1", "912.40", ""}});
    const auto read = tables::ReadUnitTable(picked, "w1-2.la", false);
    EXPECT_EQ(read->Block.Yczmc[0] + read->Block.Dymc[0], "葡I1");
}

}  // namespace

namespace {

// After an old-well load each unit's window is in the layer database, under its label.
TEST_F(UnitTables, OldWellLoadExportsUnitWindows) {
    WriteTable({{"W1-1", "1", "S1", "1", "1450.00", ""},
                {"W1-1", "2", "S1", "2", "1460.00", ""},
                {"W1-1", "3", "S1", "3", "1470.00", ""},
                {"W1-1", "4", "", "", "", "W"}});
    // The log has to be in place before the load, since the load itself writes the windows. 3000
    // samples at 0.05 m from 1400 m reach 1549.95 m, so all three units lie well inside it.
    f().OldPaintDisabled = 0;
    f().OldStartDepth = 1400.0f;
    f().OldDepthStep = 0.05f;
    f().OldSampleCount = 3000;
    // Column 0 holds the depth and must agree with the start and step set above.
    for (int r = 0; r < 3000; ++r) f().OldLogTable[r][0] = 1400.0f + 0.05f * static_cast<float>(r);
    f().OldLaFileName = "w1-1.la";
    f().AutoLoadOldWellUnits();
    ASSERT_EQ(f().OldLayerCount, 3);
    for (const char* label : {"S11", "S12", "S13"}) {
        // Each label has its own folder and is repeated in the file name: "S11/w1-1S11.dat".
        const std::string file = std::string("d/Tessmark/测井数据及分层数据库/沉积单元数据库/") + label + "/w1-1" + label + ".dat";
        EXPECT_TRUE(std::filesystem::is_regular_file(drives.Root() / file)) << file;
    }
}

}  // namespace

// ---- The sample field's unit table ----

#include "field/faults.h"
#include "field/model.h"
#include "field/output.h"
#include "support/python.h"

namespace {

TEST(SampleFieldUnitTable, EveryWellLoadsItsUnitsFromTheFixedTable) {
    testsupport::TempDrives drives;
    const field::Field fld = field::BuildField(2018);
    field::WriteField(fld);
    testapp::MainWindow w;
    const int units = static_cast<int>(fld.units.size());
    for (const field::Well& well : fld.wells) {
        SCOPED_TRACE(well.name);
        // The batch's upper-case LA name and the neighbour folder's lower-case one.
        for (const std::string& laName : {well.name + ".la", well.FileStem() + ".la"}) {
            w.form->OldLaFileName = laName;
            w.form->AutoLoadOldWellUnits();
            // Wells may lack some of the field's units. The first and last unit are expected in
            // every well, so the checks below can use the ends of the list whatever was cut out
            // between them.
            const int listed = units - field::UnitsCutOut(well);
            ASSERT_EQ(w.form->OldLayerCount, listed);
            EXPECT_EQ(w.form->OldLayerNames[0], fld.units[0].Label());
            EXPECT_EQ(w.form->OldLayerNames[listed - 1], fld.units[units - 1].Label());
            // Tops are picked on the log's 0.05 m samples.
            EXPECT_NEAR(w.form->OldLayerTops[listed - 1][0], well.tops[units - 1], 0.025);
            const double top = w.form->OldLayerTops[listed - 1][0];
            // Rounds the top to a whole number of steps from the well's start and expects it back.
            // With a start of 1000, 1010.05 is 201 steps and returns unchanged; 1010.03 would also
            // round to 201 and come back 0.02 off, which fails. The small tolerance is for the
            // float.
            EXPECT_NEAR(top, well.start + std::round((top - well.start) / 0.05) * 0.05, 0.001);
        }
        // The save list ends with the next well's first record, or with the closing "W" record
        // of the last well in the table.
        const bool fWell = well.name == field::kUnitTableFWell;
        const bool open = well.name == field::kUnitTableOpenWell;
        // Number of the well's own records: its units, a leading "F" record in one well, and a
        // closing "W" in all but the open one. With 10 units that makes 11 for an ordinary well,
        // 12 for the "F" well and 10 for the open one. Index run - 1 is then its last record and
        // index run the neighbour's first.
        const int run = units - field::UnitsCutOut(well) + (fWell ? 1 : 0) + (open ? 0 : 1);
        // Found as the smallest name greater than this one, so the order of fld.wells does not
        // matter. It stays empty for the last well.
        std::string next;  // the next well in the table, which is in the order of the names
        for (const field::Well& other : fld.wells)
            if (other.name > well.name && (next.empty() || other.name < next)) next = other.name;
        EXPECT_EQ(w.form->SaveUnitList.Bz[run - 1], open ? "" : "W");
        // What follows depends on the neighbour: nothing after the last well, "QT" if the next one
        // opens with its "F" record, otherwise the group of the field's first unit.
        EXPECT_EQ(w.form->SaveUnitList.Yczmc[run],
                  next.empty() ? "" : next == field::kUnitTableFWell ? "QT" : fld.units[0].group);
        EXPECT_EQ(w.form->SaveUnitList.Bz[0], fWell ? "F" : "");
    }
    for (const char* copy : {"d/Tessmark/曲线/daa073.DBF", "d/Tessmark/测井数据/2018/曲线/daa073.DBF"})
        EXPECT_EQ(testsupport::ReadBytes(drives.Root() / copy),
                  testsupport::ReadBytes(drives.Root() / "d/Tessmark/测井数据/2018/曲线/daaa073-2018.DBF"));
}

}  // namespace

namespace {

// dbfread reads the field's table as written: the layout, the count and the marked records.
TEST(SampleFieldUnitTable, DbfreadReadsIt) {
    testsupport::TempDrives drives;
    const field::Field fld = field::BuildField(2018);
    const std::string path = drives.Host("unit.DBF").string();
    field::WriteUnitTable(fld, path);
    const auto dump = testsupport::DumpWithDbfread(path);
    ASSERT_EQ(dump.exitCode, 0) << dump.output;
    const std::vector<std::string>& lines = dump.lines;
    const std::size_t units = fld.units.size(), wells = fld.wells.size();
    // Seven lines come before the rows: the summary and six fields. The rows are all units less
    // those cut out, one "F" record, and a "W" for every well but the open one. With 10 wells, 30
    // units and 4 cut out that is 7 + 296 + 1 + 9 = 313 lines, so the summary must say 306
    // records.
    ASSERT_EQ(lines.size(), 7 + wells * units - field::UnitsCutOut(fld) + 1 + (wells - 1));
    EXPECT_EQ(lines[0].substr(lines[0].find("records")), "records " + std::to_string(lines.size() - 7) + " deleted 0");
    const std::vector<std::string> fields(lines.begin() + 1, lines.begin() + 7);
    EXPECT_EQ(fields, (std::vector<std::string>{"field XH N 11 0", "field JH C 16 0", "field YCZMC C 8 0",
                                               "field DYMC C 8 0", "field DYDS N 20 4", "field BZ C 8 0"}));
    // The first well's units and its closing record, then the second well's "F" record.
    std::vector<std::string> names;
    for (const field::Well& w : fld.wells) names.push_back(w.name);
    // The table is in name order, so the names are sorted before rows are looked up by position.
    std::sort(names.begin(), names.end());
    // The row positions below hold only if the "F" well comes second, so the test stops here if
    // the field is built otherwise.
    ASSERT_EQ(names[1], field::kUnitTableFWell);
    const std::string first = "row 1\t" + names[0] + "\t" + fld.units[0].group + "\t";
    EXPECT_EQ(lines[7].substr(0, first.size()), first);
    // The closing record takes the next number after the units, and its blank depth is read as
    // None. The row after it starts again at 1 for the second well.
    EXPECT_EQ(lines[7 + units], "row " + std::to_string(units + 1) + "\t" + names[0] + "\t\t\tNone\tW");
    EXPECT_EQ(lines[8 + units], "row 1\t" + names[1] + "\tQT\t\t15.0\tF");
}

}  // namespace

namespace {

TEST(SampleFieldUnitTable, SameSeedGivesTheSameBytes) {
    testsupport::TempDrives drives;
    const field::Field fld = field::BuildField(2018);
    field::WriteUnitTable(fld, drives.Host("a.DBF").string());
    field::WriteUnitTable(fld, drives.Host("b.DBF").string());
    const std::string a = testsupport::ReadBytes(drives.Host("a.DBF"));
    EXPECT_EQ(a, testsupport::ReadBytes(drives.Host("b.DBF")));
    // The date in the header is checked by itself because two files written on one day would agree
    // even if it came from the clock. It has to be fixed for runs on different days to give equal
    // bytes.
    EXPECT_EQ(a.substr(1, 3), std::string("\x76\x0C\x1F", 3));  // 2018-12-31
}

}  // namespace

// Small-layer ("055") tables on a headless main window: the readers and the two loads, N16Click
// with WriteSmallLayerTable, and the result table of N111Click. The fixture table holds six live
// layers (one with a GBK name, one off the 0.05 m grid, one at 0.0 m) and a deleted record.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "platform/core/db/table.h"
#include "support/dbf_bytes.h"
#include "support/python.h"
#include "support/temp_drives.h"
#include "tables/small_layer_tables.h"

namespace {

using testsupport::DbfRecord;
using testsupport::SmallLayerCells;

// The dialog tests compare both filter texts character for character, mixed brackets included, so
// a change of the dialog's filter has to be repeated here.
constexpr const char* kOpenFilter = "分层数据库文件（*.DBF)|*.DBF|所有文件(*.*)|*.*";
constexpr const char* kSaveFilter = "DBF数据库文件（*.dbf)|*.dbf|所有文件(*.*)|*.*";

// Cells by field number (1-based as in the table layout).
DbfRecord Layer(std::string name, std::string top, std::vector<std::pair<int, std::string>> more = {},
                bool deleted = false) {
    // SmallLayerCells takes the name and top; each pair in `more` then overwrites one cell. The
    // pair {3, "1499.50"} lands in cells[2], because field numbers start at 1 and the vector at 0.
    DbfRecord r{SmallLayerCells(std::move(name), std::move(top)), deleted};
    for (auto& [field, value] : more) r.cells[field - 1] = std::move(value);
    return r;
}

// Seven records give six live rows. The deleted X9 takes no index, so 葡I1 is row 2, S21 row 3, S22
// row 4 and S23 row 5 in the expectations below.
std::vector<DbfRecord> SixLayers() {
    return {
        Layer("S11", "1500.00", {{3, "1499.50"}, {9, "A"}, {10, "2"}, {11, "17"}, {12, "0.25"}, {21, "Y"}}),
        Layer("S12", "1510.00"),
        Layer("X9", "1512.00", {}, true),  // deleted: never read
        Layer("\xC6\xCF" "I1", "1520.37"),   // 葡I1, a top off the grid
        Layer("S21", "0.00"),
        Layer("S22", "1540.00", {{17, "0.35"}}),
        Layer("S23", "1550.00", {{4, ""}}),  // a blank number reads as 0
    };
}

using DbfreadView = testsupport::DbfreadDump;

// Reads the file through Python's dbfread, so a written table is judged by a reader other than the
// program's own. A failed run is reported with its output but still returns a view, so callers
// assert the row count before indexing into rows.
DbfreadView Dbfread(const std::string& path) {
    DbfreadView view = testsupport::DumpWithDbfread(path);
    EXPECT_EQ(view.exitCode, 0) << view.output;
    return view;
}

// Gives each test its own drives, scripted dialogs, window and a fresh six-layer table. Members
// are destroyed in reverse order, so the window goes before the dialogs and the temporary drives
// it was built after. The path and SaveKind values the tests touch are globals, not members of the
// form.
class SmallLayerTables : public testing::Test {
protected:
    void SetUp() override {
        source = drives.Host("d/Tessmark/分层/w1-2.DBF").string();
        Write(source, SixLayers());
    }

    static void Write(const std::string& path, const std::vector<DbfRecord>& records) {
        testsupport::WriteBytes(path, testsupport::DbfBytes(testsupport::SmallLayerTableSpec(records)));
    }

    TForm1Data& f() { return *w.form; }

    testsupport::TempDrives drives;
    ui::headless::ScriptedDialogs dialogs;
    testapp::MainWindow w;
    std::string source;
};

TEST_F(SmallLayerTables, ReaderKeepsEveryLiveRecordWithAllFields) {
    const auto read = tables::ReadSmallLayerTable(source);
    // LastRow is the zero-based index of the last row read, not a count: six live records give 5.
    ASSERT_EQ(read->LastRow, 5);
    EXPECT_FALSE(read->Truncated);
    const auto& r = read->Rows.Records;
    const std::vector<std::string> names{r[0].Name(), r[1].Name(), r[2].Name(), r[3].Name(), r[4].Name(), r[5].Name()};
    EXPECT_EQ(names, (std::vector<std::string>{"S11", "S12", "葡I1", "S21", "S22", "S23"}));
    EXPECT_EQ(r[2].Top(), 1520.37f);
    EXPECT_EQ(r[3].Top(), 0.0f);
    // Field 3 (顶部深度外), 9 (类别), 10 (夹层数), 11 (解释序号), 12 (孔隙度), 21 (补孔), 17 (束缚水饱和).
    EXPECT_EQ(r[0].Float[1], 1499.5f);
    EXPECT_EQ(r[0].Text[1], "A");
    EXPECT_EQ(r[0].Integer[0], 2);
    EXPECT_EQ(r[0].Integer[1], 17);
    EXPECT_EQ(r[0].Float[7], 0.25f);
    EXPECT_EQ(r[0].Text[6], "Y");
    EXPECT_EQ(r[4].Float[11], 0.35f);
    EXPECT_EQ(r[5].Float[2], 0.0f);
    // S12 sets no cell beyond name and top, so its text field 9 reads back as an empty string.
    EXPECT_EQ(r[1].Text[1], "");
}

TEST_F(SmallLayerTables, ReaderStopsAtFiveHundredRecords) {
    std::vector<DbfRecord> many;
    // 501 records is the smallest table that passes the limit, so the last one, L500, must be
    // dropped.
    for (int k = 0; k < 501; ++k) many.push_back(Layer("L" + std::to_string(k), std::to_string(1000 + k) + ".00"));
    Write(source, many);
    const auto read = tables::ReadSmallLayerTable(source);
    // 500 rows kept means a last index of 499, and Truncated tells the caller that the table held
    // more.
    EXPECT_EQ(read->LastRow, 499);
    EXPECT_TRUE(read->Truncated);
    EXPECT_EQ(read->Rows.Records[499].Name(), "L499");
}

TEST_F(SmallLayerTables, N7LoadsTheOldBoundaries) {
    dialogs.QueueOpen(source);
    // Click goes through the menu item, so this also covers its connection to the handler; other
    // tests call N7Click directly. RunHandler returns true when the handler ends without raising,
    // and gives false for the failing loads further down.
    ASSERT_TRUE(ui::RunHandler([&] { f().N7->Click(); }));
    ASSERT_EQ(dialogs.Shown().size(), 1u);
    EXPECT_EQ(dialogs.Shown()[0].Filter, kOpenFilter);
    // The two counts are 6 while OldTableLastRow is 5, since that one holds an index.
    EXPECT_EQ(f().OldLayerCount, 6);
    EXPECT_EQ(f().OldBoundaryCount, 6);
    EXPECT_EQ(f().OldTableLastRow, 5);
    EXPECT_EQ(f().OldLayerNames[2], "葡I1");
    EXPECT_EQ(f().OldLayerTops[2][0], 1520.37f);
    EXPECT_EQ(f().OldLayerTops[3][0], 0.0f);  // no depth filter
    EXPECT_EQ(f().LayerKind, 1);
    EXPECT_EQ(SaveKind, 1);
    EXPECT_EQ(SmallLayerTablePath, source);
    EXPECT_EQ(SmallLayerTableName, "w1-2.DBF");
    EXPECT_TRUE(dialogs.Errors().empty());
}

TEST_F(SmallLayerTables, N7ExportsTheLayerWindowsNamedAfterTheTable) {
    // An old log of 0.05 m rows from 1400 m.
    for (int r = 0; r < 3000; ++r) f().OldLogTable[r][0] = static_cast<float>((140000 + 5 * r) / 100.0);
    // The rows above are built from whole hundredths, so no step error adds up. They run from
    // 1400.00 m to 1549.95 m, which covers S11 and S12, the layers whose files are checked.
    f().OldSampleCount = 3000;
    f().OldStartDepth = 1400.0f;
    f().OldDepthStep = 0.05f;
    f().OldPaintDisabled = 0;
    dialogs.QueueOpen(source);
    f().N7Click();
    const auto branch = drives.Host("d/Tessmark/测井数据及分层数据库/小层数据库");
    // Each layer has a folder of its own, and the file name joins the table's base name to the
    // layer's: w1-2 and S11 give w1-2S11.dat.
    EXPECT_TRUE(std::filesystem::is_regular_file(branch / "S11" / "w1-2S11.dat"));
    EXPECT_TRUE(std::filesystem::is_regular_file(branch / "S12" / "w1-2S12.dat"));
    EXPECT_EQ(f().DrawnOldBoundaryLabels[0], "S11");  // drawn on the old pane
}

TEST_F(SmallLayerTables, N8LoadsTheNewBoundariesAndStoresTopsAboveOneTenth) {
    // A marker in the sixth slot. Five of the six tops are stored, so a load that writes one too
    // many overwrites 777.
    f().NewStoredTops[5] = 777.0f;
    dialogs.QueueOpen(source);
    ASSERT_TRUE(ui::RunHandler([&] { f().N8->Click(); }));
    EXPECT_EQ(f().NewLayerCount, 6);
    EXPECT_EQ(f().NewUnitCount, 6);
    EXPECT_EQ(f().NewTableLastRow, 5);
    EXPECT_EQ(f().NewLayerNames[5], "S23");
    EXPECT_EQ(f().NewLayerTops[3][0], 0.0f);
    const std::vector<float> stored(f().NewStoredTops.begin(), f().NewStoredTops.begin() + 6);
    // The stored list is packed: S21's 0.0 is left out and S22's 1540 moves up to index 3.
    // NewLayerTops keeps the 0.0 at its own row, so from there on the same index means different
    // layers in the two arrays.
    EXPECT_EQ(stored, (std::vector<float>{1500.0f, 1510.0f, 1520.37f, 1540.0f, 1550.0f, 777.0f}));
    EXPECT_EQ(f().LayerKind, 1);
    // Loading the new boundaries leaves SaveKind at 0, whereas N7 sets it to 1.
    EXPECT_EQ(SaveKind, 0);
}

// State a failed or cancelled load must leave as it was.
struct Snapshot {
    // Take fills these by position, so the order here and in its braces must change together. The
    // defaulted comparison picks up a new field by itself.
    int oldCount, oldBoundaries, newLayers, newUnits, layerKind, oldLast, newLast, saveKind;
    std::string path, name, firstOld, firstNew;
    bool operator==(const Snapshot&) const = default;
};

// Both loads succeed once before each test, so the state to be kept holds real layers rather than
// empty defaults.
class SmallLayerLoadFailures : public SmallLayerTables {
protected:
    void SetUp() override {
        SmallLayerTables::SetUp();
        // Two answers are queued because N7Click and N8Click each open a dialog of their own.
        dialogs.QueueOpen(source);
        dialogs.QueueOpen(source);
        f().N7Click();
        f().N8Click();
        // A successful load sets LayerKind to 1, and N7 sets SaveKind to 1 as well. With 2 in
        // both, a failed load that writes them too early shows up in the snapshot.
        f().LayerKind = 2;
        SaveKind = 2;
        // Must come last, after the loads and the two overrides, as it is the reference for every
        // later comparison.
        before = Take();
    }
    Snapshot Take() const {
        const TForm1Data& d = *w.form;
        return {d.OldLayerCount,  d.OldBoundaryCount, d.NewLayerCount,      d.NewUnitCount,
                d.LayerKind,      d.OldTableLastRow,  d.NewTableLastRow,    SaveKind,
                SmallLayerTablePath, SmallLayerTableName, d.OldLayerNames[0], d.NewLayerNames[0]};
    }
    Snapshot before{};
};

TEST_F(SmallLayerLoadFailures, CancelChangesNothingAndShowsNothing) {
    dialogs.QueueOpenCancel();
    dialogs.QueueOpenCancel();
    // Cancelling is a normal end of the handler: RunHandler still returns true and no error is
    // shown.
    EXPECT_TRUE(ui::RunHandler([&] { f().N7Click(); }));
    EXPECT_TRUE(ui::RunHandler([&] { f().N8Click(); }));
    EXPECT_EQ(Take(), before);
    EXPECT_TRUE(dialogs.Errors().empty());
}

TEST_F(SmallLayerLoadFailures, UnreadableTablesRaiseAndChangeNothing) {
    const std::string missingField = drives.Host("d/Tessmark/分层/short.DBF").string();
    testsupport::DbfSpec spec = testsupport::SmallLayerTableSpec({Layer("S11", "1500.00")});
    // The column and its cell in each record are removed together, so the file stays consistent
    // and the absent field is the one thing wrong with it.
    spec.columns.pop_back();  // no 补孔
    for (auto& r : spec.records) r.cells.pop_back();
    testsupport::WriteBytes(missingField, testsupport::DbfBytes(spec));
    const std::string notANumber = drives.Host("d/Tessmark/分层/bad.DBF").string();
    // The top's text does not parse as a number, so this load fails on a value, after the layout
    // has proved complete.
    Write(notANumber, {Layer("S11", "15x0")});

    for (const std::string& path : {drives.Host("d/Tessmark/分层/none.DBF").string(), missingField, notANumber}) {
        SCOPED_TRACE(path);
        // Errors pile up over the loop, so each pass compares with the count it started from: one
        // more for N7Click and one for N8Click.
        const std::size_t errors = dialogs.Errors().size();
        dialogs.QueueOpen(path);
        dialogs.QueueOpen(path);
        EXPECT_FALSE(ui::RunHandler([&] { f().N7Click(); }));
        EXPECT_FALSE(ui::RunHandler([&] { f().N8Click(); }));
        EXPECT_EQ(dialogs.Errors().size(), errors + 2);
        // The snapshot includes the table's path and name, so a failed load must not leave the
        // rejected file's path behind either.
        EXPECT_EQ(Take(), before);
    }
}

class SmallLayerWrite : public SmallLayerTables {
protected:
    void SetUp() override {
        SmallLayerTables::SetUp();
        out = drives.Host("d/Tessmark/out.dbf").string();
    }
    std::string out;
};

TEST_F(SmallLayerWrite, N16WritesResultsThatDbfreadOpensWithTheGbkFieldNames) {
    dialogs.QueueOpen(source);
    f().N7Click();
    f().SmallLayerTableRows.Records[3].Integer[1] = 7;  // reset: every written row is a result row
    f().SmallLayerTableOut.Records[4].Text[0] = "OLD";  // an entry the results do not reach
    f().SmallLayerTableOut.Records[4].Float[0] = 1234.5f;
    // This count alone sets the number of rows: the table read had six, and four are written.
    f().ResultCount = 4;  // four rows are written
    const std::vector<std::string> names{"S11", "葡I1", "S21", "S22"};
    const std::vector<float> tops{1500.25f, 19.95f, -1.0f, 1540.04f};
    for (int i = 0; i < 4; ++i) {
        f().ResultNames[i] = names[i];
        // New depths are stored one place further on than names: the name at index 0 has its depth
        // at index 1.
        f().ResultNewDepths[i + 1] = tops[i];  // each entry's own new depth
        f().AcceptedTops[i] = 9.0f;            // unit tops: never written here
    }
    dialogs.QueueSave(out);
    ASSERT_TRUE(ui::RunHandler([&] { f().N16->Click(); }));
    // Shown keeps the whole history: entry 0 is N7's open dialog and entry 1 the save dialog of
    // N16.
    ASSERT_EQ(dialogs.Shown().size(), 2u);
    EXPECT_EQ(dialogs.Shown()[1].Filter, kSaveFilter);

    const DbfreadView view = Dbfread(out);
    const std::vector<std::string> fieldNames{"井号外",     "小层界限外", "顶部深度外", "厚度外",     "顶部深度",
                                              "砂岩厚度",   "有效厚度顶", "有效",       "类别",       "夹层数",
                                              "解释序号",   "孔隙度",     "渗透率特征", "自渗透率",   "自地层系数",
                                              "含水饱和度", "束缚水饱和", "水淹解释结", "电测解释结", "射孔",
                                              "补孔"};
    ASSERT_EQ(view.fields.size(), 21u);
    for (std::size_t c = 0; c < 21; ++c) {
        // Each entry of view.fields is text that starts with the name and the type letter,
        // separated by spaces.
        std::istringstream field(view.fields[c]);
        std::string name, type;
        field >> name >> type;
        EXPECT_EQ(name, fieldNames[c]);
        const char kind = tables::kSmallLayerFields[c].Type == db::ftString ? 'C' : 'N';
        EXPECT_EQ(type, std::string(1, kind)) << name;
    }
    ASSERT_EQ(view.rows.size(), 4u);
    const std::vector<std::string> wantName{"S11", "葡I1", "S21", "S22"};
    // "0.0" text of the single values: 1500.25 is a tie rounded away from zero; -1 a lost layer.
    const std::vector<std::string> wantTop{"1500.3", "20.0", "-1.0", "1540.0"};
    for (int j = 0; j < 4; ++j) {
        SCOPED_TRACE(j);
        ASSERT_EQ(view.rows[j].size(), 21u);
        EXPECT_EQ(view.rows[j][0], wantName[j]);
        // Compared as numbers, so padding in the file does not matter. The single nearest 19.95
        // lies slightly above it and rounds up to 20.0, while 1540.04 rounds down to 1540.0.
        EXPECT_EQ(std::stod(view.rows[j][1]), std::stod(wantTop[j]));
    }
    // The other fields of a result row: numbers 0, texts "0"; 解释序号 from the table read.
    EXPECT_EQ(std::stod(view.rows[0][2]), 0.0);
    // S11 was read with "A" in field 9, "Y" in field 21 and 2 in field 10, so these zeros show
    // that nothing of the loaded row is carried into the result row.
    EXPECT_EQ(view.rows[0][8], "0");
    EXPECT_EQ(view.rows[0][20], "0");
    EXPECT_EQ(view.rows[0][9], "0");
    // The 7 put into row 3 before the write comes out as 0.
    EXPECT_EQ(view.rows[3][10], "0");
    EXPECT_EQ(view.rows[0][10], "0");  // 17 in the table read, reset for a result row

    // Our reader takes the written table back.
    const auto back = tables::ReadSmallLayerTable(out);
    EXPECT_EQ(back->LastRow, 3);
    EXPECT_EQ(back->Rows.Records[1].Name(), "葡I1");
    EXPECT_EQ(back->Rows.Records[1].Top(), 20.0f);
}

TEST_F(SmallLayerWrite, WithoutResultEntriesTheTableHasNoRows) {
    // A last row of 2 stands for three rows read. It must not produce rows here, because the
    // result count decides; the file is still created with its 21 fields.
    f().OldTableLastRow = 2;
    f().ResultCount = 0;
    f().ResultNames[0] = "S11";  // not taken: the count is 0
    f().AcceptedTops[0] = 1500.0f;
    dialogs.QueueSave(out);
    f().N16Click();
    const DbfreadView view = Dbfread(out);
    EXPECT_EQ(view.fields.size(), 21u);
    EXPECT_TRUE(view.rows.empty());
}

TEST_F(SmallLayerWrite, CancelledDialogWritesNothingAndShowsNothing) {
    f().OldTableLastRow = 2;
    dialogs.QueueSaveCancel();
    EXPECT_TRUE(ui::RunHandler([&] { f().N16Click(); }));
    EXPECT_FALSE(std::filesystem::exists(out));
    EXPECT_TRUE(dialogs.Errors().empty());
}

TEST_F(SmallLayerWrite, UncreatableFileShowsAnErrorNamingIt) {
    f().OldTableLastRow = 2;
    const std::string noFolder = (drives.Host("d") / "no such folder" / "x.dbf").string();
    dialogs.QueueSave(noFolder);
    // Calls the writer without N16Click around it. The queued save answer is still used, so the
    // dialog belongs to WriteSmallLayerTable itself.
    EXPECT_FALSE(ui::RunHandler([&] { f().WriteSmallLayerTable(); }));
    EXPECT_FALSE(std::filesystem::exists(noFolder));
    ASSERT_EQ(dialogs.Errors().size(), 1u);
    // The message must hold the full path, so that the user can see which file could not be
    // created.
    EXPECT_NE(dialogs.Errors()[0].find(noFolder), std::string::npos) << dialogs.Errors()[0];
}

class SmallLayerResult : public SmallLayerTables {
protected:
    void SetUp() override {
        SmallLayerTables::SetUp();
        // N111Click takes source and target from these two globals and shows no dialog, so nothing
        // is queued in these tests.
        SmallLayerTablePath = source;
        copy = drives.Host("d/Tessmark/result.dbf").string();
        SmallLayerTableCopyPath = copy;
        // The list holds a repeated name, an empty one, and a valid S3 after the empty one. Its
        // full length becomes ResultCount, so it is the empty name and not the count that keeps S3
        // out.
        const std::vector<std::string> names{"S1", "S1", "S2", "", "S3"};
        const std::vector<float> tops{1500.0f, 1501.0f, 1519.96f, 1530.0f, 1540.0f};
        for (std::size_t i = 0; i < names.size(); ++i) {
            f().ResultNames[i] = names[i];
            f().ResultNewDepths[i + 1] = tops[i];
        }
        f().ResultCount = static_cast<int>(names.size());
    }
    // Name and top of every live record, as our table layer reads them.
    static std::vector<std::pair<std::string, std::string>> Rows(const std::string& path) {
        db::TTable t;
        t.TableName = path;
        t.Open();
        std::vector<std::pair<std::string, std::string>> rows;
        for (t.First(); !t.Eof(); t.Next())
            rows.emplace_back(t.FieldByName("井号外")->AsString(), t.FieldByName("小层界限外")->AsString());
        // Closed before returning, since some tests go on to open the same file with another
        // reader.
        t.Close();
        return rows;
    }
    std::string copy;
};

TEST_F(SmallLayerResult, WritesDistinctNamesUpToTheFirstEmptyIntoACopy) {
    f().N111Click();
    // The first S1 wins, so 1501 is dropped. 1519.96 is written to one decimal as 1520.0, which
    // AsString gives as "1520". The empty fourth name ends the list before S3.
    const std::vector<std::pair<std::string, std::string>> want{{"S1", "1500"}, {"S2", "1520"}};
    EXPECT_EQ(Rows(copy), want);
    const DbfreadView view = Dbfread(copy);
    EXPECT_EQ(view.fields.size(), 21u);  // the copy keeps the table's layout
    ASSERT_EQ(view.rows.size(), 2u);
    // dbfread returns None for a blank number, so field 3 is truly empty here, unlike the zeros
    // that N16 writes.
    EXPECT_EQ(view.rows[1][2], "None");  // the other fields are empty
    EXPECT_EQ(tables::ReadSmallLayerTable(source)->LastRow, 5);  // the source is untouched
}

TEST_F(SmallLayerResult, StopsAtTheTextZero) {
    // A name of "0" ends the list just as an empty one does, so S2 behind it is not written.
    f().ResultNames[1] = "0";
    f().N111Click();
    EXPECT_EQ(Rows(copy), (std::vector<std::pair<std::string, std::string>>{{"S1", "1500"}}));
}

TEST_F(SmallLayerResult, EntriesPastTheCountAreNotWritten) {
    // Entries 0 and 1 are both S1, so a count of 2 yields a single row and S2 at index 2 stays
    // out.
    f().ResultCount = 2;
    f().AcceptedTops[2] = 9.0f;  // unit tops are not written
    f().N111Click();
    EXPECT_EQ(Rows(copy), (std::vector<std::pair<std::string, std::string>>{{"S1", "1500"}}));
}

TEST_F(SmallLayerResult, CopyOntoTheSourceItselfKeepsTheTable) {
    SmallLayerTableCopyPath = source;
    f().N111Click();
    // With source and target the same file, the six layers are replaced by the two results while
    // all 21 fields stay. The layout therefore has to survive the table being overwritten by its
    // own copy.
    EXPECT_EQ(Rows(source).size(), 2u);
    EXPECT_EQ(Dbfread(source).fields.size(), 21u);
}

TEST_F(SmallLayerResult, GoneSourceFallsBackToTheTwoFieldLayout) {
    // A file already at the path, with a record of its own: replaced by the results.
    testsupport::DbfSpec spec;
    spec.version = 0x03;
    spec.columns = {{testsupport::kSmallLayerFieldNames[0], 'C', 8, 0}, {testsupport::kSmallLayerFieldNames[1], 'N', 10, 2}};
    spec.records = {{{"Q", "1.00"}}};
    testsupport::WriteBytes(copy, testsupport::DbfBytes(spec));
    // No file exists at this path, so there is no layout to copy and the result table gets just
    // the name and top fields. The old record Q must not survive in it.
    SmallLayerTablePath = drives.Host("d/Tessmark/gone.DBF").string();
    f().N111Click();
    EXPECT_EQ(Rows(copy), (std::vector<std::pair<std::string, std::string>>{{"S1", "1500"}, {"S2", "1520"}}));
    EXPECT_EQ(Dbfread(copy).fields.size(), 2u);
}

TEST_F(SmallLayerResult, AfterTheVoteEmptiedThePathTheResultsGetATableOfTheirOwn) {
    SmallLayerTablePath.clear();
    // The flag sets this empty path apart from the one in the next test, where nothing is written:
    // here the results still get a two-field table.
    SmallLayerTableClearedByVote = true;
    f().N111Click();
    EXPECT_EQ(Rows(copy), (std::vector<std::pair<std::string, std::string>>{{"S1", "1500"}, {"S2", "1520"}}));
    EXPECT_EQ(Dbfread(copy).fields.size(), 2u);
}

TEST_F(SmallLayerResult, NothingWithoutASmallLayerTable) {
    // Both the empty path and "a.d" count as having no small-layer table, so the handler ends
    // without creating the copy.
    for (const char* path : {"", "a.d"}) {
        SmallLayerTablePath = path;
        f().N111Click();
        EXPECT_FALSE(std::filesystem::exists(copy)) << path;
    }
}

}  // namespace

// Saving the new well's unit tops: the 196-row table through the save dialog and to the fixed
// file, re-read from the file's bytes, by our unit reader and by dbfread; the small-layer
// fallback of the dialog save.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "platform/core/db/table.h"
#include "platform/core/rtl/exceptions.h"
#include "support/dbf_bytes.h"
#include "support/python.h"
#include "support/temp_drives.h"
#include "tables/unit_save.h"
#include "tables/unit_tables.h"

namespace {

using testsupport::DbfUnitRecord;

constexpr const char* kSaveFilter = "DBF数据库文件（*.dbf)|*.dbf|所有文件(*.*)|*.*";

// w1-1: five units deeper than 100 m and a closing "W"; w1-2: an "F" record first, a unit at
// 80 m that N15Click leaves out, no "W"; w1-3: last in the table, no "W".
const std::vector<DbfUnitRecord> kWells = {
    {"W1-1", "1", "S1", "1", "1000.00", ""},  {"W1-1", "2", "S1", "2", "1002.00", ""},
    {"W1-1", "3", "S1", "3", "1005.00", ""},  {"W1-1", "4", "S2", "1", "1010.00", ""},
    {"W1-1", "5", "S2", "2", "1016.50", ""},  {"W1-1", "6", "", "", "", "W"},
    {"W1-2", "1", "Q", "", "12.50", "F"},     {"W1-2", "2", "S1", "1", "1000.00", ""},
    {"W1-2", "3", "S1", "2", "80.00", ""},    {"W1-2", "4", "S1", "3", "1005.00", ""},
    {"W1-2", "5", "S2", "1", "1010.00", ""},  {"W1-3", "1", "S1", "1", "1200.00", ""},
    {"W1-3", "2", "S1", "2", "1210.00", ""},
};

// A record of a saved table as the file holds it: cells right-trimmed, a blank number "".
using RawRecord = std::vector<std::string>;

struct RawTable {
    std::vector<std::string> names;
    std::vector<char> types;
    std::vector<RawRecord> records;
};

// Reads a dBASE file's header and records straight from its bytes.
RawTable ReadRaw(const std::filesystem::path& path) {
    const std::string b = testsupport::ReadBytes(path);
    auto le = [&](std::size_t at, int n) {
        std::uint32_t v = 0;
        for (int i = n - 1; i >= 0; --i) v = v * 256 + static_cast<unsigned char>(b.at(at + i));
        return v;
    };
    RawTable t;
    const std::uint32_t count = le(4, 4), headerLength = le(8, 2), recordLength = le(10, 2);
    std::vector<int> lengths;
    for (std::size_t at = 32; b.at(at) != '\x0D'; at += 32) {
        std::string name = b.substr(at, 11);
        t.names.push_back(name.substr(0, name.find('\0')));
        t.types.push_back(b.at(at + 11));
        lengths.push_back(static_cast<unsigned char>(b.at(at + 16)));
    }
    for (std::uint32_t r = 0; r < count; ++r) {
        std::size_t at = headerLength + r * recordLength;
        if (b.at(at) == '*') continue;
        ++at;
        RawRecord rec;
        for (int len : lengths) {
            std::string cell = b.substr(at, len);
            at += len;
            const std::size_t first = cell.find_first_not_of(' ');
            rec.push_back(first == std::string::npos ? "" : cell.substr(first, cell.find_last_not_of(' ') - first + 1));
        }
        t.records.push_back(rec);
    }
    return t;
}

using DbfReadView = testsupport::DbfreadDump;

DbfReadView DumpWithDbfread(const std::filesystem::path& path) {
    DbfReadView view = testsupport::DumpWithDbfread(path.string());
    EXPECT_EQ(view.exitCode, 0) << view.output;
    return view;
}

class UnitSave : public testing::Test {
protected:
    void SetUp() override {
        table = drives.Host("d/Tessmark/曲线/daa073.DBF").string();
        testsupport::WriteBytes(table, testsupport::DbfBytes(testsupport::UnitTableSpec(kWells)));
    }

    // The old well's units through N15Click, with `tops` as the correlated tops.
    void LoadOldWell(const std::string& laName, const std::vector<float>& tops) {
        f().OldLaFileName = laName;
        dialogs.QueueOpen(table);
        f().N15Click();
        ASSERT_EQ(f().OldLayerCount, static_cast<int>(tops.size()));
        for (std::size_t i = 0; i < tops.size(); ++i) f().AcceptedTops[i] = tops[i];
    }

    std::string SaveThroughDialog(const std::string& relative) {
        const std::string path = drives.Host(relative).string();
        dialogs.QueueSave(path);
        EXPECT_TRUE(ui::RunHandler([&] { f().N22->OnClick(); }));
        return path;
    }

    TForm1Data& f() { return *w.form; }

    testsupport::TempDrives drives;
    ui::headless::ScriptedDialogs dialogs;
    testapp::MainWindow w;
    std::string table;
};

struct Row {
    std::string yczmc, dymc, dyds, bz;
};

struct SaveCase {
    const char* oldLa;
    std::vector<float> tops;  // AcceptedTops of the boundaries N15Click keeps
    std::vector<Row> rows;    // the leading rows; every later row is empty-labelled "W"
    std::vector<std::string> readLabels;  // the block our reader takes from the saved table
    std::vector<float> readTops;
};

const SaveCase kSaveCases[] = {
    {"w1-1.la",
     {1460.0f, 19.95f, 1480.25f, -1.0f, 1500.0f},
     {{"S1", "1", "1460.0", ""},
      {"S1", "2", "20.0", "F"},  // the test is on the value before formatting
      {"S1", "3", "1480.3", ""},  // an exact binary tie rounds away from zero
      {"S2", "1", "-1.0", "F"},
      {"S2", "2", "1500.0", ""},
      {"", "", "", "W"},  // the closing record
      {"Q", "", "", "W"}},  // the next well's first record
     {"S11", "S12", "S13", "S21", "S22"},
     {1460.0f, 20.0f, 1480.3f, -1.0f, 1500.0f}},
    {"w1-2.la",
     {1460.0f, 1470.0f, 1480.0f},
     {{"Q", "", "-1.0", "F"},  // the leading "F" record has no boundary
      {"S1", "1", "1460.0", ""},
      {"S1", "2", "-1.0", "F"},  // left out at 80 m; the units after it keep their tops
      {"S1", "3", "1470.0", ""},
      {"S2", "1", "1480.0", ""},
      {"S1", "1", "", "W"}},  // w1-3's first record
     {"S11", "S12", "S13", "S21"},
     {1460.0f, -1.0f, 1470.0f, 1480.0f}},
    {"w1-3.la", {1300.0f, 1310.5f}, {{"S1", "1", "1300.0", ""}, {"S1", "2", "1310.5", ""}}, {"S11", "S12"}, {1300.0f, 1310.5f}},
};

TEST_F(UnitSave, DialogSaveWrites196RowsMatchedByLabel) {
    for (const SaveCase& c : kSaveCases) {
        SCOPED_TRACE(c.oldLa);
        LoadOldWell(c.oldLa, c.tops);
        f().AcceptedTops[c.tops.size()] = 777.0f;  // a stale entry past the boundaries
        NewWellName = "W2-1";
        const std::string path = SaveThroughDialog("d/out/" + std::string(c.oldLa) + ".dbf");

        const RawTable raw = ReadRaw(path);
        EXPECT_EQ(raw.names, (std::vector<std::string>{"XH", "JH", "YCZMC", "DYMC", "DYDS", "BZ"}));
        ASSERT_EQ(raw.records.size(), 196u);
        for (int j = 0; j < 196; ++j) {
            SCOPED_TRACE(j);
            const RawRecord& r = raw.records[j];
            const Row want = j < static_cast<int>(c.rows.size()) ? c.rows[j] : Row{"", "", "", "W"};
            EXPECT_EQ(r, (RawRecord{std::to_string(j + 1), "W2-1", want.yczmc, want.dymc, want.dyds, want.bz}));
        }

        // Read back as the new well's units.
        const auto read = tables::ReadUnitTable(path, "w2-1.la", false);
        const int n = static_cast<int>(c.readLabels.size());
        ASSERT_EQ(read->LastRow, n - 1);
        for (int k = 0; k < n; ++k) {
            EXPECT_EQ(read->Block.Yczmc[k] + read->Block.Dymc[k], c.readLabels[k]) << k;
            EXPECT_EQ(read->Block.Dyds[k], c.readTops[k]) << k;
        }
    }
    EXPECT_TRUE(dialogs.Errors().empty());
    ASSERT_EQ(dialogs.Shown().size(), 6u);  // an open and a save per case
    EXPECT_EQ(dialogs.Shown()[1].Kind, ui::headless::ScriptedDialogs::TKind::Save);
    EXPECT_EQ(dialogs.Shown()[1].Filter, kSaveFilter);
    EXPECT_TRUE(f().SaveDialog1.Options & ui::ofOverwritePrompt);
}

TEST_F(UnitSave, DbfreadReadsTheSavedTable) {
    LoadOldWell("w1-1.la", {1460.0f, 19.95f, 1480.25f, -1.0f, 1500.0f});
    NewWellName = "W2-1";
    const std::string path = SaveThroughDialog("d/out/w2-1.dbf");
    const DbfReadView view = DumpWithDbfread(path);
    // The unit-table layout: integer, text 16, text 8, text 8, float, text 8, as the table layer
    // maps them (N(11,0), C, N(20,4)); the sample field's unit table has the same.
    EXPECT_EQ(view.fields, (std::vector<std::string>{"XH N 11 0", "JH C 16 0", "YCZMC C 8 0", "DYMC C 8 0",
                                                    "DYDS N 20 4", "BZ C 8 0"}));
    ASSERT_EQ(view.rows.size(), 196u);
    for (int j = 0; j < 196; ++j) {
        ASSERT_EQ(view.rows[j].size(), 6u);
        EXPECT_EQ(view.rows[j][0], std::to_string(j + 1));
        EXPECT_EQ(view.rows[j][1], "W2-1");
    }
    const std::vector<std::vector<std::string>> first = {
        {"1", "W2-1", "S1", "1", "1460.0", ""},  {"2", "W2-1", "S1", "2", "20.0", "F"},
        {"3", "W2-1", "S1", "3", "1480.3", ""},  {"4", "W2-1", "S2", "1", "-1.0", "F"},
        {"5", "W2-1", "S2", "2", "1500.0", ""},  {"6", "W2-1", "", "", "None", "W"},
        {"7", "W2-1", "Q", "", "None", "W"},     {"8", "W2-1", "", "", "None", "W"},
    };
    for (std::size_t j = 0; j < first.size(); ++j) EXPECT_EQ(view.rows[j], first[j]) << j;
    EXPECT_EQ(view.rows[195], (std::vector<std::string>{"196", "W2-1", "", "", "None", "W"}));
}

TEST_F(UnitSave, CancelledDialogDoesNothing) {
    LoadOldWell("w1-1.la", {1460.0f, 1470.0f, 1480.0f, 1490.0f, 1500.0f});
    dialogs.QueueSaveCancel();
    EXPECT_TRUE(ui::RunHandler([&] { f().N22Click(); }));
    EXPECT_FALSE(std::filesystem::exists(drives.Root() / "d/out"));
    EXPECT_TRUE(dialogs.Errors().empty());
    EXPECT_EQ(SmallLayerTableCopyPath, "");
}

TEST_F(UnitSave, SavePathEndsInDbfWhateverItsCase) {
    const struct {
        const char* chosen;
        const char* saved;
    } cases[] = {
        {"/x/a.dbf", "/x/a.dbf"}, {"/x/a.DBF", "/x/a.DBF"}, {"/x/a.Dbf", "/x/a.Dbf"},
        {"/x/a", "/x/a.DBF"},     {"/x/a.txt", "/x/a.txt.DBF"}, {"", ".DBF"},
    };
    for (const auto& c : cases) EXPECT_EQ(tables::UnitSavePath(c.chosen), c.saved) << c.chosen;

    // The file written is the file named, with no second one beside it.
    LoadOldWell("w1-3.la", {1300.0f, 1310.0f});
    SaveThroughDialog("d/out/a");
    EXPECT_TRUE(std::filesystem::is_regular_file(drives.Root() / "d/out/a.DBF"));
    EXPECT_FALSE(std::filesystem::exists(drives.Root() / "d/out/a"));
}

TEST_F(UnitSave, FixedSaveIsNamedAfterTheNewLaFile) {
    LoadOldWell("w1-3.la", {1300.0f, 1310.0f});
    f().NewLaFileName = "w1-2.la";
    f().AutoSaveNewWellUnits();
    const auto saved = drives.Root() / "d/Tessmark/w1-2.dbf";
    const DbfReadView view = DumpWithDbfread(saved);
    ASSERT_EQ(view.rows.size(), 196u);
    for (const auto& row : view.rows) EXPECT_EQ(row[1], "W1-2");
    EXPECT_EQ(view.rows[1][4], "1310.0");

    // A second run for the same well replaces the table.
    f().AcceptedTops[1] = 1311.0f;
    f().SaveUnitTableFixed();
    EXPECT_EQ(DumpWithDbfread(saved).rows[1][4], "1311.0");
    EXPECT_EQ(dialogs.Shown().size(), 1u);  // only the load's open dialog
}

TEST_F(UnitSave, FixedPathTakesTheNamePartOnly) {
    const struct {
        const char* la;
        const char* path;
    } cases[] = {
        {"w1-2.la", "D:\\Tessmark\\w1-2.dbf"},
        {"W1-2.LA", "D:\\Tessmark\\W1-2.dbf"},
        {"..\\..\\w3.la", "D:\\Tessmark\\w3.dbf"},
        {"/tmp/x/w4.la", "D:\\Tessmark\\w4.dbf"},
        {"w5", "D:\\Tessmark\\w5.dbf"},
    };
    for (const auto& c : cases) EXPECT_EQ(tables::FixedUnitSavePath(c.la), c.path) << c.la;
    for (const char* bad : {"", ".la", "..la", "a\x01.la"}) EXPECT_THROW(tables::FixedUnitSavePath(bad), rtl::EPathError) << bad;
}

TEST_F(UnitSave, FixedSaveWithoutTheDataFolderRaises) {
    std::filesystem::remove_all(drives.Root() / "d");
    f().NewLaFileName = "w1-2.la";
    EXPECT_THROW(f().AutoSaveNewWellUnits(), db::EDatabaseError);
    EXPECT_FALSE(std::filesystem::exists(drives.Root() / "d/Tessmark/w1-2.dbf"));
}

TEST(SavedUnitRows, FirstUnusedBoundaryOfTheSameLabel) {
    TSaveUnitList list;
    const char* const labels[][2] = {{"S1", "1"}, {"S1", "1"}, {"S1", "2"}, {"S1", "3"}, {"", ""}};
    for (int k = 0; k < 5; ++k) {
        list.Yczmc[k] = labels[k][0];
        list.Dymc[k] = labels[k][1];
    }
    list.Bz[4] = "W";
    const std::vector<std::string> names = {"S11", "S12", "S11"};
    const std::vector<float> tops = {1000.0f, 0.0f, 1020.0f};
    const auto rows = tables::SavedUnitRows(list, 4, names, tops);
    ASSERT_EQ(rows.size(), 196u);
    const std::vector<std::vector<std::string>> want = {
        {"1000.0", ""}, {"1020.0", ""}, {"0.0", "F"}, {"-1.0", "F"}, {"", "W"}, {"", "W"}};
    for (std::size_t j = 0; j < want.size(); ++j)
        EXPECT_EQ((std::vector<std::string>{rows[j].Dyds, rows[j].Bz}), want[j]) << j;
}

TEST(SavedUnitRows, OwnRowsEndAtTheClosingRecordOrTheBlock) {
    struct Case {
        const char* what;
        std::vector<std::string> bz;  // of the save list's entries
        int blockLength;              // records of pass 2, starting at the first empty mark
        int own;
    };
    const Case cases[] = {
        {"units then W then next well", {"", "", "W", ""}, 2, 2},
        {"F first, no W, next well", {"F", "", "", ""}, 2, 3},
        {"last well, no W", {"", "", ""}, 3, 3},
        {"all marked, then W", {"F", "W", ""}, 0, 1},
        {"no record of the well", {}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TSaveUnitList list;
        TUnitTableBlock block;
        int lead = -1;
        for (std::size_t k = 0; k < c.bz.size(); ++k) {
            list.Yczmc[k] = "S" + std::to_string(k);
            list.Bz[k] = c.bz[k];
            if (lead < 0 && c.bz[k].empty()) lead = static_cast<int>(k);
        }
        for (int k = 0; k < c.blockLength; ++k) block.Yczmc[k] = list.Yczmc[lead + k];
        EXPECT_EQ(tables::OwnUnitRowCount(list, block, c.blockLength - 1), c.own);
    }
}

// ---- The small-layer fallback of the dialog save ----

// A small-layer table: 井号外 C8, 小层界限外 N(10,2) and a third field 保留 C4 (GBK names).
std::string SmallLayerBytes() {
    testsupport::DbfSpec spec;
    spec.columns = {{"\xBE\xAE\xBA\xC5\xCD\xE2", 'C', 8, 0},
                    {"\xD0\xA1\xB2\xE3\xBD\xE7\xCF\xDE\xCD\xE2", 'N', 10, 2},
                    {"\xB1\xA3\xC1\xF4", 'C', 4, 0}};
    spec.records = {{{"S1", "1500.00", "ab"}}, {{"S2", "1510.00", "cd"}}};
    return testsupport::DbfBytes(spec);
}

TEST_F(UnitSave, WithoutUnitListCreatesTheTwoFieldLayout) {
    SaveKind = 1;
    const std::string path = SaveThroughDialog("d/out/r");
    EXPECT_EQ(SmallLayerTableCopyPath, path + ".DBF");
    const DbfReadView view = DumpWithDbfread(path + ".DBF");
    EXPECT_EQ(view.fields, (std::vector<std::string>{"井号外 C 8 0", "小层界限外 N 20 4"}));
    EXPECT_TRUE(view.rows.empty());
}

TEST_F(UnitSave, AutomaticOldLoadOnlyLeavesAnEmptyUnitTable) {
    // SaveKind 0: the unit layout is created, and with no small-layer table read it stays empty.
    f().OldLaFileName = "w1-1.la";
    testsupport::WriteBytes(drives.Host("d/Tessmark/测井数据/2018/曲线/daaa073-2018.DBF"),
                            testsupport::ReadBytes(table));
    f().AutoLoadOldWellUnits();
    const std::string path = SaveThroughDialog("d/out/u.dbf");
    EXPECT_EQ(SmallLayerTableCopyPath, path);
    const RawTable raw = ReadRaw(path);
    EXPECT_EQ(raw.names.size(), 6u);
    EXPECT_TRUE(raw.records.empty());
}

TEST_F(UnitSave, AfterTheVoteTheResultsAreSavedInTheirOwnTable) {
    // The vote emptied the small-layer path: the save writes the voted results, not an empty table.
    f().OldLaFileName = "w1-1.la";
    testsupport::WriteBytes(drives.Host("d/Tessmark/测井数据/2018/曲线/daaa073-2018.DBF"),
                            testsupport::ReadBytes(table));
    f().AutoLoadOldWellUnits();
    SmallLayerTableClearedByVote = true;
    f().ResultNames[0] = "S1";
    f().ResultNewDepths[1] = 1501.0f;
    f().ResultCount = 1;
    const std::string path = SaveThroughDialog("d/out/u.dbf");
    const RawTable raw = ReadRaw(path);
    EXPECT_EQ(raw.names.size(), 2u);
    ASSERT_EQ(raw.records.size(), 1u);
    EXPECT_EQ(raw.records[0][0], "S1");
}

TEST_F(UnitSave, SmallLayerSourceChosenAsTargetKeepsItsLayout) {
    const auto source = drives.Host("d/Tessmark/小层/w1-1.dbf");
    testsupport::WriteBytes(source, SmallLayerBytes());
    SmallLayerTablePath = source.string();
    SaveKind = 1;
    f().ResultNames[0] = "S1";
    f().AcceptedTops[0] = 1501.0f;
    // The same file through another spelling of its name.
    const std::string chosen = (drives.Root() / "d/Tessmark/小层/../小层/w1-1.dbf").string();
    dialogs.QueueSave(chosen);
    EXPECT_TRUE(ui::RunHandler([&] { f().N22Click(); }));
    EXPECT_TRUE(dialogs.Errors().empty());
    const RawTable raw = ReadRaw(source);
    ASSERT_EQ(raw.names.size(), 3u);  // still the small-layer table, not an emptied copy
    EXPECT_EQ(raw.names[2], "\xB1\xA3\xC1\xF4");
}

TEST_F(UnitSave, SmallLayerCopyReplacesTheCreatedTable) {
    const auto source = drives.Host("d/Tessmark/小层/w1-1.dbf");
    testsupport::WriteBytes(source, SmallLayerBytes());
    SmallLayerTablePath = source.string();
    SaveKind = 1;
    const std::string path = SaveThroughDialog("d/out/r.Dbf");
    EXPECT_EQ(SmallLayerTableCopyPath, path);
    EXPECT_EQ(ReadRaw(path).names.size(), 3u);
    EXPECT_FALSE(std::filesystem::exists(path + ".DBF"));
    EXPECT_EQ(ReadRaw(source).records.size(), 2u);  // the source is untouched
}

}  // namespace

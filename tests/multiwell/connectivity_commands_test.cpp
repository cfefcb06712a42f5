// The connectivity commands of the multi-well form on real workbooks, read back with openpyxl:
// one block for the listed wells (连通性) and a block per main well of the sample field's
// well-pair workbook (连通性(批量)).
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>

#include "field/connectivity.h"
#include "field/model.h"
#include "multiwell/detail_table_fixture.h"
#include "multiwell/windows_fixture.h"
#include "platform/core/excel/excel.h"
#include "platform/core/rtl/paths.h"
#include "platform/core/ui/dialogs.h"
#include "support/python.h"
#include "support/temp_drives.h"

namespace {

// The active sheet of a workbook as openpyxl reads it.
struct SheetDump {
    // kind is the script's one-letter type: "n" for a number, "s" for text. The tests compare it
    // because a number stored as text would have the same value string. The alignment is "None"
    // when the cell has none set.
    struct Cell {
        std::string kind, value, alignment;
    };
    std::string title;
    std::map<std::string, Cell> cells;
    std::set<std::string> merges;
    std::map<std::string, std::string> widths;
    // Kept as raw lines in the script's order, the "other" line of a sheet followed by its cells,
    // so one comparison proves that a sheet outside the command's reach kept its names, values and
    // types.
    std::vector<std::string> others;  // the other sheets' lines

    // A coordinate that was not dumped reads as "", so an empty result covers both a cell never
    // written and a cell inside a merged range, where only the top left cell carries the value.
    // Merges are therefore checked separately.
    std::string Text(const std::string& coordinate) const {
        const auto at = cells.find(coordinate);
        return at == cells.end() ? "" : at->second.value;
    }
    std::string Kind(const std::string& coordinate) const {
        const auto at = cells.find(coordinate);
        return at == cells.end() ? "" : at->second.kind;
    }
};

// Runs the script on the host's path and parses its line protocol: a leading word, a space, then
// the payload, with tabs between the payload's fields. A failed script is reported with its
// output, but parsing goes on, so later checks in the caller may fail as well.
SheetDump Dump(const std::string& hostPath) {
    const testsupport::PythonResult result = testsupport::RunPython("connectivity_workbook.py", {"dump", hostPath});
    EXPECT_EQ(result.exitCode, 0) << result.output;
    SheetDump dump;
    std::istringstream lines(result.output);
    bool other = false;
    for (std::string line; std::getline(lines, line);) {
        const std::string word = line.substr(0, line.find(' '));
        // Each line needs a space after its first word: without one the start position lies past
        // the end and substr throws std::out_of_range.
        const std::string rest = line.substr(word.size() + 1);
        // The flag is not reset, so everything from the first "other" line on belongs to the other
        // sheets. Their cell lines also start with "cell" and would otherwise overwrite those of
        // the active sheet.
        if (word == "other") other = true;
        if (other) {
            dump.others.push_back(line);
        } else if (word == "sheet") {
            dump.title = rest;
        } else if (word == "cell") {
            std::vector<std::string> parts;
            std::istringstream fields(rest);
            for (std::string part; std::getline(fields, part, '\t');) parts.push_back(part);
            // Fields are coordinate, kind, value, alignment. at() makes a short line fail loudly.
            // getline yields no part for an empty last field, so the alignment has to be printed
            // as a word even when unset.
            dump.cells[parts.at(0)] = {parts.at(1), parts.at(2), parts.at(3)};
        } else if (word == "merge") {
            dump.merges.insert(rest);
        } else if (word == "width") {
            dump.widths[rest.substr(0, rest.find('\t'))] = rest.substr(rest.find('\t') + 1);
        }
    }
    return dump;
}

// Each test gets its own drives, scripted dialogs and a fresh workbook. A command asks for a
// workbook through the dialogs, so a test queues the answers in the order in which the prompts
// come, and checks afterwards how many prompts were shown.
class ConnectivityCommands : public testsupport::MultiwellWindows {
protected:
    void SetUp() override {
        MultiwellWindows::SetUp();
        ASSERT_EQ(testsupport::RunPython("connectivity_workbook.py", {"make", workbook.string()}).exitCode, 0);
    }

    // Lists the wells, the first as the reference and the others as targets.
    void ListWells(const std::vector<std::string>& wells) {
        // Entries behind the new ones keep their old values; WellCount alone says how many are
        // valid. At least one name is needed, because wells[0] becomes the reference.
        std::copy(wells.begin(), wells.end(), form6->WellList.begin());
        form6->WellCount = static_cast<int>(wells.size());
        form6->ComboBox1->SetText(wells[0]);
        form6->Button1Click();
    }

    // The order of these members matters: workbook is initialised from drives, so drives has to be
    // declared first. Both exist before SetUp runs the script that creates the workbook there.
    testsupport::TempDrives drives;
    ui::headless::ScriptedDialogs dialogs;
    std::filesystem::path workbook = drives.Host("d/work/连通性.xlsx");
};

// m1: S11 whole with a continuation (0.5 + 1.2, 1 + 2), S12 as sub-layers 1 and 2, S13 whole, a
// shale row; w1: S11 as sub-layers 1 to 3, S12 whole, no S13; w3: S11 whole, S13 sub-layer 1.
// w2 is not in the table.
const std::vector<testsupport::DetailTableRecord> kDetailRecords = {
    {"M1", "S1", "1", "", "hd", "1000", "0.5", "1"},
    {"M1", "", "", "", "", "1001", "1.2", "2"},
    {"M1", "S1", "2", "1", "a", "1003", "1", "1"},
    {"M1", "S1", "2", "2", "b", "1004", "1", "0.5"},
    {"M1", "S1", "3", "", "c", "1005", "2", "2"},
    {"M1", "S1", "4", "", "ns", "0", "0", "0"},
    {"W1", "S1", "1", "1", "w1a", "1010", "1.1", "0.1"},
    {"W1", "S1", "1", "2", "w1b", "1011", "1.2", "0.2"},
    {"W1", "S1", "1", "3", "w1c", "1012", "1.3", "0.3"},
    {"W1", "S1", "2", "", "w1d", "1013", "1.4", "0.4"},
    {"W1", "S1", "3", "", "ns", "0", "0", "0"},
    {"W3", "S1", "1", "", "w3a", "1020", "2.5", "1.5"},
    {"W3", "S1", "3", "1", "w3b", "1021", "2.25", "1"},
    {"W3", "S1", "4", "", "ns", "0", "0", "0"},
};

TEST_F(ConnectivityCommands, ListedWellsMakeOneBlock) {
    testsupport::WriteBytes(drives.Host("d/Brindel/daa074.DBF"),
                            testsupport::DbfBytes(testsupport::DetailTableSpec(kDetailRecords)));
    ListWells({"m1", "w1", "w2", "w3"});
    dialogs.QueueOpen(workbook.string());
    form6->ltxClick();
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(dialogs.Errors().empty()) << dialogs.Errors().front();
    // Three slots for four listed wells: m1, w1 and w3. The missing w2 uses none.
    EXPECT_EQ(form6->WellSlotCount, 3);
    // The block fills rows 3 to 8: three for S11 because w1 splits it into three sub-layers, two
    // for S12 because m1 splits it into two, one for S13. Five empty rows follow, 9 to 13, so the
    // next block starts at 14.
    EXPECT_EQ(form6->SheetStartRow, 3 + 4 + 2 + 5);

    const SheetDump sheet = Dump(workbook.string());
    EXPECT_EQ(sheet.title, "连通性");
    EXPECT_EQ(sheet.Text("A1"), "主井");
    EXPECT_EQ(sheet.Text("I1"), "连通井");
    EXPECT_EQ(sheet.Text("Q1"), "连通井");
    const char* headings[] = {"jh", "yczmc", "dymc", "dynscxh", "wx", "elsyhd", "yxhd", "skqk"};
    for (int c = 0; c < 8; ++c)
        for (const char* column : {"A", "I", "Q"}) {
            // Adding to the letter works only while a block stays within A to Z; the last one here
            // runs from Q to X, which is Q plus 7.
            const std::string cell = std::string(1, static_cast<char>(column[0] + c)) + "2";
            EXPECT_EQ(sheet.Text(cell), headings[c]) << cell;
        }
    // The main row of S11 over the three rows of w1's sub-layers; the sums as numbers.
    for (const char* range : {"A1:H1", "I1:P1", "Q1:X1", "A3:A5", "B3:B5", "C3:C5", "D3:D5", "E3:E5", "F3:F5",
                              "G3:G5", "I6:I7", "O6:O7", "Q3:Q5", "W3:W5"})
        EXPECT_EQ(sheet.merges.count(range), 1u) << range;
    EXPECT_EQ(sheet.Text("A3"), "m1");
    EXPECT_EQ(sheet.Text("C3"), "1");
    EXPECT_EQ(sheet.Kind("C3"), "n");
    // 0.5 + 1.2 is added in single precision and written with 15 significant digits, which gives
    // 1.70000004768372 and not 1.7. The expected text pins that precision.
    EXPECT_EQ(sheet.Text("F3"), "1.70000004768372");
    EXPECT_EQ(sheet.Kind("F3"), "n");
    EXPECT_EQ(sheet.Text("G3"), "3");
    EXPECT_EQ(sheet.Kind("G3"), "n");
    EXPECT_EQ(sheet.Text("D6"), "1");
    EXPECT_EQ(sheet.Text("D7"), "2");
    EXPECT_EQ(sheet.Text("E8"), "c");
    EXPECT_EQ(sheet.Text("A9"), "");  // the shale row has no sand and ends the well
    // w1 beside it: sub-layers 1 to 3 of S11, S12 whole once over two rows, no S13.
    EXPECT_EQ(sheet.Text("I3"), "w1");
    EXPECT_EQ(sheet.Text("L3"), "1");
    EXPECT_EQ(sheet.Text("L5"), "3");
    EXPECT_EQ(sheet.Text("N5"), "1.29999995231628");  // 1.3 in single precision
    EXPECT_EQ(sheet.Text("M5"), "w1a");
    EXPECT_EQ(sheet.Text("M6"), "w1d");
    // Row 7 lies inside the merge I6:I7, so it reads empty. Row 8 is empty for another reason: w1
    // has no S13 row, only its shale row.
    EXPECT_EQ(sheet.Text("I7"), "");
    EXPECT_EQ(sheet.Text("I8"), "");
    // w2 is missing: w3 takes its slot.
    EXPECT_EQ(sheet.Text("Q3"), "w3");
    EXPECT_EQ(sheet.Text("V3"), "2.5");
    // w3 has no S12, so rows 6 and 7 stay empty in its block and its S13 sub-layer still lands on
    // row 8, beside the main well's S13. Rows are matched by unit, not packed upwards.
    EXPECT_EQ(sheet.Text("Q6"), "");
    EXPECT_EQ(sheet.Text("T8"), "1");
    EXPECT_EQ(sheet.Text("V8"), "2.25");
    EXPECT_EQ(sheet.Text("Y1"), "");
    EXPECT_EQ(sheet.widths, (std::map<std::string, std::string>{{"A", "16.0"}, {"I", "16.0"}, {"Q", "16.0"}}));
    EXPECT_EQ(sheet.cells.at("A3").alignment, "center");
    EXPECT_EQ(sheet.cells.at("V8").alignment, "center");
    EXPECT_EQ(sheet.others, (std::vector<std::string>{"other 其他", "cell A1\ts\tkeep\tNone", "cell B2\tn\t12.5\tNone"}));

    // A second run writes five rows below the block, the workbook kept.
    form6->ltxClick();
    // The second block has the same six rows and five empty ones, 11 in all, so the start row
    // moves from 14 to 25.
    EXPECT_EQ(form6->SheetStartRow, 14 + 11);
    const SheetDump twice = Dump(workbook.string());
    EXPECT_EQ(twice.Text("A14"), "m1");
    EXPECT_EQ(twice.Text("A13"), "");
    EXPECT_EQ(twice.merges.count("A14:A16"), 1u);
    EXPECT_EQ(twice.Text("I14"), "w1");
    EXPECT_EQ(twice.Text("A3"), "m1");
    // One dialog for two runs: the second takes the workbook path remembered from the first.
    EXPECT_EQ(dialogs.Shown().size(), 1u);
}

TEST_F(ConnectivityCommands, FortyNineConnectedWellsAtMost) {
    // Every well gets two rows because a well with a single detail row yields nothing, as the
    // TakeConnectivityRows tests show. With one row each, no well would appear in the sheet.
    std::vector<testsupport::DetailTableRecord> records = {{"M", "S1", "1", "", "a", "1", "1", "1"},
                                                           {"M", "S1", "2", "", "b", "2", "1", "1"}};
    std::vector<std::string> wells = {"m"};
    for (int i = 1; i <= 52; ++i) {
        wells.push_back("c" + std::to_string(i));
        records.push_back({"C" + std::to_string(i), "S1", "1", "", "c", "1", "1", "1"});
        records.push_back({"C" + std::to_string(i), "S1", "2", "", "c", "2", "1", "1"});
    }
    testsupport::WriteBytes(drives.Host("d/Brindel/daa074.DBF"),
                            testsupport::DbfBytes(testsupport::DetailTableSpec(records)));
    ListWells(wells);
    dialogs.QueueOpen(workbook.string());
    form6->ltxClick();
    // The 50 slots include the main well, which leaves 49 for connected ones; of the 52 listed,
    // c50 to c52 are left out and counted in the message.
    EXPECT_EQ(form6->WellSlotCount, 50);
    ASSERT_EQ(dialogs.MessageBoxes().size(), 1u);
    EXPECT_EQ(dialogs.MessageBoxes()[0].Text, "主井 m 已读入 49 口连通井，另有 3 口未读入");
    const SheetDump sheet = Dump(workbook.string());
    // Slot n starts at column (n - 1) * 8 + 1, so slot 50 starts at 49 * 8 + 1 = 393, which is OC.
    // A slot 51 would start at 401, OK, whose title cell must stay empty.
    EXPECT_EQ(sheet.Text("OC1"), "连通井");  // block 50, columns 393 to 400
    EXPECT_EQ(sheet.Text("OC3"), "c49");
    EXPECT_EQ(sheet.Text("OK1"), "");
}

// w1 has seven sub-layers in S11 while m1 has that unit as one row. Five are written, on rows 3 to
// 7, and the other two are only counted in the message, with the well and the unit.
TEST_F(ConnectivityCommands, SubLayersPastTheFifthAreNamedInAMessage) {
    std::vector<testsupport::DetailTableRecord> records = {{"M1", "S1", "1", "", "a", "1000", "1", "1"},
                                                           {"M1", "S1", "2", "", "b", "1001", "1", "1"}};
    for (int sub = 1; sub <= 7; ++sub)
        records.push_back({"W1", "S1", "1", std::to_string(sub), "w", std::to_string(1000 + sub), "1", "1"});
    records.push_back({"W1", "S1", "2", "", "w", "1010", "1", "1"});
    testsupport::WriteBytes(drives.Host("d/Brindel/daa074.DBF"),
                            testsupport::DbfBytes(testsupport::DetailTableSpec(records)));
    ListWells({"m1", "w1"});
    dialogs.QueueOpen(workbook.string());
    form6->ltxClick();
    ASSERT_EQ(dialogs.MessageBoxes().size(), 1u);
    EXPECT_EQ(dialogs.MessageBoxes()[0].Text, "井 w1 的单元 S11 另有 2 个小层超出 5 个未写入");
    const SheetDump sheet = Dump(workbook.string());
    EXPECT_EQ(sheet.Text("L7"), "5");
    EXPECT_EQ(sheet.Text("L8"), "");
}

TEST_F(ConnectivityCommands, InputThatCannotBeOpenedIsForgotten) {
    testsupport::WriteBytes(drives.Host("d/Brindel/daa074.DBF"),
                            testsupport::DbfBytes(testsupport::DetailTableSpec(kDetailRecords)));
    ListWells({"m1", "w1"});
    // Setting the path directly stands for a workbook chosen earlier, so no dialog answer is
    // queued. The file does not exist, which makes the opening itself fail.
    form6->ConnectivityWorkbookPath = drives.Host("d/work/gone.xlsx").string();
    form6->ltxClick();
    ASSERT_EQ(dialogs.MessageBoxes().size(), 1u);
    EXPECT_EQ(dialogs.MessageBoxes()[0].Text, "无法打开文件：" + drives.Host("d/work/gone.xlsx").string());
    // "0" is how the form holds "no workbook chosen". Resetting it keeps the next run from trying
    // the same unusable path again.
    EXPECT_EQ(form6->ConnectivityWorkbookPath, "0");
    // The start row moves on although nothing was written: the rows are laid out before the
    // workbook is opened. m1 and w1 alone need the same six rows as with w3, hence 14 again.
    EXPECT_EQ(form6->SheetStartRow, 3 + 4 + 2 + 5);

    // A text workbook cannot be edited: refused with a message, and forgotten.
    const auto text = drives.Host("d/work/wells.txt");
    testsupport::WriteBytes(text, "m1\r\n");
    form6->ConnectivityWorkbookPath = text.string();
    form6->ltxClick();
    ASSERT_EQ(dialogs.MessageBoxes().size(), 2u);
    EXPECT_NE(dialogs.MessageBoxes()[1].Text.find("wells.txt"), std::string::npos);
    EXPECT_EQ(form6->ConnectivityWorkbookPath, "0");
    // The refusal must come before any write, so the text file keeps its exact bytes.
    EXPECT_EQ(testsupport::ReadBytes(text), "m1\r\n");

    // A detail table that cannot be opened ends the command and is asked for again.
    form6->DetailTablePath = drives.Host("d/work/gone.dbf").string();
    // RunHandler returns false when the handler ends with an error. No open dialog is queued here
    // either: the detail table fails before a workbook is needed.
    EXPECT_FALSE(ui::RunHandler([&] { form6->ltxClick(); }));
    EXPECT_EQ(form6->DetailTablePath, "");
}

TEST_F(ConnectivityCommands, AThicknessThatIsNoNumberStopsTheRun) {
    std::vector<testsupport::DetailTableRecord> records = kDetailRecords;
    // Index 7 is w1's sub-layer 2 of S11, a connected well's row, so the check covers more than
    // the main well. An empty thickness is refused and not read as zero.
    records[7].elsyhd = "";
    testsupport::WriteBytes(drives.Host("d/Brindel/daa074.DBF"),
                            testsupport::DbfBytes(testsupport::DetailTableSpec(records)));
    ListWells({"m1", "w1"});
    EXPECT_FALSE(ui::RunHandler([&] { form6->ltxClick(); }));
    EXPECT_EQ(dialogs.Errors(), (std::vector<std::string>{"D:\\Brindel\\daa074.DBF：井 w1 的 Elsyhd 不是可用的数值：''"}));
    // The error comes while the wells are read, before any layout, so the start row is still 3 and
    // the workbook was not even asked for.
    EXPECT_EQ(form6->SheetStartRow, 3);
    EXPECT_TRUE(Dump(workbook.string()).cells.empty());
}

TEST_F(ConnectivityCommands, BatchOverTheFieldsPairWorkbook) {
    const field::Field f = field::BuildField(2018);
    field::WriteConnectivityFiles(f);
    const std::string target = rtl::HostPath(field::kConnectivityWorkbook);
    dialogs.QueueOpen(rtl::HostPath(field::kConnectivityPairWorkbook));
    dialogs.QueueOpen(target);
    form6->PairGroupCount = 7;  // left by a fault batch
    form6->N5Click();
    EXPECT_TRUE(dialogs.Errors().empty()) << dialogs.Errors().front();
    EXPECT_EQ(dialogs.Pending(), 0u);

    // Five rows: N8-3-21 with 3 neighbours, N8-3-22 with 4 and the undrilled well, then 4, 4, 3.
    EXPECT_EQ(form6->WellCount, 5);
    // The count from the earlier batch must not leak in: 3 + 5 + 4 + 4 + 3 = 19, not 26. The
    // undrilled well of N8-3-22 is counted although it gets no slot.
    EXPECT_EQ(form6->PairGroupCount, 3 + 5 + 4 + 4 + 3);
    EXPECT_TRUE(form6->ltx->Enabled());
    const auto texts = static_cast<ui::headless::RecordingCanvas*>(form6->Image1->Canvas())->Texts();
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts.front(), "共  5  组对比井");
    EXPECT_EQ(texts.back(), "已完成  19  组");

    const SheetDump sheet = Dump(target);
    // One block per main well, down column A in the workbook's order, five empty rows apart.
    std::vector<std::string> mains;
    std::vector<int> firstRows, lastRows;
    // Recovers the blocks from column A alone. Merged cells leave gaps within a block, so empty
    // cells are skipped and a block begins where the name changes. This works because no two
    // neighbouring main wells share a name.
    for (int row = 3; row < form6->SheetStartRow; ++row) {
        const std::string name = sheet.Text("A" + std::to_string(row));
        if (name.empty()) continue;
        if (mains.empty() || mains.back() != name) {
            mains.push_back(name);
            firstRows.push_back(row);
            lastRows.push_back(row);
        }
        lastRows.back() = row;
    }
    EXPECT_EQ(mains, (std::vector<std::string>{"n8-3-21", "n8-3-22", "n8-3-23", "n8-3-24", "n8-3-25"}));
    // Five empty rows mean a distance of at least 6, as from row 8 to row 14. It can be larger,
    // because lastRows holds the last row with a name and a merge may reach further down.
    for (std::size_t b = 1; b < firstRows.size(); ++b) EXPECT_GE(firstRows[b] - lastRows[b - 1], 6) << b;
    // The connected wells of block b: the first name in each block's column 1 within its rows.
    firstRows.push_back(form6->SheetStartRow);
    auto connected = [&](std::size_t b) {
        std::vector<std::string> names;
        // First columns of slots 2 to 6, eight apart. Each is searched down the block because a
        // connected well that lacks the first unit has its name further down.
        for (const char* column : {"I", "Q", "Y", "AG", "AO"})
            for (int row = firstRows[b]; row < firstRows[b + 1]; ++row)
                if (const std::string name = sheet.Text(column + std::to_string(row)); !name.empty()) {
                    names.push_back(name);
                    break;
                }
        return names;
    };
    // N8-3-22's block: the undrilled well leaves its slot to the next well.
    EXPECT_EQ(connected(1), (std::vector<std::string>{"n8-2-22", "n8-4-22", "n8-3-21", "n8-3-23"}));
    EXPECT_EQ(sheet.Text("AG1"), "连通井");
    // Five neighbours are listed but only four are in the table, so slot 6 has no title.
    EXPECT_EQ(sheet.Text("AO1"), "");
    // Each block names its own connected wells, not those of a block before it.
    EXPECT_EQ(connected(0), (std::vector<std::string>{"n8-2-21", "n8-4-21", "n8-3-22"}));
    EXPECT_EQ(connected(4), (std::vector<std::string>{"n8-2-25", "n8-4-25", "n8-3-24"}));
    EXPECT_EQ(sheet.others.front(), "other 说明");
}

// The built-in spreadsheet service, except that writing `refused` into column 1 of a sheet fails.
class RefusingSheet : public excel::TWorksheet {
public:
    RefusingSheet(excel::TExcelApplication& app, std::string refused) : app_(app), refused_(std::move(refused)) {}
    const std::string& Name() const override { return Inner().Name(); }
    excel::TCell Cells(int row, int column) const override { return Inner().Cells(row, column); }
    void SetCellValue(int row, int column, const std::string& text) override {
        // Only column 1 is refused. That is where a main well's name goes, so the same name can
        // still be written as a connected well, for example into column 9.
        if (column == 1 && text == refused_) throw excel::EExcelError("'连通性.xlsx': cell A" + std::to_string(row) + " refused");
        Inner().SetCellValue(row, column, text);
    }
    void MergeRange(std::string_view first, std::string_view last) override { Inner().MergeRange(first, last); }
    void SetHorizontalAlignment(std::string_view first, std::string_view last, int alignment) override {
        Inner().SetHorizontalAlignment(first, last, alignment);
    }
    void SetColumnWidth(int column, double width) override { Inner().SetColumnWidth(column, width); }

private:
    // Looked up on each call and not stored, since the active workbook exists only after one was
    // opened and can change later.
    excel::TWorksheet& Inner() const { return app_.ActiveWorkBook().ActiveSheet(); }
    excel::TExcelApplication& app_;
    std::string refused_;
};

// Wraps the built-in service and is its own workbook, so that ActiveSheet can hand out the
// refusing sheet while opening, saving and closing go through to the real one. TWorkbook is a
// private base: callers reach those methods only through the reference from ActiveWorkBook.
class RefusingApplication : public excel::TExcelApplication, private excel::TWorkbook {
public:
    explicit RefusingApplication(std::string refused) : sheet_(*inner_, std::move(refused)) {}
    bool Visible() const override { return inner_->Visible(); }
    void SetVisible(bool visible) override { inner_->SetVisible(visible); }
    excel::TWorkbooks& WorkBooks() override { return inner_->WorkBooks(); }
    excel::TWorkbook& ActiveWorkBook() override {
        inner_->ActiveWorkBook();  // raises when none is open
        return *this;
    }
    void Quit() override { inner_->Quit(); }

private:
    const std::string& FullName() const override { return inner_->ActiveWorkBook().FullName(); }
    excel::TWorksheet& ActiveSheet() override { return sheet_; }
    void Close() override { inner_->ActiveWorkBook().Close(); }
    void Save() override { inner_->ActiveWorkBook().Save(); }

    // Must stay declared before sheet_: members are initialised in declaration order, and sheet_
    // is built from *inner_.
    std::unique_ptr<excel::TExcelApplication> inner_ = excel::NewExcelReader();
    RefusingSheet sheet_;
};

TEST_F(ConnectivityCommands, BatchKeepsTheBlocksBeforeARefusedOne) {
    testsupport::WriteBytes(drives.Host("d/Brindel/daa074.DBF"),
                            testsupport::DbfBytes(testsupport::DetailTableSpec(kDetailRecords)));
    const std::string pairs = drives.Host("d/work/井组.xlsx").string();
    // Each argument is row, column and text. The rows pair m1 with w1, w1 with w3 and w3 with m1,
    // so w1 is a connected well in block 1 and the main well in block 2, where its name is
    // refused.
    ASSERT_EQ(testsupport::RunPython("cells_workbook_make.py",
                                     {pairs, "2,1,m1", "2,4,w1", "3,1,w1", "3,4,w3", "4,1,w3", "4,4,m1"})
                  .exitCode,
              0);
    excel::ScopedExcelApplicationFactory factory([] { return std::make_unique<RefusingApplication>("w1"); });
    dialogs.QueueOpen(pairs);
    dialogs.QueueOpen(workbook.string());
    // True although a write failed: the batch handles the error itself, reports it in a message
    // box and stops, so block 3 is not started.
    EXPECT_TRUE(ui::RunHandler([&] { form6->N5Click(); }));
    EXPECT_EQ(dialogs.Shown().size(), 2u);  // no workbook asked for again
    EXPECT_EQ(form6->PairGroupCount, 2);
    ASSERT_EQ(dialogs.MessageBoxes().size(), 1u);
    EXPECT_EQ(dialogs.MessageBoxes()[0].Text,
              "写入第 2 块（主井 w1）时出错，连通性(批量)已停止，前 1 块已保存：\n'连通性.xlsx': cell A14 refused");
    const SheetDump sheet = Dump(workbook.string());
    EXPECT_EQ(sheet.Text("A3"), "m1");
    EXPECT_EQ(sheet.Text("I3"), "w1");
    EXPECT_EQ(sheet.Text("A14"), "");
    // Block 1 moves the start from 3 to 14. Block 2 adds w1's four rows and five empty ones, 14 +
    // 9 = 23, even though its first cell was refused.
    EXPECT_EQ(form6->SheetStartRow, 3 + 11 + 4 + 5);  // block 2 counted as written
}

TEST_F(ConnectivityCommands, BatchEndsWhenTheSpreadsheetServiceCannotStart) {
    field::WriteConnectivityFiles(field::BuildField(2018));
    // Declared before the factory, whose lambda holds a reference to it, so it outlives each call.
    int started = 0;
    excel::ScopedExcelApplicationFactory factory([&]() -> std::unique_ptr<excel::TExcelApplication> {
        return started++ == 0 ? excel::NewExcelReader() : nullptr;  // the pair workbook only
    });
    dialogs.QueueOpen(rtl::HostPath(field::kConnectivityPairWorkbook));
    dialogs.QueueOpen(rtl::HostPath(field::kConnectivityWorkbook));
    form6->N5Click();
    ASSERT_EQ(dialogs.MessageBoxes().size(), 1u);
    EXPECT_EQ(dialogs.MessageBoxes()[0].Text, "无法启动Excel！");
    EXPECT_EQ(form6->PairGroupCount, 1);
    // No block was laid out: the failed second start ends the batch before the first one.
    EXPECT_EQ(form6->SheetStartRow, 3);
}

}  // namespace

// Editing .xlsx workbooks made by openpyxl, read back by openpyxl: cell values, merges,
// alignment, column widths, what stays as it was, and the workbooks that cannot be edited.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <vector>

#include "platform/core/excel/excel.h"
#include "platform/excel/workbook_fixture.h"
#include "support/python.h"

namespace {

using Lines = std::vector<std::string>;

// Returns a host path, which the tests give to Open and to the Python script alike. The check is
// EXPECT because googletest's ASSERT macros can only be used in functions that return void.
std::string MakeEditable(const testsupport::TempDrives& drives, const std::string& kind) {
    std::string path = drives.Host("fixtures/" + kind + ".xlsx").string();
    const testsupport::PythonResult made = testsupport::RunPython("xlsx_edit_check.py", {"make", kind, path});
    EXPECT_EQ(made.exitCode, 0) << made.output;
    return path;
}

Lines RunCheck(const std::vector<std::string>& args) {
    const testsupport::PythonResult result = testsupport::RunPython("xlsx_edit_check.py", args);
    EXPECT_EQ(result.exitCode, 0) << result.output;
    Lines lines;
    std::size_t start = 0;
    // Lines are taken up to their newline, so text after the last newline is dropped.
    for (std::size_t end; (end = result.output.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(result.output.substr(start, end - start));
    return lines;
}

// What openpyxl reads from the sheet.
Lines Dump(const std::string& path, const std::string& sheet) { return RunCheck({"dump", path, sheet}); }

// The lines of a dump that start with `kind` ("merge", "col", ...).
Lines Facts(const Lines& dump, const std::string& kind) {
    // The space added to the kind makes it match as a whole first word, so a longer word that
    // merely begins with it is not taken.
    Lines facts;
    for (const std::string& line : dump)
        if (line.rfind(kind + " ", 0) == 0) facts.push_back(line);
    return facts;
}

// Compares whole lines: "cell B5 int 3" does not match a line that goes on with more digits.
bool Has(const Lines& lines, const std::string& line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); }

// Maps the name of a package part to its hash. The first five characters of a line are a fixed
// prefix, and the last space separates name from hash, so a name may contain spaces. With the
// 13-character name xl/styles.xml that space is at 18, and substr(5, 13) yields the name.
std::map<std::string, std::string> PartHashes(const std::string& path) {
    std::map<std::string, std::string> hashes;
    for (const std::string& line : RunCheck({"parts", path})) {
        std::size_t space = line.rfind(' ');
        hashes[line.substr(5, space - 5)] = line.substr(space + 1);
    }
    return hashes;
}

// Opens the workbook, edits its active sheet, saves and closes it.
void EditAndSave(const std::string& path, const std::function<void(excel::TWorksheet&)>& edit) {
    // A new application for each call means that whatever a later call or dump sees has passed
    // through the saved file, not through memory.
    std::unique_ptr<excel::TExcelApplication> app = excel::NewExcelReader();
    excel::TWorkbook& book = app->WorkBooks().Open(path);
    edit(book.ActiveSheet());
    book.Save();
    book.Close();
    app->Quit();
}

// Gives the message of the EExcelError raised by the edit, or "" if nothing was raised. A test
// that expects a message therefore also fails when the edit is wrongly accepted. Other exception
// types pass through and fail the test.
std::string EditError(const std::function<void()>& edit) {
    try {
        edit();
    } catch (const excel::EExcelError& error) {
        return error.Message();
    }
    return "";
}

// A case is checked on two sides: stored is compared with what openpyxl finds in the saved file,
// read with what Cells returns, both before saving and after reopening.
struct ValueCase {
    int row;
    int column;
    const char* text;
    const char* stored;  // openpyxl's line for the cell, "" when the cell holds nothing
    const char* read;    // Cells(row, column).Value afterwards
};

// Texts that read as numbers are stored as numbers of 15 significant digits.
const ValueCase kValueCases[] = {
    {5, 1, "1.70000004768372", "cell A5 float 1.70000004768372", "1.70000004768372"},
    {5, 2, "3", "cell B5 int 3", "3"},
    {5, 3, " 12 ", "cell C5 int 12", "12"},
    {5, 4, "-0.25", "cell D5 float -0.25", "-0.25"},
    {5, 5, "1E3", "cell E5 int 1000", "1000"},
    {5, 6, ".5", "cell F5 float 0.5", "0.5"},
    {5, 7, "0.1234567890123456789", "cell G5 float 0.123456789012346", "0.123456789012346"},
    {6, 1, "杏1-1", "cell A6 str 杏1-1", "杏1-1"},
    {6, 2, "12-3", "cell B6 str 12-3", "12-3"},
    {6, 3, "1.2.3", "cell C6 str 1.2.3", "1.2.3"},
    {6, 4, "inf", "cell D6 str inf", "inf"},
    {6, 5, "0x10", "cell E6 str 0x10", "0x10"},
    {6, 6, "1e", "cell F6 str 1e", "1e"},
    {6, 7, "-", "cell G6 str -", "-"},
    {7, 1, "  前后 ", "cell A7 str   前后 ", "  前后 "},
    {1, 1, "", "", ""},                              // empties 井号
    {1, 2, "主井", "cell B1 str 主井", "主井"},       // over the number 7
    {2, 1, "间", "cell A2 str 间", "间"},             // a row between stored ones
    {3, 1, "前", "cell A3 str 前", "前"},             // a cell before a stored one
    {12, 28, "远", "cell AB12 str 远", "远"},
};

TEST(WorkbookEdit, CellValuesAreStoredAsTheSpreadsheetStoresThem) {
    testsupport::TempDrives drives;
    const std::string path = MakeEditable(drives, "plain");
    EditAndSave(path, [](excel::TWorksheet& sheet) {
        for (const ValueCase& value : kValueCases) {
            sheet.SetCellValue(value.row, value.column, value.text);
            // The value read back is already the normalised one before the save: " 12 " reads as
            // 12 and 1E3 as 1000.
            EXPECT_EQ(sheet.Cells(value.row, value.column).Value(), value.read) << value.text;
        }
    });
    const Lines dump = Dump(path, "连通");
    for (const ValueCase& value : kValueCases) {
        // The case with empty text has no line to look for; its effect is checked by the missing
        // A1 line below.
        if (*value.stored) {
            EXPECT_TRUE(Has(dump, value.stored)) << value.stored;
        }
    }
    EXPECT_FALSE(Has(dump, "cell A1 str 井号"));
    // A3 was inserted in front of this stored cell, which has to survive in the same row.
    EXPECT_TRUE(Has(dump, "cell C3 str old"));
    EXPECT_TRUE(Has(dump, "order ok"));

    std::unique_ptr<excel::TExcelApplication> app = excel::NewExcelReader();
    excel::TWorksheet& reopened = app->WorkBooks().Open(path).ActiveSheet();
    for (const ValueCase& value : kValueCases)
        EXPECT_EQ(reopened.Cells(value.row, value.column).Value(), value.read) << value.text;
}

TEST(WorkbookEdit, MergesStayDisjoint) {
    testsupport::TempDrives drives;
    const std::string path = MakeEditable(drives, "styled");  // holds J1:K1
    EditAndSave(path, [](excel::TWorksheet& sheet) {
        // The edits build on each other, so their order matters. Corners may come in lower case or
        // bottom first: B4 with B3 makes B3:B4. A range that overlaps existing merges takes them
        // in and grows to cover them all, as K1:L2 with J1:K1 becomes J1:L2, and B30:D30 links its
        // two neighbours into A30:E30.
        sheet.MergeRange("A1", "H1");
        sheet.MergeRange("a1", "h1");      // the same merge again
        sheet.MergeRange("C5", "C5");      // one cell: no merge
        sheet.MergeRange("K1", "L2");      // over J1:K1
        sheet.MergeRange("B4", "B3");
        sheet.MergeRange("B4", "B6");      // over B3:B4
        sheet.MergeRange("A30", "B30");
        sheet.MergeRange("D30", "E30");
        sheet.MergeRange("B30", "D30");    // joins both
        sheet.SetCellValue(8, 1, "留");
        sheet.SetCellValue(9, 2, "去");
        sheet.MergeRange("A8", "B9");      // only the top left cell keeps its value
        // The value under the merge is dropped at once, before any save.
        EXPECT_EQ(sheet.Cells(9, 2).Value(), "");
    });
    const Lines dump = Dump(path, "样式");
    // The dump lists merges in text order, which puts A30 before A8.
    EXPECT_EQ(Facts(dump, "merge"),
              (Lines{"merge A1:H1", "merge A30:E30", "merge A8:B9", "merge B3:B6", "merge J1:L2"}));
    EXPECT_TRUE(Has(dump, "cell A8 str 留"));
    EXPECT_FALSE(Has(dump, "cell B9 str 去"));
    EXPECT_TRUE(Has(dump, "order ok"));
}

TEST(WorkbookEdit, AlignmentAndColumnWidths) {
    testsupport::TempDrives drives;
    const std::string path = MakeEditable(drives, "styled");  // bold B2, columns B:D 20 wide
    EditAndSave(path, [](excel::TWorksheet& sheet) {
        // Both 3 and -4108 end up as "center" in the file. Repeating the alignment on A1 must not
        // add another format.
        sheet.SetHorizontalAlignment("A1", "C2", 3);
        sheet.SetHorizontalAlignment("A1", "A1", -4108);  // centred already
        sheet.SetCellValue(2, 3, "新");                    // stored after the alignment, inside it
        sheet.SetCellValue(3, 3, "外");
        sheet.SetColumnWidth(1, 16);
        // Column 3 lies in the middle of the stored range B:D, so that range has to be split:
        // columns 2 and 4 keep width 20 and column 3 gets 16.
        sheet.SetColumnWidth(3, 16);
    });
    const Lines dump = Dump(path, "样式");
    // Cells of A1:C2 that hold nothing produce no line. C2 is centred although it was stored after
    // the alignment, while C3 lies outside the range and is not.
    EXPECT_EQ(Facts(dump, "align"), (Lines{"align A1 center", "align B2 center", "align C2 center"}));
    EXPECT_TRUE(Has(dump, "bold B2"));
    EXPECT_TRUE(Has(dump, "formats 4 4"));  // the plain and the bold format, each centred once
    EXPECT_EQ(Facts(dump, "col"), (Lines{"col 1 1 16", "col 2 2 20", "col 3 3 16", "col 4 4 20"}));
    EXPECT_TRUE(Has(dump, "order ok"));
}

TEST(WorkbookEdit, OtherPartsAndSheetsStayAsTheyWere) {
    testsupport::TempDrives drives;
    const std::string path = MakeEditable(drives, "plain");
    // Hashes taken before the edit show which parts of the package a save rewrites.
    const std::map<std::string, std::string> before = PartHashes(path);
    const Lines otherBefore = Facts(Dump(path, "其他"), "cell");
    EditAndSave(path, [](excel::TWorksheet& sheet) {
        sheet.MergeRange("A1", "H1");
        sheet.SetHorizontalAlignment("A1", "H1", 3);
        sheet.SetCellValue(1, 1, "主井");
        sheet.SetColumnWidth(9, 16);
    });
    const std::map<std::string, std::string> after = PartHashes(path);
    // An ASSERT on the count comes first; in the loop, at() throws for a name that has gone
    // missing.
    ASSERT_EQ(after.size(), before.size());
    for (const auto& [name, hash] : before) {
        // Values, merges and widths go into the sheet part, and the centred format goes into the
        // styles part. Everything else must come through the save unchanged.
        if (name == "xl/worksheets/sheet1.xml" || name == "xl/styles.xml")
            EXPECT_NE(after.at(name), hash) << name;
        else
            EXPECT_EQ(after.at(name), hash) << name;
    }
    EXPECT_EQ(Facts(Dump(path, "其他"), "cell"), otherBefore);
    const Lines dump = Dump(path, "连通");
    EXPECT_TRUE(Has(dump, "merge A1:H1"));
    EXPECT_TRUE(Has(dump, "align A1 center"));
    EXPECT_TRUE(Has(dump, "col 9 9 16"));
    EXPECT_TRUE(Has(dump, "order ok")) << testing::PrintToString(dump);
}

TEST(WorkbookEdit, ASecondRunEditsWhatTheFirstSaved) {
    testsupport::TempDrives drives;
    const std::string path = MakeEditable(drives, "plain");
    EditAndSave(path, [](excel::TWorksheet& sheet) {
        sheet.MergeRange("A3", "H3");
        sheet.SetCellValue(3, 1, "一");
    });
    const std::string saved = testsupport::ReadBytes(path);
    EditAndSave(path, [](excel::TWorksheet&) {});  // nothing edited: nothing written
    // Saving without edits leaves the file byte for byte as it was, which a repacked archive would
    // not guarantee.
    EXPECT_EQ(testsupport::ReadBytes(path), saved);
    EditAndSave(path, [](excel::TWorksheet& sheet) {
        EXPECT_EQ(sheet.Cells(3, 1).Value(), "一");
        sheet.MergeRange("A8", "H8");
        sheet.SetCellValue(8, 1, "二");
    });
    const Lines dump = Dump(path, "连通");
    // The first merge was read from the file and written again beside the new one, not replaced by
    // it.
    EXPECT_EQ(Facts(dump, "merge"), (Lines{"merge A3:H3", "merge A8:H8"}));
    EXPECT_TRUE(Has(dump, "cell A3 str 一"));
    EXPECT_TRUE(Has(dump, "cell A8 str 二"));
}

// A workbook opened again reads what the file holds: unsaved edits are gone, earlier alignments
// do not reach cells stored later, and a replaced file is read anew.
TEST(WorkbookEdit, ReopeningTakesWhatTheFileHolds) {
    testsupport::TempDrives drives;
    const std::string path = MakeEditable(drives, "plain");
    EditAndSave(path, [](excel::TWorksheet& sheet) {
        // The range covers cells that hold nothing yet. A4, stored later in this session, is
        // centred, but C10, stored in a later session, is not.
        sheet.SetHorizontalAlignment("A1", "H20", 3);
        sheet.SetCellValue(4, 1, "存");
    });
    {
        // The application goes out of scope without a Save, so its edit must not reach the file.
        std::unique_ptr<excel::TExcelApplication> app = excel::NewExcelReader();
        excel::TWorksheet& sheet = app->WorkBooks().Open(path).ActiveSheet();
        EXPECT_EQ(sheet.Cells(4, 1).Value(), "存");
        sheet.SetCellValue(4, 1, "未存");  // closed without saving
    }
    EditAndSave(path, [](excel::TWorksheet& sheet) {
        EXPECT_EQ(sheet.Cells(4, 1).Value(), "存");
        sheet.SetCellValue(10, 3, "后");  // inside the earlier alignment, stored in a later session
    });
    const Lines dump = Dump(path, "连通");
    EXPECT_TRUE(Has(dump, "align A4 center"));
    EXPECT_FALSE(Has(dump, "align C10 center"));

    // The same path now holds another workbook. Content remembered by path would show up in the
    // sheet name and in A1 below.
    testsupport::WriteBytes(path, testsupport::ReadBytes(MakeEditable(drives, "styled")));  // replaced
    std::unique_ptr<excel::TExcelApplication> app = excel::NewExcelReader();
    excel::TWorksheet& sheet = app->WorkBooks().Open(path).ActiveSheet();
    EXPECT_EQ(sheet.Name(), "样式");
    EXPECT_EQ(sheet.Cells(1, 1).Value(), "旧");
}

// A package openpyxl cannot read: prefixed element names, implied cell references, a formula.
TEST(WorkbookEdit, PrefixedSheetsGetPrefixedElements) {
    testsupport::TempDrives drives;
    const std::string path = excel_test::MakeWorkbook(drives, "shared", "shared.xlsx");
    EditAndSave(path, [](excel::TWorksheet& sheet) {
        sheet.SetCellValue(2, 3, "新");   // over the formula
        sheet.SetCellValue(2, 4, "12");
        sheet.MergeRange("A5", "B5");
        sheet.SetColumnWidth(2, 16);
    });
    // As openpyxl cannot open this package, the raw XML of the sheet part is fetched and searched
    // for fragments.
    const testsupport::PythonResult part =
        testsupport::RunPython("xlsx_edit_check.py", {"part", path, "book/sheets/list.xml"});
    // New elements have to carry the sheet's own x: prefix. The fragments also fix their places:
    // cols before sheetData and mergeCells after it. Cells written without a reference gain one,
    // as in r="A2", and C2 holds an inline string with no trace of its formula.
    for (const char* expected : {
             "<x:worksheet xmlns:x=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
             "<x:cols><x:col min=\"2\" max=\"2\" width=\"16\" customWidth=\"1\"/></x:cols><x:sheetData>",
             "<x:c r=\"A2\" t=\"s\"><x:v>2</x:v></x:c><x:c r=\"B2\"><x:v>7</x:v></x:c>"
             "<x:c r=\"C2\" t=\"inlineStr\"><x:is><x:t>新</x:t></x:is></x:c><x:c r=\"D2\"><x:v>12</x:v></x:c>",
             "<x:row r=\"3\"><x:c r=\"C3\" t=\"e\">",
             "</x:sheetData><x:mergeCells count=\"1\"><x:mergeCell ref=\"A5:B5\"/></x:mergeCells></x:worksheet>"})
        EXPECT_NE(part.output.find(expected), std::string::npos) << expected << "\n" << part.output;
    std::unique_ptr<excel::TExcelApplication> app = excel::NewExcelReader();
    excel::TWorksheet& sheet = app->WorkBooks().Open(path).ActiveSheet();
    // The edited sheet must also be readable by the application's own reader.
    EXPECT_EQ(sheet.Cells(2, 3).Value(), "新");
    EXPECT_EQ(sheet.Cells(2, 4).Value(), "12");
    EXPECT_EQ(sheet.Cells(1, 1).Value(), "井号");
    // No styles part: nothing to align with.
    EXPECT_NE(EditError([&] { sheet.SetHorizontalAlignment("A1", "B2", 3); }).find("no cell formats"), std::string::npos);
}

TEST(WorkbookEdit, BadCellsAndValuesAreRefused) {
    testsupport::TempDrives drives;
    const std::string path = MakeEditable(drives, "plain");
    const std::string bytes = testsupport::ReadBytes(path);
    std::unique_ptr<excel::TExcelApplication> app = excel::NewExcelReader();
    excel::TWorkbook& book = app->WorkBooks().Open(path);
    excel::TWorksheet& sheet = book.ActiveSheet();
    // Error texts carry the path and then the reason in brackets, so tests can compare the whole
    // message or just this start.
    const std::string prefix = "'" + path + "': cannot be edited (";
    // XFE1 is one column past XFD, the 16384th and last, and A1048577 is one row past the last.
    // The others lack a letter or a row number, put them in the wrong order, contain a space, name
    // a range or have too many letters.
    for (const char* name : {"A0", "1A", "", "A", "XFE1", "A1048577", "A1:B2", "AAAA1", "A 1"}) {
        const std::string message = EditError([&] { sheet.MergeRange(name, "B2"); });
        EXPECT_EQ(message, prefix + "\"" + name + "\" names no cell)");
        // A bad name is refused as the second corner too, not just as the first.
        EXPECT_NE(EditError([&] { sheet.SetHorizontalAlignment("A1", name, 3); }), "") << name;
    }
    const std::function<void()> refused[] = {
        [&] { sheet.SetCellValue(0, 1, "x"); },
        [&] { sheet.SetCellValue(1, 16385, "x"); },
        [&] { sheet.SetCellValue(1, 1, "\xFF"); },  // not UTF-8
        [&] { sheet.SetHorizontalAlignment("A1", "B2", 99); },
        [&] { sheet.SetColumnWidth(0, 16); },
        [&] { sheet.SetColumnWidth(1, 300); },
    };
    // rfind with position 0 can match only at the start, so this tests that the message begins
    // with the prefix. A call that raised nothing gives "" and fails.
    for (const std::function<void()>& edit : refused) EXPECT_EQ(EditError(edit).rfind(prefix, 0), 0u);
    book.Save();
    // Refused edits leave nothing behind for the Save to write.
    EXPECT_EQ(testsupport::ReadBytes(path), bytes);
}

TEST(WorkbookEdit, ASheetHoldingARowTwiceIsNotEdited) {
    testsupport::TempDrives drives;
    const std::string path = MakeEditable(drives, "duprow");
    std::unique_ptr<excel::TExcelApplication> app = excel::NewExcelReader();
    excel::TWorksheet& sheet = app->WorkBooks().Open(path).ActiveSheet();
    // The edit is aimed at row 2, but the error is about row 1: the sheet as a whole is checked,
    // not just the row to be changed.
    EXPECT_EQ(EditError([&] { sheet.SetCellValue(2, 1, "x"); }),
              "'" + path + "': cannot be edited (sheet xl/worksheets/sheet1.xml holds row 1 twice)");
}

TEST(WorkbookEdit, OnlyXlsxWorkbooksCanBeEdited) {
    testsupport::TempDrives drives;
    const std::string xls = excel_test::MakeWorkbook(drives, "xls", "wells.xls");
    const std::string text = drives.Host("fixtures/wells.txt").string();
    testsupport::WriteBytes(text, "A\tB\r\n1\t2\r\n");
    // Both files open and have an active sheet; it is the edits and the Save that are refused.
    for (const std::string& path : {xls, text}) {
        const std::string bytes = testsupport::ReadBytes(path);
        std::unique_ptr<excel::TExcelApplication> app = excel::NewExcelReader();
        excel::TWorkbook& book = app->WorkBooks().Open(path);
        excel::TWorksheet& sheet = book.ActiveSheet();
        const std::string edited = "'" + path + "': cannot be edited (only .xlsx workbooks can be edited)";
        EXPECT_EQ(EditError([&] { sheet.SetCellValue(1, 1, "x"); }), edited);
        EXPECT_EQ(EditError([&] { sheet.MergeRange("A1", "H1"); }), edited);
        EXPECT_EQ(EditError([&] { sheet.SetHorizontalAlignment("A1", "H1", 3); }), edited);
        EXPECT_EQ(EditError([&] { sheet.SetColumnWidth(1, 16); }), edited);
        // Save has its own wording, "cannot be saved", with the same reason in brackets.
        EXPECT_EQ(EditError([&] { book.Save(); }),
                  "'" + path + "': cannot be saved (only .xlsx workbooks can be edited)");
        EXPECT_EQ(testsupport::ReadBytes(path), bytes);
    }
}

// Writes past a file size limit fail, as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        // The default action of SIGXFSZ ends the process. With the signal ignored, a write past
        // the limit fails with an error that the code under test can handle. This must be in place
        // before the limit drops.
        previousHandler_ = signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        // Only the soft limit is lowered. A process may raise it again up to the hard limit
        // without privileges, which the destructor relies on.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Undoes the steps in reverse, the limit before the handler, so that no write meets the low
    // limit with the default action active. It also runs when the guarded block ends by an
    // exception.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        signal(SIGXFSZ, previousHandler_);
    }

private:
    // The limit applies to the whole process and is inherited by child processes, so the Python
    // script should not be run while such an object exists.
    rlimit saved_{};
    sighandler_t previousHandler_;
};

TEST(WorkbookEdit, AFailedSaveLeavesTheWorkbookWhole) {
    testsupport::TempDrives drives;
    const std::string path = MakeEditable(drives, "plain");
    const std::string bytes = testsupport::ReadBytes(path);
    std::unique_ptr<excel::TExcelApplication> app = excel::NewExcelReader();
    excel::TWorkbook& book = app->WorkBooks().Open(path);
    book.ActiveSheet().SetCellValue(1, 1, "主井");
    {
        // The limit covers just the Save. Making the workbook and dumping it happen outside this
        // block, where files may have their full size.
        FileSizeLimit limit(1000);
        const std::string message = EditError([&] { book.Save(); });
        EXPECT_EQ(message.rfind("'" + path + "': cannot be saved (", 0), 0u) << message;
    }
    // The failed Save must not have touched the original, not even by shortening it.
    EXPECT_EQ(testsupport::ReadBytes(path), bytes);
    const auto files = std::distance(std::filesystem::directory_iterator(std::filesystem::path(path).parent_path()),
                                     std::filesystem::directory_iterator());
    EXPECT_EQ(files, 1);  // no temporary file left behind
    // The edit is still held in memory after the failure, so the same workbook can be saved once
    // there is room again.
    book.Save();
    EXPECT_TRUE(Has(Dump(path, "连通"), "cell A1 str 主井"));
}

}  // namespace

// Cell texts of workbooks written by openpyxl, xlwt and by hand, and of GBK text files.

#include <gtest/gtest.h>

#include "platform/core/excel/excel.h"
#include "platform/excel/workbook_fixture.h"

namespace {

using excel_test::MakeWorkbook;

// Rows and columns count from 1. An empty text stands for a blank cell as well as for a position
// outside the sheet, such as row 0 or row 1048577, which must read as empty and not throw.
struct ExpectedCell {
    int row;
    int column;
    const char* text;
};

// The list cells of workbook_make.py as the automation object reads them.
const ExpectedCell kListCells[] = {
    {1, 1, "井号"}, {1, 2, ""},
    {2, 1, "0"}, {2, 2, "0"}, {2, 3, "12"}, {2, 4, "12.5"},
    {3, 1, "杏1-1"}, {3, 2, ""}, {3, 3, "南2"}, {3, 4, " 北 3 "},
    {4, 3, "-0.25"}, {4, 4, "1E20"},
    {300, 10, ""}, {0, 1, ""}, {1, 0, ""}, {1048577, 1, ""},
};

// What differs between the file formats; the cells that read the same in both are in kListCells.
struct ListWorkbook {
    const char* kind;
    const char* fileName;
    const char* sheetName;   // the sheet taken: the active one, or the first of an .xls
    const char* trueText;    // booleans
    const char* falseText;
    const char* errorText;   // #N/A
};

class ListWorkbookTest : public testing::TestWithParam<ListWorkbook> {};

TEST_P(ListWorkbookTest, ReadsTheTakenSheetsCells) {
    testsupport::TempDrives drives;
    const ListWorkbook& book = GetParam();
    const std::string path = MakeWorkbook(drives, book.kind, book.fileName);
    std::unique_ptr<excel::TExcelApplication> app = excel::CreateExcelApplication();
    // ASSERT ends the test here, since the lines below dereference the pointer.
    ASSERT_NE(app, nullptr);
    app->SetVisible(false);
    EXPECT_FALSE(app->Visible());
    app->WorkBooks().Open(path);
    excel::TWorksheet& sheet = app->ActiveWorkBook().ActiveSheet();
    EXPECT_EQ(sheet.Name(), book.sheetName);
    for (const ExpectedCell& cell : kListCells)
        EXPECT_EQ(sheet.Cells(cell.row, cell.column).Value(), cell.text) << cell.row << "," << cell.column;
    // These three cells are kept out of kListCells because their text depends on the format: a
    // true boolean reads "True" from the .xlsx but "1" from the .xls.
    EXPECT_EQ(sheet.Cells(4, 1).Value(), book.trueText);
    EXPECT_EQ(sheet.Cells(4, 2).Value(), book.falseText);
    EXPECT_EQ(sheet.Cells(5, 1).Value(), book.errorText);
    app->ActiveWorkBook().Close();
    // Closing the active workbook must also take it out of the collection, before Quit is called.
    EXPECT_EQ(app->WorkBooks().Count(), 0);
    app->Quit();
}

// The kind becomes the end of the test name, so it has to be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, ListWorkbookTest,
                         testing::Values(ListWorkbook{"xlsx", "wells.xlsx", "井位", "True", "False", "#N/A"},
                                         // FreeXL reads a boolean as 1 or 0 and any error as 1
                                         ListWorkbook{"xls", "wells.xls", "井位", "1", "0", "1"}),
                         [](const testing::TestParamInfo<ListWorkbook>& info) { return std::string(info.param.kind); });

TEST(WorkbookRead, SharedStringsRichTextAndCachedResults) {
    testsupport::TempDrives drives;
    const std::string path = MakeWorkbook(drives, "shared", "shared.xlsx");
    std::unique_ptr<excel::TExcelApplication> app = excel::CreateExcelApplication();
    // The sheet is held by reference and not owned here, so the application stays in a local for
    // the whole test.
    excel::TWorksheet& sheet = app->WorkBooks().Open(path).ActiveSheet();
    EXPECT_EQ(sheet.Name(), "名单");
    const ExpectedCell cells[] = {
        {1, 1, "井号"}, {1, 2, "杏1-1 "},     // rich-text runs joined, the phonetic run left out
        {2, 1, "0"}, {2, 2, "7"}, {2, 3, "井号x"},  // cells without references follow each other
        {3, 3, "#DIV/0!"},                         // a row without a number follows the last
    };
    for (const ExpectedCell& cell : cells)
        EXPECT_EQ(sheet.Cells(cell.row, cell.column).Value(), cell.text) << cell.row << "," << cell.column;
}

// Both CRLF and a bare LF end a line. The blank third line still takes up a row, which puts "0" in
// row 4, and the leading tab of "\t12" leaves column 1 empty and puts 12 in column 2. In the byte
// string the literal is broken after \xD3 and \xCF because a hex escape would otherwise swallow
// the digit that follows.
TEST(WorkbookRead, TextFilesAreGbkLinesSplitAtTabs) {
    testsupport::TempDrives drives;
    const std::string path = drives.Host("fixtures/wells.txt").string();
    // "井号", "杏1-1\t南2", "", "0", "\t12" and a last line without its end
    testsupport::WriteBytes(path, "\xBE\xAE\xBA\xC5\r\n\xD0\xD3" "1-1\t\xC4\xCF" "2\r\n\r\n0\n\t12\nlast");
    std::unique_ptr<excel::TExcelApplication> app = excel::CreateExcelApplication();
    excel::TWorksheet& sheet = app->WorkBooks().Open(path).ActiveSheet();
    const ExpectedCell cells[] = {
        {1, 1, "井号"}, {1, 2, ""}, {2, 1, "杏1-1"}, {2, 2, "南2"}, {3, 1, ""},
        {4, 1, "0"}, {5, 1, ""}, {5, 2, "12"}, {6, 1, "last"}, {7, 1, ""},
    };
    for (const ExpectedCell& cell : cells)
        EXPECT_EQ(sheet.Cells(cell.row, cell.column).Value(), cell.text) << cell.row << "," << cell.column;
}

// The file holds a single cell, yet a range of rows 1 to 300 counts 300. A range of rows spans the
// full sheet width of 16384 columns, and a range of columns its full height of 1048576 rows.
TEST(WorkbookRead, RangeCountsDependOnlyOnTheBounds) {
    testsupport::TempDrives drives;
    const std::string path = drives.Host("fixtures/one.txt").string();
    testsupport::WriteBytes(path, "a\n");
    std::unique_ptr<excel::TExcelApplication> app = excel::CreateExcelApplication();
    excel::TWorksheet& sheet = app->WorkBooks().Open(path).ActiveSheet();
    EXPECT_EQ(sheet.Rows(1, 300).RowsCount(), 300);
    EXPECT_EQ(sheet.Columns(1, 10).ColumnsCount(), 10);
    EXPECT_EQ(sheet.Rows(1, 2000).ColumnsCount(), 16384);
    EXPECT_EQ(sheet.Columns(1, 10).RowsCount(), 1048576);
}

TEST(WorkbookRead, DrivePathsMapUnderTheDrivesRoot) {
    testsupport::TempDrives drives;
    testsupport::WriteBytes(drives.Host("d/Lists/wells.txt"), "w1\n");
    std::unique_ptr<excel::TExcelApplication> app = excel::CreateExcelApplication();
    excel::TWorkbook& book = app->WorkBooks().Open("D:\\Lists\\WELLS.TXT");
    EXPECT_EQ(book.FullName(), "D:\\Lists\\WELLS.TXT");
    EXPECT_EQ(book.ActiveSheet().Cells(1, 1).Value(), "w1");
}

}  // namespace

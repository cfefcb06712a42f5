// The sample field's well lists, written by libxlsxwriter and as text, read back as the
// multi-well form reads them.

#include <gtest/gtest.h>

#include <vector>

#include "field/model.h"
#include "field/well_lists.h"
#include "platform/core/excel/excel.h"
#include "support/temp_drives.h"

namespace {

// Column A from row 1 down to its first empty cell.
std::vector<std::string> ColumnA(const char* path) {
    std::unique_ptr<excel::TExcelApplication> app = excel::CreateExcelApplication();
    excel::TWorksheet& sheet = app->WorkBooks().Open(path).ActiveSheet();
    std::vector<std::string> names;
    for (int row = 1; !sheet.Cells(row, 1).Value().empty(); ++row) {
        names.push_back(sheet.Cells(row, 1).Value());
        EXPECT_EQ(sheet.Cells(row, 2).Value(), "");
    }
    app->Quit();
    return names;
}

TEST(FieldWellLists, WorkbookAndTextListTheMiddleRowAndColumn) {
    testsupport::TempDrives drives;
    const std::vector<std::string> expected = {"N8-3-21", "N8-3-22", "N8-3-23", "N8-3-24", "N8-3-25",
                                               "N8-1-23", "N8-2-23", "N8-4-23", "N8-5-23"};
    const field::Field f = field::BuildField(2018);
    EXPECT_EQ(field::WellListNames(f), expected);
    const std::vector<std::string> written = field::WriteWellLists(f);
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(ColumnA(field::kWellListWorkbook), expected);
    EXPECT_EQ(ColumnA(field::kWellListTextFile), expected);
    EXPECT_EQ(testsupport::ReadBytes(written[1]).substr(0, 18), "N8-3-21\r\nN8-3-22\r\n");
}

}  // namespace

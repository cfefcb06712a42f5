/*
 * Runs a Python script to write a workbook and opens one in a new reader, turning a thrown open
 * error into its message.
 */
#include "platform/excel/workbook_fixture.h"

#include <gtest/gtest.h>

#include "support/python.h"

namespace excel_test {

std::string MakeWorkbook(const testsupport::TempDrives& drives, const std::string& kind, const std::string& fileName) {
    std::string path = drives.Host("fixtures/" + fileName).string();
    const testsupport::PythonResult made = testsupport::RunPython("workbook_make.py", {kind, path});
    // EXPECT because ASSERT macros need a void function; the path is returned either way.
    EXPECT_EQ(made.exitCode, 0) << made.output;
    return path;
}

std::string OpenError(const std::string& path) {
    std::unique_ptr<excel::TExcelApplication> app = excel::NewExcelReader();
    try {
        app->WorkBooks().Open(path);
    } catch (const excel::EExcelError& error) {
        // A failed open must leave no workbook behind.
        EXPECT_EQ(app->WorkBooks().Count(), 0);
        return error.Message();
    }
    return "";
}

}  // namespace excel_test

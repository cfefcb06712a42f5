// The automation object's workbooks collection, Quit and the replaceable factory.

#include <gtest/gtest.h>

#include "platform/core/excel/excel.h"
#include "support/temp_drives.h"

namespace {

TEST(ExcelApplication, AFailingFactoryMeansNoService) {
    {
        // A factory that returns an empty pointer makes CreateExcelApplication return null instead
        // of throwing. The replacement ends with the scope, so the call after it works again.
        excel::ScopedExcelApplicationFactory failing([] { return std::unique_ptr<excel::TExcelApplication>(); });
        EXPECT_EQ(excel::CreateExcelApplication(), nullptr);
    }
    EXPECT_NE(excel::CreateExcelApplication(), nullptr);
}

TEST(ExcelApplication, FactoriesNestAndWrapTheReader) {
    int made = 0;
    // The lambda calls NewExcelReader and not CreateExcelApplication, which would lead back into
    // this same factory.
    excel::ScopedExcelApplicationFactory counting([&made] {
        ++made;
        return excel::NewExcelReader();
    });
    {
        excel::ScopedExcelApplicationFactory failing([] { return std::unique_ptr<excel::TExcelApplication>(); });
        EXPECT_EQ(excel::CreateExcelApplication(), nullptr);
    }
    EXPECT_NE(excel::CreateExcelApplication(), nullptr);
    // The call under the inner factory did not reach this one, so the count is 1.
    EXPECT_EQ(made, 1);
}

TEST(ExcelApplication, TheLastOpenWorkbookIsActive) {
    testsupport::TempDrives drives;
    testsupport::WriteBytes(drives.Host("d/a.txt"), "a\n");
    testsupport::WriteBytes(drives.Host("d/b.txt"), "b\n");
    std::unique_ptr<excel::TExcelApplication> app = excel::CreateExcelApplication();
    EXPECT_THROW(app->ActiveWorkBook(), excel::EExcelError);
    app->WorkBooks().Open("D:\\a.txt");
    app->WorkBooks().Open("D:\\b.txt");
    EXPECT_EQ(app->WorkBooks().Count(), 2);
    EXPECT_EQ(app->ActiveWorkBook().ActiveSheet().Cells(1, 1).Value(), "b");
    // Closing the active workbook makes the one opened before it active again.
    app->ActiveWorkBook().Close();
    EXPECT_EQ(app->ActiveWorkBook().FullName(), "D:\\a.txt");
    EXPECT_THROW(app->WorkBooks().Open("D:\\missing.txt"), excel::EExcelError);
    // An open that fails adds nothing to the collection.
    EXPECT_EQ(app->WorkBooks().Count(), 1);
    // Quit closes what is still open, and the object refuses to open workbooks afterwards.
    app->Quit();
    EXPECT_EQ(app->WorkBooks().Count(), 0);
    EXPECT_THROW(app->ActiveWorkBook(), excel::EExcelError);
    EXPECT_THROW(app->WorkBooks().Open("D:\\a.txt"), excel::EExcelError);
}

}  // namespace

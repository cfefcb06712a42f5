// The workbook reading of the fault commands.
#include "multiwell/workbook_sheet.h"

#include <memory>

#include "platform/core/excel/excel.h"
#include "platform/core/ui/dialogs.h"

namespace multiwell {

bool ReadActiveSheet(const std::string& path, const std::function<void(const excel::TWorksheet&)>& read) {
    std::unique_ptr<excel::TExcelApplication> app = excel::CreateExcelApplication();
    if (!app) {
        ui::MessageBox("无法启动Excel！", "信息提示", ui::MB_OK | ui::MB_ICONERROR);
        return false;
    }
    app->SetVisible(false);
    try {
        app->WorkBooks().Open(path);
        excel::TWorkbook& book = app->ActiveWorkBook();
        // The sheet belongs to the open workbook, so read must copy what it needs before
        // returning.
        read(book.ActiveSheet());
        book.Close();
    } catch (...) {
        // The service is ended before the error goes on. The bare throw keeps the error's type,
        // which ReadChosenSheet relies on to catch EExcelError.
        app->Quit();
        throw;
    }
    app->Quit();
    return true;
}

}  // namespace multiwell

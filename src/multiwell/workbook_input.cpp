// The active sheet of a chosen workbook.
#include "multiwell/workbook_input.h"

#include "multiwell/input_files.h"
#include "multiwell/workbook_sheet.h"
#include "platform/core/excel/excel.h"
#include "platform/core/ui/dialogs.h"

namespace multiwell {

// The file is checked before the spreadsheet service is started, so one that cannot be opened
// costs no service start.
TSheetReading ReadChosenSheet(const std::string& path, const std::function<void(const excel::TWorksheet&)>& read) {
    if (!CanOpenForReading(path)) {
        ShowCannotOpen(path);
        return TSheetReading::Unreadable;
    }
    try {
        // A false result has already shown its own message, so none is added here. Errors of other
        // types raised by read pass through to the caller.
        return ReadActiveSheet(path, read) ? TSheetReading::Read : TSheetReading::NoService;
    } catch (const excel::EExcelError& e) {
        ui::MessageBox(e.what(), "信息提示", ui::MB_OK | ui::MB_ICONERROR);
        return TSheetReading::Unreadable;
    }
}

}  // namespace multiwell

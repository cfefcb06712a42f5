#pragma once
// Reading the active sheet of a workbook chosen in a dialog, with the messages for a file that
// cannot be opened or read.

#include <functional>
#include <string>

namespace excel {
class TWorksheet;
}

namespace multiwell {

enum class TSheetReading {
    Read,        // `read` ran on the sheet
    Unreadable,  // the file could not be opened or read; a message named it
    NoService,   // the spreadsheet service could not be started; "无法启动Excel！" said so
};

// ReadActiveSheet on a chosen file (a Windows or host path), first checked for reading.
TSheetReading ReadChosenSheet(const std::string& path, const std::function<void(const excel::TWorksheet&)>& read);

}  // namespace multiwell

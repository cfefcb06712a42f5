#pragma once
// Reading the active sheet of a workbook the user chose, through the spreadsheet service.

#include <functional>
#include <string>

namespace excel {
class TWorksheet;
}

namespace multiwell {

// Opens the workbook at `path` invisibly, hands its active sheet to `read`, then closes it and
// ends the service, also when `read` or the service raises (the error then propagates). False,
// after the message "无法启动Excel！" ("信息提示"), when the service cannot be started.
bool ReadActiveSheet(const std::string& path, const std::function<void(const excel::TWorksheet&)>& read);

}  // namespace multiwell

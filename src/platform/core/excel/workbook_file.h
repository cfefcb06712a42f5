#pragma once
// Reads a workbook file of any kind the spreadsheet opens: a zip package as .xlsx, a compound
// document as .xls, and any other file as text, unless its name says .xlsx, .xlsm or .xls.

#include <memory>
#include <string>
#include <string_view>

#include "platform/core/excel/workbook_data.h"

namespace excel {

inline constexpr long long kMaxWorkbookFileBytes = 64LL << 20;

// The bytes of a file on the host; raises EWorkbookFormat when it cannot be read or is larger
// than kMaxWorkbookFileBytes.
std::string ReadWorkbookBytes(const std::string& hostPath);

// path: a Windows drive path or a host path. Raises EExcelError naming the path as given when
// the file cannot be read or is refused.
std::shared_ptr<WorkbookData> ReadWorkbookFile(std::string_view path);

}  // namespace excel

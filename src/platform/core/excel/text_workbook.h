#pragma once
// A text file read as a workbook: GBK, a row per line (LF or CRLF ends), tabs between columns;
// one sheet, "Sheet1".

#include <string_view>

#include "platform/core/excel/workbook_data.h"

namespace excel {

// Raises EWorkbookFormat when the text has more rows or columns than a sheet.
WorkbookData ReadTextWorkbook(std::string_view gbkBytes);

}  // namespace excel

#pragma once
// An Office Open XML workbook (.xlsx) read from its bytes: the zip package, the workbook part
// and its relationships, the shared strings and every worksheet's cell values. Cached results of
// formulas are read as values.

#include <string_view>

#include "platform/core/excel/workbook_data.h"

namespace excel {

// Raises EWorkbookFormat for a damaged package or part, a part over kMaxPartBytes (xlsx_package.h),
// a shared string index out of range, a cell reference outside the sheet or a value that is no
// number.
WorkbookData ReadXlsxWorkbook(std::string_view bytes);

}  // namespace excel

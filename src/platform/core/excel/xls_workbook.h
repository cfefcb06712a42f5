#pragma once
// A legacy Excel workbook (.xls, BIFF) read through FreeXL. FreeXL does not report which sheet
// was active, so the first one is.

#include <string>

#include "platform/core/excel/workbook_data.h"

namespace excel {

// hostPath: a file on the host. Raises EWorkbookFormat when FreeXL refuses the file. FreeXL may
// crash on a crafted file: the automation object calls this through ReadXlsWorkbookInChild.
WorkbookData ReadXlsWorkbook(const std::string& hostPath);

}  // namespace excel

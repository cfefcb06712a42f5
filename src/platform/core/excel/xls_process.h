#pragma once
// The .xls reader run in a child process: FreeXL 1.0.6 can crash or read past its buffers on a
// crafted file, so the file is parsed away from the program and only the cell texts come back.

#include <string>

#include "platform/core/excel/workbook_data.h"

namespace excel {

// As ReadXlsWorkbook; a child that dies or answers nonsense refuses the file (EWorkbookFormat).
WorkbookData ReadXlsWorkbookInChild(const std::string& hostPath);

}  // namespace excel

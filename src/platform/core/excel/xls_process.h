#pragma once
// The .xls reader run in a child process: FreeXL 1.0.6 can crash or read past its buffers on a
// crafted file, so the file is parsed away from the program and only the cell texts come back.

#include <chrono>
#include <string>

#include "platform/core/excel/workbook_data.h"

namespace excel {

// The time a child has to read a workbook.
inline constexpr std::chrono::milliseconds kXlsReadTimeLimit = std::chrono::seconds(20);

// As ReadXlsWorkbook; a child that dies, answers nonsense or does not finish within `limit`
// (it is killed then) refuses the file (EWorkbookFormat).
WorkbookData ReadXlsWorkbookInChild(const std::string& hostPath, std::chrono::milliseconds limit = kXlsReadTimeLimit);

}  // namespace excel

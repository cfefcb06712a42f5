#pragma once
// Workbook fixtures written by tests/support/python/workbook_make.py, and reading one back
// through the automation object.

#include <string>

#include "platform/core/excel/excel.h"
#include "support/temp_drives.h"

namespace excel_test {

// Writes fixture `kind` to a host file named `fileName` under the drives root; the path.
std::string MakeWorkbook(const testsupport::TempDrives& drives, const std::string& kind, const std::string& fileName);

// Opens the file in a fresh application; the error message, or "" when it opened.
std::string OpenError(const std::string& path);

}  // namespace excel_test

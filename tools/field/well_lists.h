#pragma once
// The sample field's well lists for the multi-well form: a workbook written by libxlsxwriter
// and the same names as a GBK text file, one a line.

#include <string>
#include <vector>

#include "field/model.h"

namespace field {

inline constexpr const char* kWellListWorkbook = "D:\\Tessmark\\井名\\多井井名.xlsx";
inline constexpr const char* kWellListTextFile = "D:\\Tessmark\\井名\\多井井名.txt";

// The wells of the lists: the field's middle row west to east, then the rest of its middle
// column north to south.
std::vector<std::string> WellListNames(const Field& field);

// The workbook's sheet "井名" holds the names in column A from row 1 as strings; the text file
// holds them one a line with CRLF ends. Replaces files of the same name, returns the host paths
// written; throws std::runtime_error when a file cannot be made.
std::vector<std::string> WriteWellLists(const Field& field);

}  // namespace field

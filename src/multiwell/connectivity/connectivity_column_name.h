#pragma once
// Spreadsheet column letters of a column index counted from 0.

#include <string>

namespace multiwell {

// 0..25 give "A".."Z", 26..675 two letters ("AA".."YZ"), 676 and above (and below 0) "".
std::string ExcelColumnName(int index);

}  // namespace multiwell

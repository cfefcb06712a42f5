#pragma once
// A well's log table and its drawn copy: row r sample r, column 0 the depth in metres, columns
// 1 to 40 the LA file's curves in file order.

#include "platform/core/rtl/fixedtable.h"

namespace wells {

inline constexpr int kLogTableRows = 30000;
inline constexpr int kLogCopyRows = 50000;
inline constexpr int kLogColumns = 50;
// Metres between the rows of a log as the window shows it: files with another step are
// resampled onto it, and the drawings set a well's step to it.
inline constexpr float kRowStep = 0.05f;

using TLogTable = rtl::TFixedTable<float, kLogTableRows, kLogColumns>;
using TLogCopyTable = rtl::TFixedTable<float, kLogCopyRows, kLogColumns>;

}  // namespace wells

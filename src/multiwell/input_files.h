#pragma once
// Files the multi-well windows read from a dialog: the readability test before reading, and
// the messages for a file refused and for entries past a list's capacity.

#include <string>

namespace multiwell {

// The file (a Windows or host path) exists and can be opened for reading.
bool CanOpenForReading(const std::string& path);

// "无法打开文件：<path>" with the caption "信息提示".
void ShowCannotOpen(const std::string& path);

// A message that `leftOut` entries were not taken because `what` holds at most `capacity`.
void ShowLeftOut(const std::string& what, int capacity, int leftOut);

}  // namespace multiwell

#pragma once
// File-name parts. Both '\' and '/' separate folders, so Windows paths built by the system and
// host paths picked in dialogs split alike.

#include <string>
#include <string_view>

namespace rtl {

std::string ExtractFileName(std::string_view path);  // after the last separator
std::string ExtractFilePath(std::string_view path);  // up to and including the last separator
std::string ExtractFileExt(std::string_view path);   // from the last '.' of the name, "" if none
std::string ChangeFileExt(std::string_view path, std::string_view ext);  // ext includes the '.'

}  // namespace rtl

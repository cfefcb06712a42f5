#pragma once
// Display forms written into fault reports: a unit label as a layer name or as the range from
// its upper to its lower part, and a well's display name. Pure text functions; they never fail.

#include <string>
#include <string_view>

namespace multiwell {

// "S23a" -> "萨Ⅱ3顶", "P12b" -> "葡Ⅰ2中", "G31c" -> "高Ⅲ1底", "S11" -> "萨Ⅰ1顶".
std::string LayerCodeToName(std::string_view code);
// "S23a" -> "萨Ⅱ3顶 - 萨Ⅱ3底", "G31c" -> "高Ⅲ1中 - 高Ⅲ1底", "S11" -> "萨Ⅰ1顶 - 萨Ⅰ1底".
std::string LayerCodeToRange(std::string_view code);
// "N8-1-p25" -> "南8-1-P25", "N7-2-SP31" -> "南7-2-斜P31", "N8-d3-f1" -> "南8-丁3-更1".
std::string PrettifyWellName(std::string_view name);

}  // namespace multiwell

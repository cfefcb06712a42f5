#pragma once
// The texts of a layer's result row on the curve panes.

#include <string_view>

namespace layercorr {

// At x = 118 of the row: the label, written first with kDepthBlanks blanks to clear what was
// there, then with the depth, or with kLostText for a lost layer.
inline constexpr std::string_view kDepthLabel = "新老井最佳匹配深度=";
inline constexpr int kDepthBlanks = 13;
inline constexpr std::string_view kLostText = "    此处层位可能断失 ";

}  // namespace layercorr

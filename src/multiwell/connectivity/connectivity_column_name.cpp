// Column letters.
#include "multiwell/connectivity/connectivity_column_name.h"

namespace multiwell {

std::string ExcelColumnName(int index) {
    auto letter = [](int n) { return static_cast<char>('A' + n); };
    if (index < 0 || index >= 676) return {};
    if (index < 26) return std::string(1, letter(index));
    return {letter(index / 26 - 1), letter(index % 26)};
}

}  // namespace multiwell

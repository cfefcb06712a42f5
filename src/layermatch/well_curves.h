#pragma once
// The six curves the matching methods compare, copied out of a well's log table as columns.

#include <array>
#include <string_view>
#include <vector>

#include "platform/core/rtl/fixedtable.h"

namespace layermatch {

inline constexpr int kCurves = 6;  // RMN, RLLD, DEN, HAC, MSFL, GR
// Entries of NewCurveColumns (HAC, RMN, RML, RLLD, RLLS, AC, GR, MSFL, R25, SP, DEN) per curve.
inline constexpr std::array<int, kCurves> kCurveKindEntries = {1, 3, 10, 0, 7, 6};
inline constexpr std::array<std::string_view, kCurves> kCurveNames = {"RMN", "RLLD", "DEN", "HAC", "MSFL", "GR"};

struct TWellCurves {
    std::vector<float> Depth;
    std::array<std::vector<float>, kCurves> Curve;  // curve c - 1 for window column c
    int Rows() const { return static_cast<int>(Depth.size()); }
};

// The log-table columns of the six curves; a well lacking one is refused (rtl::Exception
// naming the curve) unless it has no rows.
std::array<int, kCurves> CurveColumnsOf(const std::array<int, 11>& newCurveColumns, int rows);

template <class Table>
TWellCurves WellCurves(const Table& table, int rows, const std::array<int, 11>& newCurveColumns) {
    const std::array<int, kCurves> columns = CurveColumnsOf(newCurveColumns, rows);
    TWellCurves well;
    well.Depth.resize(rows);
    for (auto& curve : well.Curve) curve.resize(rows);
    for (int r = 0; r < rows; ++r) {
        well.Depth[r] = table[r][0];
        for (int c = 0; c < kCurves; ++c) well.Curve[c][r] = table[r][columns[c]];
    }
    return well;
}

}  // namespace layermatch

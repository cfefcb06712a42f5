#pragma once
// The new well's six compared curves in contiguous columns, cut once from the log tables so
// the window scan reads them row after row.

#include <array>
#include <vector>

#include "wells/log_tables.h"

namespace layercorr {

inline constexpr int kCurves = 6;  // RMN, RLLD, DEN, HAC, MSFL, GR, numbered k = 1 to 6

// Entries of the new well's curve-column list for curves k = 1 to 6 (RMN, RLLD, DEN, HAC, MSFL,
// GR kinds).
inline constexpr std::array<int, kCurves> kNewCurveKinds{1, 3, 10, 0, 7, 6};

// One table's columns: the depth, the six curves and the product of the six on each row.
struct TScanColumns {
    std::vector<float> depth;
    std::array<std::vector<float>, kCurves> curve;  // curve[k - 1]
    std::vector<float> presence;                    // RMN × RLLD × DEN × HAC × MSFL × GR
};

// Every column holds kScanPadding zeros after its rows, so whole SIMD blocks can be loaded at
// the end of a range.
inline constexpr int kScanPadding = 16;

struct TScanWell {
    int rows = 0;
    // A curve kind the well lacks (its column is 0, the depth) offers no candidate.
    std::array<bool, kCurves> present{};
    TScanColumns copy;     // the drawn copy as stored: Pearson and DS
    TScanColumns table;    // the log table: curves to two decimals, depth and presence as stored
};

// Rows 0 to rows - 1 of both tables, with the curve columns the loaders set.
TScanWell BuildScanWell(const wells::TLogCopyTable& copy, const wells::TLogTable& table, int rows,
                        const std::array<int, 11>& curveColumns);

}  // namespace layercorr

/*
 * Copies the new well's depth and six curves out of the row-wise log tables into one vector per
 * column. BuildScanWell checks the row count and resolves the curve columns first, then has
 * CutColumns cut both tables with the same columns, so that row r means the same row in each.
 */
#include "layercorr/scan_well.h"

#include "platform/core/rtl/floatfmt.h"

namespace layercorr {

namespace {

template <class Table>
TScanColumns CutColumns(const Table& source, int rows, const std::array<int, kCurves>& columns, bool roundCurves) {
    TScanColumns out;
    const auto count = static_cast<std::size_t>(rows);
    // resize fills the new entries with zeros, and the loop below writes only the first count of
    // them, which leaves the padding at zero.
    const auto padded = count + kScanPadding;
    out.depth.resize(padded);
    out.presence.resize(padded);
    for (auto& c : out.curve) c.resize(padded);
    for (std::size_t r = 0; r < count; ++r) {
        const auto& row = source[r];
        out.depth[r] = row[0];
        // Taken from the unrounded values even when the curves are rounded. A zero in one curve
        // makes the product zero for finite values.
        float product = row[static_cast<std::size_t>(columns[0])];
        for (int k = 1; k < kCurves; ++k) product = product * row[static_cast<std::size_t>(columns[k])];
        out.presence[r] = product;
        for (int k = 0; k < kCurves; ++k) {
            const float v = row[static_cast<std::size_t>(columns[k])];
            out.curve[k][r] = roundCurves ? rtl::RoundTo2(v) : v;
        }
    }
    return out;
}

}  // namespace

TScanWell BuildScanWell(const wells::TLogCopyTable& copy, const wells::TLogTable& table, int rows,
                        const std::array<int, 11>& curveColumns) {
    wells::TLogTable::CheckRows(rows, "the new well's log table");
    std::array<int, kCurves> columns{};
    TScanWell well;
    well.rows = rows;
    for (int k = 0; k < kCurves; ++k) {
        const int column = curveColumns[static_cast<std::size_t>(kNewCurveKinds[k])];
        // CutColumns indexes the rows without a check of its own, so a bad column has to be
        // stopped here.
        rtl::CheckIndex(column, wells::kLogColumns, "the log table's columns");
        columns[k] = column;
        well.present[k] = column != 0;
    }
    well.copy = CutColumns(copy, rows, columns, false);
    well.table = CutColumns(table, rows, columns, true);
    return well;
}

}  // namespace layercorr

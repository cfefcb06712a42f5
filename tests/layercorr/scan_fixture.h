#pragma once
// Small wells and reference windows for the scan tests: log tables filled from columns of
// values, the window cut from rows of a well.

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "layercorr/reference_scan.h"
#include "layercorr/window_scan.h"
#include "wells/log_tables.h"

namespace layercorr::testing {

// Log-table columns of the six compared curves, and the curve-column list that names them.
inline constexpr std::array<int, 6> kFixtureColumns{1, 2, 3, 4, 5, 6};  // RMN, RLLD, DEN, HAC, MSFL, GR
inline std::array<int, 11> FixtureCurveColumns() {
    std::array<int, 11> c{};
    c[1] = 1;   // RMN
    c[3] = 2;   // RLLD
    c[10] = 3;  // DEN
    c[0] = 4;   // HAC
    c[7] = 5;   // MSFL
    c[6] = 6;   // GR
    return c;
}

struct TFixtureWell {
    std::unique_ptr<wells::TLogCopyTable> copy = std::make_unique<wells::TLogCopyTable>();
    std::unique_ptr<wells::TLogTable> table = std::make_unique<wells::TLogTable>();
    int rows = 0;
    std::array<int, 11> columns = FixtureCurveColumns();

    // rows samples from start at 0.05 m; value(k, r) for curve k = 1..6, the same in both tables.
    TFixtureWell(int rowCount, float start, const std::function<float(int k, int r)>& value) : rows(rowCount) {
        for (int r = 0; r < rows; ++r) {
            const float depth = start + 0.05f * static_cast<float>(r);
            (*copy)[r][0] = (*table)[r][0] = depth;
            for (int k = 1; k <= 6; ++k) (*copy)[r][kFixtureColumns[k - 1]] = (*table)[r][kFixtureColumns[k - 1]] = value(k, r);
        }
    }
    void Set(int k, int r, float v) { (*copy)[r][kFixtureColumns[k - 1]] = (*table)[r][kFixtureColumns[k - 1]] = v; }
    TScanWell Scan() const { return BuildScanWell(*copy, *table, rows, columns); }
};

struct TFixtureWindow {
    std::vector<std::array<float, 15>> rows;
    std::vector<std::array<float, 20>> copyRows;

    // Rows first .. first + n - 1 of a well's table, the curves to two decimals.
    static TFixtureWindow Cut(const TFixtureWell& well, int first, int n) {
        TFixtureWindow w;
        for (int r = first; r < first + n; ++r) {
            std::array<float, 15> row{};
            row[0] = RoundThroughText((*well.table)[r][0], 1);
            for (int k = 1; k <= 6; ++k) row[k] = RoundThroughText((*well.table)[r][kFixtureColumns[k - 1]], 2);
            w.Add(row);
        }
        return w;
    }
    void Add(const std::array<float, 15>& row) {
        rows.push_back(row);
        std::array<float, 20> c{};
        for (int i = 0; i < 15; ++i) c[i] = row[i];
        copyRows.push_back(c);
    }
    void SetCurve(int k, int r, float v) { rows[r][k] = copyRows[r][k] = v; }
    TReferenceView View() const { return {rows, copyRows}; }
};

inline TScanBests FastScan(const TFixtureWindow& window, int h, const TFixtureWell& well, TPositionRange range,
                           TScanMeasures measures = TScanMeasures::All) {
    TScanBests b;
    ScanWindow(window.View(), h, well.Scan(), range, measures, b);
    return b;
}

inline TScanBests SlowScan(const TFixtureWindow& window, int h, const TFixtureWell& well, TPositionRange range,
                           TScanMeasures measures = TScanMeasures::All) {
    return ReferenceScan({*well.copy, *well.table, well.rows, well.columns, window.rows, window.copyRows, h, range},
                         measures);
}

inline bool SameBits(const TScanBests& a, const TScanBests& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

inline std::string Show(const TMeasureBests& m) {
    std::string s;
    for (int k = 1; k <= 6; ++k)
        s += std::to_string(m.best[k]) + "@" + std::to_string(m.depth[k]) + "/" + std::to_string(m.value[k]) + " ";
    return s;
}

}  // namespace layercorr::testing

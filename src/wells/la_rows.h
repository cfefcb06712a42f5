#pragma once
// Row work of the LA reader: resampling onto 0.05 m rows, the trimming of invalid rows and the
// valid-bottom scan. Rows are those of TLaLog: column 0 the depth, 1 to 40 the curves.

#include <array>
#include <optional>
#include <vector>

#include "wells/la_reader.h"

namespace wells {

using TLogRows = TLaLog::RowList;
// The log-table columns of the six trimming keys (0, the depth column, for a missing kind).
using TKeyColumns = std::array<int, 6>;

// Whether a file's step counts as 0.05 m (within 1e-6); such files are not resampled.
bool IsRowStep(float fileStep);

// The 0.05 m rows that lie within the file's samples 0 to fileSamples - 1; in double, as a
// header's count may lie far beyond any table's.
double ResampledRowCount(double fileSamples, float fileStep);

// Fills out[0 .. outRows] from raw[0 .. fileSamples - 1]: row r lies at start + r * 0.05 m and
// at r * 0.05 / fileStep samples; it interpolates linearly between its two neighbours, or takes
// the nearer one's value when either is 0, NaN or of magnitude 999 or more. Row outRows, just
// past the log, holds no data; columns 41 to 49 are 0.
void ResampleRows(const TLogRows& raw, long fileSamples, float fileStep, float start, TLogRows& out, int outRows);

struct TTrimRange {
    int Top = 0;     // first row kept
    int Bottom = 0;  // row just past the kept rows
};

// The trimming over rows 0 to rowCount - 1 (row rowCount holds no data): top is the row above
// the first valid row (0 when row 0 is valid), bottom the first row of the run of zero-product
// rows that ends the log. A NaN product counts as zero. None when no row is valid.
std::optional<TTrimRange> FindTrimRange(const TLogRows& rows, int rowCount, const TKeyColumns& keys);

// The deepest row l of the last 300 (l = count - 1 down, never past the loaded rows 0 to count)
// whose key product P and product of differences to row l + 1, D, give D * P > 1, as the depth
// l * step + start; 0 when none passes.
float FindValidBottom(const TLogRows& rows, int count, const TKeyColumns& keys, float start, float step);

}  // namespace wells

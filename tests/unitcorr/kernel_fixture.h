#pragma once
// Main windows for the unit-correlation tests: wells filled row by row (0.05 m, window columns
// 1 RMN, 2 RLLD, 3 DEN, 4 HAC, 5 MSFL, 6 GR at log columns 1 to 6), units, the command's
// parameters, and plain transcriptions of the two old-well kernels as the oracle of the fast ones.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/main_window.h"

namespace unitcorrtest {

inline constexpr int kRmn = 1, kRlld = 2, kDen = 3, kHac = 4, kMsfl = 5, kGr = 6;

using Form = testapp::HeadlessMainWindow;
// Curves of a well by window column (entry 0 unused), one value per row.
using Curves = std::array<std::vector<float>, 7>;

// A main window with both wells' curve columns and the correlation's parameters set.
std::unique_ptr<Form> NewForm();
// Depth of row r of a log starting at start m: the single nearest the two-decimal text.
float RowDepth(double start, int r);
void SetOldWell(TForm1Data& f, double start, const Curves& curves);
void SetNewWell(TForm1Data& f, double start, const Curves& curves);
void SetUnits(TForm1Data& f, const std::vector<std::string>& names, const std::vector<float>& tops);
// A lane width of the candidate sweep and a worker count.
struct Setting {
    int lanes, workers;
};
// Every lane width the processor runs, each with every compared worker count, narrowest first
// and one worker first.
std::vector<Setting> Settings();

// A random pair of wells (2,400 and 2,600 rows) with twelve units, S11, JCJC and S37 among them:
// curves wandering in steps, now and then under the screening thresholds; the same for a seed.
void SetRandomPair(TForm1Data& f, unsigned seed);

// Curves on which every kernel column finds its own match. The old well's curves are distinct
// pseudo-random sequences of hundredths between 1 and 3. In the new well, from row fromRow of
// each stretch on, curve c is the old curve moved down by rows[c] rows; where rows[c] is
// kNoMatch it is a steep line far above them that no window of the old well comes near, so a
// run on that column beats no earlier best.
inline constexpr int kNoMatch = -1000000;
struct CurveShifts {
    int fromRow;
    std::array<int, 7> rows;  // by window column; entry 0 unused
};
// Shifts of MSFL, RMN, RLLD and HAC; DEN and GR stay where they are.
CurveShifts Shifts(int fromRow, int msfl, int rmn, int rlld, int hac);
Curves PatternCurves(int rows);
Curves MovedCurves(const Curves& old, const std::vector<CurveShifts>& stretches);
// Rows [from, to] of every curve on one straight line of quarters (which five-point smoothing
// leaves as it is), rising from 1.
void Straighten(Curves& curves, int from, int to);
// Both wells from start m: `old` as the old well, moved as the new one.
void SetOwnMatchWells(TForm1Data& f, double start, const Curves& old, const std::vector<CurveShifts>& stretches);
// Depth of the row `rows` below the row of `depth` in a log from `start`.
float Below(double start, float depth, int rows);

// The kernels' candidate loops as they read: a copied, smoothed window per candidate; the
// result steps are the kernels' own.
void ReferenceMarkerKernel(TForm1Data& f);
void ReferenceRefineKernel(TForm1Data& f);
// The same for the kernels on a window file (or on the old well when DatabaseWindowFlag is 0).
void ReferenceDatabaseVoteKernel(TForm1Data& f);
void ReferenceDatabaseRematchKernel(TForm1Data& f);
void ReferenceMarkerDatabaseKernel(TForm1Data& f);

// A window file of unit i as its reader leaves it: the old well's rows row .. row + n (n + 1
// rows, as far as the log reaches) to two decimals, sample count n, the top at topRow, and
// DatabaseWindowFlag 1; KernelColumnValues for the current KernelColumn.
void SetWindowFileReference(TForm1Data& f, int i, int row, int n, int topRow);
// KernelColumn and KernelColumnValues, that column of the window file's rows.
void SetKernelColumn(TForm1Data& f, int column);

}  // namespace unitcorrtest

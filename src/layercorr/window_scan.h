#pragma once
// The window scan: a layer's reference window slides down the new well one row at a time and,
// per curve, the best position by four measures is kept: Pearson (largest), DS, SYTD and DTGm
// (smallest). Single precision throughout, every sum in increasing row order.
//
// Positions are independent: chunks of them run on the process pool, several positions at once
// in vector lanes, and the chunks' bests are combined in position order, so the first position
// of a best value wins as in a scan one position after another. Lane operations are plain IEEE
// adds, products, quotients, roots and minima, so every lane count and worker count gives the
// same bits.
//
// A denominator that is zero or not finite (Sxx·Syy, a column maximum, a candidate mean) means
// that position, or for the reference side that curve, offers no candidate for that measure.
// Each scan starts from empty bests (depth -1, value and measure 0).

#include <array>
#include <span>
#include <vector>

#include "layercorr/scan_well.h"

namespace layercorr {

// Reference rows: column 0 the depth, columns 1 to 6 the curves; the copy serves the maxima.
struct TReferenceView {
    std::span<const std::array<float, 15>> rows;
    std::span<const std::array<float, 20>> copyRows;
};

// Positions l searched: from first while l < end.
struct TPositionRange {
    int first = 0;
    int end = 0;
};

// Entries 1 to 6 belong to curves k = 1 to 6; entry 0 is not used.
struct TMeasureBests {
    std::array<float, 7> best{};
    std::array<float, 7> depth{};
    std::array<float, 7> value{};  // the new well's RMN at that depth, for every curve
};

struct TScanBests {
    TMeasureBests pearson, sytd, ds, dtgm;
};

// Which measures a scan computes: Pearson and DS, SYTD and DTGm, or all four.
enum class TScanMeasures { PearsonAndDs, GradientAndDensity, All };

inline constexpr float kPearsonStart = 0.01f;
inline constexpr float kDsStart = 1e8f;
inline constexpr float kGradientStart = 99999.0f;  // SYTD and DTGm
inline constexpr float kDepthFloor = 100.0f;       // Pearson and DS facing depth

// The empty bests a scan starts from.
TMeasureBests EmptyBests();

// A window of fewer than halfWindow + 2 rows is not scanned.
bool WindowScannable(int windowRows, int halfWindow);

// The positions of a window of n rows on a well of N rows, for the scans over the whole well
// (the passes beside JC: layercorr/jc_ranges.h).
TPositionRange WholeWellRange(int wellRows, int windowRows);                 // 5 .. N - n - 20

// Scans `range` (kept inside the well) and writes the chosen measures' bests into `bests`,
// starting them empty; an unscannable window leaves them empty.
void ScanWindow(const TReferenceView& reference, int halfWindow, const TScanWell& well, TPositionRange range,
                TScanMeasures measures, TScanBests& bests);

// Lane counts this processor runs: 4 everywhere, 8 with AVX, 16 with AVX-512F.
std::vector<int> ScanLaneCounts();

// Tests fix the lane count of every later scan to one of ScanLaneCounts(); 0 returns to the
// widest.
void SetScanLanesForTests(int lanes);

}  // namespace layercorr

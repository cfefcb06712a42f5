#pragma once
// The Gaussian-kernel density search: the reference window and every window of the new well
// are normalised curve by curve, turned into kernel terms and compared row by row.

#include <array>

#include "layermatch/pane_texts.h"
#include "layermatch/well_curves.h"
#include "layermatch/window_reader.h"

namespace layermatch {

inline constexpr int kKernelLists = 12;
// Rows a reference window may use (the scratch copies of a column hold 500).
inline constexpr int kKernelWindowRows = 500;

// The kernel constants: bandwidth, the base of the exponential and the normaliser, with
// 2 * sqrt(h) and the normaliser held in single precision.
inline constexpr long double kKernelBandwidth = 0.8L;
inline constexpr float kKernelBase = 2.71828f;
float KernelNormaliser();

// The clamped maximum and minimum of a column (ColumnStats[0], [1]): rounded to 0.01, the
// maximum raised to 1.2 and the minimum to 0.5.
struct TColumnRange {
    float Max = 0, Min = 0;
};
TColumnRange ClampColumnRange(const TWindowFile& window, int column);

// The six terms of one normalised row x[0..5].
std::array<float, kCurves> KernelTerms(const std::array<float, kCurves>& x);

struct TKernelResult {
    TPaneTexts Texts;
    std::array<float, kKernelLists> ListDepths{};  // KernelListDepths; 0 for an empty list
    float AgreedDepth = 0;                          // KernelAgreedDepth; 0 when no line was drawn
    std::array<float, kCurves> BestDepths{};        // best-point depth per curve; 0 when unset
    std::array<int, kKernelLists> ListCounts{};
    bool operator==(const TKernelResult&) const = default;
};

// The whole search and its texts; the window needs at least one used row.
TKernelResult KernelDensityMatch(const TWindowFile& reference, const TWellCurves& well);

}  // namespace layermatch

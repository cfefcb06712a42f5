#pragma once
// The fixed-scale pixel dimension: each curve of a window sorted from largest to smallest,
// divided by its largest value and box-counted at two scales; the cascade that pairs the depth
// lists of the windows whose dimensions lie near the reference's.

#include <array>
#include <span>
#include <vector>

#include "layermatch/pane_texts.h"
#include "layermatch/well_curves.h"

namespace layermatch {

inline constexpr int kPixelMinimumRows = 18;  // the window depth is that of row 17
inline constexpr int kBoxScale = 30;
inline constexpr int kBoxDepthRow = 17;
inline constexpr float kDimensionTolerance = 0.003f;

// The dimension of one column of n values sorted from largest to smallest and divided by their
// largest; rowCount is the reader's count (n + 1), the divisor's W.
float BoxCountDimension(std::span<const float> normalised, int a, int rowCount);

// A window's column kept sorted from largest to smallest as the window slides by one row.
void SlideSorted(std::vector<float>& sorted, float leaving, float entering);

// One pairing of two depth lists: for every entry but the last of each (first list outer),
// the depth of the first or second list where the two differ by less than 0.01 m.
std::vector<float> PairDepthLists(const std::vector<float>& first, const std::vector<float>& second,
                                  bool takeSecond);

// The pairing cascade over the six curves' depth lists and the closing count line.
TPaneTexts BoxCountCascade(const std::array<std::vector<float>, kCurves>& lists);

}  // namespace layermatch

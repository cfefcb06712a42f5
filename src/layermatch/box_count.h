#pragma once
// The fixed-scale pixel dimension: each curve of a window sorted from largest to smallest,
// divided by its largest value and box-counted at two scales; the windows of the new well whose
// dimensions lie near the reference's, and the cascade that pairs their depth lists.

#include <array>
#include <optional>
#include <vector>

#include "layermatch/pane_texts.h"
#include "layermatch/well_curves.h"
#include "layermatch/window_reader.h"

namespace layermatch {

inline constexpr int kBlockRows = 500;       // rows a window block holds
inline constexpr int kPixelMinimumRows = 18;  // the window depth is that of row 17
inline constexpr int kBoxScale = 30;

// The dimension of one column of n values sorted from largest to smallest and divided by their
// largest; rowCount is the reader's count (n + 1), the divisor's W.
float BoxCountDimension(const std::vector<float>& normalised, int a, int rowCount);

// A column sorted from largest to smallest and divided by its largest value; nullopt when
// the largest is 0 (the curve is then not comparable).
std::optional<std::vector<float>> NormaliseByMaximum(std::vector<float> column);
// The same for a column already sorted from largest to smallest.
std::optional<std::vector<float>> NormaliseSorted(std::vector<float> column);

// One pairing of two depth lists: for every entry but the last of each (first list outer),
// the depth of the first or second list where the two differ by less than 0.01 m.
std::vector<float> PairDepthLists(const std::vector<float>& first, const std::vector<float>& second,
                                  bool takeSecond);

struct TBoxCountResult {
    TPaneTexts Texts;
    std::array<std::optional<float>, kCurves> ReferenceDimensions;  // nullopt: not comparable
    std::array<std::vector<float>, kCurves> CurveLists;
    bool operator==(const TBoxCountResult&) const = default;
};

// The search and the cascade over the reference (at least kPixelMinimumRows used rows).
TBoxCountResult BoxCountMatch(const TWindowFile& reference, const TWellCurves& well);

}  // namespace layermatch

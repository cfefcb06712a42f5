#pragma once
// The two pixel-dimension searches written out loop for loop: exchange sorts, blocks of 50
// columns, and the pairing cascade as double loops over count - 1 entries.

#include <array>
#include <optional>
#include <vector>

#include "layermatch/pane_texts.h"
#include "layermatch/well_curves.h"
#include "layermatch/window_reader.h"

namespace plainmatch {

struct TBoxCountResult {
    layermatch::TPaneTexts Texts;
    std::array<std::optional<float>, layermatch::kCurves> ReferenceDimensions;  // nullopt: not comparable
    std::array<std::vector<float>, layermatch::kCurves> CurveLists;
};
TBoxCountResult BoxCountMatch(const layermatch::TWindowFile& reference, const layermatch::TWellCurves& well);

struct TStepDimensionResult {
    layermatch::TPaneTexts Texts;
    std::array<float, layermatch::kCurves> ReferenceDimensions{};
    std::array<float, layermatch::kCurves> BestDepths{};  // 0 for a curve no window passed
};
TStepDimensionResult StepDimensionMatch(const layermatch::TWindowFile& reference, const layermatch::TWellCurves& well,
                                        float h);

}  // namespace plainmatch

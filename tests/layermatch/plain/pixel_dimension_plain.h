#pragma once
// The two pixel-dimension searches written out loop for loop: exchange sorts, blocks of 50
// columns, and the pairing cascade as double loops over count - 1 entries.

#include "layermatch/box_count.h"
#include "layermatch/step_dimension.h"

namespace plainmatch {

layermatch::TBoxCountResult BoxCountMatch(const layermatch::TWindowFile& reference,
                                          const layermatch::TWellCurves& well);
layermatch::TStepDimensionResult StepDimensionMatch(const layermatch::TWindowFile& reference,
                                                    const layermatch::TWellCurves& well, float h);

}  // namespace plainmatch

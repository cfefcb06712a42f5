#pragma once
// The probability-density-function method written out loop for loop: the folder read for the
// statistics and again for the features, exchange sorts for every window's maxima and for the
// lists, and the candidate table of 20 columns.

#include <vector>

#include "layermatch/pane_texts.h"
#include "layermatch/well_curves.h"
#include "layermatch/window_reader.h"

namespace plainmatch {

// Stage 1 and 2 texts, then the search's, as the command draws them.
layermatch::TPaneTexts PdfFeatureMatch(const std::vector<layermatch::TWindowFile>& files,
                                       const layermatch::TWellCurves& well);

}  // namespace plainmatch

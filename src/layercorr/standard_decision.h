#pragma once
// The decisions of the standard-layer-first correlation: the main pass's, which weighs each
// candidate against the nearest found entry above, and the upward pass's, against the nearest
// found entry below. Both keep their best distance and value across the six curves and take
// the first depth of an agreeing pair of measures as it is.

#include <array>

#include "layercorr/layer_decision.h"

namespace layercorr {

struct TStandardDecision {
    std::array<float, 4> proposals{-1, -1, -1, -1};  // Pearson, SYTD, DS, DTGm
    float chosen = -1;
    int agreements = 0;  // agreeing pairs of proposals, at most 4
};

// The main pass: the reference is the entry above (the walk past at most 19 lost entries).
TStandardDecision DecideStandardLayer(const TResultList& list, int entry, const TCandidates& candidates,
                                      bool highValue, const TChooser& choose);

// The upward pass: the reference is the entry below (the walk past at most five lost entries).
TStandardDecision DecideLayerAboveJc(const TResultList& list, int entry, const TCandidates& candidates,
                                     bool highValue, const TChooser& choose);

}  // namespace layercorr

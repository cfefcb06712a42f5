#pragma once
// The thickness test of a placed layer: its new depth against the nearest found entry above,
// within the old thickness less 0.6 m to plus 0.7 m.

#include "layercorr/layer_decision.h"

namespace layercorr {

inline constexpr float kPlacedDepth = 10.0f;  // below: the layer is not placed at all

struct TThicknessTest {
    int reference = -1;  // the entry above it is measured from; -1 the top
    float upper = 0, lower = 0;
    bool fails = false;
};

// The test of `entry` against its reference (the walk past at most nine lost entries). The
// new-well gap must also reach `minGap` when one is given (the small-layer command's least old
// thickness; the retry's re-test has none).
TThicknessTest TestThickness(const TResultList& list, int entry, const float* minGap);

}  // namespace layercorr

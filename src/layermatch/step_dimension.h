#pragma once
// The arbitrary-step pixel dimension: each curve resampled in depth order at a step c and 2c,
// the boxes of height c (2c) covering each resampled segment counted, and the difference of the
// counts divided by the difference of the segment counts.

#include <array>
#include <vector>

#include "layermatch/pane_texts.h"
#include "layermatch/well_curves.h"
#include "layermatch/window_reader.h"

namespace layermatch {

inline constexpr float kResampleStep = 0.2f;
// With no new well the sample step is the display's.
inline constexpr float kDefaultSampleStep = 0.05f;

// The threshold ("menkanzhi") of a resampling step.
float StepThreshold(float c);

// "menkanzhi=  " and the threshold of the built-in step, drawn before the reference is read.
TPaneText ThresholdLine();

// Largest and smallest of a segment's values and the interpolated value v, with the floors
// 0.001 and 0.00001.
struct TSegmentRange {
    float Max = 0, Min = 0;
};
TSegmentRange SegmentRange(const float* values, int count, float v);

// One column of n samples (rows 0 .. n - 1 may be read) at sample step h and resampling step c.
// Refuses (the platform's floating-point error) when both passes have as many segments.
float ArbitraryStepDimension(const std::vector<float>& column, int n, float h, float c);

struct TStepDimensionResult {
    TPaneTexts Texts;
    std::array<float, kCurves> ReferenceDimensions{};
    std::array<float, kCurves> BestDepths{};  // 0 for a curve no window passed
    bool operator==(const TStepDimensionResult&) const = default;
};

// The reference's lines and the search (at least 18 used rows) at the new well's sample step h.
TStepDimensionResult StepDimensionMatch(const TWindowFile& reference, const TWellCurves& well, float h);

}  // namespace layermatch

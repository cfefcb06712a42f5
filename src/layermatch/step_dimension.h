#pragma once
// The arbitrary-step pixel dimension: each curve resampled in depth order at a step c and 2c,
// the boxes of height c (2c) covering each resampled segment counted, and the difference of the
// counts divided by the difference of the segment counts.

#include <array>

#include "layermatch/pane_texts.h"
#include "layermatch/well_curves.h"

namespace layermatch {

inline constexpr float kResampleStep = 0.2f;
// With no new well the sample step is the display's.
inline constexpr float kDefaultSampleStep = 0.05f;
inline constexpr int kStepFirstWindow = 2;
inline constexpr int kStepDepthRow = 16;

// The threshold ("menkanzhi") of a resampling step.
float StepThreshold(float c);

// "menkanzhi=  " and the threshold of the built-in step, drawn before the reference is read.
TPaneText ThresholdLine();

// Largest and smallest of a segment's count + 1 values and the interpolated value v, with the
// floors 0.001 and 0.00001.
struct TSegmentRange {
    float Max = 0, Min = 0;
};
TSegmentRange SegmentRange(const float* values, int count, float v);

// The value resampled at x between samples lo and hi (at sample step h) holding atLo and atHi:
// the method's interpolation as it stands, shared by the reference and the windows.
float ResampledValue(float atLo, float atHi, int lo, int hi, long double x, float h);

// The search over the windows of the new well against the reference's six dimensions: the
// lines of the windows that pass and each curve's best depth.
class TStepDimensionSearch {
public:
    explicit TStepDimensionSearch(const std::array<float, kCurves>& reference);
    // "RWS0=  " and each reference dimension.
    TPaneTexts ReferenceLines() const;
    // One window: its dimensions, depth and the curves' values at its last row.
    void Window(const std::array<float, kCurves>& dimensions, float depth, const std::array<float, kCurves>& lastRow,
                TPaneTexts& texts);
    // Each curve's best depth; 0 for a curve no window passed.
    TPaneTexts BestDepthLines() const;
    const std::array<float, kCurves>& BestDepths() const { return bestDepths_; }

private:
    std::array<float, kCurves> reference_;
    std::array<int, kCurves> ic_{}, bd_{};
    std::array<float, kCurves> best_, bestDepths_{};
};

}  // namespace layermatch

/*
 * Compares each window's curve dimensions with the reference and turns the matches into positioned
 * text lines. TStepDimensionSearch carries line counters and best differences from one Window call
 * to the next, so a search needs one object for all its windows, with BestDepthLines read after
 * the last. The free functions supply the threshold and the arithmetic on resampled segments.
 */
#include "layermatch/step_dimension.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/rtl/floatfmt.h"

namespace layermatch {

namespace {

// A difference must be below this to be recorded as a best depth.
constexpr float kBestStart = 10.0f;
constexpr float kCloseMatch = 0.001f;

// Factor scales the shared threshold for the curve. Ic, X and Y0 label and place its passing
// lines, Bd and Bx its close matches, and Best labels its final depth.
struct TStepCurve {
    int Factor;
    const char* Ic;
    int X, Y0;
    const char* Bd;
    int Bx;
    const char* Best;
};
// Entries are indexed by curve, so their order must stay that of kCurveNames.
constexpr std::array<TStepCurve, kCurves> kStepCurves = {{
    {20, "ic1=  ", 30, 30, "BD1=  ", 40, "d1=  "},
    {1, "ic2=  ", 110, 10, "BD2=  ", 120, "d2=  "},
    {200, "ic3=  ", 190, 10, "BD3=  ", 220, "d3=  "},
    {200, "ic4=  ", 270, 10, "BD4=  ", 320, "d4=  "},
    {1, "ic5=  ", 350, 10, "BD5=  ", 420, "d5=  "},
    {100, "ic6=  ", 430, 10, "BD6=  ", 520, "d6=  "},
}};

}  // namespace

// The bounds are double literals, and 0.2f is slightly above 0.2, so the built-in step gets 0.06.
// Multiplied by the factors, that gives limits of 1.2, 0.06, 12, 12, 0.06 and 6.
float StepThreshold(float c) {
    if (c <= 0.2) return 0.09f;
    if (c <= 0.3) return 0.06f;
    if (c <= 0.5) return 0.07f;
    return 1.01f;
}

TPaneText ThresholdLine() {
    return {TPane::PaintBox2, 795, 410, "menkanzhi=  " + rtl::FloatToStr(StepThreshold(kResampleStep))};
}

// Reads values[0] to values[count], so count is the index of the last sample and zero still means
// one value. For 0.2 and 0.5 with v = 0.6 the range is 0.2 to 0.6.
TSegmentRange SegmentRange(const float* values, int count, float v) {
    TSegmentRange r;
    if (count == 0) {
        r.Max = std::max(values[0], v);
        r.Min = std::min(values[0], v);
    } else {
        const auto [lo, hi] = std::minmax_element(values, values + count + 1);
        r.Max = *hi;
        r.Min = *lo;
    }
    if (v > r.Max) r.Max = v;
    if (v < r.Min) r.Min = v;
    // The floors come after v is included, so an all-zero segment gives 0.001 and 0.00001, and Max
    // stays at or above Min.
    if (r.Max < 0.001f) r.Max = 0.001f;
    if (r.Min < 0.00001f) r.Min = 0.00001f;
    return r;
}

float ResampledValue(float atLo, float atHi, int lo, int hi, long double x, float h) {
    const float f = static_cast<float>(x - lo * static_cast<long double>(h));
    return static_cast<float>((hi * static_cast<long double>(h) - x) * atLo + (x - lo * static_cast<long double>(h)) * atHi +
                              static_cast<long double>(atHi - atLo) * f / h);
}

TStepDimensionSearch::TStepDimensionSearch(const std::array<float, kCurves>& reference) : reference_(reference) {
    best_.fill(kBestStart);
}

TPaneTexts TStepDimensionSearch::ReferenceLines() const {
    TPaneTexts texts;
    for (int m = 0; m < kCurves; ++m)
        texts.push_back({TPane::PaintBox2, 550, 20 * (m + 1) + 10, "RWS0=  " + rtl::FormatFloat("0.0", reference_[m])});
    return texts;
}

void TStepDimensionSearch::Window(const std::array<float, kCurves>& dimensions, float depth,
                                  const std::array<float, kCurves>& lastRow, TPaneTexts& texts) {
    const float threshold = StepThreshold(kResampleStep);
    for (int m = 0; m < kCurves; ++m) {
        const float diff = std::fabs(dimensions[m] - reference_[m]);
        const TStepCurve& curve = kStepCurves[m];
        // Written as a negated test so that a NaN difference is rejected too.
        if (!(diff < curve.Factor * threshold && lastRow[m] > 1.0f)) continue;
        // The counter advances only on a pass, so lines stack without gaps: the first curve's are
        // at y = 30, 44, 58.
        texts.push_back({TPane::PaintBox2, curve.X, 14 * ic_[m]++ + curve.Y0, curve.Ic + rtl::FormatFloat("0.00", depth)});
        // The strict comparison keeps the earliest window among equal differences.
        if (diff < best_[m]) {
            best_[m] = diff;
            bestDepths_[m] = depth;
        }
        if (diff <= kCloseMatch)
            texts.push_back({TPane::PaintBox4, curve.Bx, 14 * bd_[m]++ + 10, curve.Bd + rtl::FormatFloat("0.00", depth)});
    }
}

TPaneTexts TStepDimensionSearch::BestDepthLines() const {
    TPaneTexts texts;
    for (int m = 0; m < kCurves; ++m)
        texts.push_back({TPane::PaintBox4, 630, 24 + 14 * m, kStepCurves[m].Best + rtl::FormatFloat("0.00", bestDepths_[m])});
    return texts;
}

}  // namespace layermatch

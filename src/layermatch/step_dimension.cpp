#include "layermatch/step_dimension.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "platform/core/rtl/floatfmt.h"
#include "platform/core/rtl/fpcheck.h"

namespace layermatch {

namespace {

constexpr int kFirstWindow = 2;
constexpr int kDepthRow = 16;
constexpr float kBestStart = 10.0f;
constexpr float kCloseMatch = 0.001f;

struct TStepCurve {
    int Factor;
    const char* Ic;
    int X, Y0;
    const char* Bd;
    int Bx;
    const char* Best;
};
constexpr std::array<TStepCurve, kCurves> kStepCurves = {{
    {20, "ic1=  ", 30, 30, "BD1=  ", 40, "d1=  "},
    {1, "ic2=  ", 110, 10, "BD2=  ", 120, "d2=  "},
    {200, "ic3=  ", 190, 10, "BD3=  ", 220, "d3=  "},
    {200, "ic4=  ", 270, 10, "BD4=  ", 320, "d4=  "},
    {1, "ic5=  ", 350, 10, "BD5=  ", 420, "d5=  "},
    {100, "ic6=  ", 430, 10, "BD6=  ", 520, "d6=  "},
}};

// The boxes of one pass at step `step`, and its segment count.
struct TPass {
    long long Boxes = 0;
    int Segments = 0;
};

// Resampling between samples lo and hi: the interpolation of the method as it stands (a value
// of 0 when x falls on a sample), shared by the reference and the windows.
float ResampledValue(const std::vector<float>& t, int lo, int hi, long double x, float h) {
    const float f = static_cast<float>(x - lo * static_cast<long double>(h));
    return static_cast<float>((hi * static_cast<long double>(h) - x) * t[lo] +
                              (x - lo * static_cast<long double>(h)) * t[hi] +
                              static_cast<long double>(t[hi] - t[lo]) * f / h);
}

TPass CountPass(const std::vector<float>& t, int n, float h, float step) {
    TPass pass;
    pass.Segments = rtl::Ceil(static_cast<long double>(n - 1) * h / step);
    int p = 0;
    for (int i = 0; i < pass.Segments; ++i) {
        const long double x = static_cast<long double>(i) * step;
        const int lo = rtl::Floor(x / h), hi = rtl::Ceil(x / h);
        const float v = lo == hi ? 0.0f : ResampledValue(t, lo, hi, x, h);
        const TSegmentRange range = SegmentRange(t.data() + p, lo - p, v);
        pass.Boxes += rtl::Ceil((static_cast<long double>(range.Max) - range.Min) / step);
        p = hi;
    }
    return pass;
}

}  // namespace

float StepThreshold(float c) {
    if (c <= 0.2) return 0.09f;
    if (c <= 0.3) return 0.06f;
    if (c <= 0.5) return 0.07f;
    return 1.01f;
}

TPaneText ThresholdLine() {
    return {TPane::PaintBox2, 795, 410, "menkanzhi=  " + rtl::FloatToStr(StepThreshold(kResampleStep))};
}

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
    if (r.Max < 0.001f) r.Max = 0.001f;
    if (r.Min < 0.00001f) r.Min = 0.00001f;
    return r;
}

float ArbitraryStepDimension(const std::vector<float>& column, int n, float h, float c) {
    const TPass one = CountPass(column, n, h, c);
    const TPass two = CountPass(column, n, h, 2 * c);
    return rtl::CheckedDiv(static_cast<float>(one.Boxes - two.Boxes), static_cast<float>(one.Segments - two.Segments));
}

TStepDimensionResult StepDimensionMatch(const TWindowFile& reference, const TWellCurves& well, float h) {
    TStepDimensionResult result;
    const float c = kResampleStep;
    const float threshold = StepThreshold(c);
    const int w = reference.RowCount;
    std::vector<float> column(w);
    for (int m = 0; m < kCurves; ++m) {
        for (int i = 0; i < reference.UsedRows(); ++i) column[i] = reference.Rows[i][m + 1];
        column[w - 1] = 0;  // the counted row past the data
        result.ReferenceDimensions[m] = ArbitraryStepDimension(column, w, h, c);
    }
    for (int m = 0; m < kCurves; ++m)
        result.Texts.push_back({TPane::PaintBox2, 550, 20 * (m + 1) + 10,
                                "RWS0=  " + rtl::FormatFloat("0.0", result.ReferenceDimensions[m])});

    std::array<int, kCurves> ic{}, bd{};
    std::array<float, kCurves> best;
    best.fill(kBestStart);
    for (int s = kFirstWindow; s < well.Rows() - w - 1; ++s) {
        const float depth = well.Depth[s + kDepthRow];
        for (int m = 0; m < kCurves; ++m) {
            column.assign(well.Curve[m].begin() + s, well.Curve[m].begin() + s + w);
            const float diff = std::fabs(ArbitraryStepDimension(column, w, h, c) - result.ReferenceDimensions[m]);
            const TStepCurve& curve = kStepCurves[m];
            if (!(diff < curve.Factor * threshold && well.Curve[m][s + w - 1] > 1.0f)) continue;
            result.Texts.push_back({TPane::PaintBox2, curve.X, 14 * ic[m]++ + curve.Y0,
                                    curve.Ic + rtl::FormatFloat("0.00", depth)});
            if (diff < best[m]) {
                best[m] = diff;
                result.BestDepths[m] = depth;
            }
            if (diff <= kCloseMatch)
                result.Texts.push_back({TPane::PaintBox4, curve.Bx, 14 * bd[m]++ + 10,
                                        curve.Bd + rtl::FormatFloat("0.00", depth)});
        }
    }
    for (int m = 0; m < kCurves; ++m)
        result.Texts.push_back({TPane::PaintBox4, 630, 24 + 14 * m,
                                kStepCurves[m].Best + rtl::FormatFloat("0.00", result.BestDepths[m])});
    return result;
}

}  // namespace layermatch

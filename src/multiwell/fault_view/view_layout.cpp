// The fault-correlation view's geometry.
#include "multiwell/fault_view/view_layout.h"

#include <algorithm>
#include <cmath>

namespace multiwell {

namespace {

// Far enough outside any column to look the same, near enough for the rasteriser to walk.
constexpr double kFarX = 1000000;

// NaN is tested first because std::clamp would let it through and its conversion to int is
// undefined. The clamp comes before the cast for the same reason: a double outside int's range has
// no defined int value.
std::optional<int> PixelOf(double x) {
    if (std::isnan(x)) return std::nullopt;
    return static_cast<int>(std::clamp(x, -kFarX, kFarX));
}

}  // namespace

// The divisor is 11, so a window 1280 pixels wide gives trunc(116.36) = 116.
int ViewColumnUnitOf(int windowWidth) { return static_cast<int>(std::trunc(windowWidth / (2 * 5.5))); }

int WellPitchOf(int a) { return a / 2 + 2 * a + 152; }

// Two wells with a = 116 have a pitch of 58 + 232 + 152 = 442 and need 442 + 384 + 176 = 1002
// pixels.
int ViewSurfaceWidth(int wells, int a, int pitch) {
    if (wells <= 0) return 0;
    return (wells - 1) * pitch + 2 * a + 152 + a + 60;
}

int ViewSurfaceHeight(int largestRowCount) { return std::max(largestRowCount, 0) + kViewHeaderHeight + 685; }

int FrameRowCount(float start, float end, float step) {
    if (!std::isfinite(start) || !std::isfinite(end) || !std::isfinite(step) || !(step > 0.0f)) return 0;
    const double n = std::trunc((static_cast<double>(end) - start) / step);
    if (!(n >= 0)) return 0;
    // The minimum is taken while n is still a double, so a huge quotient never reaches the cast.
    return static_cast<int>(std::min<double>(n, kViewRowCapacity));
}

std::optional<int> RightTrackX(float value, int x0, int a) {
    const double scaled = std::floor(static_cast<double>(value) / 25 * (a + 60));
    return PixelOf(RightTrackAnchor(x0, a) + scaled);
}

std::optional<int> GrX(float value, int x0, int a) {
    // With a = 116, a value of 85 lies 65/130 of the way across, 58 pixels right of the anchor.
    return PixelOf(LeftTrackAnchor(x0, a) + std::floor((static_cast<double>(value) - 20) / 130 * a));
}

std::optional<int> SpX(float value, int x0, int a) {
    return PixelOf(LeftTrackAnchor(x0, a) + std::floor((static_cast<double>(value) + 50) * 0.01 * a));
}

int DisplayOffsetOf(float startDepth, float firstRowDepth) {
    // A start 10 m below row 0 gives 200; a start above it gives a negative count.
    const double rows = std::trunc((static_cast<double>(startDepth) - firstRowDepth) / 0.05);
    if (std::isnan(rows)) return 0;
    return static_cast<int>(std::clamp<double>(rows, -kViewRowCapacity, kViewRowCapacity));
}

}  // namespace multiwell

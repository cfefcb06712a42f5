#pragma once
// Smooth positive test curves, all above 1, on two decimals: curve k (1..6: RMN, RLLD, DEN, HAC,
// MSFL, GR) at row r.

#include <cmath>

#include "layercorr/reference_scan.h"

namespace layercorr::testing {

inline float SmoothCurve(int k, int r) {
    const double x = r * 0.05;
    const double base[] = {0, 8, 40, 2.3, 300, 20, 90};
    const double amp[] = {0, 5, 30, 0.3, 80, 15, 50};
    const double noise = std::sin(r * 12.9898 + k * 78.233) * 43758.5453;
    const double v = base[k] + amp[k] * (0.6 * std::sin(x * (0.9 + 0.17 * k) + k) + 0.4 * std::sin(x * (2.3 + 0.11 * k)) +
                                         0.2 * (noise - std::floor(noise)));
    return RoundThroughText(static_cast<float>(v), 2);
}

}  // namespace layercorr::testing

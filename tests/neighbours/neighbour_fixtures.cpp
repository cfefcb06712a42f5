/*
 * Makes repeatable curve samples and grid depths from the arguments alone.
 */
#include "neighbours/neighbour_fixtures.h"

#include <cmath>
#include <random>

#include "platform/core/rtl/floatfmt.h"

namespace neighbourtest {

std::vector<float> WalkCurve(int n, unsigned seed) {
    std::mt19937 random(seed);
    std::normal_distribution<float> step(0.0f, 1.0f);
    std::vector<float> v(n);
    float level = 50, drift = 0;
    for (int i = 0; i < n; ++i) {
        // Carrying over 0.9 of the drift ties successive steps together, which smooths the walk.
        drift = 0.9f * drift + 0.5f * step(random);
        level += drift;
        v[i] = level + 10.0f * std::sin(static_cast<float>(i) * 0.07f);
    }
    return v;
}

float DepthAt(float start, int l) {
    // Multiplying by the row avoids a running sum's growing error; 1000 and row 7 give 1000.35.
    return static_cast<float>(rtl::RoundByFormat(start + static_cast<float>(l) * 0.05f, 2));
}

}  // namespace neighbourtest

#pragma once
// Random wells for the scan tests: a random walk per curve with flat stretches, zero runs and
// 999 clamps, and a drawn copy that differs from the table where the table's HAC and GR were
// raised to 1.

#include <random>

#include "layercorr/scan_fixture.h"

namespace layercorr::testing {

struct TRandomCase {
    unsigned seed;
    int rows, windowRows, half;
    bool missingCurve;
};

inline TFixtureWell RandomWell(const TRandomCase& c) {
    std::mt19937 rng(c.seed);
    std::uniform_real_distribution<float> step(-1.0f, 1.0f), unit(0.0f, 1.0f);
    std::array<float, 7> level{0, 8, 40, 2.4f, 300, 20, 90};
    TFixtureWell well(c.rows, 990.0f + static_cast<float>(c.seed % 7) * 0.05f, [&](int k, int) {
        level[k] += step(rng) * level[k] * 0.05f + 0.001f;
        return level[k];
    });
    for (int s = 0; s < 12; ++s) {
        const int k = 1 + static_cast<int>(unit(rng) * 5.99f);
        const int from = static_cast<int>(unit(rng) * static_cast<float>(c.rows - 150));
        const int length = 5 + static_cast<int>(unit(rng) * 140.0f);
        const int kind = s % 4;
        const float flat = (*well.table)[from][kFixtureColumns[k - 1]];
        for (int r = from; r < from + length; ++r)
            well.Set(k, r, kind == 0 ? flat : kind == 1 ? 0.0f : kind == 2 ? 999.0f : -999.0f);
    }
    for (int r = 0; r < c.rows; r += 3)
        for (int k : {4, 6})
            if ((*well.table)[r][kFixtureColumns[k - 1]] < 1.0f) (*well.table)[r][kFixtureColumns[k - 1]] = 1.0f;
    if (c.missingCurve) well.columns[7] = 0;  // no MSFL
    return well;
}

}  // namespace layercorr::testing

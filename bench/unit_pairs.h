#pragma once
// The well pairs of the unit-correlation benchmarks and their yardstick: the longest pair of
// the sample field, and a plain dynamic time warping of two wells over the six window curves
// (two rolling rows of floats, cell cost the sum of the curves' absolute differences, no band).

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "unitcorr/kernel_fixture.h"
#include "unitcorr/sample_pair.h"

namespace unitcorrbench {

// The two wells of the sample field with the most rows, the longer first.
inline std::pair<int, int> LongestSamplePair() {
    std::vector<std::pair<int, int>> rows;
    for (int w = 0; w < 25; ++w) {
        double start = 0;
        rows.push_back({static_cast<int>(unitcorrtest::SampleCurves(w, false, start)[1].size()), w});
    }
    std::sort(rows.rbegin(), rows.rend());
    return {rows[0].second, rows[1].second};
}

// The warping cost of the old well onto the new one, window curves at log columns 1 to 6 as the
// fixtures lay them out.
inline float PlainDtw(const TForm1Data& f, std::vector<float>& previous, std::vector<float>& current) {
    const int n = f.OldSampleCount, m = f.NewSampleCount;
    previous.assign(static_cast<std::size_t>(m) + 1, INFINITY);
    current.assign(previous.size(), INFINITY);
    previous[0] = 0;
    for (int a = 0; a < n; ++a) {
        const auto& x = f.OldLogTable[a];
        current[0] = INFINITY;
        for (int b = 0; b < m; ++b) {
            const auto& y = f.NewLogTable[b];
            float cost = 0;
            for (int c = 1; c <= 6; ++c) cost += std::fabs(x[c] - y[c]);
            current[b + 1] = cost + std::min({previous[b], previous[b + 1], current[b]});
        }
        std::swap(previous, current);
    }
    return previous[static_cast<std::size_t>(m)];
}

}  // namespace unitcorrbench

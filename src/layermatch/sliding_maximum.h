#pragma once
// The maxima of all windows of a fixed length over a column, by a monotonic queue: the same
// values an ordering of each window would put first.

#include <algorithm>
#include <deque>
#include <vector>

namespace layermatch {

// Maxima of values[start .. start + length - 1] for start = 0 .. count - 1.
inline std::vector<float> SlidingMaxima(const std::vector<float>& values, int length, int count) {
    std::vector<float> maxima(std::max(count, 0));
    std::deque<int> queue;
    for (int j = 0, start = 0; start < count; ++j) {
        while (!queue.empty() && values[queue.back()] <= values[j]) queue.pop_back();
        queue.push_back(j);
        if (j - length + 1 == start) {
            while (queue.front() < start) queue.pop_front();
            maxima[start++] = values[queue.front()];
        }
    }
    return maxima;
}

}  // namespace layermatch

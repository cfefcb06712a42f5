#pragma once
// Pairs of two depth lists that match, in the order of a double loop with the first list
// outer: a two-pointer join when both are in depth order (the matches of one entry then form a
// run of the second list that only moves forward), else the double loop itself.

#include <algorithm>
#include <cstddef>
#include <vector>

namespace layermatch {

// emit(j, k) for j < n1, k < n2 with match(first[j], second[k]); match must hold on a run of
// depths around each depth (a distance below a tolerance).
template <class Match, class Emit>
void JoinDepthLists(const std::vector<float>& first, std::size_t n1, const std::vector<float>& second,
                    std::size_t n2, Match match, Emit emit) {
    if (std::is_sorted(first.begin(), first.begin() + n1) && std::is_sorted(second.begin(), second.begin() + n2)) {
        std::size_t lo = 0;
        for (std::size_t j = 0; j < n1; ++j) {
            while (lo < n2 && !match(first[j], second[lo]) && second[lo] < first[j]) ++lo;
            for (std::size_t k = lo; k < n2 && match(first[j], second[k]); ++k) emit(j, k);
        }
        return;
    }
    for (std::size_t j = 0; j < n1; ++j)
        for (std::size_t k = 0; k < n2; ++k)
            if (match(first[j], second[k])) emit(j, k);
}

}  // namespace layermatch

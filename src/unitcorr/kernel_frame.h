#pragma once
// Small rules the unit correlation's stages share: whether a unit has a window frame, and the
// thickness misfit of a top.

#include <array>
#include <cmath>

#include "unitcorr/match_state.h"

namespace unitcorr {

// Window lengths a frame may have: the windows hold 1,500 rows, one of them for the row after.
inline constexpr int kMaxFrameRows = kKernelWindowRows - 1;

// The start of a kernel's bests and of a stage's least misfit: above any measure or misfit met.
inline constexpr float kNoBest = 9999999.0f;
// The start of a least distance between depths: above any distance met.
inline constexpr float kNoDistance = 100000000.0f;

inline bool HasWindowFrame(const TUnitMatchState& s, int i) {
    const auto u = static_cast<std::size_t>(i);
    return s.ReferenceSampleCount[u] > 1 && s.ReferenceSampleCount[u] <= kMaxFrameRows && s.UnitSpanRows[u] > 1 &&
           s.UnitSpanRows[u] <= kMaxFrameRows;
}

// |(O[i] − O[i−1]) − (x − A[i−1])|: how far the unit above would stray from its old thickness
// with unit i's top at x, A[i−1] given as aboveTop. Unit 0 has no unit above; it stands in
// for itself.
inline float ThicknessMisfit(const std::array<float, kUnitEntries>& oldTops, float aboveTop, int i, float x) {
    const auto u = static_cast<std::size_t>(i), above = static_cast<std::size_t>(i > 0 ? i - 1 : 0);
    return std::fabs((oldTops[u] - oldTops[above]) - (x - aboveTop));
}

// The same with A the accepted tops.
inline float ThicknessMisfit(const std::array<float, kUnitEntries>& oldTops,
                             const std::array<float, kUnitEntries>& accepted, int i, float x) {
    return ThicknessMisfit(oldTops, accepted[static_cast<std::size_t>(i > 0 ? i - 1 : 0)], i, x);
}

}  // namespace unitcorr

namespace unitcorr {

// Column results of a four-curve match, in the match's column order.
using TColumnResults = std::array<float, 4>;

// The first member of the last pair (a, b), a < b in column order, whose results differ by less
// than window; none when no pair agrees.
inline bool LastAgreeingPair(const TColumnResults& r, float window, float& first) {
    bool agreed = false;
    for (std::size_t a = 0; a < r.size(); ++a)
        for (std::size_t b = a + 1; b < r.size(); ++b)
            if (std::fabs(r[a] - r[b]) < window) {
                first = r[a];
                agreed = true;
            }
    return agreed;
}

// The result nearest the old top; the earlier column wins a tie.
inline float NearestResult(const TColumnResults& r, float oldTop) {
    std::size_t nearest = 0;
    for (std::size_t k = 1; k < r.size(); ++k)
        if (std::fabs(r[k] - oldTop) < std::fabs(r[nearest] - oldTop)) nearest = k;
    return r[nearest];
}

}  // namespace unitcorr

namespace unitcorr {

// The first pass's spacing rule between marker p and this marker: the alternatives replace the
// chosen tops when they keep the old distance better and both lie deeper than 100 m.
inline bool AlternativesKeepSpacing(float oldThis, float oldP, float topThis, float topP, float altThis, float altP) {
    const float e1 = std::fabs((oldThis - oldP) - (topThis - topP));
    const float e2 = std::fabs((oldThis - oldP) - (altThis - altP));
    return e1 > e2 && altP > 100.0f && altThis > 100.0f;
}

}  // namespace unitcorr

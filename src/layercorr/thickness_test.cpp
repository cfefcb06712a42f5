/*
 * Checks a layer's new-well gap to its reference entry against the old thickness and returns the
 * limits with the verdict.
 */
#include "layercorr/thickness_test.h"

#include <cmath>

namespace layercorr {

namespace {

constexpr int kWalkLimit = 9;
constexpr float kUpperMargin = 0.7f, kLowerMargin = 0.6f;

}  // namespace

TThicknessTest TestThickness(const TResultList& list, int entry, const float* minGap) {
    TThicknessTest t;
    t.reference = ReferenceEntry(list, entry, -1, kWalkLimit);
    const float thickness = list.OldDepth(entry) - list.OldDepth(t.reference);
    t.upper = thickness + kUpperMargin;
    t.lower = thickness - kLowerMargin;
    const float n = list.NewDepth(entry), r = list.NewDepth(t.reference);
    const float gap = std::fabs(n - r);
    // The gap is absolute, so `n < r` is needed to fail a layer placed above its reference. An old
    // thickness of 5 m allows gaps from 4.4 to 5.7 m.
    t.fails = n < kPlacedDepth || n < r || (minGap && gap < *minGap) || gap < t.lower || gap > t.upper;
    return t;
}

}  // namespace layercorr

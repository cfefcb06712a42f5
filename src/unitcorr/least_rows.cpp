// The update loop's outcome, several rows at a time: each vector lane keeps the best of every
// L-th row as the loop would, and the lanes are joined afterwards. Without ties the loop ends on
// the first row of the least value (a later equal one does not replace it), with ties on the
// last; the join picks that row among the lanes' own, so the value's bits are that row's.
// Comparisons only, so the outcome is the loop's bit for bit, not-a-number rows included (they
// never compare smaller).
#include "unitcorr/least_rows.h"

#include <cstring>

namespace unitcorr {

namespace {

constexpr int kLanes = 4;
typedef float TFloats __attribute__((vector_size(4 * kLanes)));
typedef std::int32_t TInts __attribute__((vector_size(4 * kLanes)));

// Whether (value, row) ends the loop rather than (bestValue, bestRow), both rows having replaced
// the best in their own lanes.
bool Beats(float value, int row, float bestValue, int bestRow, bool ties) {
    if (bestRow < 0) return true;
    if (value < bestValue) return true;
    if (bestValue < value) return false;
    return ties ? row > bestRow : row < bestRow;
}

}  // namespace

TLeastRows LeastRows(const std::array<std::vector<float>, kMeasureCount>& measures,
                     const std::vector<std::uint8_t>& take, int count, const TUnitMatchState::Measures& best,
                     bool ties) {
    TLeastRows out;
    const int whole = count / kLanes * kLanes;
    std::vector<TInts> taken(static_cast<std::size_t>(whole / kLanes));
    for (int base = 0; base < whole; base += kLanes) {
        TInts t;
        for (int l = 0; l < kLanes; ++l) t[l] = take[static_cast<std::size_t>(base + l)] ? -1 : 0;
        taken[static_cast<std::size_t>(base / kLanes)] = t;
    }
    TInts lane;
    for (int l = 0; l < kLanes; ++l) lane[l] = l;
    for (std::size_t q = 0; q < measures.size(); ++q) {
        const float* m = measures[q].data();
        TFloats bests = TFloats{} + best[q];
        TInts rows = TInts{} - 1;
        for (int base = 0; base < whole; base += kLanes) {
            TFloats v;
            std::memcpy(&v, m + base, sizeof v);
            const TInts replace = (ties ? (v <= bests) : (v < bests)) & taken[static_cast<std::size_t>(base / kLanes)];
            bests = reinterpret_cast<TFloats>((reinterpret_cast<TInts>(v) & replace) |
                                              (reinterpret_cast<TInts>(bests) & ~replace));
            rows = ((lane + base) & replace) | (rows & ~replace);
        }
        float value = best[q];
        int row = -1;
        for (int l = 0; l < kLanes; ++l)
            if (rows[l] >= 0 && Beats(bests[l], rows[l], value, row, ties)) {
                value = bests[l];
                row = rows[l];
            }
        // The rows after the last whole vector, as one more lane.
        float tailValue = best[q];
        int tailRow = -1;
        for (int k = whole; k < count; ++k) {
            const float v = m[k];
            if (take[static_cast<std::size_t>(k)] && (v < tailValue || (ties && v == tailValue))) {
                tailValue = v;
                tailRow = k;
            }
        }
        if (tailRow >= 0 && Beats(tailValue, tailRow, value, row, ties)) {
            value = tailValue;
            row = tailRow;
        }
        out.best[q] = row >= 0 ? value : best[q];
        out.row[q] = row;
    }
    return out;
}

}  // namespace unitcorr

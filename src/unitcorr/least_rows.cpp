// The update loop's outcome from a summary of the run: the loop's best only falls, so from any
// start it ends on the run's least value when that beats the start (the first row holding it,
// or with ties the last), and keeps the start otherwise. The summary is taken several rows at a
// time: each vector lane keeps the least of every L-th row, and the lanes are joined afterwards.
// Comparisons only, so the outcome is the loop's bit for bit, not-a-number rows included.
#include "unitcorr/least_rows.h"

#include <cstring>

namespace unitcorr {

namespace {

constexpr int kLanes = 4;  // the width every x86-64 processor has
typedef float TFloats __attribute__((vector_size(4 * kLanes)));
typedef std::int32_t TInts __attribute__((vector_size(4 * kLanes)));

TFloats Select(TInts mask, TFloats a, TFloats b) {
    return reinterpret_cast<TFloats>((reinterpret_cast<TInts>(a) & mask) | (reinterpret_cast<TInts>(b) & ~mask));
}
TInts Select(TInts mask, TInts a, TInts b) { return (a & mask) | (b & ~mask); }

// A least value and the row holding it, joined over lanes: an earlier row wins a tie for the
// first, a later one for the last.
struct TLeast {
    float value = 0;
    int row = -1;
    void Join(float v, int r, bool later) {
        if (r < 0) return;
        if (row < 0 || v < value || (!(value < v) && (later ? r > row : r < row))) {
            value = v;
            row = r;
        }
    }
};

}  // namespace

TRunLeast RunLeast(const std::array<std::vector<float>, kMeasureCount>& measures,
                   const std::vector<std::uint8_t>& take, int count) {
    TRunLeast out;
    const int whole = count / kLanes * kLanes;
    std::vector<TInts> taken(static_cast<std::size_t>(whole / kLanes));
    for (int base = 0; base < whole; base += kLanes) {
        TInts t;
        for (int l = 0; l < kLanes; ++l) t[l] = take[static_cast<std::size_t>(base + l)] ? -1 : 0;
        taken[static_cast<std::size_t>(base / kLanes)] = t;
    }
    for (int k = count - 1; k >= 0 && out.lastTaken < 0; --k)
        if (take[static_cast<std::size_t>(k)]) out.lastTaken = k;
    TInts lane;
    for (int l = 0; l < kLanes; ++l) lane[l] = l;
    for (std::size_t q = 0; q < measures.size(); ++q) {
        const float* m = measures[q].data();
        TFloats firstValue{}, lastValue{};
        TInts firstRow = TInts{} - 1, lastRow = TInts{} - 1;
        for (int base = 0; base < whole; base += kLanes) {
            TFloats v;
            std::memcpy(&v, m + base, sizeof v);
            const TInts use = taken[static_cast<std::size_t>(base / kLanes)] & (v == v);
            const TInts first = use & ((v < firstValue) | (firstRow < 0));
            const TInts last = use & ((v <= lastValue) | (lastRow < 0));
            firstValue = Select(first, v, firstValue);
            firstRow = Select(first, lane + base, firstRow);
            lastValue = Select(last, v, lastValue);
            lastRow = Select(last, lane + base, lastRow);
        }
        TLeast least, latest;
        for (int l = 0; l < kLanes; ++l) {
            least.Join(firstValue[l], firstRow[l], false);
            latest.Join(lastValue[l], lastRow[l], true);
        }
        // The rows after the last whole vector.
        for (int k = whole; k < count; ++k) {
            if (!take[static_cast<std::size_t>(k)] || m[k] != m[k]) continue;
            least.Join(m[k], k, false);
            latest.Join(m[k], k, true);
        }
        out.firstRow[q] = least.row;
        out.firstValue[q] = least.value;
        out.lastRow[q] = latest.row;
        out.lastValue[q] = latest.value;
    }
    return out;
}

TLeastRows LeastRows(const TRunLeast& run, const TUnitMatchState::Measures& best, bool ties) {
    TLeastRows out{best, {}};
    out.row.fill(-1);
    for (std::size_t q = 0; q < best.size(); ++q) {
        if (run.firstRow[q] < 0) continue;
        // The first and the last row's values compare equal: either tells whether they beat.
        const float least = run.firstValue[q];
        if (ties ? least <= best[q] : least < best[q]) {
            out.best[q] = ties ? run.lastValue[q] : least;
            out.row[q] = ties ? run.lastRow[q] : run.firstRow[q];
        }
    }
    return out;
}

}  // namespace unitcorr

#pragma once
// The outcome of a kernel run's update loop: each measure's best kept against the start rows in
// order, a row replacing the best when its measure is smaller (or, with ties, not larger).

#include <array>
#include <cstdint>
#include <vector>

#include "unitcorr/match_state.h"

namespace unitcorr {

// What the loop's outcome needs of a run's rows k in [0, count) whose take[k] is set, whatever
// the best it starts from: per measure the least value met (not a number never is), the first
// and the last row that hold it and their own values (zeros of either sign compare equal), and
// the last row taken. A row of −1: none.
struct TRunLeast {
    std::array<int, kMeasureCount> firstRow{}, lastRow{};
    TUnitMatchState::Measures firstValue{}, lastValue{};
    int lastTaken = -1;
};
TRunLeast RunLeast(const std::array<std::vector<float>, kMeasureCount>& measures,
                   const std::vector<std::uint8_t>& take, int count);

// For each measure q, the best and the row that set it last, after the rows replaced best[q]
// with their measure one after another when it was < best[q] (or == with ties); row[q] is −1
// when no row replaced it.
struct TLeastRows {
    TUnitMatchState::Measures best{};
    std::array<int, kMeasureCount> row{};
};
TLeastRows LeastRows(const TRunLeast& run, const TUnitMatchState::Measures& best, bool ties);

}  // namespace unitcorr

#pragma once
// The outcome of a kernel run's update loop: each measure's best kept against the start rows in
// order, a row replacing the best when its measure is smaller (or, with ties, not larger).

#include <array>
#include <cstdint>
#include <vector>

#include "unitcorr/match_state.h"

namespace unitcorr {

// For each measure q, the best and the row that set it last, after the rows k in [0, count) whose
// take[k] is set replaced best[q] with measures[q][k] one after another when measures[q][k] <
// best[q] (or == with ties); row[q] is −1 when no row replaced it. Entries of rows not taken
// are read, never used.
struct TLeastRows {
    TUnitMatchState::Measures best{};
    std::array<int, kMeasureCount> row{};
};
TLeastRows LeastRows(const std::array<std::vector<float>, kMeasureCount>& measures,
                     const std::vector<std::uint8_t>& take, int count, const TUnitMatchState::Measures& best,
                     bool ties);

}  // namespace unitcorr

#pragma once
// The result steps of the window-shape kernels: from the run's bests (and the bests kept from
// earlier runs) to the unit's candidate and accepted top.

#include <array>

#include "unitcorr/match_state.h"

class TForm1Data;

namespace unitcorr {

// What a kernel on a window file found for its unit: the new top, when it matched one.
struct TKernelFind {
    float depth = 0;
    bool matched = false;
};

}  // namespace unitcorr

// The unit's candidate and accepted top := the find's depth when it matched.
void TakeKernelFind(TForm1Data& f, int unit, unitcorr::TKernelFind find);

// found[m] and depth[m]: whether measure m found a candidate in this run, and its depth.
void MarkerKernelResult(TForm1Data& f, const std::array<bool, unitcorr::kMeasureCount>& found,
                        const unitcorr::TUnitMatchState::Measures& depth);
void RefineKernelResult(TForm1Data& f);
// The kernels on window files: what each run found (the re-match's and the marker match's keep
// what they carry across files in the unit match state), and the same taken into the tops.
unitcorr::TKernelFind DatabaseVoteFind(const TForm1Data& f);
unitcorr::TKernelFind DatabaseRematchFind(TForm1Data& f);
// For unit ReSearchIndex; found and depth as for MarkerKernelResult.
unitcorr::TKernelFind MarkerDatabaseFind(TForm1Data& f, const std::array<bool, unitcorr::kMeasureCount>& found,
                                         const unitcorr::TUnitMatchState::Measures& depth);
void DatabaseVoteResult(TForm1Data& f);
void DatabaseRematchResult(TForm1Data& f);
void MarkerDatabaseResult(TForm1Data& f, const std::array<bool, unitcorr::kMeasureCount>& found,
                          const unitcorr::TUnitMatchState::Measures& depth);

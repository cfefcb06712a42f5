#pragma once
// The result steps of the window-shape kernels: from the run's bests (and the bests kept from
// earlier runs) to the unit's candidate and accepted top.

#include <array>

#include "unitcorr/match_state.h"

class TForm1Data;

// found[m] and depth[m]: whether measure m found a candidate in this run, and its depth.
void MarkerKernelResult(TForm1Data& f, const std::array<bool, unitcorr::kMeasureCount>& found,
                        const unitcorr::TUnitMatchState::Measures& depth);
void RefineKernelResult(TForm1Data& f);
void DatabaseVoteResult(TForm1Data& f);
void DatabaseRematchResult(TForm1Data& f);
// For unit ReSearchIndex; found and depth as for MarkerKernelResult.
void MarkerDatabaseResult(TForm1Data& f, const std::array<bool, unitcorr::kMeasureCount>& found,
                          const unitcorr::TUnitMatchState::Measures& depth);

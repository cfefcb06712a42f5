#pragma once
// The eigenvalue method for one reference file written out loop for loop: 1-based blocks, the
// four steps of the power iteration, and the search recomputing every position's features.

#include <array>
#include <ostream>

#include "layermatch/eigen_features.h"

namespace plainmatch {

// The file's texts (the search and its listing, as file number `fileNumber`) with the kept
// features updated as the file sets them.
layermatch::TPaneTexts EigenFileSearch(const layermatch::TWindowFile& file, const layermatch::TWellCurves& well,
                                       int fileNumber, std::array<float, 7>& features1,
                                       std::array<float, 7>& features2);
// The new well's window at row r: the power iteration of its centred block, then of that
// block's covariance matrix, with their trace.
std::array<layermatch::TEigenPair, 2> WindowPairs(const layermatch::TWellCurves& well, int r, std::ostream* trace);
// The power iteration alone on a 1-based block [1..6][1..6], with its trace.
layermatch::TEigenPair PowerIteration(const float block[7][7], std::ostream* trace);

}  // namespace plainmatch

/*
 * Splits the whole-well range of window positions at JC's row, leaving out the position that faces
 * the row itself.
 */
#include "layercorr/jc_ranges.h"

#include <algorithm>

namespace layercorr {

TPositionRange FacingAboveRange(int wellRows, int windowRows, int halfWindow, int jcRow) {
    const TPositionRange whole = WholeWellRange(wellRows, windowRows);
    return {whole.first, std::min(whole.end, jcRow - halfWindow)};
}

// With jcRow 100 and halfWindow 10, above ends before 90 and below starts at 91.
TPositionRange FacingBelowRange(int wellRows, int windowRows, int halfWindow, int jcRow) {
    const TPositionRange whole = WholeWellRange(wellRows, windowRows);
    return {std::max(whole.first, jcRow - halfWindow + 1), whole.end};
}

}  // namespace layercorr

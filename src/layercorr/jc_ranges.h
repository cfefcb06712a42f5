#pragma once
// The window positions of the passes on either side of JC's new-well row: the row facing the
// layer top (l + halfWindow) lies above JC's row, or below it, and l stays within the whole-well
// range 5 <= l < N - n - 20. So a layer right next to JC can be placed where it lies.

#include "layercorr/window_scan.h"

namespace layercorr {

TPositionRange FacingAboveRange(int wellRows, int windowRows, int halfWindow, int jcRow);
TPositionRange FacingBelowRange(int wellRows, int windowRows, int halfWindow, int jcRow);

}  // namespace layercorr

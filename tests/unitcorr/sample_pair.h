#pragma once
// Wells of the sample field in a main window: the curves of one well as the old well, another
// as the new well, and the old well's units.

#include "unitcorr/kernel_fixture.h"

namespace unitcorrtest {

// Curves of well `well` of the sample field (seed 2018), or of the long benchmark pair when
// longPair is set; start receives the log's first depth.
Curves SampleCurves(int well, bool longPair, double& start);
// Old well `oldWell`, new well `newWell`, the old well's units.
void SetSamplePair(TForm1Data& f, int oldWell, int newWell, bool longPair);

}  // namespace unitcorrtest

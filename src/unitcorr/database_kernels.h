#pragma once
// The window-shape kernels on a reference read from a window file, returning what they found
// for the unit; the window's methods of the same names take it into the unit's tops.

#include "unitcorr/kernel_results.h"

class TForm1Data;

// The vote's and the re-match's run on unit CurrentLayerIndex.
unitcorr::TKernelFind RunDatabaseVoteKernel(TForm1Data& f);
unitcorr::TKernelFind RunDatabaseRematchKernel(TForm1Data& f);
// The marker match's run on unit ReSearchIndex.
unitcorr::TKernelFind RunMarkerDatabaseKernel(TForm1Data& f);

#pragma once
// The window-shape kernels on a reference read from a window file, returning what they found
// for the unit; the window's methods of the same names take it into the unit's tops.

#include "unitcorr/kernel_results.h"

class TForm1Data;

// The kernels on the window file read for the unit (DatabaseWindowFlag 1): the vote's and the
// re-match's on unit CurrentLayerIndex, the marker match's on unit ReSearchIndex. The reference
// is KernelColumnValues, column KernelColumn of ReferenceWindow's WindowRowCount rows.
unitcorr::TKernelFind RunDatabaseVoteKernel(TForm1Data& f);
unitcorr::TKernelFind RunDatabaseRematchKernel(TForm1Data& f);
unitcorr::TKernelFind RunMarkerDatabaseKernel(TForm1Data& f);

#pragma once
// The window-shape kernels of the unit correlation over the main window and its UnitMatch
// state; the window's methods of the same names hand over to them.

#include "unitcorr/kernel_results.h"

class TForm1Data;

// Reference window of unit CurrentLayerIndex from the old well; false when the unit has no
// frame or no old row starts its window (the run then finds nothing).
bool ExtractOldWellWindow(TForm1Data& f);
// ReferenceColumnMax and the slopes of the extracted reference.
void ComputeReferenceAngles(TForm1Data& f);
// The marker first pass's and the fine matching's runs on unit CurrentLayerIndex, their picks
// taken into the unit's tops.
void MarkerKernel(TForm1Data& f);
void RefineKernel(TForm1Data& f);

// The kernels on the window file read for the unit (DatabaseWindowFlag 1): the vote's and the
// re-match's on unit CurrentLayerIndex, the marker match's on unit ReSearchIndex. The reference
// is KernelColumnValues, column KernelColumn of ReferenceWindow's WindowRowCount rows. Each
// returns what it found for the unit; the window's methods take it into the unit's tops.
unitcorr::TKernelFind RunDatabaseVoteKernel(TForm1Data& f);
unitcorr::TKernelFind RunDatabaseRematchKernel(TForm1Data& f);
unitcorr::TKernelFind RunMarkerDatabaseKernel(TForm1Data& f);

#pragma once
// The marker first pass and the fine matching of the unit correlation over the main window;
// the window's methods of the same names hand over to them.

class TForm1Data;

// Every unit's window frame, and the six marker units (and the first unit) matched over the
// whole new well on four curves.
void MatchMarkerUnitsFirstPass(TForm1Data& f);
// The fine matching of unit CurrentLayerIndex between markers, on four curves.
void RefineUnitTop(TForm1Data& f);
// The recheck of unit CurrentLayerIndex's top against the unit below it.
void RecheckUnitTop(TForm1Data& f);
// One fine-match kernel run on unit CurrentLayerIndex, its pick taken into the unit's tops.
void RefineUnitTopWithKernel(TForm1Data& f);

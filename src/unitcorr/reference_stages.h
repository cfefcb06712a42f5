#pragma once
// The unit correlation's stages on the window files that earlier wells left in the layer
// database; the main window's methods of the same names hand over to them.

#include <vector>

class TForm1Data;

// The vote of unit ReSearchIndex's top over the earlier wells' window files of its label.
void VoteUnitFromNeighbourReferences(TForm1Data& f);
// The re-match of unit ReSearchIndex against the earlier wells' window files.
void RematchUnitFromNeighbourReferences(TForm1Data& f);
// The marker match of unit ReSearchIndex against the earlier wells' window files.
void MatchMarkerFromNeighbourReferences(TForm1Data& f);

// Reads ahead on the worker threads, in one go, the window files of layer kind `kind` that the
// vote and re-match (or, with markers, the marker match) of each of these units try first.
void ReadAheadUnitFiles(TForm1Data& f, const std::vector<int>& units, int kind, bool markers);

#pragma once
// The unit correlation's stages on the window files that earlier wells left in the layer
// database; the main window's methods of the same names hand over to them.

class TForm1Data;

// The vote of unit ReSearchIndex's top over the earlier wells' window files of its label.
void VoteUnitFromNeighbourReferences(TForm1Data& f);
// The re-match of unit ReSearchIndex against the earlier wells' window files.
void RematchUnitFromNeighbourReferences(TForm1Data& f);
// The marker match of unit ReSearchIndex against the earlier wells' window files.
void MatchMarkerFromNeighbourReferences(TForm1Data& f);

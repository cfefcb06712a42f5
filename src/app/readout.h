#pragma once
// The depth readout on the new-well pane at row Y, and its erasure; the pane's press and release
// begin with them.

class TForm1Data;

void DrawNewPaneReadout(TForm1Data& f, int Y);
void EraseNewPaneReadout(TForm1Data& f, int Y);

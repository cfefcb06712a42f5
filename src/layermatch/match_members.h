#pragma once
// The main window's side of the matching methods: a window file read into the shared work
// area, and a method's texts drawn on the panes.

#include "app/form1_data.h"
#include "layermatch/pane_texts.h"
#include "layermatch/window_reader.h"

// The file into ReferenceWindow, WindowRowCount and ReferenceTopDepth.
void StoreReferenceWindow(TForm1Data& form, const layermatch::TWindowFile& file);
// The texts on PaintBox1, PaintBox2 and PaintBox4, in order.
void DrawMatchTexts(TForm1Data& form, const layermatch::TPaneTexts& texts);

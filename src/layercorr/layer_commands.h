#pragma once
// Binds the main window's menu items whose handlers live in the small-layer correlation; the
// window runs it after TForm1Data::BindEvents.

class TForm1Data;

void BindLayerCorrelationCommands(TForm1Data& form);

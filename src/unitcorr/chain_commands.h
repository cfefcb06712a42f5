#pragma once
// Binds the main window's unit-correlation items (N26, LA3, LA4) and PaintBox5's click and
// paint; the window runs it after TForm1Data::BindEvents.

#include "app/form1_data.h"

void BindUnitCorrelationCommands(TForm1Data& form);

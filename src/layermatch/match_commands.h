#pragma once
// Binds the main window's hidden menu items of the single-layer matching methods; the window
// runs it after TForm1Data::BindEvents.

#include "app/form1_data.h"

void BindMatchingCommands(TForm1Data& form);

#pragma once
// Binds the main window's menu items whose handlers live in the multi-well subsystem; the
// window runs it after TForm1Data::BindEvents.

#include "app/form1_data.h"

void BindMultiwellCommands(TForm1Data& form);

#pragma once
// Binds the main window's unit-correlation items (N26, LA3, LA4) and PaintBox5's click and
// paint; the window runs it after TForm1Data::BindEvents.

#include "app/form1_data.h"

void BindUnitCorrelationCommands(TForm1Data& form);

// 打开老井LA文件（自动）: the old well and its units from the fixed unit table; 打开新井LA文件
// （自动）: the new well and its units, the correlation and the save. Both stop when the
// well's dialog is cancelled.
void LA3Click(TForm1Data& f);
void LA4Click(TForm1Data& f);

#pragma once
// The unit correlation command over the main window, its forward pass of one range and
// PaintBox5's closing message; the window's methods of the same names hand over to them.

class TForm1Data;

// 沉积单元智能对比（新）: every old unit's top in the new well into AcceptedTops (-1: not
// found or dropped), the units to check into UnitsToCheck, the closing message and the tops.
void N26Click(TForm1Data& f);
// The forward pass over units ProcessRangeStart .. ProcessRangeEnd - 1: a vote per unit, its
// top judged against the unit above; a unit that fails is listed in UnitsToCheck.
void ProcessUnitRange(TForm1Data& f);
void PaintBox5Click(TForm1Data& f);  // the closing message and the units to check
void PaintBox5Paint(TForm1Data& f);  // the matched tops

#pragma once
// The commands of the neighbour-well unit-top picking over its own state; the main window's
// methods of the same names hand over to them, lending its file dialog (the unit table is chosen
// there when Daa073Path names none) and its unit-table path.

#include <string>

#include "platform/core/ui/dialogs.h"
#include "unitcorr/neighbour_picking.h"

namespace unitcorr {

// The target load (NewWellRecordName) and the reference load (OldWellRecordName); an unnamed
// well is chosen in an LA-file dialog.
void BitBtn2Click(TNeighbourPicking& picking);
void BitBtn1Click(TNeighbourPicking& picking);
// One well's units by UnitReadMode ("S" the reference, "T" the target), and the neighbour search.
void ReadDaa073Units(TNeighbourPicking& picking, ui::TOpenDialog& dialog);
void FindNeighbourWells(TNeighbourPicking& picking, ui::TOpenDialog& dialog);
// The vote run, and its entry from the standard-layer correlation (cuts the names' ".la" and
// takes unitTablePath). True when the vote ran: the small-layer results then come from it.
bool BitBtn9Click(TNeighbourPicking& picking, ui::TOpenDialog& dialog);
bool BitBtn6Click(TNeighbourPicking& picking, ui::TOpenDialog& dialog, const std::string& unitTablePath);
// The single-pair run: one target, one reference, an empty matching step.
void BitBtn8Click(TNeighbourPicking& picking, ui::TOpenDialog& dialog, const std::string& unitTablePath);

}  // namespace unitcorr

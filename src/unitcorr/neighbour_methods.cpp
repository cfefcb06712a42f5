// The main window's methods of the neighbour-well unit-top picking, over its NeighbourPicking.
#include "app/form1_data.h"
#include "unitcorr/neighbour_commands.h"

namespace {

// After a vote the small-layer results come from it: the table path is emptied until the next
// small-layer read.
void TakeVote(bool voted) {
    if (!voted) return;
    SmallLayerTablePath.clear();
    SmallLayerTableClearedByVote = true;
}

}  // namespace

void TForm1Data::BitBtn2Click() { unitcorr::BitBtn2Click(NeighbourPicking); }
void TForm1Data::BitBtn1Click() { unitcorr::BitBtn1Click(NeighbourPicking); }
void TForm1Data::ReadDaa073Units() { unitcorr::ReadDaa073Units(NeighbourPicking, OpenDialog1); }
void TForm1Data::ReadDaa073UnitsAlt() { unitcorr::ReadDaa073Units(NeighbourPicking, OpenDialog1); }
void TForm1Data::FindNeighbourWells() { unitcorr::FindNeighbourWells(NeighbourPicking, OpenDialog1); }
void TForm1Data::BitBtn9Click() { TakeVote(unitcorr::BitBtn9Click(NeighbourPicking, OpenDialog1)); }
void TForm1Data::BitBtn6Click() { TakeVote(unitcorr::BitBtn6Click(NeighbourPicking, OpenDialog1, UnitTablePath)); }
void TForm1Data::BitBtn8Click() { unitcorr::BitBtn8Click(NeighbourPicking, OpenDialog1, UnitTablePath); }

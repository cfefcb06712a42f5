#pragma once
// The unit table side of the neighbour picking: one well's units, the neighbour wells found by
// the parts of the target's name, and the reference units from the marker down.

#include <string>
#include <string_view>
#include <vector>

#include "unitcorr/neighbour_picking.h"
#include "unitcorr/well_name_parts.h"

namespace unitcorr {

// Appends the units of the well `key` (compared without regard to case) from the unit table
// at `path` to `units`: the well's first block only, a label once per run of equal labels, no
// unit whose YCZMC is "0" or whose DYDS is "0" or empty. A table that cannot be opened, or
// does not hold the well, adds nothing; a DYDS that is no usable number raises
// tables::TableNumber's error.
void ReadWellUnits(const std::string& path, std::string_view key, Unit& units);

// The neighbour wells of `targetName` in the unit table at `path`, as the table writes them
// upper-cased, in table order, each once, at most 20: names of seven GBK bytes or more that
// share name parts with the target, are not the target and whose LA file lies in the
// neighbour folder. The well holding the 200th record before the last, and every record after
// its first, are not reached.
std::vector<std::string> FindNeighbourNames(const std::string& path, std::string_view targetName);

// SelectedUnitNames, SelectedUnitTops and SelectedUnitCount from OldUnitRecord: the units from
// the first "JC" or "JCJC" (or from the first unit) to the last.
void SelectUnitsFromJC(TNeighbourPicking& picking);

}  // namespace unitcorr

#pragma once
// Loading the target and the reference well of the neighbour picking into their records, and
// clearing the records. The loads read through the LA reader without clamping or trimming and
// touch nothing of the main window.

#include <string>

#include "unitcorr/neighbour_picking.h"

namespace unitcorr {

// Clears a record's counts, names and the columns the matcher reads (column 2 and Step stay).
void ClearWellRecord(Well& record);
void ClearUnitRecord(Unit& units);
// OldWellRecord, OldUnitRecord and OldWellRecordRows; NewWellRecord and NewUnitRecord.
void ResetOldWellRecord(TNeighbourPicking& picking);
void ResetNewWellRecord(TNeighbourPicking& picking);

// The target well at `path` into NewWellRecord and NewWellRecordCurves, curves as read. False,
// and nothing changed, when the reader refuses the file or its first or last depth lies beyond
// what the records' whole metres (an int) hold.
bool LoadTargetWell(TNeighbourPicking& picking, const std::string& path);
// The reference well at `path` into OldWellRecordRows, OldWellRecord and OldWellRecordCurves:
// the depth rounded to two decimals, the curves to four; a curve past column 13 reads 0. False
// as for the target.
bool LoadReferenceWell(TNeighbourPicking& picking, const std::string& path);

// "D:\Tessmark\曲线\" + the lower-cased name + ".la"; empty for a name that cannot name a file.
std::string NeighbourLaPath(const std::string& wellName);

}  // namespace unitcorr

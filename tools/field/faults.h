#pragma once
// Normal faults of the sample field: in two wells a fault cuts a run of units out of the column,
// so those units have no thickness there, the units below follow at once, and the unit table
// holds no record of them. The workbooks of the fault identification name those wells.

#include <string>
#include <vector>

#include "field/model.h"

namespace field {

struct FaultCut {
    const char* well;
    const char* firstUnit;  // label of the first unit cut out
    int units;              // how many units in a row
};

// N8-4-22 loses one unit, N8-4-24 a run of three.
inline constexpr FaultCut kFaultCuts[] = {{"N8-4-22", "P13", 1}, {"N8-4-24", "G13", 3}};

// Cuts the units out of the faulted wells' columns: the cut units get no thickness and every
// unit below moves up by what was cut.
void CutFaults(Field& field);

// Whether a fault has cut the unit out of the well.
bool CutByFault(const Field& field, const Well& well, int unit);
// How many units a fault has cut out of the well, and out of all the field's wells.
int UnitsCutOut(const Well& well);
int UnitsCutOut(const Field& field);

inline constexpr const char* kFaultPairWorkbook = "D:\\Tessmark\\井名\\断层井对.xlsx";
inline constexpr const char* kFaultWellWorkbook = "D:\\Tessmark\\井名\\断层井号.xlsx";

// The pair workbook: a heading row, then each faulted well in column A with its eastern
// neighbour of the same row in column B; the well-number workbook: the faulted wells in column A.
// Replaces files of the same name, returns the host paths; throws std::runtime_error when a
// file cannot be made.
std::vector<std::string> WriteFaultWorkbooks();

}  // namespace field

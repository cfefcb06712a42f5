#pragma once
// The sample field's well coordinate table, which the well map reads.

#include <string>
#include <vector>

#include "field/model.h"

namespace field {

// Beside the unit table in the batch folder, where the map's table dialog finds it among the
// field's other tables.
inline constexpr const char* kCoordinateTablePath = "D:\\Tessmark\\测井数据\\2018\\曲线\\井位坐标.DBF";

// One record: the well's name and its map coordinates.
struct CoordinateRecord {
    std::string jh;
    double zzbx = 0, hzby = 0;
};

// Every well of the field in name order, then two wells that are not on the map (their names
// hold neither "N7" nor "N8"), placed inside the field's grid.
std::vector<CoordinateRecord> CoordinateRecords(const Field& field);

// Writes the table (fields Jh, Zzbx, Hzby) at `path` (Windows or host), replacing a file there.
void WriteCoordinateTable(const Field& field, const std::string& path);

}  // namespace field

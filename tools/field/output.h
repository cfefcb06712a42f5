#pragma once
// Writes the sample field where the system looks for it, under the drives root.

#include <functional>
#include <string>
#include <vector>

#include "field/logs.h"
#include "field/model.h"
#include "la/la_writer.h"
#include "platform/core/db/table.h"

namespace field {

// The batch folder holds "<WELL>.la", the neighbour folder "<well>.la" in lower case.
inline constexpr const char* kBatchCurveFolder = "D:\\Tessmark\\测井数据\\2018\\曲线\\";
inline constexpr const char* kNeighbourCurveFolder = "D:\\Tessmark\\曲线\\";

// The LA file of one well: the eleven curves at positions 1 to 11, zeros elsewhere and in the
// padding of the last record.
lawriter::LaFileContent LaContent(const Field& field, int well, const WellLog& log);

// True when the drives root is missing or holds nothing.
bool DrivesRootIsEmpty();

inline constexpr const char* kUnitTableName = "daa073.DBF";
inline constexpr const char* kFixedUnitTableName = "daaa073-2018.DBF";  // the batch's copy

// The well that carries an "F" record before its first unit, and the one whose block has no
// closing "W" record (another well follows it).
inline constexpr const char* kUnitTableFWell = "N8-1-22";
inline constexpr const char* kUnitTableOpenWell = "N8-2-24";

// One record of the daa073 unit table, its fields as text (an empty top is left blank).
struct UnitRecord {
    int xh = 0;
    std::string jh, yczmc, dymc, dyds, bz;
};

// The unit table's records as a real table is laid out: wells in the order of their names,
// each well's units top to bottom numbered from 1 (XH), JH the well's name in upper case,
// YCZMC and DYMC the label's parts, DYDS the top; a "W" record closes each well's block but one.
std::vector<UnitRecord> UnitTableRecords(const Field& field);

// The JH of the record 200 before the last one: the neighbour search stops at the first record
// of that well, so it and the wells after it are never neighbours. The first record's JH when
// the table has 201 records or fewer.
std::string NeighbourSearchEndMark(const std::vector<UnitRecord>& records);

// Writes the unit table at `path` (Windows or host), replacing a file there.
void WriteUnitTable(const Field& field, const std::string& path);

// Creates the table at `path` (replacing a file there) with the fields `define` adds, and opens
// it for the records to be appended.
void CreateAndOpenTable(db::TTable& table, const std::string& path, db::TTableType type,
                        const std::function<void(db::TFieldDefs&)>& define);

// Sets a table file's date of last update to a fixed day (the day of writing otherwise), so
// the field is the same from one run to the next.
void FixTableDate(const std::string& path);

// Writes every well's LA file into both folders (replacing files of the same name), the unit
// table beside them and as the batch's fixed table, and returns the host paths written.
// Throws std::runtime_error when a folder or file cannot be made.
std::vector<std::string> WriteField(const Field& field);

// Writes the wells' LA files, lower-case names, and their unit table into a host folder (made
// when missing), and returns the paths written. Throws std::runtime_error as WriteField does.
std::vector<std::string> WriteLongPair(const Field& pair, const std::string& folder);

}  // namespace field

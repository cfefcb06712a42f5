#pragma once
// Reading one well's block out of a daa073 unit table: the plain readers behind
// ReadOldWellUnitTable and its three siblings.

#include <memory>
#include <string>
#include <string_view>

#include "tables/unit_rows.h"

namespace tables {

// The fixed table of the automatic loads.
inline constexpr const char* kFixedUnitTablePath = "D:\\Tessmark\\测井数据\\2018\\曲线\\daaa073-2018.DBF";

// A well's key: its LA file name without extension, lower case (ASCII letters only).
std::string UnitWellKey(std::string_view laFileName);
// Whether a record's Jh names the well of the key; case is ignored on both sides.
bool UnitWellMatches(std::string_view jh, std::string_view key);

struct TUnitTableRead {
    TUnitTableBlock Block;  // pass 2: the well's block
    int LastRow = -1;       // records in Block minus one
    TSaveUnitList SaveList; // pass 1: the well's run and the next well's first record
    int SaveCount = 0;
    bool Truncated = false;  // the run or the block went past the lists' 300 entries
};

// Reads the unit table at `path` (a Windows or host path) for the well of `laFileName`; the
// first pass only when `withSaveList`. An unreadable table or a missing field raises the table
// layer's error, a Dyds that is no usable number TableNumber's. Heap-allocated: the lists are
// large.
std::unique_ptr<TUnitTableRead> ReadUnitTable(const std::string& path, std::string_view laFileName,
                                              bool withSaveList);

}  // namespace tables

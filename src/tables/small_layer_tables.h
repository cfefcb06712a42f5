#pragma once
// The small-layer ("055") table: its 21 fields, and reading one into a TSmallLayerRows.

#include <array>
#include <memory>
#include <string>

#include "platform/core/db/table.h"
#include "tables/small_layer_rows.h"

namespace tables {

struct TSmallLayerField {
    const char* Name;     // GBK in the file, at most 10 bytes
    db::TFieldType Type;  // ftString, ftFloat or ftInteger
    int Size;             // width of a text field
    int Slot;             // index into the record's list of that kind
};

inline constexpr std::array<TSmallLayerField, 21> kSmallLayerFields = {{
    {"井号外", db::ftString, 8, 0},
    {"小层界限外", db::ftFloat, 0, 0},
    {"顶部深度外", db::ftFloat, 0, 1},
    {"厚度外", db::ftFloat, 0, 2},
    {"顶部深度", db::ftFloat, 0, 3},
    {"砂岩厚度", db::ftFloat, 0, 4},
    {"有效厚度顶", db::ftFloat, 0, 5},
    {"有效", db::ftFloat, 0, 6},
    {"类别", db::ftString, 1, 1},
    {"夹层数", db::ftInteger, 0, 0},
    {"解释序号", db::ftInteger, 0, 1},
    {"孔隙度", db::ftFloat, 0, 7},
    {"渗透率特征", db::ftString, 1, 2},
    {"自渗透率", db::ftFloat, 0, 8},
    {"自地层系数", db::ftFloat, 0, 9},
    {"含水饱和度", db::ftFloat, 0, 10},
    {"束缚水饱和", db::ftFloat, 0, 11},
    {"水淹解释结", db::ftString, 1, 3},
    {"电测解释结", db::ftString, 1, 4},
    {"射孔", db::ftString, 1, 5},
    {"补孔", db::ftString, 1, 6},
}};

inline constexpr int kSerialSlot = 1;  // 解释序号 among the integers

// The definitions of a new small-layer table: all 21 fields.
inline void AddSmallLayerFields(db::TFieldDefs& defs) {
    for (const TSmallLayerField& f : kSmallLayerFields) defs.Add(f.Name, f.Type, f.Size);
}

struct TSmallLayerRead {
    TSmallLayerRows Rows;
    int LastRow = -1;        // records read minus one
    bool Truncated = false;  // the table holds more records than the lists
};

// Reads every record of the table at `path` (a Windows or host path). An unreadable table, a
// missing field or an integer that is no number raises the table layer's error, a float that
// is no usable number TableNumber's (the well named by the file's name).
std::unique_ptr<TSmallLayerRead> ReadSmallLayerTable(const std::string& path);

// A new, empty FoxPro table at `path` in the small-layer result table's own layout (when it is no
// copy of a small-layer table): the first two fields, 井号外 and 小层界限外. A table that cannot
// be created raises the table layer's error.
void CreateSmallLayerResultTable(const std::string& path);

}  // namespace tables

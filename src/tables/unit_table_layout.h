#pragma once
// The unit table's fields (the daa073 layout), in file order: the layout the unit saves create
// and the unit readers read by name.

#include <array>

#include "platform/core/db/table.h"

namespace tables {

struct TUnitTableField {
    const char* Name;
    db::TFieldType Type;
    int Size;  // width of a text field
};

enum TUnitFieldIndex { ufXh, ufJh, ufYczmc, ufDymc, ufDyds, ufBz };

inline constexpr std::array<TUnitTableField, 6> kUnitTableFields = {{
    {"Xh", db::ftInteger, 0},    // serial number of the unit within the well
    {"Jh", db::ftString, 16},    // well name
    {"Yczmc", db::ftString, 8},  // oil-layer group
    {"Dymc", db::ftString, 8},   // unit name
    {"Dyds", db::ftFloat, 0},    // the unit's top, m
    {"Bz", db::ftString, 8},     // mark: "W" closes a well's block, "F" a top shallower than 20 m
}};

// The field definitions of a new unit table.
inline void AddUnitTableFields(db::TFieldDefs& defs) {
    for (const TUnitTableField& f : kUnitTableFields) defs.Add(f.Name, f.Type, f.Size);
}

// Field k of an open table in this layout (names are matched without regard to case).
inline db::TField* UnitTableField(db::TTable& table, TUnitFieldIndex k) {
    return table.FieldByName(kUnitTableFields[k].Name);
}

}  // namespace tables

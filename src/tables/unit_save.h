#pragma once
// The rows of a saved unit table, worked out from the old well's save list and boundary list:
// the plain part of SaveUnitTable and SaveUnitTableFixed.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tables/unit_rows.h"

namespace tables {

inline constexpr int kSavedUnitRowCount = 196;

// One saved row; Xh is its position + 1 and Jh the well's name. Dyds is the "0.0" text of the
// top, or empty for a row left blank ("W" rows).
struct TSavedUnitRow {
    std::string Yczmc, Dymc, Dyds, Bz;
};

// How many leading entries of the save list are records of the well's own units: the records
// before the block and the block itself (pass 2 of the read, `blockLastRow` + 1 entries), never
// past the well's closing "W" record. With no block, the entries before a "W" record.
int OwnUnitRowCount(const TSaveUnitList& list, const TUnitTableBlock& block, int blockLastRow);

// The 196 rows. Row j takes its labels from save-list entry j. A row of the well's own units is
// matched to the first unused boundary with the same label (Yczmc + Dymc): it carries that
// boundary's entry of `tops` and "F" below 20 m; with no such boundary "-1.0" and "F". The
// closing record and every row after it carry "W" and no top. `names` are the boundaries
// (OldLayerCount of them); `tops` holds at least as many entries.
std::vector<TSavedUnitRow> SavedUnitRows(const TSaveUnitList& list, int ownRows, std::span<const std::string> names,
                                         std::span<const float> tops);

// The file the dialog save writes: the chosen path, with ".DBF" appended unless it already
// ends in ".dbf" in any case.
std::string UnitSavePath(std::string_view chosen);

// "D:\Tessmark\" + the LA file's name part without extension + ".dbf"; a name part that is no
// safe file name raises rtl::EPathError.
std::string FixedUnitSavePath(std::string_view laFileName);

}  // namespace tables

// Saving the new well's correlated unit tops: N22Click/SaveUnitTable through the save dialog,
// AutoSaveNewWellUnits/SaveUnitTableFixed to the fixed file named after the new well.
#include "tables/unit_save.h"

#include <algorithm>
#include <string>

#include "platform/core/rtl/filenames.h"
#include "platform/core/rtl/floatfmt.h"
#include "platform/core/rtl/paths.h"
#include "platform/core/rtl/strings.h"

namespace tables {

int OwnUnitRowCount(const TSaveUnitList& list, const TUnitTableBlock& block, int blockLastRow) {
    const int n = TSaveUnitList::Capacity;
    int closing = n;
    for (int k = 0; k < n; ++k)
        if (list.Bz[k] == "W") {
            closing = k;
            break;
        }
    if (blockLastRow < 0) return closing == n ? 0 : closing;
    // The block starts at the well's first record with an empty mark, which pass 1 stored too.
    int lead = 0;
    while (lead < n && !list.Bz[lead].empty()) ++lead;
    if (lead == n || list.Yczmc[lead] != block.Yczmc[0] || list.Dymc[lead] != block.Dymc[0]) return closing == n ? 0 : closing;
    return std::min({lead + blockLastRow + 1, closing, n});
}

std::vector<TSavedUnitRow> SavedUnitRows(const TSaveUnitList& list, int ownRows, std::span<const std::string> names,
                                         std::span<const float> tops) {
    const std::size_t boundaries = std::min(names.size(), tops.size());
    std::vector<bool> used(boundaries, false);
    std::vector<TSavedUnitRow> rows(kSavedUnitRowCount);
    for (int j = 0; j < kSavedUnitRowCount; ++j) {
        TSavedUnitRow& row = rows[j];
        if (j < TSaveUnitList::Capacity) {
            row.Yczmc = list.Yczmc[j];
            row.Dymc = list.Dymc[j];
        }
        if (j >= ownRows) {
            row.Bz = "W";
            continue;
        }
        const std::string label = row.Yczmc + row.Dymc;
        std::size_t i = 0;
        while (i < boundaries && (used[i] || names[i] != label)) ++i;
        if (i == boundaries) {  // the unit has no boundary (N15Click left it out): not found
            row.Dyds = "-1.0";
            row.Bz = "F";
            continue;
        }
        used[i] = true;
        row.Dyds = rtl::FormatFloat("0.0", tops[i]);
        if (tops[i] < 20.0) row.Bz = "F";
    }
    return rows;
}

std::string UnitSavePath(std::string_view chosen) {
    std::string path(chosen);
    if (path.size() < 4 || !rtl::SameText(std::string_view(path).substr(path.size() - 4), ".dbf")) path += ".DBF";
    return path;
}

std::string FixedUnitSavePath(std::string_view laFileName) {
    const std::string stem = rtl::ChangeFileExt(rtl::ExtractFileName(laFileName), "");
    return "D:\\Tessmark\\" + rtl::SafePathComponent(stem) + ".dbf";
}

}  // namespace tables

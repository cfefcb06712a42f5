// Well-name cells, sheets of names and the target list.
#include "multiwell/lists_and_map/well_list.h"

#include "platform/core/excel/excel.h"
#include "platform/core/rtl/strings.h"

namespace multiwell {

// Turns sheet cells into a capped list of well names and derives the target wells from it.
// ReadWellNames filters each cell through NamesWell and stores it through WellNames::Add;
// TargetsBesides and DeleteTarget then work on plain name lists.
bool NamesWell(std::string_view cellText) { return !cellText.empty() && cellText != "0"; }

void WellNames::Add(std::string name) {
    // TakeWellList copies the names unchecked into a fixed array of this same capacity, so the cap
    // must hold here.
    if (static_cast<int>(names.size()) < kWellListCapacity)
        names.push_back(std::move(name));
    else
        ++leftOut;
}

WellNames ReadWellNames(const excel::TWorksheet& sheet, int rows, int columns) {
    WellNames list;
    for (int i = 1; i <= rows; ++i)
        for (int j = 1; j <= columns; ++j) {
            const excel::TCell cell = sheet.Cells(i, j);
            if (NamesWell(cell.Value())) list.Add(rtl::LowerCase(cell.Value()));
        }
    return list;
}

std::vector<std::string> TargetsBesides(const std::vector<std::string>& wells, const std::string& reference) {
    std::vector<std::string> targets;
    for (const std::string& w : wells)
        if (w != reference) targets.push_back(w);
    return targets;
}

void DeleteTarget(std::vector<std::string>& targets, const std::string& name) {
    for (std::size_t i = 0; i < targets.size(); ++i)
        if (targets[i] == name) {
            // Deleting a from {a, b, c} gives {c, b}, so listing order is not kept.
            targets[i] = targets.back();
            targets.pop_back();
        }
}

}  // namespace multiwell

/*
 * Applies the fixed list kFaultCuts to the field's unit tops and writes the workbooks that name
 * the same wells. CutFaults changes the tops, whereas CutByFault and the UnitsCutOut pair answer
 * from the list alone and so give the same result before and after the cut. WriteFaultWorkbooks
 * needs no field at all.
 */
#include "field/faults.h"

#include <xlsxwriter.h>

#include <cmath>
#include <stdexcept>

#include "platform/core/rtl/filenames.h"
#include "platform/core/rtl/paths.h"

namespace field {
namespace {

// Returns a pointer into the constant list, valid for the whole run, or null for a well without a
// fault; callers test for null before using it.
const FaultCut* CutOf(const Well& well) {
    for (const FaultCut& cut : kFaultCuts)
        if (well.name == cut.well) return &cut;
    return nullptr;
}

// The eastern neighbour of the same row: the cut wells' reference in the pair workbook.
std::string EasternNeighbour(const std::string& name) {
    // Adds one to the number after the last dash: "N8-4-22" becomes "N8-4-23". The name must end
    // in a number, otherwise std::stoi throws, and the result is not looked up in the field.
    const std::size_t dash = name.rfind('-');
    return name.substr(0, dash + 1) + std::to_string(std::stoi(name.substr(dash + 1)) + 1);
}

void WriteCells(const std::string& path, const std::vector<std::vector<std::string>>& rows) {
    const std::string folder = rtl::ExtractFilePath(path);
    if (!rtl::ForceDirectories(folder)) throw std::runtime_error("cannot create the folder " + rtl::HostPath(folder));
    const std::string host = rtl::HostPath(path);
    lxw_workbook* workbook = workbook_new(host.c_str());
    if (!workbook) throw std::runtime_error("cannot create " + host);
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, "井号");
    bool written = sheet != nullptr;
    for (std::size_t r = 0; written && r < rows.size(); ++r)
        for (std::size_t c = 0; written && c < rows[r].size(); ++c)
            written = worksheet_write_string(sheet, static_cast<lxw_row_t>(r), static_cast<lxw_col_t>(c),
                                             rows[r][c].c_str(), nullptr) == LXW_NO_ERROR;
    // Closing comes first in the test so that the workbook is released even when a cell failed.
    if (workbook_close(workbook) != LXW_NO_ERROR || !written) throw std::runtime_error("cannot write " + host);
}

}  // namespace

void CutFaults(Field& field) {
    for (Well& well : field.wells) {
        const FaultCut* cut = CutOf(well);
        if (!cut) continue;
        const int first = field.FindUnit(cut->firstUnit);
        // Read before the loop, which overwrites both tops. The label must exist in the field, and
        // the column must reach at least to the top below the cut.
        const double removed = well.tops[first + cut->units] - well.tops[first];
        const std::size_t end = first + cut->units;  // the top of the first unit below the cut
        // Tops inside the cut collapse onto the first one and deeper ones rise. With tops 1000,
        // 1004, 1007, 1011 and the second unit cut, 3 m go and the tops become 1000, 1004, 1004,
        // 1008.
        for (std::size_t k = first + 1; k < well.tops.size(); ++k)
            well.tops[k] = k <= end ? well.tops[first] : std::round((well.tops[k] - removed) * 100.0) / 100.0;
    }
}

bool CutByFault(const Field& field, const Well& well, int unit) {
    const FaultCut* cut = CutOf(well);
    if (!cut) return false;
    const int first = field.FindUnit(cut->firstUnit);
    // Half-open range: a cut of three units from index 5 covers 5, 6 and 7.
    return unit >= first && unit < first + cut->units;
}

int UnitsCutOut(const Well& well) {
    const FaultCut* cut = CutOf(well);
    return cut ? cut->units : 0;
}

int UnitsCutOut(const Field& field) {
    int n = 0;
    for (const Well& well : field.wells) n += UnitsCutOut(well);
    return n;
}

std::vector<std::string> WriteFaultWorkbooks() {
    // Only the pair list starts with a heading; the well list begins with its first well in row 1.
    std::vector<std::vector<std::string>> pairs = {{"断层井", "参考井"}}, wells;
    for (const FaultCut& cut : kFaultCuts) {
        pairs.push_back({cut.well, EasternNeighbour(cut.well)});
        wells.push_back({cut.well});
    }
    WriteCells(kFaultPairWorkbook, pairs);
    WriteCells(kFaultWellWorkbook, wells);
    return {rtl::HostPath(kFaultPairWorkbook), rtl::HostPath(kFaultWellWorkbook)};
}

}  // namespace field

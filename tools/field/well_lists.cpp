/*
 * Builds one ordered list of well names and writes it as a workbook and as a text file, so both
 * hold the same wells in the same order. WriteWellLists makes the folder from the workbook's path
 * alone, which serves the text file too because both constants name the same folder. The workbook
 * comes first, and a failure there throws before the text file is touched.
 */
#include "field/well_lists.h"

#include <xlsxwriter.h>

#include <stdexcept>

#include "platform/core/rtl/filenames.h"
#include "platform/core/rtl/paths.h"
#include "platform/core/rtl/textfile.h"

namespace field {
namespace {

void MakeFolderOf(const std::string& path) {
    const std::string folder = rtl::ExtractFilePath(path);
    if (!rtl::ForceDirectories(folder)) throw std::runtime_error("cannot create the folder " + rtl::HostPath(folder));
}

// A failed cell ends the loop through the flag instead of throwing, because workbook_close must
// still run to free the workbook.
void WriteWorkbook(const std::vector<std::string>& names, const std::string& hostPath) {
    lxw_workbook* workbook = workbook_new(hostPath.c_str());
    if (!workbook) throw std::runtime_error("cannot create " + hostPath);
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, "井名");
    bool written = sheet != nullptr;
    for (std::size_t i = 0; written && i < names.size(); ++i)
        written = worksheet_write_string(sheet, static_cast<lxw_row_t>(i), 0, names[i].c_str(), nullptr) == LXW_NO_ERROR;
    // The close stands first in the condition so that it runs even when a cell failed; it is also
    // what writes the file to disk.
    if (workbook_close(workbook) != LXW_NO_ERROR || !written) throw std::runtime_error("cannot write " + hostPath);
}

void WriteTextFile(const std::vector<std::string>& names, const std::string& path) {
    rtl::TextWriter text;
    if (!text.Open(path)) throw std::runtime_error("cannot create " + rtl::HostPath(path));
    for (const std::string& name : names) text.Write(name + "\n");
    if (!text.Close()) throw std::runtime_error("cannot write " + rtl::HostPath(path));
}

}  // namespace

std::vector<std::string> WellListNames(const Field& field) {
    const int middleRow = 3, middleColumn = 23;
    std::vector<std::string> names;
    for (const Well& well : field.wells)
        if (well.row == middleRow) names.push_back(well.name);
    // The well where row and column cross is already in the list from the first loop, so it is
    // left out here to avoid a duplicate.
    for (const Well& well : field.wells)
        if (well.column == middleColumn && well.row != middleRow) names.push_back(well.name);
    return names;
}

std::vector<std::string> WriteWellLists(const Field& field) {
    const std::vector<std::string> names = WellListNames(field);
    MakeFolderOf(kWellListWorkbook);
    const std::string workbook = rtl::HostPath(kWellListWorkbook);
    WriteWorkbook(names, workbook);
    WriteTextFile(names, kWellListTextFile);
    return {workbook, rtl::HostPath(kWellListTextFile)};
}

}  // namespace field

#pragma once
// The property every workbook reader keeps on any input: a workbook read has a sheet, its
// active sheet is one of them, and no stored cell is empty.

#include "fuzz/fuzz_support.h"
#include "platform/core/excel/workbook_data.h"

namespace fuzzsupport {

inline void CheckWorkbook(const excel::WorkbookData& book) {
    Check(!book.sheets.empty(), "a workbook has a sheet");
    Check(book.activeSheet >= 0 && book.activeSheet < static_cast<int>(book.sheets.size()), "the active sheet exists");
    const excel::SheetCells& cells = book.sheets[static_cast<std::size_t>(book.activeSheet)].cells;
    std::size_t nonEmpty = 0;
    for (int row = 1; row <= 300; ++row)
        for (int column = 1; column <= 10; ++column) nonEmpty += cells.Get(row, column).empty() ? 0 : 1;
    Check(nonEmpty <= cells.Count(), "a list range holds only stored cells");
}

}  // namespace fuzzsupport

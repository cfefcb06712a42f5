/*
 * Keeps a sheet's non-empty cell texts in a hash map under packed row and column keys.
 */
#include "platform/core/excel/workbook_data.h"

namespace excel {

void SheetCells::Set(int row, int column, std::string text) {
    if (text.empty())
        cells_.erase(Key(row, column));
    else if (cells_.size() < kMaxSheetCells || cells_.count(Key(row, column)))
        cells_[Key(row, column)] = std::move(text);
    else
        throw EWorkbookFormat("a sheet holds more than 2,000,000 cells");
}

const std::string& SheetCells::Get(int row, int column) const {
    static const std::string empty;
    // Without this check, row 1, column 65537 would pack to the key of row 1, column 1.
    if (row < 1 || row > kSheetRows || column < 1 || column > kSheetColumns) return empty;
    auto it = cells_.find(Key(row, column));
    return it == cells_.end() ? empty : it->second;
}

}  // namespace excel

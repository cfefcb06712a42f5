#pragma once
// What a workbook reader hands the automation object: the sheets' cell texts, which sheet is
// active and, for an .xlsx workbook, its editor.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/excel/excel.h"

namespace excel {

class XlsxEditor;  // xlsx_edit.h

// A sheet's rows and columns, as the spreadsheet counts them.
inline constexpr int kSheetRows = 1048576;
inline constexpr int kSheetColumns = 16384;

// A file's reason for being refused; the automation object adds the file's name.
class EWorkbookFormat : public EExcelError { using EExcelError::EExcelError; };

// Cells a sheet may store (not empty ones): bounds the memory a workbook of 64 MB can ask for.
inline constexpr std::size_t kMaxSheetCells = 2000000;

// The cell texts of one sheet; cells not stored read as "".
class SheetCells {
public:
    // row 1..kSheetRows, column 1..kSheetColumns (the readers check their input against these).
    // Raises EWorkbookFormat for a cell past kMaxSheetCells.
    void Set(int row, int column, std::string text);
    const std::string& Get(int row, int column) const;
    std::size_t Count() const { return cells_.size(); }
    // visit(row, column, text) for every stored cell, in no particular order.
    template <typename Visit>
    void ForEach(Visit visit) const {
        for (const auto& [key, text] : cells_) visit(static_cast<int>(key >> 16), static_cast<int>(key & 0xFFFF), text);
    }

private:
    static std::uint64_t Key(int row, int column) {
        return static_cast<std::uint64_t>(row) << 16 | static_cast<std::uint64_t>(column);
    }
    std::unordered_map<std::uint64_t, std::string> cells_;
};

struct SheetData {
    std::string name;
    SheetCells cells;
};

struct WorkbookData {
    std::vector<SheetData> sheets;  // at least one
    int activeSheet = 0;
    std::shared_ptr<XlsxEditor> editor;  // null: the workbook cannot be edited
};

}  // namespace excel

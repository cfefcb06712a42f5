/*
 * Opens an .xls file through FreeXL and copies its sheets, cell by cell, into workbook data as
 * text. FreeXlFile holds the library handle for the length of the read, so a throw on the way
 * still closes it, and its Check turns a FreeXL status into an exception. CellText settles how a
 * typed value becomes text.
 */
#include "platform/core/excel/xls_workbook.h"

#include <freexl.h>

#include <cmath>

#include "platform/core/rtl/floatfmt.h"

namespace excel {
namespace {

class FreeXlFile {
public:
    explicit FreeXlFile(const std::string& hostPath) {
        // The destructor does not run for an object whose constructor throws, so the handle is
        // closed here before Check.
        int status = freexl_open(hostPath.c_str(), &handle_);
        if (status != FREEXL_OK && handle_) {  // a refused file may leave a handle to close
            freexl_close(handle_);
            handle_ = nullptr;
        }
        Check(status, "not a readable .xls workbook");
    }
    ~FreeXlFile() {
        if (handle_) freexl_close(handle_);
    }
    FreeXlFile(const FreeXlFile&) = delete;
    FreeXlFile& operator=(const FreeXlFile&) = delete;

    const void* Handle() const { return handle_; }

    static void Check(int status, const char* what) {
        if (status != FREEXL_OK) throw EWorkbookFormat(std::string(what) + " (FreeXL error " + std::to_string(status) + ")");
    }

private:
    const void* handle_ = nullptr;
};

std::string CellText(const FreeXL_CellValue& value) {
    switch (value.type) {
    case FREEXL_CELL_INT:
        // Integers take the same route as doubles, so 5 reads alike however the file stores it.
        return rtl::FloatToStr(value.value.int_value);
    case FREEXL_CELL_DOUBLE:
        if (!std::isfinite(value.value.double_value)) throw EWorkbookFormat("a cell holds no number");
        return rtl::FloatToStr(value.value.double_value);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
        return value.value.text_value ? value.value.text_value : "";
    default:
        // Empty cells and types not listed above read as empty text.
        return "";
    }
}

}  // namespace

WorkbookData ReadXlsWorkbook(const std::string& hostPath) {
    FreeXlFile file(hostPath);
    unsigned sheetCount = 0;
    FreeXlFile::Check(freexl_get_info(file.Handle(), FREEXL_BIFF_SHEET_COUNT, &sheetCount), "unreadable sheet list");
    if (sheetCount == 0) throw EWorkbookFormat("the workbook has no sheets");
    WorkbookData book;
    // FreeXL takes the sheet index as 16 bits; the second bound keeps the cast below from wrapping
    // round to sheet 0.
    for (unsigned index = 0; index < sheetCount && index <= 0xFFFF; ++index) {
        SheetData& sheet = book.sheets.emplace_back();
        const char* name = nullptr;
        auto sheetIndex = static_cast<unsigned short>(index);
        FreeXlFile::Check(freexl_get_worksheet_name(file.Handle(), sheetIndex, &name), "unreadable sheet name");
        sheet.name = name ? name : "";
        // The size and cell calls below work on the selected sheet, so this has to come first.
        FreeXlFile::Check(freexl_select_active_worksheet(file.Handle(), sheetIndex), "unreadable sheet");
        unsigned rows = 0;
        unsigned short columns = 0;
        FreeXlFile::Check(freexl_worksheet_dimensions(file.Handle(), &rows, &columns), "unreadable sheet size");
        if (rows > static_cast<unsigned>(kSheetRows) || columns > kSheetColumns)
            throw EWorkbookFormat("a sheet larger than the spreadsheet's");
        for (unsigned row = 0; row < rows; ++row) {
            for (unsigned short column = 0; column < columns; ++column) {
                FreeXL_CellValue value;
                FreeXlFile::Check(freexl_get_cell_value(file.Handle(), row, column, &value), "unreadable cell");
                // FreeXL counts from 0 and the sheet from 1, so its row 0, column 0 is stored at
                // (1, 1).
                sheet.cells.Set(static_cast<int>(row) + 1, column + 1, CellText(value));
            }
        }
    }
    return book;
}

}  // namespace excel

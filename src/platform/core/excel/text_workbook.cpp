/*
 * Splits GBK text into lines and tab-separated cells in one pass, storing each cell as UTF-8 in a
 * single sheet.
 */
#include "platform/core/excel/text_workbook.h"

#include "platform/core/rtl/gbk.h"

namespace excel {

WorkbookData ReadTextWorkbook(std::string_view gbkBytes) {
    WorkbookData book;
    SheetData& sheet = book.sheets.emplace_back();
    sheet.name = "Sheet1";
    int row = 0;
    std::size_t lineStart = 0;
    while (lineStart < gbkBytes.size()) {
        // Splitting before conversion works because a GBK trail byte is at least 0x40, so no line
        // end or tab can be half a character.
        std::size_t lineEnd = gbkBytes.find('\n', lineStart);
        if (lineEnd == std::string_view::npos) lineEnd = gbkBytes.size();
        std::string_view line = gbkBytes.substr(lineStart, lineEnd - lineStart);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (++row > kSheetRows) throw EWorkbookFormat("more than 1048576 lines");
        int column = 0;
        std::size_t cellStart = 0;
        // "A\t\tB" fills columns 1 and 3; column 2 is counted but, being empty, not stored.
        for (;;) {
            std::size_t cellEnd = line.find('\t', cellStart);
            if (cellEnd == std::string_view::npos) cellEnd = line.size();
            if (++column > kSheetColumns) throw EWorkbookFormat("more than 16384 columns in line " + std::to_string(row));
            sheet.cells.Set(row, column, rtl::GbkToUtf8(line.substr(cellStart, cellEnd - cellStart)));
            if (cellEnd == line.size()) break;
            cellStart = cellEnd + 1;
        }
        lineStart = lineEnd + 1;
    }
    return book;
}

}  // namespace excel

// The text reader over any bytes: every line's cells are its tab-separated fields (the line's
// CR end left out) in UTF-8, row by row.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/workbook_check.h"
#include "platform/core/excel/text_workbook.h"
#include "platform/core/rtl/gbk.h"

// Gives the raw bytes to the reader, then splits the same text by hand and compares each field,
// converted from GBK, with the cell at its row and column. A refusal with EWorkbookFormat passes.
// CheckWorkbook runs first because the first sheet is then taken unasked.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzzsupport::Bytes(data, size);
    excel::WorkbookData book;
    try {
        book = excel::ReadTextWorkbook(text);
    } catch (const excel::EWorkbookFormat&) {
        return 0;
    }
    fuzzsupport::CheckWorkbook(book);
    const excel::SheetCells& cells = book.sheets.front().cells;
    int row = 1, column = 1;
    std::string_view field;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        const bool lineEnd = i == text.size() || text[i] == '\n';
        if (!lineEnd && text[i] != '\t') continue;
        field = text.substr(start, i - start);
        if (lineEnd && !field.empty() && field.back() == '\r') field.remove_suffix(1);
        // After a closing line end nothing is left to compare: "a\n" ends with i = 2 and start =
        // 2.
        if (i < text.size() || start < text.size())
            fuzzsupport::Check(cells.Get(row, column) == rtl::GbkToUtf8(field), "a cell is its field");
        start = i + 1;
        if (lineEnd) ++row, column = 1;
        else ++column;
    }
    return 0;
}

// The .xls reader that the program runs in a child process (FreeXL), run here in the harness's
// own process so that the coverage of each input steers the next: its first sheet or
// EWorkbookFormat. A workbook read is read once more through the child, whose answer must give
// the same sheets and cells. A crash inside FreeXL itself ends only the child in the program;
// those the harness meets are listed in freexl_known_issues.txt.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/workbook_check.h"
#include "platform/core/excel/xls_process.h"
#include "platform/core/excel/xls_workbook.h"

namespace {

bool SameSheets(const excel::WorkbookData& a, const excel::WorkbookData& b) {
    if (a.activeSheet != b.activeSheet || a.sheets.size() != b.sheets.size()) return false;
    for (std::size_t s = 0; s < a.sheets.size(); ++s) {
        const excel::SheetCells &x = a.sheets[s].cells, &y = b.sheets[s].cells;
        if (a.sheets[s].name != b.sheets[s].name || x.Count() != y.Count()) return false;
        bool same = true;
        x.ForEach([&](int row, int column, const std::string& text) { same = same && y.Get(row, column) == text; });
        if (!same) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzzsupport::Drives().Host("d/fuzz.xls").string();
    testsupport::WriteBytes(path, fuzzsupport::Bytes(data, size));
    excel::WorkbookData book;
    try {
        book = excel::ReadXlsWorkbook(path);
    } catch (const excel::EWorkbookFormat&) {
        return 0;
    }
    fuzzsupport::CheckWorkbook(book);
    fuzzsupport::Check(book.activeSheet == 0, "an .xls workbook shows its first sheet");
    try {
        fuzzsupport::Check(SameSheets(book, excel::ReadXlsWorkbookInChild(path)), "the child answers the workbook read");
    } catch (const excel::EWorkbookFormat&) {
        fuzzsupport::Check(false, "the child reads a workbook read here");
    }
    return 0;
}

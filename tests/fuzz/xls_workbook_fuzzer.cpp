// A file read as .xls the way the automation object reads it (FreeXL in a child process): its
// first sheet or EWorkbookFormat, never a crash of the program.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/workbook_check.h"
#include "platform/core/excel/xls_process.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzzsupport::Drives().Host("d/fuzz.xls").string();
    testsupport::WriteBytes(path, fuzzsupport::Bytes(data, size));
    try {
        const excel::WorkbookData book = excel::ReadXlsWorkbookInChild(path);
        fuzzsupport::CheckWorkbook(book);
        fuzzsupport::Check(book.activeSheet == 0, "an .xls workbook shows its first sheet");
    } catch (const excel::EWorkbookFormat&) {
    }
    return 0;
}

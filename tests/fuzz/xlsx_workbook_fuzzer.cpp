// The .xlsx reader over any bytes: a workbook or EWorkbookFormat, never a crash.
#include <cstddef>
#include <cstdint>

#include "fuzz/workbook_check.h"
#include "platform/core/excel/xlsx_workbook.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        fuzzsupport::CheckWorkbook(excel::ReadXlsxWorkbook(fuzzsupport::Bytes(data, size)));
    } catch (const excel::EWorkbookFormat&) {
    }
    return 0;
}

// The .xlsx reader over any bytes: a workbook or EWorkbookFormat, never a crash. Most inputs are
// mutated inside one part of the package (MutatePackagePart), so that its XML readers are reached.
#include <cstddef>
#include <cstdint>

#include "fuzz/package_mutator.h"
#include "fuzz/workbook_check.h"
#include "platform/core/excel/xlsx_workbook.h"

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize, unsigned seed) {
    if (const std::size_t mutated = fuzzsupport::MutatePackagePart(data, size, maxSize, seed)) return mutated;
    return LLVMFuzzerMutate(data, size, maxSize);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        fuzzsupport::CheckWorkbook(excel::ReadXlsxWorkbook(fuzzsupport::Bytes(data, size)));
    } catch (const excel::EWorkbookFormat&) {
    }
    return 0;
}

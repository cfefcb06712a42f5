// The .xlsx editor over any workbook: the input is written as a file, opened through the
// automation object, edited as the first byte chooses (merges over merges, numbers and text,
// centring, a column width) and saved. EExcelError is the only failure; a saved file opens again
// and reads back what was written, and a save that fails leaves the file's bytes as they were.
// Most inputs are mutated inside one part of the package (MutatePackagePart).
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "fuzz/package_mutator.h"
#include "fuzz/workbook_check.h"
#include "platform/core/excel/excel.h"
#include "platform/core/excel/xlsx_workbook.h"

namespace {

// Bits of the options byte: each turns one kind of edit on; bits 5-7 move the edits' cells.
constexpr std::uint8_t kMerge = 0x01, kNumbers = 0x02, kTexts = 0x04, kCentre = 0x08, kWidth = 0x10;

struct TValue {
    int row;
    int column;
    const char* text;
};
// Texts that are stored as numbers and texts stored as strings; "" empties the cell.
constexpr std::array<TValue, 4> kNumberValues = {{{1, 1, " 12 "}, {2, 2, "-0.25"}, {3, 1, "1E3"}, {1, 3, "0.1234567890123456789"}}};
constexpr std::array<TValue, 4> kTextValues = {{{1, 2, "杏1-1"}, {2, 1, "12-3"}, {4, 4, ""}, {2, 3, "  前后 "}}};

using Written = std::vector<std::pair<std::pair<int, int>, std::string>>;

// The edits the options ask for, cells moved down by `shift` rows. Records each cell written with
// the value the sheet reads for it once all edits are made. Stops at the first EExcelError.
Written Edit(excel::TWorksheet& sheet, std::uint8_t options, int shift) {
    std::vector<std::pair<int, int>> cells;
    try {
        const std::string top = std::to_string(1 + shift), below = std::to_string(2 + shift);
        if (options & kMerge) {
            sheet.MergeRange("B" + top, "C" + below);
            sheet.MergeRange("A" + top, "B" + top);  // over the first: one merge A:C
            sheet.MergeRange("D" + below, "C" + top);
        }
        for (const auto& [on, values] : {std::pair{options & kNumbers, &kNumberValues}, std::pair{options & kTexts, &kTextValues}}) {
            if (!on) continue;
            for (const TValue& value : *values) {
                sheet.SetCellValue(value.row + shift, value.column, value.text);
                cells.emplace_back(value.row + shift, value.column);
            }
        }
        if (options & kCentre) sheet.SetHorizontalAlignment("D" + below, "A" + top, 3);
        if (options & kWidth) sheet.SetColumnWidth(2 + shift, 16.5);
    } catch (const excel::EExcelError&) {
    }
    Written written;
    for (const auto& [row, column] : cells) written.emplace_back(std::pair{row, column}, sheet.Cells(row, column).Value());
    return written;
}

// read(row, column): a cell's value in the workbook as saved.
template <typename Read>
void CheckReadBack(const Written& written, Read read) {
    for (const auto& [cell, value] : written)
        fuzzsupport::Check(read(cell.first, cell.second) == value, "a saved workbook reads back what was written");
}

}  // namespace

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize, unsigned seed) {
    if (size > 1)
        if (const std::size_t mutated = fuzzsupport::MutatePackagePart(data + 1, size - 1, maxSize - 1, seed))
            return mutated + 1;
    return LLVMFuzzerMutate(data, size, maxSize);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzzsupport::TOptionsAndFile input = fuzzsupport::SplitOptions(data, size);
    const std::string path = fuzzsupport::Drives().Host("edit/book.xlsx").string();
    testsupport::WriteBytes(path, input.File);

    std::unique_ptr<excel::TExcelApplication> app = excel::NewExcelReader();
    excel::TWorkbook* book = nullptr;
    try {
        book = &app->WorkBooks().Open(path);
    } catch (const excel::EExcelError&) {
        return 0;
    }
    const Written written = Edit(book->ActiveSheet(), input.Options, input.Options >> 5);
    try {
        book->Save();
    } catch (const excel::EExcelError&) {
        fuzzsupport::Check(testsupport::ReadBytes(path) == input.File, "a failed save leaves the file as it was");
        return 0;
    }
    book->Close();

    // Read anew, and through the automation object, which may take the workbook kept at close.
    const std::string saved = testsupport::ReadBytes(path);
    try {
        const excel::WorkbookData reread = excel::ReadXlsxWorkbook(saved);
        fuzzsupport::CheckWorkbook(reread);
        const excel::SheetCells& cells = reread.sheets[static_cast<std::size_t>(reread.activeSheet)].cells;
        CheckReadBack(written, [&](int row, int column) { return cells.Get(row, column); });
    } catch (const excel::EWorkbookFormat&) {
        fuzzsupport::Check(false, "a saved workbook can be read");
    }
    try {
        excel::TWorksheet& sheet = app->WorkBooks().Open(path).ActiveSheet();
        CheckReadBack(written, [&](int row, int column) { return sheet.Cells(row, column).Value(); });
    } catch (const excel::EExcelError&) {
        fuzzsupport::Check(false, "a saved workbook opens again");
    }
    app->Quit();
    return 0;
}

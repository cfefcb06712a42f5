// The .xlsx editor over any workbook: the input is written as a file, opened through the
// automation object, edited as the first byte chooses (merges over merges, numbers and text,
// centring, a column width) and saved. EExcelError is the only failure; a saved file opens again
// and reads back what was written, and a save that fails leaves the file's bytes as they were.
// Most inputs are mutated inside one part of the package, repacked, so that the sheet and styles
// XML change rather than the compressed bytes, which the package's checksums would refuse.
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

#include <zip.h>

#include "fuzz/fuzz_support.h"
#include "fuzz/workbook_check.h"
#include "platform/core/excel/excel.h"
#include "platform/core/excel/xlsx_workbook.h"

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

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

// A copy of `bytes` in memory that libzip frees.
void* ZipOwnedCopy(std::string_view bytes) {
    void* copy = std::malloc(bytes.size() + 1);
    std::memcpy(copy, bytes.data(), bytes.size());
    return copy;
}

// The package's bytes after `change` edited its archive, or "" when the bytes are no package.
template <typename Change>
std::string Repacked(std::string_view bytes, Change change) {
    zip_error_t error;
    zip_error_init(&error);
    void* copy = ZipOwnedCopy(bytes);
    zip_source_t* source = zip_source_buffer_create(copy, bytes.size(), 1, &error);
    zip_error_fini(&error);
    if (!source) {
        std::free(copy);
        return "";
    }
    zip_t* archive = zip_open_from_source(source, 0, nullptr);
    if (!archive) {
        zip_source_free(source);
        return "";
    }
    zip_source_keep(source);  // the archive's reference goes at its close
    const bool changed = change(archive) && zip_close(archive) == 0;
    if (!changed) zip_discard(archive);
    std::string repacked;
    if (changed && zip_source_open(source) == 0) {
        char buffer[65536];
        for (zip_int64_t got; (got = zip_source_read(source, buffer, sizeof buffer)) > 0;)
            repacked.append(buffer, static_cast<std::size_t>(got));
        zip_source_close(source);
    }
    zip_source_free(source);
    return repacked;
}

// Mutates the uncompressed text of one package entry, chosen by `seed`.
bool MutateEntry(zip_t* archive, unsigned seed) {
    const zip_int64_t entries = zip_get_num_entries(archive, 0);
    if (entries <= 0) return false;
    const auto index = static_cast<zip_uint64_t>(seed % static_cast<unsigned>(entries));
    zip_stat_t stat;
    if (zip_stat_index(archive, index, 0, &stat) != 0 || stat.size > 1 << 20) return false;
    zip_file_t* entry = zip_fopen_index(archive, index, 0);
    if (!entry) return false;
    std::string part(static_cast<std::size_t>(stat.size) * 2 + 64, '\0');
    const zip_int64_t got = zip_fread(entry, part.data(), stat.size);
    zip_fclose(entry);
    if (got != static_cast<zip_int64_t>(stat.size)) return false;
    part.resize(LLVMFuzzerMutate(reinterpret_cast<std::uint8_t*>(part.data()), stat.size, part.size()));
    void* copy = ZipOwnedCopy(part);
    zip_source_t* replacement = zip_source_buffer(archive, copy, part.size(), 1);
    if (!replacement) {
        std::free(copy);
        return false;
    }
    if (zip_file_replace(archive, index, replacement, 0) != 0) {
        zip_source_free(replacement);
        return false;
    }
    return true;
}

}  // namespace

// Three mutations in four change one part of the package; the rest change the bytes as they are.
extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize, unsigned seed) {
    if (size > 1 && seed % 4 != 0) {
        const std::string repacked = Repacked(fuzzsupport::Bytes(data + 1, size - 1),
                                              [&](zip_t* archive) { return MutateEntry(archive, seed / 4); });
        if (!repacked.empty() && repacked.size() + 1 <= maxSize) {
            std::memcpy(data + 1, repacked.data(), repacked.size());
            return repacked.size() + 1;
        }
    }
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

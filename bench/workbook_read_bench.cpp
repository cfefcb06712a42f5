// Open + read of a 2,000 x 10 well-list workbook through the automation object, cell by cell
// as the multi-well form reads it: 2,000 rows of a name and nine numbers, written by
// libxlsxwriter (names as shared strings).

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <xlsxwriter.h>

#include <filesystem>
#include <string>

#include "platform/core/excel/excel.h"

namespace {

// Times a whole automation session, not the cell reads alone: each iteration creates the
// application, opens the workbook, reads the sheet, then closes and quits. The file is written
// once before the timed loop, and the writer and the reader share these two sizes.
constexpr int kRows = 2000, kColumns = 10;

std::string WriteWorkbook(const std::filesystem::path& dir) {
    const std::string path = (dir / "wells.xlsx").string();
    lxw_workbook* workbook = workbook_new(path.c_str());
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, "井名");
    for (int row = 0; row < kRows; ++row) {
        // 977 and 13 have no common factor, so names repeat only after 12,701 rows and all 2,000
        // differ; row 977 gives 杏0-2.
        const std::string name = "杏" + std::to_string(row % 977) + "-" + std::to_string(row % 13);
        worksheet_write_string(sheet, static_cast<lxw_row_t>(row), 0, name.c_str(), nullptr);
        for (int column = 1; column < kColumns; ++column)
            worksheet_write_number(sheet, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(column),
                                   1500.0 + row * 0.125 + column, nullptr);
    }
    // libxlsxwriter writes the file out and frees the workbook here, so the path can be opened
    // only afterwards.
    workbook_close(workbook);
    return path;
}

void BM_OpenAndReadCells(benchmark::State& state) {
    // mkdtemp replaces the X characters in place, so this must be a writable array.
    char pattern[] = "/tmp/bench-workbook-XXXXXX";
    const std::filesystem::path dir = mkdtemp(pattern);
    const std::string path = WriteWorkbook(dir);
    for (auto _ : state) {
        std::unique_ptr<excel::TExcelApplication> app = excel::CreateExcelApplication();
        app->SetVisible(false);
        app->WorkBooks().Open(path);
        excel::TWorksheet& sheet = app->ActiveWorkBook().ActiveSheet();
        std::size_t chars = 0;
        // Cells counts from 1, the writer from 0: Cells(4, 3) is row 3, column 2, which holds
        // 1502.375.
        for (int row = 1; row <= kRows; ++row)
            for (int column = 1; column <= kColumns; ++column) chars += sheet.Cells(row, column).Value().size();
        benchmark::DoNotOptimize(chars);
        app->ActiveWorkBook().Close();
        app->Quit();
    }
    state.SetItemsProcessed(state.iterations() * kRows * kColumns);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_OpenAndReadCells)->Unit(benchmark::kMillisecond);

}  // namespace

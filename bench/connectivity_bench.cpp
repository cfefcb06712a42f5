// The connectivity batch (连通性(批量)) through the multi-well form: 200 main wells, each with
// four connected wells, against a unit detail table of about 50,000 rows (the sample field's
// wells copied under 16 prefixes), every block written into one workbook.

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <xlsxwriter.h>

#include <filesystem>
#include <string>
#include <vector>

#include "field/connectivity.h"
#include "field/model.h"
#include "multiwell/lists_and_map/form6_data.h"
#include "platform/core/ui/dialogs.h"
#include "platform/core/ui/headless.h"

namespace {

// The batch takes its main wells from the front of the well list without a bounds check, so the
// copies together must yield at least kMainWells names.
constexpr int kCopies = 16;
constexpr int kMainWells = 200;
constexpr int kConnected = 4;

// Returns the well names in table order, one for each run of consecutive records with the same
// name.
std::vector<std::string> WriteDetailTable() {
    const std::vector<field::DetailRecord> field = field::DetailTableRecords(field::BuildField(2018));
    std::vector<field::DetailRecord> records;
    std::vector<std::string> wells;
    for (int copy = 0; copy < kCopies; ++copy)
        for (field::DetailRecord r : field) {
            // The copy number keeps the names of different copies apart: a well "n8-3-22" becomes
            // "B0-n8-3-22" in the first copy and "B15-n8-3-22" in the last.
            r.jh = "B" + std::to_string(copy) + "-" + r.jh;
            // Only the last name is compared, which is enough as long as a well's records stand
            // together in the field's table.
            if (wells.empty() || wells.back() != r.jh) wells.push_back(r.jh);
            records.push_back(std::move(r));
        }
    field::WriteDetailTable(records, field::kDetailTablePath);
    return wells;
}

// Empty strings leave their cells unwritten, and an empty `rows` still gives a valid workbook with
// one blank sheet. The file is written when the workbook is closed.
void WriteWorkbook(const std::string& path, const std::vector<std::vector<std::string>>& rows) {
    lxw_workbook* workbook = workbook_new(path.c_str());
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, "Sheet1");
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            if (!rows[r][c].empty())
                worksheet_write_string(sheet, static_cast<lxw_row_t>(r), static_cast<lxw_col_t>(c), rows[r][c].c_str(),
                                       nullptr);
    workbook_close(workbook);
}

void BM_ConnectivityBatch(benchmark::State& state) {
    // mkdtemp overwrites the X's in place, so this has to be a writable array and not a pointer to
    // a literal.
    char pattern[] = "/tmp/bench-connectivity-XXXXXX";
    const std::filesystem::path dir = mkdtemp(pattern);
    // The drive root is set before the detail table is written and before any form exists.
    setenv("STRATCORR_DRIVES", (dir / "drives").c_str(), 1);
    const std::vector<std::string> wells = WriteDetailTable();
    std::vector<std::vector<std::string>> pairs = {{"主井", "", "", "连通井"}};
    for (int m = 0; m < kMainWells; ++m) {
        std::vector<std::string> row = {wells[m], "", ""};
        // Main well 0 gets wells 25, 50, 75 and 100; main well 199 asks for 224 to 299, and the
        // remainder wraps an index past the end back to the front.
        for (int k = 1; k <= kConnected; ++k) row.push_back(wells[(m + k * 25) % wells.size()]);
        pairs.push_back(std::move(row));
    }
    const std::string pairBook = (dir / "pairs.xlsx").string();
    WriteWorkbook(pairBook, pairs);
    int rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::string target = (dir / "blocks.xlsx").string();
        // A blank target is written anew for each iteration, so no run starts from the blocks of
        // the one before.
        WriteWorkbook(target, {});
        ui::headless::HeadlessFactory factory;
        auto form = std::make_unique<ui::headless::HeadlessForm<TForm6Data>>();
        form->BuildComponents(factory);
        form->Create();
        ui::headless::ScriptedDialogs dialogs;
        // The queue order matters: the pair book answers the command's first open dialog and the
        // target workbook its second.
        dialogs.QueueOpen(pairBook);
        dialogs.QueueOpen(target);
        state.ResumeTiming();
        ui::RunHandler([&] { form->N5Click(); });
        state.PauseTiming();
        // An error shown during the run marks the benchmark as failed with the first message, so a
        // batch that stopped early isn't reported as a fast one.
        if (!dialogs.Errors().empty()) state.SkipWithError(dialogs.Errors().front().c_str());
        rows = form->SheetStartRow;
        state.ResumeTiming();
    }
    state.counters["sheet_rows"] = rows;
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ConnectivityBatch)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

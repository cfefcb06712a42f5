// The fault commands on a unit table of 50,000 records (500 wells of 100 units; every well's
// name shares its first part, so in the large range every well is every other's candidate):
// the fault batch (断层识别(批量)) over 2,000 pairs and the automatic run (断层识别(自动选井))
// over 300 wells at the large range, each reading the table once into its index; against them,
// the plain scans from the first record that the index replaces, per pair and per well.

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <xlsxwriter.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "multiwell/faults/form8_data.h"
#include "multiwell/lists_and_map/form6_data.h"
#include "platform/core/db/table.h"
#include "platform/core/rtl/strings.h"
#include "platform/core/ui/dialogs.h"
#include "platform/core/ui/headless.h"
#include "support/dbf_bytes.h"
#include "unitcorr/well_name_parts.h"

namespace {

constexpr int kWells = 500;
constexpr int kUnits = 100;
constexpr int kPairs = 2000;
constexpr int kListedWells = 300;

std::string WellName(int i) { return "n8-" + std::to_string(i / 25) + "-" + std::to_string(i % 25); }

struct TBench {
    std::filesystem::path dir;
    std::string table, pairBook, wellBook;
};

void WriteWorkbook(const std::string& path, const std::vector<std::vector<std::string>>& rows) {
    lxw_workbook* workbook = workbook_new(path.c_str());
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, "Sheet1");
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            worksheet_write_string(sheet, static_cast<lxw_row_t>(r), static_cast<lxw_col_t>(c), rows[r][c].c_str(), nullptr);
    workbook_close(workbook);
}

// Every well lacks one unit of the column, a different one from well to well.
const TBench& Files() {
    static const TBench bench = [] {
        TBench b;
        char pattern[] = "/tmp/bench-faults-XXXXXX";
        b.dir = mkdtemp(pattern);
        setenv("STRATCORR_DRIVES", (b.dir / "drives").c_str(), 1);
        std::vector<testsupport::DbfUnitRecord> records;
        for (int w = 0; w < kWells; ++w)
            for (int u = 0; u <= kUnits; ++u)
                if (u != 1 + w % (kUnits - 2))
                    records.push_back({WellName(w), std::to_string(u + 1), "S1", std::to_string(u),
                                       std::to_string(1000 + 5 * u + w % 7) + ".50", ""});
        b.table = (b.dir / "daa073.DBF").string();
        std::filesystem::create_directories(b.dir);
        FILE* f = std::fopen(b.table.c_str(), "wb");
        const std::string bytes = testsupport::DbfBytes(testsupport::UnitTableSpec(records));
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
        std::vector<std::vector<std::string>> pairs = {{"断层井", "参考井"}};
        for (int i = 0; i < kPairs; ++i) pairs.push_back({WellName(i % kWells), WellName((7 * i + 3) % kWells)});
        b.pairBook = (b.dir / "pairs.xlsx").string();
        WriteWorkbook(b.pairBook, pairs);
        std::vector<std::vector<std::string>> wells;
        for (int i = 0; i < kListedWells; ++i) wells.push_back({WellName(i)});
        b.wellBook = (b.dir / "wells.xlsx").string();
        WriteWorkbook(b.wellBook, wells);
        return b;
    }();
    return bench;
}

struct TForms {
    ui::headless::HeadlessFactory f6, f8;
    std::unique_ptr<ui::headless::HeadlessForm<TForm6Data>> form6 = std::make_unique<ui::headless::HeadlessForm<TForm6Data>>();
    std::unique_ptr<ui::headless::HeadlessForm<TForm8Data>> form8 = std::make_unique<ui::headless::HeadlessForm<TForm8Data>>();
    TForms() {
        form6->BuildComponents(f6);
        form8->BuildComponents(f8);
        Form6 = form6.get();
        Form8 = form8.get();
        form6->Create();
        form8->Create();
    }
    ~TForms() {
        Form6 = nullptr;
        Form8 = nullptr;
    }
};

int Reports(const TBench& b) {
    const std::filesystem::path folder = b.dir / "drives" / "d" / "Quarlow" / "断层识别";
    int n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder)) ++n;
    return n;
}

// Each iteration times `command` on fresh windows that `prepare` has set up.
template <class Prepare, class Command>
void OnFreshWindows(benchmark::State& state, Prepare prepare, Command command) {
    for (auto _ : state) {
        state.PauseTiming();
        TForms forms;
        ui::headless::ScriptedDialogs dialogs;
        prepare(forms, dialogs);
        state.ResumeTiming();
        ui::RunHandler([&] { command(forms); });
        state.PauseTiming();
        if (!dialogs.Errors().empty()) state.SkipWithError(dialogs.Errors().front().c_str());
        state.ResumeTiming();
    }
}

void BM_FaultBatch(benchmark::State& state) {
    const TBench& b = Files();
    OnFreshWindows(
        state,
        [&](TForms&, ui::headless::ScriptedDialogs& dialogs) {
            dialogs.QueueOpen(b.pairBook);
            dialogs.QueueOpen(b.table);
        },
        [](TForms& forms) { forms.form6->N6Click(); });
    state.counters["pairs"] = kPairs;
    state.counters["reports"] = Reports(b);
}
BENCHMARK(BM_FaultBatch)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_AutoRunLargeRange(benchmark::State& state) {
    const TBench& b = Files();
    OnFreshWindows(
        state,
        [&](TForms& forms, ui::headless::ScriptedDialogs&) {
            forms.form8->WellNumberFilePath = b.wellBook;
            forms.form8->NewUnitTablePath = b.table;
            forms.form8->OldUnitTablePath = b.table;
            forms.form8->NeighbourRange = 1;
        },
        [](TForms& forms) { forms.form6->RunAutoFaultIdentification(); });
    state.counters["wells"] = kListedWells;
    state.counters["reports"] = Reports(b);
}
BENCHMARK(BM_AutoRunLargeRange)->Unit(benchmark::kMillisecond)->Iterations(3);

// The bench's table, open for the scans.
struct TOpenTable {
    db::TTable table;
    TOpenTable() {
        table.TableName = Files().table;
        table.Open();
    }
    ~TOpenTable() { table.Close(); }
};

// The scans the index replaces: a well's block found by a scan from the first record.
int ScanBlock(db::TTable& t, const std::string& name) {
    int n = 0;
    t.First();
    while (!t.Eof() && rtl::LowerCase(t.FieldByName("JH")->AsString()) != name) t.Next();
    while (!t.Eof() && rtl::LowerCase(t.FieldByName("JH")->AsString()) == name) {
        benchmark::DoNotOptimize(t.FieldByName("YCZMC")->AsString() + t.FieldByName("DYMC")->AsString());
        n += t.FieldByName("DYDS")->AsString().size() > 2;
        t.Next();
    }
    return n;
}

// Per pair of the batch: both wells' blocks by scans.
void BM_PairReadsByScan(benchmark::State& state) {
    TOpenTable open;
    db::TTable& t = open.table;
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ScanBlock(t, WellName(i % kWells)) + ScanBlock(t, WellName((7 * i + 3) % kWells)));
        ++i;
    }
}
BENCHMARK(BM_PairReadsByScan)->Unit(benchmark::kMillisecond)->Iterations(20);

// Per listed well of the run at the large range: its block, the candidate listing up to the
// stop record and one block scan for each of the 300 candidates examined.
void BM_AutoRunWellByScan(benchmark::State& state) {
    TOpenTable open;
    db::TTable& t = open.table;
    int i = 0;
    for (auto _ : state) {
        const std::string well = WellName(i++ % kListedWells);
        ScanBlock(t, well);
        t.Last();
        t.MoveBy(-200);
        const std::string stop = rtl::LowerCase(t.FieldByName("JH")->AsString());
        std::vector<std::string> candidates;
        for (t.First(); !t.Eof(); t.Next()) {
            const std::string name = rtl::LowerCase(t.FieldByName("JH")->AsString());
            if (name == stop) break;
            if (name.size() >= 7 && name != well && unitcorr::SharesFirstNamePart(name, well) &&
                (candidates.empty() || candidates.back() != name))
                candidates.push_back(name);
        }
        int best = 0;
        for (std::size_t k = 0; k < candidates.size() && k < 300; ++k) best = std::max(best, ScanBlock(t, candidates[k]));
        benchmark::DoNotOptimize(best);
    }
}
BENCHMARK(BM_AutoRunWellByScan)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

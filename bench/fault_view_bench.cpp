// The fault-correlation view on the Qt raster canvas, maximised on a 1920 × 1080 screen: one
// repaint of 29 wells of 10,000 rows scrolled to the middle of the logs, without and with their
// marks and links, and 沉积单元对比
// (N8Click) loading 29 picks of 10,000-row LA files with their units.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "la/la_writer.h"
#include "multiwell/fault_view/form3_data.h"
#include "multiwell/lists_and_map/form5_data.h"
#include "platform/core/ui/headless.h"
#include "platform/vcl/form.h"
#include "support/dbf_bytes.h"
#include "support/temp_drives.h"

namespace {

using ViewWindow = vcl::TFormOn<TForm3Data>;

// The view numbers its wells from 1, so its loops run from 1 to kWells, while the picks of the
// list form are numbered from 0.
constexpr int kWells = 29;
constexpr int kRows = 10000;

// Gives a smooth synthetic curve for index 0 to 4, the size of the two tables. The two sines add
// at most 0.45 to either side of 0.5, so values stay between 5% and 95% of the span: curve 1 runs
// within 3 to 21 and curve 3 within 35 to 125. The well number shifts only the long wave, so
// neighbouring wells differ.
float CurveValue(int curve, int row, int well) {
    static const float lo[] = {0, 2, 1, 30, -40};
    static const float span[] = {0, 20, 18, 100, 70};
    return static_cast<float>(lo[curve] + span[curve] * (0.5 + 0.3 * std::sin(row * 0.004 * curve + well) +
                                                        0.15 * std::sin(row * 0.05 + curve)));
}

// The pending events are handled before returning, so the work of first showing the window stays
// out of the timed loops.
std::unique_ptr<ViewWindow> ShowView() {
    auto w = std::make_unique<ViewWindow>();
    w->BuildComponents(w->Factory());
    w->RunCreate();
    w->show();
    QCoreApplication::processEvents();
    return w;
}

// 29 wells of kRows rows from 1001 m, 1002 m, ... laid out.
void FillWells(ViewWindow& w) {
    for (int k = 1; k <= kWells; ++k) {
        TForm3Data::TViewWell& well = w.Wells[k];
        multiwell::TViewLog& log = well.WellLog;
        log.StartDepth = 1000.0f + k;
        log.DepthStep = 0.05f;
        // 10,000 rows of 0.05 m make 500 m: well 1 runs from 1001 m to 1501 m, and its last row
        // lies one step above the end, at about 1500.95 m.
        log.EndDepth = log.StartDepth + kRows * 0.05f;
        log.RowCount = kRows;
        log.Rows.resize(kRows);
        for (int r = 0; r < kRows; ++r) {
            // Column 0 holds the depth and columns 1 to 4 the curves; the others stay zero.
            log.Rows[r].fill(0);
            log.Rows[r][0] = log.StartDepth + static_cast<float>(r) * 0.05f;
            for (int c = 1; c <= 4; ++c) log.Rows[r][c] = CurveValue(c, r, k);
        }
        // Each of the four filled curve columns is named once, two in each of the first two
        // tracks; the remaining slots hold -1.
        log.TrackTable = {{{1, -1, 3, -1}, {2, -1, 4, -1}, {-1, -1, -1, -1}}};
        well.WellFileName = "w" + std::to_string(k);
        well.WellStartDepth = log.StartDepth;
        well.WellEndDepth = log.EndDepth;
        well.WellDepthStep = log.DepthStep;
        well.WellRowCount = kRows;
        w.SortedRowCounts[k] = kRows;
    }
    w.ViewWellCount = kWells;
    // The layout command runs once the well count and the logs are in place, and the scroll to row
    // 5000 follows it.
    w.N4Click();
    w.ScrollBox1->VertScrollBar.SetPosition(kRows / 2);
    QCoreApplication::processEvents();
}

void BM_RepaintOf29Wells(benchmark::State& state) {
    auto w = ShowView();
    FillWells(*w);
    for (auto _ : state) w->PaintBox2->Repaint();
    state.counters["rows_visible"] = w->ScrollBox1->ClientHeight();
    state.counters["width"] = w->Width();
}
BENCHMARK(BM_RepaintOf29Wells)->Unit(benchmark::kMillisecond);

// The same view with 200 small-layer marks a well, 2.5 m apart, each well lacking one layer of
// its neighbours: the marks, the links of every pair and the newest pair's "层位断失" labels.
void BM_RepaintOf29WellsWithMarks(benchmark::State& state) {
    testsupport::TempDrives drives;  // the view's reports go there
    auto w = ShowView();
    FillWells(*w);
    constexpr int kMarks = 200;
    for (int k = 1; k <= kWells; ++k) {
        TForm3Data::TViewWell& well = w->Wells[k];
        for (int u = 0; u < kMarks; ++u) {
            // Well 1 lacks mark 11 and well 29 lacks mark 179, so each well loses exactly one of
            // the 200. The gaps of neighbours lie six marks apart, so in each pair either well has
            // a layer the other lacks.
            if (u == 5 + 6 * k) continue;
            // Mark 37 is named "S48" and lies at 1005 + 2.5 × 37 = 1097.5 m, the same depth in
            // each well that has it.
            well.WellLayerNames.push_back("S" + std::to_string(u / 10 + 1) + std::to_string(u % 10 + 1));
            well.WellLayerDepths.push_back(1005.0f + 2.5f * static_cast<float>(u));
        }
        // One less than the vector's size, which makes it the index of the last entry.
        well.WellLayerCount = static_cast<int>(well.WellLayerNames.size()) - 1;
        well.MarkSourceNames = well.WellLayerNames;
        well.MarkSourceDepths = well.WellLayerDepths;
        well.WellBaseName = "w" + std::to_string(k);
    }
    w->PaintBox2->Repaint();    // every well's marks, as their loads leave them
    w->ViewLoadCount = kWells;  // as if each came through a counting command
    w->PaintBox2->Repaint();
    int labels = 0;
    // Both tables are read at the last pair, wells 28 and 29, one for the marks missing on either
    // side. The count is taken before the timed loop.
    for (const auto& table : {w->MissingMarkTable[kWells - 1], w->MissingNextMarkTable[kWells - 1]})
        labels += static_cast<int>(std::count(table.begin(), table.end(), true));
    for (auto _ : state) w->PaintBox2->Repaint();
    state.counters["marks"] = w->Wells[1].MarkCount;
    state.counters["links_of_well_2"] = static_cast<double>(
        std::count_if(w->LinkTable[2].begin(), w->LinkTable[2].end(), [](const auto& l) { return l.Y2 != 0; }));
    state.counters["labels"] = labels;
    state.counters["width"] = w->Width();
}
BENCHMARK(BM_RepaintOf29WellsWithMarks)->Unit(benchmark::kMillisecond);

// Writes the 29 LA files and the shared unit table once, then times repeated clicks that load them
// into one view.
void BM_N8ClickOf29Picks(benchmark::State& state) {
    testsupport::TempDrives drives;
    std::vector<testsupport::DbfUnitRecord> units;
    auto form5 = std::make_unique<ui::headless::HeadlessForm<TForm5Data>>();
    Form5 = form5.get();
    for (int k = 0; k < kWells; ++k) {
        // Five names to a group: pick 0 is "n8-1-21" and pick 28 is "n8-6-24", so no two picks
        // share a file.
        const std::string name = "n8-" + std::to_string(k / 5 + 1) + "-" + std::to_string(21 + k % 5);
        lawriter::LaFileContent la;
        la.NameSlots = lawriter::NameSlots({"RMN", "RML", "GR", "SP"});
        la.StartDepth = 1000;
        la.DepthStep = 0.05f;
        la.EndDepth = 1000 + kRows * 0.05f;
        for (int c = 1; c <= 4; ++c) {
            std::vector<float> samples(kRows);
            for (int r = 0; r < kRows; ++r) samples[r] = CurveValue(c, r, k);
            la.SetCurve(c, samples);
        }
        lawriter::WriteLaFile(drives.Host("d/Quarlow/测井数据/测井数据/" + name + "/" + name + ".la"), la);
        // Thirty units from 1010 m to 1358 m, all inside the 1000 to 1500 m log, named in threes:
        // units 0 to 2 are "S1" with numbers 1 to 3.
        for (int u = 0; u < 30; ++u)
            units.push_back({name, std::to_string(u + 1), "S" + std::to_string(u / 3 + 1), std::to_string(u % 3 + 1),
                             std::to_string(1010 + 12 * u) + ".00", ""});
        units.push_back({name, "31", "", "", "", "W"});
        form5->PickedNames[k] = name;
        form5->PickIndex[k] = k;
    }
    testsupport::WriteBytes(drives.Host("d/Quarlow/测井数据/测井数据/daa073.dbf"),
                            testsupport::DbfBytes(testsupport::UnitTableSpec(units)));
    auto w = ShowView();
    for (auto _ : state) {
        // Set again for each click, so an iteration doesn't depend on the count the previous one
        // left.
        form5->PickCount = kWells;
        w->N8Click();
        // Kept inside the timed loop so that events the load has queued, such as paints, count
        // towards its time.
        QCoreApplication::processEvents();
    }
    state.counters["wells"] = w->ViewWellCount;
    // Cleared while form5 still owns the object, so the global never points to a destroyed form.
    Form5 = nullptr;
}
BENCHMARK(BM_N8ClickOf29Picks)->Unit(benchmark::kMillisecond);

}  // namespace

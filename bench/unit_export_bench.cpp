// The window files of one well, written from the loaded members: 70 units 20 m apart on a
// 30,000-row log (about 800 rows a unit file), and the same tops as small layers (113 rows a
// file). The load from a unit table with this export is in unit_load_bench.cpp.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/form1_data.h"
#include "platform/core/ui/headless.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRows = 30000;
constexpr int kUnits = 70;

float UnitTop(int k) { return 1100.0f + 20.0f * k; }

struct Bench {
    fs::path root;
    ui::headless::HeadlessFactory factory;
    std::unique_ptr<ui::headless::HeadlessForm<TForm1Data>> form =
        std::make_unique<ui::headless::HeadlessForm<TForm1Data>>();

    Bench() {
        std::string pattern = (fs::temp_directory_path() / "stratcorr-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        root = pattern;
        setenv("STRATCORR_DRIVES", root.c_str(), 1);
        form->Screen = {0, 0, 880, 609};
        form->BuildComponents(factory);
        form->BindEvents();
        form->Create();

        TForm1Data& f = *form;
        for (int r = 0; r < kRows; ++r) {
            f.OldLogTable[r][0] = static_cast<float>((100000 + 5 * r) / 100.0);
            for (int c = 1; c <= 11; ++c) f.OldLogTable[r][c] = 20.0f * c + 10.0f * std::sin(0.01f * r * c);
        }
        f.OldSampleCount = kRows;
        f.OldStartDepth = 1000.0f;
        f.OldDepthStep = 0.05f;
        f.OldPaintDisabled = 0;
        for (int k = 0; k < 12; ++k) f.OldCurveColumns[k] = k % 11 + 1;
        f.OldLaFileName = "x3-1.la";
    }
    ~Bench() { fs::remove_all(root); }

    void UnitsFromMembers() {
        TForm1Data& f = *form;
        for (int k = 0; k < kUnits; ++k) {
            f.OldLayerNames[k] = std::string("S").append(std::to_string(k / 10 + 1)).append(std::to_string(k % 10 + 1));
            f.OldLayerTops[k][0] = UnitTop(k);
        }
        f.OldBoundaryCount = f.OldLayerCount = kUnits;
        f.OldUnitKey = f.OldLaFileName;
    }
};

void BM_ExportUnitWindows(benchmark::State& state) {
    Bench b;
    b.UnitsFromMembers();
    for (auto _ : state) {
        b.form->ExportUnitWindows();
        benchmark::DoNotOptimize(b.form->LastWindowFilePath.data());
    }
    state.SetItemsProcessed(state.iterations() * kUnits);
}
BENCHMARK(BM_ExportUnitWindows)->Unit(benchmark::kMillisecond);

// The small-layer export of the same boundaries, 2.8 m either side of each top.
void BM_N9Click(benchmark::State& state) {
    Bench b;
    b.UnitsFromMembers();
    for (auto _ : state) {
        b.form->N9Click();
        benchmark::DoNotOptimize(b.form->LastWindowFilePath.data());
    }
    state.SetItemsProcessed(state.iterations() * kUnits);
}
BENCHMARK(BM_N9Click)->Unit(benchmark::kMillisecond);

}  // namespace

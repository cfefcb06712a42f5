// One well's units from a 50,000-record unit table (1,000 wells of 49 units and a "W" record):
// the reader's two passes alone, and AutoLoadOldWellUnits on a headless window with its
// drawing and window export. The well read is the table's last, so both passes walk it all.

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "platform/core/rtl/paths.h"
#include "support/dbf_bytes.h"
#include "tables/unit_tables.h"

namespace {

constexpr int kWells = 1000;
constexpr int kUnits = 49;
constexpr int kRecords = kWells * (kUnits + 1);

// A daa073 table written byte by byte: XH N(4,0), JH C(16), YCZMC C(8), DYMC C(8), DYDS N(10,2),
// BZ C(8).
std::string TableBytes() {
    std::vector<testsupport::DbfUnitRecord> records;
    records.reserve(kRecords);
    char depth[32];
    for (int w = 0; w < kWells; ++w) {
        char well[16];
        std::snprintf(well, sizeof well, "B%d-%d", w / 100, w % 100);
        for (int k = 0; k < kUnits; ++k) {
            std::snprintf(depth, sizeof depth, "%.2f", 1000.0 + 2.0 * k);
            records.push_back({well, std::to_string(k + 1), "S" + std::to_string(k / 10 + 1), std::to_string(k % 10 + 1),
                               depth, ""});
        }
        records.push_back({well, std::to_string(kUnits + 1), "", "", "", "W"});
    }
    return testsupport::DbfBytes(testsupport::UnitTableSpec(records));
}

class Drives {
public:
    Drives() {
        char pattern[] = "/tmp/stratcorr-bench-XXXXXX";
        root_ = mkdtemp(pattern);
        setenv("STRATCORR_DRIVES", root_.c_str(), 1);
        const std::string host = rtl::HostPath(tables::kFixedUnitTablePath);
        std::filesystem::create_directories(std::filesystem::path(host).parent_path());
        std::ofstream(host, std::ios::binary) << TableBytes();
        std::filesystem::create_directories(root_ + "/d/Tessmark/测井数据及分层数据库/沉积单元数据库");
    }
    ~Drives() { std::filesystem::remove_all(root_); }

private:
    std::string root_;
};

const char* const kLastWell = "b9-99.la";

void BM_ReadOneWellsUnits(benchmark::State& state) {
    Drives drives;
    for (auto _ : state) {
        auto read = tables::ReadUnitTable(tables::kFixedUnitTablePath, kLastWell, true);
        if (read->LastRow != kUnits - 1) state.SkipWithError("wrong block");
        benchmark::DoNotOptimize(read);
    }
    state.counters["records"] = kRecords;
}
BENCHMARK(BM_ReadOneWellsUnits)->Unit(benchmark::kMillisecond);

void BM_AutoLoadOldWellUnits(benchmark::State& state) {
    Drives drives;
    testapp::MainWindow w;
    TForm1Data& f = *w.form;
    f.OldPaintDisabled = 0;
    f.OldStartDepth = 990.0f;
    f.OldDepthStep = 0.05f;
    f.OldSampleCount = 2400;
    for (int r = 0; r < f.OldSampleCount; ++r) f.OldLogTable[r][0] = 990.0f + 0.05f * static_cast<float>(r);
    f.OldLaFileName = kLastWell;
    for (auto _ : state) {
        f.AutoLoadOldWellUnits();
        if (f.OldLayerCount != kUnits) state.SkipWithError("wrong unit count");
    }
}
BENCHMARK(BM_AutoLoadOldWellUnits)->Unit(benchmark::kMillisecond);

}  // namespace

// One well's units from a 50,000-record unit table (1,000 wells of 49 units and a "W" record):
// the reader's two passes alone, and AutoLoadOldWellUnits on a headless window with its
// drawing and window export. The well read is the table's last, so both passes walk it all.

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/main_window.h"
#include "platform/core/rtl/paths.h"
#include "tables/unit_tables.h"

namespace {

constexpr int kWells = 1000;
constexpr int kUnits = 49;
constexpr int kRecords = kWells * (kUnits + 1);

std::string Cell(std::string text, std::size_t width, bool right) {
    text.resize(std::min(text.size(), width));
    const std::string pad(width - text.size(), ' ');
    return right ? pad + text : text + pad;
}

// A daa073 table written byte by byte: XH N(4,0), JH C(16), YCZMC C(8), DYMC C(8), DYDS N(10,2),
// BZ C(8).
std::string TableBytes() {
    struct Column {
        const char* name;
        char type;
        int length;
        int decimals;
    };
    const Column columns[] = {{"XH", 'N', 4, 0},   {"JH", 'C', 16, 0},   {"YCZMC", 'C', 8, 0},
                              {"DYMC", 'C', 8, 0}, {"DYDS", 'N', 10, 2}, {"BZ", 'C', 8, 0}};
    const int recordLength = 1 + 4 + 16 + 8 + 8 + 10 + 8;
    const int headerLength = 32 + 32 * 6 + 1;
    std::string b(32, '\0');
    b[0] = 0x03;
    b[1] = 124, b[2] = 1, b[3] = 5;
    for (int i = 0; i < 4; ++i) b[4 + i] = static_cast<char>((kRecords >> (8 * i)) & 0xFF);
    b[8] = headerLength & 0xFF, b[9] = static_cast<char>(headerLength >> 8);
    b[10] = recordLength & 0xFF, b[11] = static_cast<char>(recordLength >> 8);
    b[29] = 0x7A;
    for (const Column& c : columns) {
        std::string d(32, '\0');
        std::memcpy(d.data(), c.name, std::strlen(c.name));
        d[11] = c.type;
        d[16] = static_cast<char>(c.length);
        d[17] = static_cast<char>(c.decimals);
        b += d;
    }
    b += '\x0D';
    char depth[32];
    for (int w = 0; w < kWells; ++w) {
        char well[16];
        std::snprintf(well, sizeof well, "B%d-%d", w / 100, w % 100);
        for (int k = 0; k <= kUnits; ++k) {
            const bool closing = k == kUnits;
            std::snprintf(depth, sizeof depth, "%.2f", 1000.0 + 2.0 * k);
            b += ' ';
            b += Cell(std::to_string(k + 1), 4, true) + Cell(well, 16, false);
            b += Cell(closing ? "" : "S" + std::to_string(k / 10 + 1), 8, false);
            b += Cell(closing ? "" : std::to_string(k % 10 + 1), 8, false);
            b += Cell(closing ? "" : depth, 10, true) + Cell(closing ? "W" : "", 8, false);
        }
    }
    b += '\x1A';
    return b;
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

// Open + walk of a 100,000-record unit table: First/Next to Eof, reading a text and a number.

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/db/table.h"
#include "support/dbf_bytes.h"

namespace {

constexpr int kRecords = 100000;

// A dBASE III file with XH N(11,0), JH C(16), YCZMC C(8), DYDS N(20,4), written byte by byte.
std::string WriteTable(const std::filesystem::path& dir) {
    testsupport::DbfSpec spec;
    spec.columns = {{"XH", 'N', 11}, {"JH", 'C', 16}, {"YCZMC", 'C', 8}, {"DYDS", 'N', 20, 4}};
    spec.records.reserve(kRecords);
    char depth[32];
    for (int i = 0; i < kRecords; ++i) {
        std::snprintf(depth, sizeof depth, "%.4f", 1500.0 + i * 0.125);
        // "\xD0\xD3" is the GBK form of a Chinese well-name prefix.
        spec.records.push_back({{std::to_string(i + 1),
                                 "\xD0\xD3" + std::to_string(i % 977) + "-" + std::to_string(i % 13), "P1", depth}});
    }
    const std::string b = testsupport::DbfBytes(spec);
    const std::string path = (dir / "units.dbf").string();
    std::ofstream(path, std::ios::binary).write(b.data(), static_cast<std::streamsize>(b.size()));
    return path;
}

void BM_OpenAndWalk(benchmark::State& state) {
    char pattern[] = "/tmp/bench-table-XXXXXX";
    const std::filesystem::path dir = mkdtemp(pattern);
    const std::string path = WriteTable(dir);
    for (auto _ : state) {
        db::TTable t;
        t.TableName = path;
        t.Open();
        db::TField* jh = t.FieldByName("Jh");
        db::TField* dyds = t.FieldByName("Dyds");
        double sum = 0;
        std::size_t chars = 0;
        for (t.First(); !t.Eof(); t.Next()) {
            chars += jh->AsString().size();
            sum += dyds->AsFloat();
        }
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(chars);
        t.Close();
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_OpenAndWalk)->Unit(benchmark::kMillisecond);

}  // namespace

// Open + walk of a 100,000-record unit table: First/Next to Eof, reading a text and a number.

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/db/table.h"

namespace {

constexpr int kRecords = 100000;

// A dBASE III file with XH N(11,0), JH C(16), YCZMC C(8), DYDS N(20,4), written byte by byte.
std::string WriteTable(const std::filesystem::path& dir) {
    struct Column {
        const char* name;
        char type;
        int length, decimals;
    };
    const Column columns[] = {{"XH", 'N', 11, 0}, {"JH", 'C', 16, 0}, {"YCZMC", 'C', 8, 0}, {"DYDS", 'N', 20, 4}};
    const int recordLength = 1 + 11 + 16 + 8 + 20;
    const int headerLength = 32 + 32 * 4 + 1;
    std::string b(32, '\0');
    b[0] = 0x03;
    b[1] = 124, b[2] = 1, b[3] = 5;
    for (int i = 0; i < 4; ++i) b[4 + i] = static_cast<char>((kRecords >> (8 * i)) & 0xFF);
    b[8] = headerLength & 0xFF, b[9] = headerLength >> 8;
    b[10] = recordLength & 0xFF, b[11] = recordLength >> 8;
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
    char rec[128];
    for (int i = 0; i < kRecords; ++i) {
        // "\xD0\xD3" is the GBK form of a Chinese well-name prefix.
        std::snprintf(rec, sizeof rec, " %11d%-16s%-8s%20.4f", i + 1, ("\xD0\xD3" + std::to_string(i % 977) + "-" + std::to_string(i % 13)).c_str(),
                      "P1", 1500.0 + i * 0.125);
        b.append(rec, recordLength);
    }
    b += '\x1A';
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

// Loading a 29,900-sample LA file (the reader, the store into the main window's tables, and
// the whole LA1Click on a headless window) against reading the same file's bytes once; and the
// refusal of a bare header that promises millions of samples, with the process's peak memory.

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/form1_data.h"
#include "la/la_writer.h"
#include "platform/core/ui/headless.h"
#include "wells/la_reader.h"
#include "wells/well_loading.h"

namespace {

constexpr int kSamples = 29900;

// A fresh folder under the temporary folder, removed with the object.
struct BenchDir {
    std::filesystem::path dir;
    BenchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "stratcorr-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        dir = pattern;
    }
    ~BenchDir() { std::filesystem::remove_all(dir); }
};

struct BenchFile : BenchDir {
    std::filesystem::path path;
    std::size_t size = 0;
    BenchFile() {
        path = dir / "x3-1.la";
        lawriter::LaFileContent c;
        c.NameSlots = lawriter::NameSlots({"RMN", "RML", "RLLD", "RLLS", "AC", "GR", "MSFL", "SP", "DEN", "HAC", "R25"});
        c.StartDepth = 1000.0f;
        c.EndDepth = 1000.0f + 0.05f * (kSamples + 0.5f);
        c.DepthStep = 0.05f;
        for (int p = 1; p <= 11; ++p) {
            std::vector<float> curve(kSamples);
            for (int j = 0; j < kSamples; ++j) curve[j] = 20.0f * p + 10.0f * std::sin(0.01f * j * p);
            c.SetCurve(p, curve);
        }
        c.Fill = -999.25f;
        lawriter::WriteLaFile(path, c);
        size = std::filesystem::file_size(path);
    }
};

const BenchFile& File() {
    static BenchFile file;
    return file;
}

void BM_ReadBytesOnce(benchmark::State& state) {
    const BenchFile& f = File();
    std::unique_ptr<char[]> buffer(new char[f.size]);
    for (auto _ : state) {
        std::FILE* file = std::fopen(f.path.c_str(), "rb");
        const std::size_t got = std::fread(buffer.get(), 1, f.size, file);
        std::fclose(file);
        benchmark::DoNotOptimize(got);
        benchmark::DoNotOptimize(buffer.get());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.size));
}
BENCHMARK(BM_ReadBytesOnce)->Unit(benchmark::kMillisecond);

void BM_ReadLaFile(benchmark::State& state) {
    const BenchFile& f = File();
    wells::TLaReadOptions options;
    options.ScanValidBottom = true;
    for (auto _ : state) {
        wells::TLaLog log = wells::ReadLaFile(f.path.string(), options);
        benchmark::DoNotOptimize(log.Rows.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.size));
}
BENCHMARK(BM_ReadLaFile)->Unit(benchmark::kMillisecond);

// The reader and the store into the old well's table and copy, as LA1Click does it.
void BM_ReadAndStore(benchmark::State& state) {
    const BenchFile& f = File();
    auto form = std::make_unique<ui::headless::HeadlessForm<TForm1Data>>();
    for (auto _ : state) {
        const wells::TLaLog log = wells::ReadLaFile(f.path.string());
        StoreWellLog(*form, form->OldSide(), log);
        benchmark::DoNotOptimize(form->OldLogCopy.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.size));
}
BENCHMARK(BM_ReadAndStore)->Unit(benchmark::kMillisecond);

// The whole command on a headless main window: dialog, load, paints through the dispatch.
void BM_LA1Click(benchmark::State& state) {
    const BenchFile& f = File();
    ui::headless::HeadlessFactory factory;
    auto form = std::make_unique<ui::headless::HeadlessForm<TForm1Data>>();
    form->Screen = {0, 0, 880, 609};
    form->BuildComponents(factory);
    form->BindEvents();
    form->Create();
    ui::headless::ScriptedDialogs dialogs;
    for (auto _ : state) {
        dialogs.QueueOpen(f.path.string());
        form->LA1Click();
        benchmark::DoNotOptimize(form->OldSampleCount);
    }
}
BENCHMARK(BM_LA1Click)->Unit(benchmark::kMillisecond);

// A 496-byte file whose header promises 7,000,000 samples (1000 to 2400 m every 0.0002 m);
// peak_rss_MB is the process's peak resident memory after the refusals, run this one alone
// (--benchmark_filter=BM_RefuseBareHeader) for the reader's own figure.
void BM_RefuseBareHeader(benchmark::State& state) {
    const BenchDir d;
    const std::filesystem::path path = d.dir / "bare.la";
    lawriter::LaFileContent header;
    header.StartDepth = 1000.0f;
    header.EndDepth = 2400.0f;
    header.DepthStep = 0.0002f;
    header.RecordCount = 0;
    lawriter::WriteLaFile(path, header);
    for (auto _ : state) {
        try {
            wells::ReadLaFile(path.string());
            state.SkipWithError("the bare header was loaded");
        } catch (const wells::ELaFileError& e) {
            benchmark::DoNotOptimize(e.Message().data());
        }
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_RefuseBareHeader)->Unit(benchmark::kMillisecond);

}  // namespace

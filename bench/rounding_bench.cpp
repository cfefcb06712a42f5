// RoundTo2 over a log table's worth of values, against the text route it must equal.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "platform/core/rtl/floatfmt.h"

namespace {

// Times three ways of rounding to two decimals: RoundTo2 on floats, RoundByFormat on doubles, and
// formatting to text and parsing back. Each benchmark makes its input with Values before the timed
// loop, and the fixed seed gives all three the same numbers. Throughput is reported in values per
// second.
constexpr int kRows = 30000;

// Depths on a 0.05 m grid and log readings with arbitrary fractions.
std::vector<float> Values() {
    std::vector<float> v(kRows);
    std::mt19937 rng(1);
    std::uniform_real_distribution<float> reading(-200.0f, 5000.0f);
    for (int i = 0; i < kRows; ++i) {
        // Even rows are depths and odd rows readings: row 2 gives 1000.1, row 3 a random value,
        // row 4 1000.2.
        v[static_cast<size_t>(i)] = i % 2 ? reading(rng) : static_cast<float>(1000.0 + i / 20.0);
    }
    return v;
}

void BM_RoundTo2(benchmark::State& state) {
    const std::vector<float> in = Values();
    std::vector<float> out(in.size());
    for (auto _ : state) {
        for (size_t i = 0; i < in.size(); ++i) out[i] = rtl::RoundTo2(in[i]);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_RoundTo2);

void BM_RoundByFormatDouble(benchmark::State& state) {
    const std::vector<float> in = Values();
    std::vector<double> out(in.size());
    for (auto _ : state) {
        // Multiplying by 1.1 promotes to double, so the inputs are no longer exact float values.
        for (size_t i = 0; i < in.size(); ++i) out[i] = rtl::RoundByFormat(in[i] * 1.1, 2);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_RoundByFormatDouble);

void BM_TextRoute(benchmark::State& state) {
    const std::vector<float> in = Values();
    std::vector<float> out(in.size());
    for (auto _ : state) {
        for (size_t i = 0; i < in.size(); ++i) {
            // The float nearest 1000.1 becomes "1000.10", which parses as a double and narrows to
            // the same float.
            const std::string text = rtl::FormatFloat("0.00", in[i]);
            out[i] = static_cast<float>(std::strtod(text.c_str(), nullptr));
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_TextRoute);

}  // namespace

// The slope angles of a 30,000-row column: tangents and std::atan one row at a time, against
// the same tangents and the vector arctangent at each lane width the processor runs.
//
//   build/<dir>/bench/bench_slope_atan
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "unitcorr/slope_atan.h"
#include "unitcorr/window_kernels.h"

namespace {

constexpr int kRows = 30000;
constexpr float kScale = 2.5f, kStep = 0.125f;

// A log-like column: a random walk with steps of a few tenths.
std::vector<float> Column() {
    std::mt19937 rng(30);
    std::normal_distribution<float> change(0.0f, 0.3f);
    std::vector<float> column(kRows + 1);
    for (std::size_t k = 1; k < column.size(); ++k) column[k] = column[k - 1] + change(rng);
    return column;
}

void ScalarAngles(benchmark::State& state) {
    const std::vector<float> column = Column();
    std::vector<float> angles(kRows);
    for (auto _ : state) {
        for (std::size_t k = 0; k < angles.size(); ++k)
            angles[k] = unitcorr::SlopeAngle(column[k + 1], column[k], kScale, kStep);
        benchmark::DoNotOptimize(angles.data());
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void VectorAngles(benchmark::State& state) {
    const int lanes = static_cast<int>(state.range(0));
    const std::vector<float> column = Column();
    std::vector<float> angles(kRows);
    for (auto _ : state) {
        for (std::size_t k = 0; k < angles.size(); ++k)
            angles[k] = unitcorr::SlopeTangent(column[k + 1], column[k], kScale, kStep);
        unitcorr::AtanInPlaceWithLanes(lanes, angles.data(), angles.size());
        benchmark::DoNotOptimize(angles.data());
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

BENCHMARK(ScalarAngles);
BENCHMARK(VectorAngles)->Apply([](benchmark::internal::Benchmark* b) {
    for (const int lanes : unitcorr::AtanLaneWidths()) b->Arg(lanes);
})->ArgName("lanes");

}  // namespace

#pragma once
// Benchmarks of the commands that run on the pool, once with one worker and once with the
// hardware's count: the benchmark's argument is the worker count for its run.

#include <benchmark/benchmark.h>

#include "support/worker_counts.h"

namespace benchworkers {

inline void OneAndAll(benchmark::internal::Benchmark* b) {
    b->ArgName("workers")->Arg(1)->Arg(testsupport::ComparedWorkerCounts().back())->UseRealTime();
}

}  // namespace benchworkers

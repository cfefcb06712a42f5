#pragma once
// The worker counts the tests of threaded code compare: one (no pool), two, and the hardware's.

#include <algorithm>
#include <thread>
#include <vector>

#include "platform/core/rtl/parallel.h"

namespace testsupport {

inline std::vector<int> ComparedWorkerCounts() {
    const int hardware = static_cast<int>(std::thread::hardware_concurrency());
    std::vector<int> counts{1, 2};
    if (hardware > 2) counts.push_back(hardware);
    return counts;
}

// The pool's worker count for one scope; the default again after it.
class ScopedWorkerCount {
public:
    explicit ScopedWorkerCount(int workers) { rtl::SetWorkerCountForTests(workers); }
    ~ScopedWorkerCount() { rtl::SetWorkerCountForTests(0); }
    ScopedWorkerCount(const ScopedWorkerCount&) = delete;
    ScopedWorkerCount& operator=(const ScopedWorkerCount&) = delete;
};

}  // namespace testsupport

// Kernel runs swept ahead give the walk the same summaries, bit for bit, as the runs it sweeps
// itself: for runs of very different lengths (one outweighing the rest, so that the runs go one
// after another, each split over the workers) and of like lengths, side by side, with every
// worker count and lane width.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "platform/core/rtl/parallel.h"
#include "unitcorr/kernel_fixture.h"
#include "unitcorr/kernel_plan.h"
#include "unitcorr/window_kernels.h"

namespace {

using unitcorr::TKernelRows;
using unitcorr::TRunLeast;

constexpr int kRows = 29900;

// A reference of n rows, its values and angles drawn like a log's.
struct Reference {
    std::vector<float> values, angles;
    float scale;
    unitcorr::TSweepReference Sweep() const {
        return {values.data(), angles.data(), static_cast<int>(values.size()), scale};
    }
};

Reference RandomReference(std::mt19937& rng, int n) {
    std::uniform_real_distribution<float> value(1.0f, 3.0f), angle(-1.5f, 1.5f);
    Reference r{std::vector<float>(static_cast<std::size_t>(n)), std::vector<float>(static_cast<std::size_t>(n)), 3.0f};
    for (int k = 0; k < n; ++k) {
        r.values[static_cast<std::size_t>(k)] = value(rng);
        r.angles[static_cast<std::size_t>(k)] = angle(rng);
    }
    return r;
}

// A new well's log: depth from 1,000 m, the curves wandering between 0.5 and 3, so that the
// screening leaves some start rows out.
std::unique_ptr<wells::TLogTable> RandomLog(std::mt19937& rng) {
    auto table = std::make_unique<wells::TLogTable>();
    std::uniform_real_distribution<float> step(-0.2f, 0.2f);
    std::array<float, 7> curve = {0, 2, 2, 2, 2, 2, 2};
    for (int r = 0; r < kRows; ++r) {
        auto& row = (*table)[static_cast<std::size_t>(r)];
        row[0] = 1000.0f + 0.05f * static_cast<float>(r);
        for (std::size_t c = 1; c < curve.size(); ++c) {
            curve[c] = std::clamp(curve[c] + step(rng), 0.5f, 3.0f);
            row[c] = curve[c];
        }
    }
    return table;
}

TKernelRows Rows(int first, int last, int column) {
    TKernelRows r;
    r.first = first;
    r.last = last;
    r.screenRows = 10;
    r.lowScreen = true;
    r.rmn = unitcorrtest::kRmn;
    r.rlld = unitcorrtest::kRlld;
    r.msfl = unitcorrtest::kMsfl;
    r.column = column;
    return r;
}

struct PlannedRun {
    TKernelRows rows;
    Reference ref;
};

// The summary as bytes, with whether a start row was taken.
std::vector<unsigned char> Summary(bool any, const unitcorr::TKernelSweep& out) {
    std::vector<unsigned char> bytes(1 + sizeof(TRunLeast), 0);
    bytes[0] = any;
    if (any) std::memcpy(bytes.data() + 1, out.least, sizeof(TRunLeast));
    return bytes;
}

class KernelPlan : public testing::Test {
protected:
    ~KernelPlan() override {
        unitcorr::EndPlan();
        unitcorr::SetSweepLanesForTests(0);
        rtl::SetWorkerCountForTests(0);
    }

    // Each run's summary as the walk takes it: swept ahead when a plan is made, else by itself.
    std::vector<std::vector<unsigned char>> Walk(const std::vector<PlannedRun>& runs) {
        const unitcorr::TNewLog log{table.get(), kRows, 0.05f};
        const bool planned = unitcorr::StartNoting();
        unitcorr::TKernelSweep out;
        if (planned) {
            for (const PlannedRun& r : runs) EXPECT_FALSE(unitcorr::SweepKernelRun(log, r.rows, r.ref.Sweep(), out));
            unitcorr::SweepNoted();
        }
        std::vector<std::vector<unsigned char>> summaries;
        for (const PlannedRun& r : runs) {
            const bool any = unitcorr::SweepKernelRun(log, r.rows, r.ref.Sweep(), out);
            summaries.push_back(Summary(any, out));
        }
        if (planned) unitcorr::EndPlan();
        return summaries;
    }

    void ExpectSameUnderEverySetting(const std::vector<PlannedRun>& runs) {
        std::vector<std::vector<unsigned char>> first;
        for (const unitcorrtest::Setting& s : unitcorrtest::Settings()) {
            unitcorr::SetSweepLanesForTests(s.lanes);
            rtl::SetWorkerCountForTests(s.workers);
            const auto summaries = Walk(runs);
            if (first.empty()) {
                first = summaries;
                continue;
            }
            for (std::size_t k = 0; k < runs.size(); ++k)
                EXPECT_EQ(summaries[k], first[k]) << s.lanes << " lanes, " << s.workers << " workers, run " << k;
        }
    }

    std::mt19937 rng{2026};
    std::unique_ptr<wells::TLogTable> table = RandomLog(rng);
};

TEST_F(KernelPlan, OneLongRunAmongShortOnes) {
    std::vector<PlannedRun> runs;
    runs.push_back({Rows(20, kRows - 1420, unitcorrtest::kMsfl), RandomReference(rng, 1400)});
    for (int k = 0; k < 6; ++k)
        runs.push_back({Rows(1000 + 700 * k, 1300 + 700 * k, 1 + k % 6), RandomReference(rng, 30 + 20 * k)});
    // A run whose screen takes no start row, and one of a single start row.
    TKernelRows none = Rows(5000, 5100, unitcorrtest::kRlld);
    none.depthTest = true;
    none.lowDepth = none.highDepth = 1100.0f;
    runs.push_back({none, RandomReference(rng, 40)});
    runs.push_back({Rows(7000, 7001, unitcorrtest::kHac), RandomReference(rng, 3)});
    ExpectSameUnderEverySetting(runs);
}

TEST_F(KernelPlan, RunsOfLikeLength) {
    std::vector<PlannedRun> runs;
    for (int k = 0; k < 40; ++k)
        runs.push_back({Rows(300 * k, 300 * k + 250, 1 + k % 6), RandomReference(rng, 60 + k)});
    ExpectSameUnderEverySetting(runs);
}

}  // namespace

/*
 * Drives ParallelFor under several worker counts and checks which calls run, on which threads, in
 * what order, and how an exception comes back. The worker count is state shared by the whole
 * process, so a test sets it before its loop and the fixture clears it afterwards. Bodies record
 * into slots, atomics or a guarded set, which are read once the loops have returned. Where calls
 * must truly overlap, a latch holds them until all have arrived.
 */
#include "platform/core/rtl/parallel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <latch>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace rtl;

int HardwareCount() { return static_cast<int>(std::max(1u, std::thread::hardware_concurrency())); }

// Worker counts every loop test runs under: none, the smallest pool, an odd one, the hardware's.
std::vector<int> WorkerCounts() { return {1, 2, 3, HardwareCount()}; }

class Parallel : public testing::Test {
protected:
    // Zero drops the override, so a forced count does not leak into the next test, even after a
    // failed ASSERT.
    void TearDown() override { SetWorkerCountForTests(0); }
};

TEST_F(Parallel, WorkerCountFollowsTheEnvironment) {
    struct Case {
        const char* value;  // nullptr: unset
        int expected;       // 0: the hardware's count
    };
    // Just a whole positive number counts: "4x" is not read as 4, and zero, negative, empty or
    // blank values fall back to the hardware's count.
    const Case cases[] = {
        {nullptr, 0}, {"1", 1}, {"2", 2}, {"15", 15}, {"0", 0},
        {"-3", 0},    {"", 0},  {"x", 0}, {"4x", 0},  {" ", 0},
    };
    for (const Case& c : cases) {
        if (c.value)
            setenv("STRATCORR_THREADS", c.value, 1);
        else
            unsetenv("STRATCORR_THREADS");
        EXPECT_EQ(WorkerCount(), c.expected ? c.expected : HardwareCount())
            << (c.value ? c.value : "(unset)");
    }
    setenv("STRATCORR_THREADS", "3", 1);
    // The override wins over the environment: 5 is reported while the variable says 3. Once it is
    // dropped, the variable counts again.
    SetWorkerCountForTests(5);
    EXPECT_EQ(WorkerCount(), 5);
    SetWorkerCountForTests(0);
    EXPECT_EQ(WorkerCount(), 3);
    unsetenv("STRATCORR_THREADS");
}

TEST_F(Parallel, EveryIndexRunsOnce) {
    for (const int workers : WorkerCounts()) {
        SetWorkerCountForTests(workers);
        for (const int count : {0, 1, 2, 5, 16, 1000}) {
            std::vector<std::atomic<int>> calls(count);
            ParallelFor(count, [&](int i) { calls[i].fetch_add(1); });
            for (int i = 0; i < count; ++i)
                ASSERT_EQ(calls[i].load(), 1) << workers << " workers, " << count << " calls, index " << i;
        }
    }
}

TEST_F(Parallel, OneWorkerRunsInlineInIndexOrder) {
    SetWorkerCountForTests(1);
    // Neither container is locked; that holds because a single worker makes all six calls on the
    // calling thread.
    std::vector<int> order;
    std::set<std::thread::id> threads;
    ParallelFor(6, [&](int i) {
        order.push_back(i);
        threads.insert(std::this_thread::get_id());
    });
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(threads, std::set<std::thread::id>{std::this_thread::get_id()});
}

// Each call waits until every other call has started, which only ends when they all run at once.
TEST_F(Parallel, CallsRunSideBySide) {
    for (const int workers : WorkerCounts()) {
        if (workers < 2) continue;
        SetWorkerCountForTests(workers);
        // Sized to the number of calls: with 3 workers, three threads must be inside the body
        // together. With too few threads the test would hang rather than fail.
        std::latch all_started(workers);
        std::mutex mutex;
        std::set<std::thread::id> threads;
        ParallelFor(workers, [&](int) {
            {
                // The lock ends with this block, before the wait; held across it, the other calls
                // could not get in and the latch would never open.
                const std::lock_guard lock(mutex);
                threads.insert(std::this_thread::get_id());
            }
            all_started.arrive_and_wait();
        });
        EXPECT_EQ(static_cast<int>(threads.size()), workers);
    }
}

TEST_F(Parallel, ALoopInsideACallRunsInlineInIndexOrder) {
    for (const int workers : WorkerCounts()) {
        SetWorkerCountForTests(workers);
        constexpr int kOuter = 8;
        std::vector<std::vector<int>> inner_order(kOuter);
        std::vector<char> same_thread(kOuter, 0);  // not vector<bool>: calls write side by side
        ParallelFor(kOuter, [&](int i) {
            const std::thread::id outer = std::this_thread::get_id();
            bool same = true;
            ParallelFor(4, [&](int j) {
                // No lock is needed: the inner loop stays on the thread of outer call i, which
                // alone touches this element.
                inner_order[i].push_back(j);
                same = same && std::this_thread::get_id() == outer;
            });
            same_thread[i] = same;
        });
        for (int i = 0; i < kOuter; ++i) {
            EXPECT_EQ(inner_order[i], (std::vector<int>{0, 1, 2, 3})) << workers << " workers";
            EXPECT_TRUE(same_thread[i]) << workers << " workers";
        }
    }
}

// Two threads start loops at once: one gets the pool, the other runs inline; both complete.
TEST_F(Parallel, LoopsFromTwoThreadsBothComplete) {
    SetWorkerCountForTests(HardwareCount() < 2 ? 2 : HardwareCount());
    constexpr int kCount = 2000;
    std::vector<std::atomic<int>> first(kCount), second(kCount);
    std::latch start(2);
    std::jthread other([&] {
        start.arrive_and_wait();
        ParallelFor(kCount, [&](int i) { second[i].fetch_add(1); });
    });
    start.arrive_and_wait();
    ParallelFor(kCount, [&](int i) { first[i].fetch_add(1); });
    // Joined before the counts are read; left to the destructor of jthread, the join would come
    // after the checks on second.
    other.join();
    for (int i = 0; i < kCount; ++i) {
        ASSERT_EQ(first[i].load(), 1) << i;
        ASSERT_EQ(second[i].load(), 1) << i;
    }
}

TEST_F(Parallel, TheLowestFailingIndexIsRethrownAfterEveryCallEnded) {
    for (const int workers : WorkerCounts()) {
        SetWorkerCountForTests(workers);
        constexpr int kCount = 200;
        std::vector<std::atomic<int>> calls(kCount);
        // Counts the calls in progress. Zero in the handler shows that ParallelFor waited for the
        // calls it had started before it rethrew.
        std::atomic<int> running{0};
        std::string message;
        try {
            ParallelFor(kCount, [&](int i) {
                running.fetch_add(1);
                calls[i].fetch_add(1);
                volatile double spin = 0;  // some work, so calls overlap
                for (int k = 0; k < 2000; ++k) spin = spin + k;
                // Comes before the throw, or the failing calls would stay counted.
                running.fetch_sub(1);
                if (i == 37 || i == 38 || i == 150) throw std::runtime_error(std::to_string(i));
            });
        } catch (const std::runtime_error& e) {
            message = e.what();
            EXPECT_EQ(running.load(), 0) << workers << " workers";
        }
        EXPECT_EQ(message, "37") << workers << " workers";
        // Whichever call fails first in time, 37 is known to be the lowest only if indices 0 to 36
        // have run as well. Later ones may be skipped, but none runs twice.
        for (int i = 0; i <= 37; ++i) EXPECT_EQ(calls[i].load(), 1) << workers << " workers, index " << i;
        for (int i = 38; i < kCount; ++i) EXPECT_LE(calls[i].load(), 1) << workers << " workers, index " << i;
    }
}

// The pool serves many short loops in a row (its threads wait between them).
TEST_F(Parallel, ManyShortLoops) {
    SetWorkerCountForTests(HardwareCount() < 2 ? 2 : HardwareCount());
    std::vector<int> sums(3000, 0);
    for (int round = 0; round < 3000; ++round) {
        std::vector<int> slots(3, 0);
        // Each call writes its own slot. Round 5 stores 5, 6 and 7, which add up to 18, or 3 * 5 +
        // 3.
        ParallelFor(3, [&](int i) { slots[i] = round + i; });
        sums[round] = slots[0] + slots[1] + slots[2];
    }
    for (int round = 0; round < 3000; ++round) ASSERT_EQ(sums[round], 3 * round + 3) << round;
}

// Loops of every width in turn, most of them over before the helpers they ask for are awake, and
// then one that needs every helper at once: no helper is lost or left in a loop that has ended.
TEST_F(Parallel, LoopsOfEveryWidthInTurn) {
    const int workers = HardwareCount() < 2 ? 2 : HardwareCount();
    SetWorkerCountForTests(workers);
    for (int round = 0; round < 500; ++round) {
        // Widths cycle from 1 to workers + 2: with 4 workers, rounds 0 to 5 ask for 1 to 6 calls,
        // so some loops are wider than the pool.
        const int count = 1 + round % (workers + 2);
        std::vector<std::atomic<int>> calls(count);
        ParallelFor(count, [&](int i) { calls[i].fetch_add(1); });
        for (int i = 0; i < count; ++i) ASSERT_EQ(calls[i].load(), 1) << "round " << round << ", index " << i;
    }
    std::latch all_started(workers);
    ParallelFor(workers, [&](int) { all_started.arrive_and_wait(); });
}

}  // namespace

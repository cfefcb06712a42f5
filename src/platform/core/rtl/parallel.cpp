#include "platform/core/rtl/parallel.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <exception>
#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>
#include <utility>
#include <vector>

namespace rtl {

namespace {

// More threads than this only cost memory and wake-ups.
constexpr int kMaxWorkers = 256;

int DefaultWorkerCount() {
    if (const char* text = std::getenv("STRATCORR_THREADS")) {
        char* end = nullptr;
        const long n = std::strtol(text, &end, 10);
        if (end != text && *end == '\0' && n > 0)
            return static_cast<int>(std::min<long>(n, kMaxWorkers));
    }
    // Asked once: the count costs a system call, and loops ask for it often.
    static const int hardware = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, kMaxWorkers);
    return hardware;
}

std::atomic<int> test_worker_count{0};

// True on a pool thread, and on a caller's thread while it runs a loop's bodies.
thread_local bool inside_loop = false;

void RunInline(int count, FunctionRef<void(int)> body) {
    for (int i = 0; i < count; ++i) body(i);
}

// One loop in flight: indices are handed out one at a time to whichever thread asks next.
struct Loop {
    Loop(int count, int helpers, FunctionRef<void(int)> body)
        : count(count), helpers(helpers), body(body), lowest_failed(count) {}

    // Runs indices until none is left (or every one left lies above a failed index).
    void Work() {
        for (;;) {
            const int i = next.fetch_add(1, std::memory_order_relaxed);
            if (i >= count || i > lowest_failed.load(std::memory_order_relaxed)) return;
            try {
                body(i);
            } catch (...) {
                const std::lock_guard lock(failure_mutex);
                if (i < lowest_failed.load(std::memory_order_relaxed)) {
                    lowest_failed.store(i, std::memory_order_relaxed);
                    failure = std::current_exception();
                }
            }
        }
    }

    const int count;
    const int helpers;  // pool threads asked in
    const FunctionRef<void(int)> body;
    std::atomic<int> next{0};
    std::atomic<int> lowest_failed;
    std::mutex failure_mutex;
    std::exception_ptr failure;
};

// A helper's own place to be asked into a loop: with a lock and a condition of its own, a woken
// helper meets no other thread on its way into the loop.
struct Seat {
    std::mutex mutex;
    std::condition_variable_any asked;
    Loop* loop = nullptr;  // the loop the helper is asked into, until it takes it
};

class Pool {
public:
    // Runs the loop on the caller and up to helpers pool threads; false when another thread's
    // loop holds the pool.
    bool TryRun(Loop& loop, int helpers) {
        const std::unique_lock busy(busy_mutex_, std::try_to_lock);
        if (!busy.owns_lock()) return false;
        while (static_cast<int>(workers_.size()) < helpers) {
            Seat& seat = *seats_.emplace_back(std::make_unique<Seat>());
            const int index = static_cast<int>(workers_.size());
            workers_.emplace_back([this, &seat, index](std::stop_token stop) { Serve(stop, seat, index); });
        }
        pending_.store(helpers);
        for (int k = 0; k < helpers; ++k) {
            const std::lock_guard lock(seats_[static_cast<std::size_t>(k)]->mutex);
            seats_[static_cast<std::size_t>(k)]->loop = &loop;
        }
        WakeChildren(-1, helpers);

        inside_loop = true;
        loop.Work();
        inside_loop = false;

        // Nothing is left for the helpers that have not taken their seat yet: they stay asleep.
        for (int k = 0; k < helpers; ++k) {
            Seat& seat = *seats_[static_cast<std::size_t>(k)];
            const std::lock_guard lock(seat.mutex);
            if (seat.loop == &loop) {
                seat.loop = nullptr;
                pending_.fetch_sub(1);
            }
        }
        std::unique_lock lock(done_mutex_);
        loop_done_.wait(lock, [this] { return pending_.load() == 0; });
        return true;
    }

private:
    // The helpers asked into a loop wake in a tree: the caller wakes seats 0 and 1, seat k wakes
    // 2k + 2 and 2k + 3. The wake-ups (a system call each) so spread over the helpers instead of
    // queueing on the caller. A seat already taken back is only woken for nothing.
    void WakeChildren(int k, int helpers) {
        for (const int child : {2 * k + 2, 2 * k + 3})
            if (child < helpers) seats_[static_cast<std::size_t>(child)]->asked.notify_one();
    }

    void Serve(std::stop_token stop, Seat& seat, int index) {
        inside_loop = true;
        for (;;) {
            Loop* loop = nullptr;
            {
                std::unique_lock lock(seat.mutex);
                if (!seat.asked.wait(lock, stop, [&] { return seat.loop != nullptr; })) return;
                loop = std::exchange(seat.loop, nullptr);
            }
            WakeChildren(index, loop->helpers);
            loop->Work();
            if (pending_.fetch_sub(1) == 1) {
                const std::lock_guard lock(done_mutex_);
                loop_done_.notify_one();
            }
        }
    }

    std::mutex busy_mutex_;  // held by the thread whose loop uses the pool; guards seats_, workers_
    std::vector<std::unique_ptr<Seat>> seats_;
    std::atomic<int> pending_{0};  // helpers asked into the current loop that have not left it
    std::mutex done_mutex_;
    std::condition_variable loop_done_;
    // Last, so it goes first at exit: each jthread asks its worker to stop (which wakes it) and
    // joins it while the members above still exist.
    std::vector<std::jthread> workers_;
};

Pool& ThePool() {
    static Pool pool;
    return pool;
}

}  // namespace

int WorkerCount() {
    const int forced = test_worker_count.load(std::memory_order_relaxed);
    return forced > 0 ? forced : DefaultWorkerCount();
}

void SetWorkerCountForTests(int n) {
    test_worker_count.store(std::min(std::max(n, 0), kMaxWorkers), std::memory_order_relaxed);
}

void ParallelFor(int count, FunctionRef<void(int)> body) {
    if (inside_loop) return RunInline(count, body);
    const int helpers = std::min(WorkerCount(), count) - 1;
    if (helpers <= 0) return RunInline(count, body);
    Loop loop(count, helpers, body);
    if (!ThePool().TryRun(loop, helpers)) return RunInline(count, body);
    if (loop.failure) std::rethrow_exception(loop.failure);
}

}  // namespace rtl

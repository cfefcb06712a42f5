#include "platform/core/rtl/parallel.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <stop_token>
#include <thread>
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
    const unsigned hardware = std::thread::hardware_concurrency();
    return std::clamp(static_cast<int>(hardware), 1, kMaxWorkers);
}

std::atomic<int> test_worker_count{0};

// True on a pool thread, and on a caller's thread while it runs a loop's bodies.
thread_local bool inside_loop = false;

void RunInline(int count, FunctionRef<void(int)> body) {
    for (int i = 0; i < count; ++i) body(i);
}

// One loop in flight: indices are handed out one at a time to whichever thread asks next.
struct Loop {
    Loop(int count, FunctionRef<void(int)> body) : count(count), body(body), lowest_failed(count) {}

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
    const FunctionRef<void(int)> body;
    std::atomic<int> next{0};
    std::atomic<int> lowest_failed;
    std::mutex failure_mutex;
    std::exception_ptr failure;
};

class Pool {
public:
    // Runs the loop on the caller and up to helpers pool threads; false when another thread's
    // loop holds the pool.
    bool TryRun(Loop& loop, int helpers) {
        const std::unique_lock busy(busy_mutex_, std::try_to_lock);
        if (!busy.owns_lock()) return false;
        {
            const std::lock_guard lock(mutex_);
            while (static_cast<int>(workers_.size()) < helpers)
                workers_.emplace_back([this](std::stop_token stop) { Serve(stop); });
            loop_ = &loop;
            seats_ = helpers;
        }
        for (int i = 0; i < helpers; ++i) work_ready_.notify_one();

        inside_loop = true;
        loop.Work();
        inside_loop = false;

        std::unique_lock lock(mutex_);
        seats_ = 0;  // helpers not yet woken stay asleep: nothing is left for them
        loop_done_.wait(lock, [this] { return running_ == 0; });
        loop_ = nullptr;
        return true;
    }

private:
    void Serve(std::stop_token stop) {
        inside_loop = true;
        std::unique_lock lock(mutex_);
        for (;;) {
            if (!work_ready_.wait(lock, stop, [this] { return seats_ > 0; })) return;
            --seats_;
            ++running_;
            Loop* loop = loop_;
            lock.unlock();
            loop->Work();
            lock.lock();
            if (--running_ == 0) loop_done_.notify_one();
        }
    }

    std::mutex busy_mutex_;  // held by the thread whose loop uses the pool
    std::mutex mutex_;       // guards the members below
    std::condition_variable_any work_ready_;
    std::condition_variable loop_done_;
    Loop* loop_ = nullptr;
    int seats_ = 0;    // helpers still wanted by the current loop
    int running_ = 0;  // helpers inside the current loop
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
    Loop loop(count, body);
    if (!ThePool().TryRun(loop, helpers)) return RunInline(count, body);
    if (loop.failure) std::rethrow_exception(loop.failure);
}

}  // namespace rtl

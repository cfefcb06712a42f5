#pragma once
// Fork-join parallel loops on one pool of threads made once per process.
//
// The pool is a few std::jthread workers, each waiting on a condition variable of its own: no new
// dependency, no busy-waiting, and clean under ThreadSanitizer (libgomp's barriers are not, and
// oneTBB would add a library for what one loop primitive covers). The calling thread takes part
// in every loop.
//
// Results never depend on the number of workers: each index writes only its own output, and the
// caller combines the outputs in index order afterwards.

#include "platform/core/rtl/function_ref.h"

namespace rtl {

// Threads a loop may use, the caller included: STRATCORR_THREADS when it holds a positive number,
// else the hardware's count. 1 means no pool: every loop runs inline on the caller's thread.
int WorkerCount();

// Tests switch between worker counts within one process; n <= 0 returns to the default above.
void SetWorkerCountForTests(int n);

// Calls body(i) for every i in [0, count) and returns when all calls have ended. With one worker,
// from inside a running body, or while another thread's loop holds the pool, the calls run inline
// in index order. When calls throw, the exception of the lowest such index is rethrown once every
// call has ended; calls of higher indices that have not started by then are skipped.
void ParallelFor(int count, FunctionRef<void(int)> body);

}  // namespace rtl

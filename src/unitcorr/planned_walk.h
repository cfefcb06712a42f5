#pragma once
// A stage's walk over its kernel runs with the runs swept ahead on the worker threads: the walk
// is first run without sweeping, only to note its runs (unitcorr/kernel_plan.h), and the form's
// state is put back after it; the noted runs are swept side by side; then the walk runs again
// and takes their measures where its runs match them.

#include "platform/core/rtl/function_ref.h"

class TForm1Data;

// Runs walk so. With one worker, or inside a walk already planned, it only runs walk. Since walk
// runs twice, it must start from what it reads of the form and set up every local it uses.
void RunPlannedWalk(TForm1Data& f, rtl::FunctionRef<void()> walk);
// The same with beforeWalk run once just before the walk proper, after the runs are swept: work
// the caller let overlap the noting and sweeping ends there.
void RunPlannedWalk(TForm1Data& f, rtl::FunctionRef<void()> walk, rtl::FunctionRef<void()> beforeWalk);

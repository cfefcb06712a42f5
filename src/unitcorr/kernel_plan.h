#pragma once
// One kernel run's screening and sweep, and kernel runs swept ahead on the worker threads.
//
// A stage's walk over its kernel runs is first run without sweeping, only to note each run, and
// the form's state is put back after it; the noted runs are then screened and swept side by
// side, and the walk proper takes a run's flags and measures from them when the run's rows and
// reference match a noted run's byte for byte, or sweeps as usual when none does. So a noted run
// that the walk does not make again costs only time. The new well's log, which the runs read,
// is not written while a command runs.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/rtl/function_ref.h"
#include "unitcorr/window_kernels.h"
#include "wells/log_tables.h"

class TForm1Data;

namespace unitcorr {

using TSweepMeasures = std::array<std::vector<float>, kMeasureCount>;

// A log column of the new well, checked against the table's columns.
int CheckedLogColumn(int column);

// The rows of one kernel run: start rows [first, last) taken where RMN and MSFL lie above 0.85
// at screenRows below; with lowScreen also RMN, RLLD and MSFL above 0.1 at the start row; with
// depthTest the depth at topRows below strictly between lowDepth and highDepth. The windows
// read log column `column` (checked once a row is taken).
struct TKernelRows {
    int first = 0, last = 0, screenRows = 0, topRows = 0;
    bool lowScreen = false, depthTest = false;
    float lowDepth = 0, highDepth = 0;
    std::size_t rmn = 0, rlld = 0, msfl = 0;
    int column = 0;
};

// The new well's log as the runs read it.
struct TNewLog {
    const wells::TLogTable* table = nullptr;
    int count = 0;
    float step = 0;
};

// A run's flags, take[s − first], and measures[m][s − first] of the rows taken.
struct TKernelSweep {
    const std::vector<std::uint8_t>* take = nullptr;
    const TSweepMeasures* measures = nullptr;
};

// One kernel run's sweep: false while a walk is noted (the run is noted instead) or when no
// start row is taken; else the flags and measures, a noted run's when one has the same rows and
// reference, byte for byte, or those of the sweep made now.
bool SweepKernelRun(const TNewLog& log, const TKernelRows& rows, const TSweepReference& ref, TKernelSweep& out);

// Runs walk with its kernel runs swept ahead. With one worker, or inside a walk already planned,
// it only runs walk. Since walk runs twice, it must start from what it reads of the form and set
// up every local it uses.
void RunPlanned(TForm1Data& f, rtl::FunctionRef<void()> walk);

}  // namespace unitcorr

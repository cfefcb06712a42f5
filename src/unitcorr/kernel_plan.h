#pragma once
// One kernel run's screening and sweep, and kernel runs swept ahead on the worker threads
// (unitcorr/planned_walk.h): the runs that a walk notes are screened and swept side by side, and
// the walk proper takes a run's flags and measures from them when the run's rows and reference
// match a noted run's byte for byte, or sweeps as usual when none does. So a noted run that the
// walk does not make again costs only time. The new well's log, which the runs read, is not
// written while a command runs.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "unitcorr/least_rows.h"
#include "unitcorr/window_kernels.h"
#include "wells/log_tables.h"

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

// What the update loop needs of a run's measures over its start rows taken, row s at s − first.
struct TKernelSweep {
    const TRunLeast* least = nullptr;
};

// What a reference's slopes are formed from: its kernel column's first rows (as far as the
// slopes read), the slope scale, the old well's depth step, the number of slopes, and the rows
// the reference has. A slope reads the next row when there is one; the last otherwise repeats the
// slope before (0 for a first one).
struct TSlopeInputs {
    std::vector<float> column;
    float scale = 0, step = 0;
    int compared = 0, available = 0;
};

// The reference's slopes into angles[0 .. compared − 1]: those of recent references of the same
// inputs when kept, else formed now. While a walk is noted nothing is written: the next run
// noted forms them on a worker.
void ReferenceSlopes(TSlopeInputs in, float* angles);

// One kernel run's sweep: false while a walk is noted (the run is noted instead) or when no
// start row is taken; else the summary of its measures, a noted run's when one has the same rows
// and reference, byte for byte, or that of the sweep made now.
bool SweepKernelRun(const TNewLog& log, const TKernelRows& rows, const TSweepReference& ref, TKernelSweep& out);

// The course of a plan, as the planned walk drives it: StartNoting begins one (false, nothing
// planned, when one is running already or only one worker serves); the walk that notes its runs;
// SweepNoted; the walk proper; EndPlan, also after a failure.
bool StartNoting();
void SweepNoted();
void EndPlan();

}  // namespace unitcorr

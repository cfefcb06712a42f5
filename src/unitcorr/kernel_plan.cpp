#include "unitcorr/kernel_plan.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <string>
#include <tuple>
#include <utility>

#include "app/form1_data.h"
#include "platform/core/rtl/fixedtable.h"
#include "platform/core/rtl/parallel.h"

namespace unitcorr {

namespace {

template <class T>
bool SameBytes(const T* a, const T* b, std::size_t count) {
    return std::memcmp(a, b, count * sizeof(T)) == 0;
}

bool SameRows(const TKernelRows& a, const TKernelRows& b) {
    return a.first == b.first && a.last == b.last && a.screenRows == b.screenRows && a.topRows == b.topRows &&
           a.lowScreen == b.lowScreen && a.depthTest == b.depthTest && SameBytes(&a.lowDepth, &b.lowDepth, 1) &&
           SameBytes(&a.highDepth, &b.highDepth, 1) && a.rmn == b.rmn && a.rlld == b.rlld && a.msfl == b.msfl &&
           a.column == b.column;
}

// The work arrays of a run's screening and sweep.
struct TRunWork {
    std::vector<float> column;
    std::vector<std::uint8_t> take;
    TSweepBuffers buffers;
};

// Screens and sweeps one run in work; false when no start row is taken.
bool ScreenAndSweep(const TNewLog& log, const TKernelRows& r, const TSweepReference& ref, TRunWork& work) {
    const wells::TLogTable& table = *log.table;
    work.take.assign(static_cast<std::size_t>(r.last - r.first), 0);
    bool any = false;
    for (int row = r.first; row < r.last; ++row) {
        const auto& screen = table[static_cast<std::size_t>(row + r.screenRows)];
        bool take = screen[r.rmn] > 0.85f && screen[r.msfl] > 0.85f;
        if (take && r.lowScreen) {
            const auto& start = table[static_cast<std::size_t>(row)];
            take = start[r.rmn] > 0.1f && start[r.rlld] > 0.1f && start[r.msfl] > 0.1f;
        }
        if (take && r.depthTest) {
            const float d = table[static_cast<std::size_t>(row + r.topRows)][0];
            take = r.lowDepth < d && d < r.highDepth;
        }
        work.take[static_cast<std::size_t>(row - r.first)] = take;
        any = any || take;
    }
    if (!any) return false;
    const auto c = static_cast<std::size_t>(CheckedLogColumn(r.column));
    const int end = std::min(log.count, r.last + ref.rows);
    work.column.resize(static_cast<std::size_t>(end - r.first));
    for (int row = r.first; row < end; ++row)
        work.column[static_cast<std::size_t>(row - r.first)] = table[static_cast<std::size_t>(row)][c];
    SweepCandidates(ref, {work.column.data(), log.count, log.step, r.first}, r.first, r.last, work.take,
                    work.buffers);
    return true;
}

// One run as a walk asked for it, with copies of its reference, and its flags and measures.
struct TNotedRun {
    TNewLog log;
    TKernelRows rows;
    int n = 0;
    float scale = 0;
    std::vector<float> values, angles;
    bool any = false, failed = false;
    std::vector<std::uint8_t> take;
    TSweepMeasures measures;

    TNotedRun(const TNewLog& l, const TKernelRows& r, const TSweepReference& ref)
        : log(l), rows(r), n(ref.rows), scale(ref.scale), values(ref.values, ref.values + ref.rows),
          angles(ref.angles, ref.angles + ref.rows) {}

    long long Work() const { return static_cast<long long>(rows.last - rows.first) * n; }

    bool Matches(const TNewLog& l, const TKernelRows& r, const TSweepReference& ref) const {
        return l.table == log.table && l.count == log.count && SameBytes(&l.step, &log.step, 1) && SameRows(r, rows) &&
               ref.rows == n && SameBytes(&ref.scale, &scale, 1) && SameBytes(ref.values, values.data(), values.size()) &&
               SameBytes(ref.angles, angles.data(), angles.size());
    }

    // A run that fails here is made again by the walk, which meets the failure where it belongs.
    void Sweep() {
        TRunWork work;
        try {
            any = ScreenAndSweep(log, rows, {values.data(), angles.data(), n, scale}, work);
        } catch (...) {
            failed = true;
        }
        take = std::move(work.take);
        measures = std::move(work.buffers.measures);
    }
};

struct TPlan {
    enum class TMode { Idle, Noting, Ready } mode = TMode::Idle;
    std::vector<TNotedRun> runs;
};

// The one plan of the process: walks run on the window's thread, one at a time.
TPlan& ThePlan() {
    static TPlan plan;
    return plan;
}

// The runs side by side, the largest first. Fewer runs than workers go one after another, each
// split over the workers.
void SweepAll(std::vector<TNotedRun>& runs) {
    const int count = static_cast<int>(runs.size());
    if (count < rtl::WorkerCount()) {
        for (TNotedRun& r : runs) r.Sweep();
        return;
    }
    std::vector<int> order(runs.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return runs[a].Work() > runs[b].Work(); });
    rtl::ParallelFor(count, [&](int k) { runs[static_cast<std::size_t>(order[k])].Sweep(); });
}

// The work arrays of the runs the walks make themselves; they grow to the longest run and stay.
TRunWork& WalkWork() {
    static TRunWork work;
    return work;
}

// What a walk may change of the form, put back after the walk that notes the sweeps. The window
// files the walk read stay read.
class TWalkState {
public:
    explicit TWalkState(TForm1Data& f)
        : f_(f),
          match_(WithoutFiles(f)),
          window_(f.ReferenceWindow.data(), f.ReferenceWindow.data() + TForm1Data::WindowRows),
          candidate_(f.CandidateTops),
          accepted_(f.AcceptedTops),
          final_(f.FinalTops),
          old_(f.OldTopsCopy),
          counts_(f.CandidateCounts),
          ints_(f.WindowRowCount, f.CurveCount, f.CurrentLayerIndex, f.MatchFlag, f.ReSearchFlag, f.ReSearchIndex,
                f.LayerKind, f.NewLayerCount),
          names_(f.CurrentUnitName, f.KernelUnitName) {}

    void Restore() {
        TReferenceFileCache files = std::move(f_.UnitMatch.ReferenceFiles);
        f_.UnitMatch = match_;
        f_.UnitMatch.ReferenceFiles = std::move(files);
        std::copy(window_.begin(), window_.end(), f_.ReferenceWindow.data());
        f_.CandidateTops = candidate_;
        f_.AcceptedTops = accepted_;
        f_.FinalTops = final_;
        f_.OldTopsCopy = old_;
        f_.CandidateCounts = counts_;
        std::tie(f_.WindowRowCount, f_.CurveCount, f_.CurrentLayerIndex, f_.MatchFlag, f_.ReSearchFlag, f_.ReSearchIndex,
                 f_.LayerKind, f_.NewLayerCount) = ints_;
        std::tie(f_.CurrentUnitName, f_.KernelUnitName) = names_;
    }

private:
    // A copy of the match state with an empty file cache; the form's own cache stays in place.
    static TUnitMatchState WithoutFiles(TForm1Data& f) {
        TReferenceFileCache files = std::move(f.UnitMatch.ReferenceFiles);
        f.UnitMatch.ReferenceFiles = TReferenceFileCache();
        TUnitMatchState copy = f.UnitMatch;
        f.UnitMatch.ReferenceFiles = std::move(files);
        return copy;
    }

    TForm1Data& f_;
    TUnitMatchState match_;
    std::vector<TForm1Data::WindowTable::Row> window_;
    std::array<float, TForm1Data::UnitCapacity> candidate_, accepted_, final_, old_;
    std::array<int, 16> counts_;
    std::tuple<int, int, int, int, int, int, int, int> ints_;
    std::tuple<std::string, std::string> names_;
};

}  // namespace

void RunPlanned(TForm1Data& f, rtl::FunctionRef<void()> walk) {
    TPlan& plan = ThePlan();
    if (plan.mode != TPlan::TMode::Idle || rtl::WorkerCount() < 2) return walk();
    {
        TWalkState state(f);
        plan.mode = TPlan::TMode::Noting;
        // A walk without measures may fail where the real one would not; it then notes less.
        try {
            walk();
        } catch (...) {
        }
        state.Restore();
    }
    const auto clear = [&] {
        plan.runs.clear();
        plan.mode = TPlan::TMode::Idle;
    };
    try {
        SweepAll(plan.runs);
        plan.mode = TPlan::TMode::Ready;
        walk();
    } catch (...) {
        clear();
        throw;
    }
    clear();
}

int CheckedLogColumn(int column) {
    rtl::CheckIndex(column, wells::kLogColumns, "the log table's columns");
    return column;
}

bool SweepKernelRun(const TNewLog& log, const TKernelRows& rows, const TSweepReference& ref, TKernelSweep& out) {
    TPlan& plan = ThePlan();
    if (plan.mode == TPlan::TMode::Noting) {
        plan.runs.emplace_back(log, rows, ref);
        return false;
    }
    if (plan.mode == TPlan::TMode::Ready) {
        for (const TNotedRun& r : plan.runs) {
            if (r.failed || !r.Matches(log, rows, ref)) continue;
            out = {&r.take, &r.measures};
            return r.any;
        }
    }
    TRunWork& work = WalkWork();
    if (!ScreenAndSweep(log, rows, ref, work)) return false;
    out = {&work.take, &work.buffers.measures};
    return true;
}

}  // namespace unitcorr

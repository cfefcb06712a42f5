#include "unitcorr/kernel_plan.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <optional>
#include <utility>

#include "platform/core/rtl/fixedtable.h"
#include "platform/core/rtl/parallel.h"
#include "unitcorr/slope_atan.h"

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

bool SameInputs(const TSlopeInputs& a, const TSlopeInputs& b) {
    return a.compared == b.compared && a.available == b.available && SameBytes(&a.scale, &b.scale, 1) &&
           SameBytes(&a.step, &b.step, 1) && a.column.size() == b.column.size() &&
           SameBytes(a.column.data(), b.column.data(), a.column.size());
}

// Rows before the last available one lead to the next row; the rows after repeat the slope
// before them (0 for a first row).
void FormSlopes(const TSlopeInputs& in, float* angles) {
    const int formed = std::max(0, std::min(in.compared, in.available - 1));
    for (int k = 0; k < formed; ++k) {
        const auto u = static_cast<std::size_t>(k);
        angles[u] = SlopeTangent(in.column[u + 1], in.column[u], in.scale, in.step);
    }
    AtanInPlace(angles, static_cast<std::size_t>(formed));
    for (int k = formed; k < in.compared; ++k) {
        const auto u = static_cast<std::size_t>(k);
        angles[u] = k > 0 ? angles[u - 1] : 0.0f;
    }
}

// The slopes of the latest references, with what they were formed from: a walk swept ahead meets
// each of its references twice.
class TSlopeMemo {
public:
    const std::vector<float>* Find(const TSlopeInputs& in) const {
        for (const TEntry& e : entries_)
            if (SameInputs(e.in, in)) return &e.angles;
        return nullptr;
    }
    void Keep(TSlopeInputs in, std::vector<float> angles) {
        if (entries_.size() < kKept) entries_.emplace_back();
        entries_[next_] = {std::move(in), std::move(angles)};
        next_ = (next_ + 1) % kKept;
    }

private:
    static constexpr std::size_t kKept = 512;
    struct TEntry {
        TSlopeInputs in;
        std::vector<float> angles;
    };
    std::vector<TEntry> entries_;
    std::size_t next_ = 0;
};

TSlopeMemo& Slopes() {
    static TSlopeMemo memo;
    return memo;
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
    std::optional<TSlopeInputs> slopes;  // the angles still to be formed, from these
    bool any = false, failed = false;
    TRunLeast least;

    TNotedRun(const TNewLog& l, const TKernelRows& r, const TSweepReference& ref, std::optional<TSlopeInputs> s)
        : log(l), rows(r), n(ref.rows), scale(ref.scale), values(ref.values, ref.values + ref.rows),
          angles(ref.angles, ref.angles + ref.rows), slopes(std::move(s)) {
        if (slopes) angles.resize(static_cast<std::size_t>(std::max(n, slopes->compared)));
    }

    long long Work() const { return static_cast<long long>(rows.last - rows.first) * n; }

    bool Matches(const TNewLog& l, const TKernelRows& r, const TSweepReference& ref) const {
        return l.table == log.table && l.count == log.count && SameBytes(&l.step, &log.step, 1) && SameRows(r, rows) &&
               ref.rows == n && SameBytes(&ref.scale, &scale, 1) && SameBytes(ref.values, values.data(), values.size()) &&
               SameBytes(ref.angles, angles.data(), static_cast<std::size_t>(n));
    }

    // A run that fails here is made again by the walk, which meets the failure where it belongs.
    void Sweep() {
        TRunWork work;
        if (slopes) FormSlopes(*slopes, angles.data());
        try {
            any = ScreenAndSweep(log, rows, {values.data(), angles.data(), n, scale}, work);
            if (any) least = RunLeast(work.buffers.measures, work.take, rows.last - rows.first);
        } catch (...) {
            failed = true;
        }
    }
};

struct TPlan {
    enum class TMode { Idle, Noting, Ready } mode = TMode::Idle;
    std::vector<TNotedRun> runs;
    std::optional<TSlopeInputs> slopes;  // of the reference of the run to be noted next
};

// The one plan of the process: walks run on the window's thread, one at a time.
TPlan& ThePlan() {
    static TPlan plan;
    return plan;
}

// The sweep steps that a run split over the workers costs in waking and joining them, about.
constexpr long long kSplitRunSteps = 3LL << 19;

// The runs side by side, the largest first; when one run outweighs the rest and the cost of
// splitting every run, they go one after another instead, each split over the workers.
void SweepAll(std::vector<TNotedRun>& runs) {
    const int count = static_cast<int>(runs.size());
    long long total = 0, largest = 0;
    for (const TNotedRun& r : runs) {
        total += r.Work();
        largest = std::max(largest, r.Work());
    }
    if (largest > total / rtl::WorkerCount() + count * kSplitRunSteps) {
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

}  // namespace

bool StartNoting() {
    TPlan& plan = ThePlan();
    if (plan.mode != TPlan::TMode::Idle || rtl::WorkerCount() < 2) return false;
    plan.mode = TPlan::TMode::Noting;
    return true;
}

void SweepNoted() {
    TPlan& plan = ThePlan();
    plan.slopes.reset();
    SweepAll(plan.runs);
    for (TNotedRun& r : plan.runs)
        if (r.slopes) {
            const auto formed = r.angles.begin() + r.slopes->compared;
            Slopes().Keep(std::move(*r.slopes), std::vector<float>(r.angles.begin(), formed));
        }
    plan.mode = TPlan::TMode::Ready;
}

void EndPlan() {
    TPlan& plan = ThePlan();
    plan.runs.clear();
    plan.slopes.reset();
    plan.mode = TPlan::TMode::Idle;
}

void ReferenceSlopes(TSlopeInputs in, float* angles) {
    TPlan& plan = ThePlan();
    if (plan.mode == TPlan::TMode::Noting) {
        plan.slopes = std::move(in);
        return;
    }
    if (const std::vector<float>* kept = Slopes().Find(in)) {
        std::copy(kept->begin(), kept->end(), angles);
        return;
    }
    FormSlopes(in, angles);
    std::vector<float> formed(angles, angles + in.compared);
    Slopes().Keep(std::move(in), std::move(formed));
}

int CheckedLogColumn(int column) {
    rtl::CheckIndex(column, wells::kLogColumns, "the log table's columns");
    return column;
}

bool SweepKernelRun(const TNewLog& log, const TKernelRows& rows, const TSweepReference& ref, TKernelSweep& out) {
    TPlan& plan = ThePlan();
    if (plan.mode == TPlan::TMode::Noting) {
        plan.runs.emplace_back(log, rows, ref, std::move(plan.slopes));
        plan.slopes.reset();
        return false;
    }
    if (plan.mode == TPlan::TMode::Ready) {
        for (const TNotedRun& r : plan.runs) {
            if (r.failed || !r.Matches(log, rows, ref)) continue;
            out = {&r.least};
            return r.any;
        }
    }
    TRunWork& work = WalkWork();
    if (!ScreenAndSweep(log, rows, ref, work)) return false;
    static TRunLeast least;
    least = RunLeast(work.buffers.measures, work.take, rows.last - rows.first);
    out = {&least};
    return true;
}

}  // namespace unitcorr

// TForm1's window-shape kernels on the old well's own curves: the reference extraction, the
// reference slopes, MarkerKernel and RefineKernel with their candidate loops and result steps.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "app/form1_data.h"
#include "tables/layer_database.h"
#include "unitcorr/depth_rows.h"
#include "unitcorr/kernel_frame.h"
#include "unitcorr/kernel_results.h"
#include "unitcorr/window_kernels.h"

namespace {

constexpr int kFirstExtractRow = 100;
constexpr float kExtractTolerance = 0.005f;
constexpr int kFirstMarkerStartRow = 10;
constexpr float kNoBest = 9999999.0f;
constexpr int kRMN = 1, kRLLD = 2, kHAC = 4, kMSFL = 5;

// New-well log column of a window column (NewCurveColumns: HAC, RMN, RML, RLLD, RLLS, AC, GR,
// MSFL, R25, SP, DEN).
int NewLogColumn(const std::array<int, 11>& columns, int windowColumn) {
    static constexpr std::array<int, 7> kKind = {-1, 1, 3, 10, 0, 7, 6};
    if (windowColumn <= 0) return 0;
    const int column = columns[static_cast<std::size_t>(kKind[static_cast<std::size_t>(windowColumn)])];
    rtl::CheckIndex(column, wells::kLogColumns, "the log table's columns");
    return column;
}

// The work arrays of the candidate sweeps; they grow to the longest run and stay.
struct TSweepWork {
    std::vector<float> column;
    std::vector<std::uint8_t> take;
    unitcorr::TSweepBuffers buffers;
};
TSweepWork& SweepWork() {
    static TSweepWork work;
    return work;
}

struct TCandidateRange {
    int first = 0, last = 0;  // start rows [first, last)
    bool lowScreen = false;   // RMN, RLLD and MSFL at the start row above 0.1
    bool depthTest = false;   // the top's depth strictly between lowDepth and highDepth
    float lowDepth = 0, highDepth = 0;
};

// The candidate loop of one run on unit CurrentLayerIndex: the measures of every start row that
// passes the screening, the range's depth test and stays inside the new well, handed to
// update(depth, measures) in increasing order.
template <class Update>
void SweepUnit(TForm1Data& f, TCandidateRange range, Update update) {
    auto& s = f.UnitMatch;
    const auto i = static_cast<std::size_t>(f.CurrentLayerIndex);
    const int n = s.ReferenceSampleCount[i], p = s.UnitSpanRows[i], top = s.TopOffsetRows;
    const int count = f.NewSampleCount;
    // Windows, screening rows and top rows stay inside the log.
    range.first = std::max({range.first, 0, -top});
    range.last = std::min({range.last, count - n + 1, count - p, count - top});
    if (range.last <= range.first || n < 1) return;
    const auto& table = f.NewLogTable;
    const auto rmn = static_cast<std::size_t>(NewLogColumn(f.NewCurveColumns, kRMN));
    const auto rlld = static_cast<std::size_t>(NewLogColumn(f.NewCurveColumns, kRLLD));
    const auto msfl = static_cast<std::size_t>(NewLogColumn(f.NewCurveColumns, kMSFL));
    TSweepWork& work = SweepWork();
    work.take.assign(static_cast<std::size_t>(range.last - range.first), 0);
    bool any = false;
    for (int row = range.first; row < range.last; ++row) {
        const auto& screen = table[static_cast<std::size_t>(row + p)];
        bool take = screen[rmn] > 0.85f && screen[msfl] > 0.85f;
        if (take && range.lowScreen) {
            const auto& start = table[static_cast<std::size_t>(row)];
            take = start[rmn] > 0.1f && start[rlld] > 0.1f && start[msfl] > 0.1f;
        }
        if (take && range.depthTest) {
            const float d = table[static_cast<std::size_t>(row + top)][0];
            take = range.lowDepth < d && d < range.highDepth;
        }
        work.take[static_cast<std::size_t>(row - range.first)] = take;
        any = any || take;
    }
    if (!any) return;
    const auto c = static_cast<std::size_t>(NewLogColumn(f.NewCurveColumns, s.KernelColumn));
    const int end = std::min(count, range.last + n);
    work.column.resize(static_cast<std::size_t>(count));
    for (int row = range.first; row < end; ++row)
        work.column[static_cast<std::size_t>(row)] = table[static_cast<std::size_t>(row)][c];
    const unitcorr::TSweepReference ref{s.KernelColumnValues.data(), s.ReferenceAngles.data(), n,
                                        s.ReferenceColumnMax};
    const unitcorr::TSweepColumn column{work.column.data(), count, f.NewDepthStep};
    unitcorr::SweepCandidates(ref, column, range.first, range.last, work.take, work.buffers);
    for (int row = range.first; row < range.last; ++row) {
        const auto k = static_cast<std::size_t>(row - range.first);
        if (!work.take[k]) continue;
        s.CandidateTopRow = top + row;
        s.CandidateEndRow = n + row;
        unitcorr::TUnitMatchState::Measures m;
        for (std::size_t q = 0; q < m.size(); ++q) m[q] = work.buffers.measures[q][k];
        update(table[static_cast<std::size_t>(top + row)][0], m);
    }
    f.NewLayerCount = n;
}

// The first steps of both kernels: the reference from the old well and the top's offset; true
// when the run's search goes ahead.
bool PrepareOldWellRun(TForm1Data& f) {
    auto& s = f.UnitMatch;
    const auto i = static_cast<std::size_t>(f.CurrentLayerIndex);
    if (!unitcorr::HasWindowFrame(s, f.CurrentLayerIndex) || !(f.NewDepthStep > 0) || !(f.OldDepthStep > 0))
        return false;
    const bool extracted = f.ExtractOldWellWindow();
    s.TopOffsetRows = static_cast<int>(s.UnitMarginAbove[i] / f.NewDepthStep);
    if (!extracted || f.OldLayerNames[i] != f.KernelUnitName) return false;
    f.ComputeReferenceAngles();
    return true;
}

}  // namespace

bool TForm1Data::ExtractOldWellWindow() {
    auto& s = UnitMatch;
    const int i = CurrentLayerIndex;
    const auto u = static_cast<std::size_t>(i);
    if (!unitcorr::HasWindowFrame(s, i) || OldLayerNames[u] != KernelUnitName) return false;
    const int n = s.ReferenceSampleCount[u];
    const float start = s.UnitWindowTop[u];
    const int r = unitcorr::RowAtDepth(OldLogTable, kFirstExtractRow, OldSampleCount, start, kExtractTolerance,
                                       OldDepthStep);
    // Only a row on the window's start (within half a step) starts it, and the window stays in the log.
    if (r < 0 || std::fabs(OldLogTable[static_cast<std::size_t>(r)][0] - start) > 0.5f * OldDepthStep ||
        r + n > OldSampleCount)
        return false;
    const std::array<int, 7> columns = tables::WindowColumns(OldCurveColumns);
    const auto c = static_cast<std::size_t>(s.KernelColumn);
    s.ReferenceNextRowValid = r + n < OldSampleCount;
    const int rows = s.ReferenceNextRowValid ? n + 1 : n;
    for (int k = 0; k < rows; ++k) {
        const auto& from = OldLogTable[static_cast<std::size_t>(r + k)];
        auto& to = ReferenceWindow[static_cast<std::size_t>(k)];
        for (std::size_t q = 0; q < columns.size(); ++q) to[q] = from[static_cast<std::size_t>(columns[q])];
    }
    WindowRowCount = n;
    for (int k = 0; k < n; ++k) s.KernelColumnValues[static_cast<std::size_t>(k)] = ReferenceWindow[static_cast<std::size_t>(k)][c];
    unitcorr::SmoothColumnFivePoint(ReferenceWindow, n, s.KernelColumn, s.KernelColumnValues.data());
    return true;
}

void TForm1Data::ComputeReferenceAngles() {
    auto& s = UnitMatch;
    const int n = WindowRowCount;
    const auto c = static_cast<std::size_t>(s.KernelColumn);
    s.ReferenceColumnMax = unitcorr::ReferenceScale(s.KernelColumnValues.data(), n);
    for (int k = 0; k + 1 < n; ++k) {
        const auto u = static_cast<std::size_t>(k);
        s.ReferenceAngles[u] = unitcorr::SlopeAngle(ReferenceWindow[u + 1][c], ReferenceWindow[u][c],
                                                    s.ReferenceColumnMax, OldDepthStep);
    }
    const auto last = static_cast<std::size_t>(n - 1);
    if (s.ReferenceNextRowValid)
        s.ReferenceAngles[last] = unitcorr::SlopeAngle(ReferenceWindow[last + 1][c], ReferenceWindow[last][c],
                                                       s.ReferenceColumnMax, OldDepthStep);
    else
        s.ReferenceAngles[last] = n > 1 ? s.ReferenceAngles[last - 1] : 0.0f;
}

void TForm1Data::MarkerKernel() {
    auto& s = UnitMatch;
    const int i = CurrentLayerIndex;
    const auto u = static_cast<std::size_t>(i);
    const auto c = static_cast<std::size_t>(s.KernelColumn);
    unitcorr::TUnitMatchState::Measures best, depth{};
    best.fill(kNoBest);
    std::array<bool, unitcorr::kMeasureCount> found{};
    if (PrepareOldWellRun(*this)) {
        const TCandidateRange range{kFirstMarkerStartRow, NewSampleCount - 2 * s.UnitSpanRows[u], false, false, 0, 0};
        SweepUnit(*this, range, [&](float d, const unitcorr::TUnitMatchState::Measures& m) {
            for (std::size_t q = 0; q < m.size(); ++q) {
                if (m[q] < best[q]) {
                    best[q] = m[q];
                    depth[q] = d;
                    s.MarkerColumnDepths[c][q] = d;
                    found[q] = true;
                }
            }
        });
    }
    MarkerKernelResult(*this, found, depth);
}

void TForm1Data::RefineKernel() {
    auto& s = UnitMatch;
    const int i = CurrentLayerIndex;
    const auto u = static_cast<std::size_t>(i);
    const auto c = static_cast<std::size_t>(s.KernelColumn);
    if (PrepareOldWellRun(*this)) {
        const int first = s.SearchStartRow[u], last = s.SearchEndRow[u];
        if (first >= 0 && last > first && last < NewSampleCount) {
            const TCandidateRange range{first, last, true, true, NewLogTable[static_cast<std::size_t>(first)][0],
                                        NewLogTable[static_cast<std::size_t>(last)][0]};
            SweepUnit(*this, range, [&](float d, const unitcorr::TUnitMatchState::Measures& m) {
                for (std::size_t q = 0; q < m.size(); ++q) {
                    if (m[q] < s.MeasureBest[q]) {
                        s.MeasureBest[q] = m[q];
                        s.MeasureBestDepths[q] = d;
                        s.RefineColumnDepths[c][q] = d;
                    }
                }
            });
        }
    }
    RefineKernelResult(*this);
}

void MarkerKernelResult(TForm1Data& f, const std::array<bool, unitcorr::kMeasureCount>& found,
                        const unitcorr::TUnitMatchState::Measures& depth) {
    auto& s = f.UnitMatch;
    const auto u = static_cast<std::size_t>(f.CurrentLayerIndex);
    // The pick nearest the old top.
    s.MarkerChoiceDistance = 100000000.0f;
    for (std::size_t q = 0; q < depth.size(); ++q) {
        if (found[q] && std::fabs(f.OldTopsCopy[u] - depth[q]) < s.MarkerChoiceDistance) {
            s.MarkerChoiceDistance = std::fabs(f.OldTopsCopy[u] - depth[q]);
            s.MarkerChoice = depth[q];
        }
    }
    f.CandidateTops[u] = s.MarkerChoice;
    f.AcceptedTops[u] = s.MarkerChoice;
    if (s.KernelColumn != kHAC) return;
    // After the last of the four columns: the rules on curves that agree.
    const auto& t = s.MarkerColumnDepths;
    const std::string& label = f.OldLayerNames[u];
    if ((label == "JC" || label == "JCJC") && std::fabs(t[kMSFL][0] - t[kHAC][0]) < 0.06 &&
        std::fabs(t[kMSFL][0] - t[kRLLD][0]) < 0.06)
        f.CandidateTops[u] = t[kMSFL][0];
    if (std::fabs(t[kRMN][0] - t[kRMN][2]) < 0.08 && std::fabs(t[kRLLD][0] - t[kRMN][0]) < 0.2) {
        f.CandidateTops[u] = t[kRMN][0];
        if (t[kRMN][0] > 100.0f) f.AcceptedTops[u] = t[kRMN][0];
    }
}

void RefineKernelResult(TForm1Data& f) {
    auto& s = f.UnitMatch;
    const int i = f.CurrentLayerIndex;
    const auto u = static_cast<std::size_t>(i);
    // The pick whose unit above keeps its old thickness best, against the previous pick.
    const auto misfit = [&](float x) { return unitcorr::ThicknessMisfit(f.OldTopsCopy, f.AcceptedTops, i, x); };
    float least = 10000.0f;
    for (const float d : s.MeasureBestDepths) {
        if (misfit(d) < least) {
            least = misfit(d);
            s.RefineChoice = d;
        }
    }
    const float pick = misfit(s.RefineChoice) < misfit(s.RefinePrevious) ? s.RefineChoice : s.RefinePrevious;
    f.CandidateTops[u] = f.AcceptedTops[u] = pick;
    const auto& t = s.RefineColumnDepths;
    if (std::fabs(t[kRLLD][0] - t[kMSFL][0]) < 0.3 && t[kRLLD][0] > 100.0f && t[kMSFL][0] > 100.0f)
        f.CandidateTops[u] = f.AcceptedTops[u] = t[kRLLD][0];
}

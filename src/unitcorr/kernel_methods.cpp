// The window-shape kernels over the main window: the reference extraction, the reference
// slopes, the shared candidate loop, MarkerKernel and RefineKernel with their result steps, and
// the three kernels on a reference read from a window file.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "app/form1_data.h"
#include "tables/layer_database.h"
#include "unitcorr/depth_rows.h"
#include "unitcorr/kernel_frame.h"
#include "unitcorr/kernel_plan.h"
#include "unitcorr/kernel_results.h"
#include "unitcorr/unit_kernels.h"
#include "unitcorr/unit_matching.h"
#include "unitcorr/window_kernels.h"

namespace {

using unitcorr::kNoBest;
constexpr int kFirstExtractRow = 100;
constexpr float kExtractTolerance = 0.005f;
constexpr int kFirstMarkerStartRow = 10;
// The start of the refinement's least misfit; a pick whose misfit reaches it is not taken.
constexpr float kNoRefineMisfit = 10000.0f;
constexpr int kRMN = 1, kRLLD = 2, kHAC = 4, kMSFL = 5;

// New-well log column of a window column (NewCurveColumns: HAC, RMN, RML, RLLD, RLLS, AC, GR,
// MSFL, R25, SP, DEN), not yet checked against the table.
int NewLogColumnOf(const std::array<int, 11>& columns, int windowColumn) {
    static constexpr std::array<int, 7> kKind = {-1, 1, 3, 10, 0, 7, 6};
    if (windowColumn <= 0) return 0;
    return columns[static_cast<std::size_t>(kKind[static_cast<std::size_t>(windowColumn)])];
}

int NewLogColumn(const std::array<int, 11>& columns, int windowColumn) {
    return unitcorr::CheckedLogColumn(NewLogColumnOf(columns, windowColumn));
}

struct TCandidateRange {
    int first = 0, last = 0;  // start rows [first, last)
    bool lowScreen = false;   // RMN, RLLD and MSFL at the start row above 0.1
    bool depthTest = false;   // the top's depth strictly between lowDepth and highDepth
    float lowDepth = 0, highDepth = 0;
    // Narrows the depth test to depths also strictly between low and high (a bound that is
    // not a number lets no depth pass).
    void Within(float low, float high) {
        if (!(low <= lowDepth)) lowDepth = low;
        if (!(high >= highDepth)) highDepth = high;
    }
};

// The depth test of the rows [first, last] of the new well: strictly between their depths.
// False when they are no such rows of the log (the run then finds nothing).
bool RowRange(const TForm1Data& f, int first, int last, TCandidateRange& range) {
    if (first < 0 || last <= first || last >= f.NewSampleCount) return false;
    range.first = first;
    range.last = last;
    range.depthTest = true;
    range.lowDepth = f.NewLogTable[static_cast<std::size_t>(first)][0];
    range.highDepth = f.NewLogTable[static_cast<std::size_t>(last)][0];
    return true;
}

// The candidate loop of one run on unit `unit`, screened at `screen` rows below each start row:
// over the start rows that pass the screening, the range's depth test and stay inside the new
// well, in increasing order, each measure replaces best[q] when smaller (or not larger with
// `ties`); after the loop, found(q, depth) for each measure replaced, with the depth of the top
// of the row that replaced it last (none while a planned walk only notes its sweeps).
template <class Found>
void SweepUnit(TForm1Data& f, int unit, int screen, TCandidateRange range, unitcorr::TUnitMatchState::Measures& best,
               bool ties, Found found) {
    auto& s = f.UnitMatch;
    const auto i = static_cast<std::size_t>(unit);
    const int n = s.ReferenceSampleCount[i], p = screen, top = s.TopOffsetRows;
    const int count = f.NewSampleCount;
    // Windows, screening rows and top rows stay inside the log.
    range.first = std::max({range.first, 0, -top, -p});
    range.last = std::min({range.last, count - n + 1, count - p, count - top});
    if (range.last <= range.first || n < 1) return;
    const auto& table = f.NewLogTable;
    const auto rmn = static_cast<std::size_t>(NewLogColumn(f.NewCurveColumns, kRMN));
    const auto rlld = static_cast<std::size_t>(NewLogColumn(f.NewCurveColumns, kRLLD));
    const auto msfl = static_cast<std::size_t>(NewLogColumn(f.NewCurveColumns, kMSFL));
    const unitcorr::TKernelRows rows{range.first,    range.last,      p,   top,  range.lowScreen,
                                     range.depthTest, range.lowDepth, range.highDepth, rmn, rlld,
                                     msfl,           NewLogColumnOf(f.NewCurveColumns, s.KernelColumn)};
    const unitcorr::TSweepReference ref{s.KernelColumnValues.data(), s.ReferenceAngles.data(), n,
                                        s.ReferenceColumnMax};
    unitcorr::TKernelSweep sweep;
    if (!unitcorr::SweepKernelRun({&table, count, f.NewDepthStep}, rows, ref, sweep)) return;
    const unitcorr::TLeastRows least = unitcorr::LeastRows(*sweep.least, best, ties);
    for (std::size_t q = 0; q < best.size(); ++q) {
        if (least.row[q] < 0) continue;
        best[q] = least.best[q];
        found(q, table[static_cast<std::size_t>(top + range.first + least.row[q])][0]);
    }
    // The candidate rows of the last start row taken (a run that sweeps takes one).
    s.CandidateTopRow = top + range.first + sweep.least->lastTaken;
    s.CandidateEndRow = n + range.first + sweep.least->lastTaken;
    f.NewLayerCount = n;
}

// ReferenceColumnMax over the reference's WindowRowCount rows and the slopes of its first
// `compared` rows; a slope reads the next row when the reference has `available` rows beyond
// it, and the last one otherwise repeats the slope before.
void SetReferenceAngles(TForm1Data& f, int compared, int available) {
    auto& s = f.UnitMatch;
    const auto c = static_cast<std::size_t>(s.KernelColumn);
    s.ReferenceColumnMax = unitcorr::ReferenceScale(s.KernelColumnValues.data(), f.WindowRowCount);
    unitcorr::TSlopeInputs in{{}, s.ReferenceColumnMax, f.OldDepthStep, compared, available};
    for (int k = 0; k < std::min(compared + 1, available); ++k)
        in.column.push_back(f.ReferenceWindow[static_cast<std::size_t>(k)][c]);
    unitcorr::ReferenceSlopes(std::move(in), s.ReferenceAngles.data());
}

// Rows from a window's start down to the unit's top, truncated. An offset of a log's rows or
// more either way leaves no start row whose top lies in the log, so it stops there and stays
// an integer the sweep can negate and subtract from a row count (out-of-order tops far apart,
// or no number, give one).
int TopOffsetRows(float marginAbove, float step) {
    constexpr float kBound = wells::kLogTableRows;
    const float rows = marginAbove / step;
    if (rows >= -kBound && rows <= kBound) return static_cast<int>(rows);
    return rows < 0 ? -wells::kLogTableRows : wells::kLogTableRows;
}

// The first steps of the kernels on the old well: the reference from the old well and the
// top's offset; true when the run's search goes ahead.
bool PrepareOldWellRun(TForm1Data& f) {
    auto& s = f.UnitMatch;
    const auto i = static_cast<std::size_t>(f.CurrentLayerIndex);
    if (!unitcorr::HasWindowFrame(s, f.CurrentLayerIndex) || !(f.NewDepthStep > 0) || !(f.OldDepthStep > 0))
        return false;
    const bool extracted = ExtractOldWellWindow(f);
    s.TopOffsetRows = TopOffsetRows(s.UnitMarginAbove[i], f.NewDepthStep);
    if (!extracted || f.OldLayerNames[i] != f.KernelUnitName) return false;
    ComputeReferenceAngles(f);
    return true;
}

// The first steps of the kernels on a window file read for unit `unit`: the top's offset, the
// label test when `testLabel`, and the reference slopes over the file's rows; true when the
// run's search goes ahead. The file must give the n rows compared (the row after them, when it
// gives it, serves the last slope).
bool PrepareDatabaseRun(TForm1Data& f, int unit, bool testLabel) {
    auto& s = f.UnitMatch;
    const auto u = static_cast<std::size_t>(unit);
    s.TopOffsetRows = s.ReferenceTopRow[u];
    const int n = s.ReferenceSampleCount[u];
    if (!unitcorr::HasWindowFrame(s, unit) || !(f.NewDepthStep > 0) || !(f.OldDepthStep > 0) ||
        f.WindowRowCount < n || f.WindowRowCount > unitcorr::kKernelWindowRows)
        return false;
    if (testLabel && f.OldLayerNames[u] != f.KernelUnitName) return false;
    SetReferenceAngles(f, n, f.WindowRowCount);
    return true;
}

// The reference of a kernel run as DatabaseWindowFlag says: extracted from the old well for
// unit CurrentLayerIndex, or the window file read for unit `unit`.
bool PrepareRun(TForm1Data& f, int unit, bool testLabel) {
    return f.UnitMatch.DatabaseWindowFlag == 1 ? PrepareDatabaseRun(f, unit, testLabel) : PrepareOldWellRun(f);
}

}  // namespace

bool ExtractOldWellWindow(TForm1Data& f) {
    auto& s = f.UnitMatch;
    const int i = f.CurrentLayerIndex;
    const auto u = static_cast<std::size_t>(i);
    if (!unitcorr::HasWindowFrame(s, i) || f.OldLayerNames[u] != f.KernelUnitName) return false;
    const int n = s.ReferenceSampleCount[u];
    const float start = s.UnitWindowTop[u];
    const auto& log = f.OldLogTable;
    const int r = unitcorr::RowAtDepth(log, kFirstExtractRow, f.OldSampleCount, start, kExtractTolerance, f.OldDepthStep);
    // Only a row on the window's start (within half a step) starts it, and the window stays in the log.
    if (r < 0 || std::fabs(log[static_cast<std::size_t>(r)][0] - start) > 0.5f * f.OldDepthStep || r + n > f.OldSampleCount)
        return false;
    const std::array<int, 7> columns = tables::WindowColumns(f.OldCurveColumns);
    const auto c = static_cast<std::size_t>(s.KernelColumn);
    s.ReferenceNextRowValid = r + n < f.OldSampleCount;
    const int rows = s.ReferenceNextRowValid ? n + 1 : n;
    for (int k = 0; k < rows; ++k) {
        const auto& from = log[static_cast<std::size_t>(r + k)];
        auto& to = f.ReferenceWindow[static_cast<std::size_t>(k)];
        for (std::size_t q = 0; q < columns.size(); ++q) to[q] = from[static_cast<std::size_t>(columns[q])];
    }
    f.WindowRowCount = n;
    for (int k = 0; k < n; ++k)
        s.KernelColumnValues[static_cast<std::size_t>(k)] = f.ReferenceWindow[static_cast<std::size_t>(k)][c];
    unitcorr::SmoothColumnFivePoint(f.ReferenceWindow, n, s.KernelColumn, s.KernelColumnValues.data());
    return true;
}

void ComputeReferenceAngles(TForm1Data& f) {
    SetReferenceAngles(f, f.WindowRowCount, f.WindowRowCount + (f.UnitMatch.ReferenceNextRowValid ? 1 : 0));
}

void MarkerKernel(TForm1Data& f) {
    auto& s = f.UnitMatch;
    const int i = f.CurrentLayerIndex;
    const auto u = static_cast<std::size_t>(i);
    const auto c = static_cast<std::size_t>(s.KernelColumn);
    unitcorr::TUnitMatchState::Measures best, depth{};
    best.fill(kNoBest);
    std::array<bool, unitcorr::kMeasureCount> found{};
    if (PrepareRun(f, i, true)) {
        const TCandidateRange range{kFirstMarkerStartRow, f.NewSampleCount - 2 * s.UnitSpanRows[u], false, false, 0, 0};
        SweepUnit(f, i, s.UnitSpanRows[u], range, best, false, [&](std::size_t q, float d) {
            depth[q] = d;
            s.MarkerColumnDepths[c][q] = d;
            found[q] = true;
        });
    }
    MarkerKernelResult(f, found, depth);
}

void RefineKernel(TForm1Data& f) {
    auto& s = f.UnitMatch;
    const int i = f.CurrentLayerIndex;
    const auto u = static_cast<std::size_t>(i);
    const auto c = static_cast<std::size_t>(s.KernelColumn);
    TCandidateRange range{0, 0, true, false, 0, 0};
    if (PrepareRun(f, i, true) && RowRange(f, s.SearchStartRow[u], s.SearchEndRow[u], range)) {
        SweepUnit(f, i, s.UnitSpanRows[u], range, s.MeasureBest, false, [&](std::size_t q, float d) {
            s.MeasureBestDepths[q] = d;
            s.RefineColumnDepths[c][q] = d;
        });
    }
    RefineKernelResult(f);
}

unitcorr::TKernelFind RunDatabaseVoteKernel(TForm1Data& f) {
    auto& s = f.UnitMatch;
    const int i = f.CurrentLayerIndex;
    const auto u = static_cast<std::size_t>(i), above = static_cast<std::size_t>(i > 0 ? i - 1 : 0);
    const auto& o = f.OldTopsCopy;
    const float below = unitcorr::OldTopBelow(o, i, f.OldLayerCount, f.UnitWindowBelow);
    s.MinUnitThickness = (o[u] - o[above]) / 8;
    const float tail = (below - o[u]) / 8;
    TCandidateRange range{0, 0, true, false, 0, 0};
    if (PrepareRun(f, i, true) && RowRange(f, s.SearchStartRow[u], s.SearchEndRow[u], range)) {
        // The thickness limits: the unit above neither too thin nor thicker than the old two units.
        range.Within(f.CandidateTops[above] + s.MinUnitThickness, below - o[above] + f.CandidateTops[above] - tail);
        SweepUnit(f, i, s.UnitSpanRows[u], range, s.MeasureBest, false,
                  [&](std::size_t q, float d) { s.MeasureBestDepths[q] = d; });
    }
    return DatabaseVoteFind(f);
}

unitcorr::TKernelFind RunDatabaseRematchKernel(TForm1Data& f) {
    auto& s = f.UnitMatch;
    const int i = f.CurrentLayerIndex;
    const auto u = static_cast<std::size_t>(i), above = static_cast<std::size_t>(i > 0 ? i - 1 : 0);
    TCandidateRange range{0, 0, true, false, 0, 0};
    if (PrepareRun(f, i, true) && RowRange(f, s.RematchStartRow[u], s.RematchEndRow[u], range)) {
        // Start rows end TopOffsetRows before the end row; any depth below the unit above's top.
        range.last = s.RematchEndRow[u] - s.TopOffsetRows;
        range.lowDepth = f.AcceptedTops[above];
        range.highDepth = std::numeric_limits<float>::infinity();
        SweepUnit(f, i, s.UnitSpanRows[u], range, s.RematchBest, true,
                  [&](std::size_t q, float d) { s.MeasureBestDepths[q] = d; });
    }
    return DatabaseRematchFind(f);
}

unitcorr::TKernelFind RunMarkerDatabaseKernel(TForm1Data& f) {
    auto& s = f.UnitMatch;
    const int j = f.ReSearchIndex;
    rtl::CheckIndex(j, unitcorr::kUnitEntries, "the units");
    const auto u = static_cast<std::size_t>(j);
    unitcorr::TUnitMatchState::Measures depth{};
    std::array<bool, unitcorr::kMeasureCount> found{};
    TCandidateRange range{0, 0, false, false, 0, 0};
    if (PrepareRun(f, j, false) && RowRange(f, s.MarkerStartRow[u], s.MarkerEndRow[u], range)) {
        SweepUnit(f, j, s.ReferenceSampleCountCopy[u], range, s.MarkerBest, false, [&](std::size_t q, float d) {
            depth[q] = d;
            found[q] = true;
        });
    }
    return MarkerDatabaseFind(f, found, depth);
}

bool TForm1Data::ExtractOldWellWindow() { return ::ExtractOldWellWindow(*this); }
void TForm1Data::ComputeReferenceAngles() { ::ComputeReferenceAngles(*this); }
void TForm1Data::MarkerKernel() { ::MarkerKernel(*this); }
void TForm1Data::RefineKernel() { ::RefineKernel(*this); }
void TForm1Data::DatabaseVoteKernel() { TakeKernelFind(*this, CurrentLayerIndex, RunDatabaseVoteKernel(*this)); }
void TForm1Data::DatabaseRematchKernel() { TakeKernelFind(*this, CurrentLayerIndex, RunDatabaseRematchKernel(*this)); }
void TForm1Data::MarkerDatabaseKernel() { TakeKernelFind(*this, ReSearchIndex, RunMarkerDatabaseKernel(*this)); }
void TForm1Data::MatchMarkerUnitsFirstPass() { ::MatchMarkerUnitsFirstPass(*this); }
void TForm1Data::RefineUnitTop() { ::RefineUnitTop(*this); }
void TForm1Data::RecheckUnitTop() { ::RecheckUnitTop(*this); }
void TForm1Data::RefineUnitTopWithKernel() { ::RefineUnitTopWithKernel(*this); }

void MarkerKernelResult(TForm1Data& f, const std::array<bool, unitcorr::kMeasureCount>& found,
                        const unitcorr::TUnitMatchState::Measures& depth) {
    auto& s = f.UnitMatch;
    const auto u = static_cast<std::size_t>(f.CurrentLayerIndex);
    // The pick nearest the old top.
    s.MarkerChoiceDistance = unitcorr::kNoDistance;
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
    float least = kNoRefineMisfit;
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

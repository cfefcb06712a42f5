// The unit vote, re-match and marker match against the window files that earlier wells
// left in the layer database, with the search and the reading of one file that they share.
#include <algorithm>
#include <cmath>
#include <vector>

#include "app/form1_data.h"
#include "unitcorr/depth_rows.h"
#include "unitcorr/kernel_frame.h"
#include "unitcorr/planned_walk.h"
#include "unitcorr/reference_stages.h"
#include "unitcorr/reference_votes.h"
#include "unitcorr/unit_kernels.h"

namespace {

using unitcorr::kNoBest;
constexpr float kRowTolerance = 0.02f;
constexpr int kFirstSearchRow = 20;
constexpr int kFirstMarkerRow = 100;
constexpr int kVoteFileLimit = 15;
constexpr int kRematchFileLimit = 15;
constexpr int kMarkerFileLimit = 12;
// A stage with this many candidate paths or fewer tries none of them.
constexpr int kTooFewPaths = 3;
// The re-match's least misfit of a top against the earlier files, at its start.
constexpr float kNoRematchMisfit = 9999.0f;
// The marker match's bests per measure at its start, and its least distance from the old top.
constexpr unitcorr::TUnitMatchState::Measures kMarkerNoBest = {kNoBest, unitcorr::kNoDistance, 999999.9f, 10000000.0f,
                                                               unitcorr::kNoDistance};
constexpr float kNoCloseness = 99999.0f;
constexpr float kVoteAgreement = 0.1f;
constexpr float kRunAgreement = 0.2f;
constexpr float kClosenessSlack = 0.01f;
// Kernel columns in their run order, and the order of the vote's and the fall-back's lists.
constexpr std::array<int, 4> kRunColumns = {5, 1, 2, 4};
constexpr std::array<int, 4> kVoteColumns = {1, 2, 4, 5};
constexpr std::array<float, 3> kMarkerDistanceTolerance = {1.6f, 3.5f, 1.2f};

// Gives a column's place in kVoteColumns: 5 runs first but goes to slot 3, while 1, 2 and 4 go to
// slots 0, 1 and 2. A column outside the list would give 4, past the four-entry arrays.
int ColumnSlot(int column) {
    return static_cast<int>(std::find(kVoteColumns.begin(), kVoteColumns.end(), column) - kVoteColumns.begin());
}

// trunc of a row count; values beyond a million rows (or not numbers) stop at the bound.
int TruncRows(float x) {
    // Only a NaN differs from itself. It has to be caught first, since its conversion to int is
    // undefined. A zero step gives NaN for a zero span and infinity for other spans, which the
    // clamp below stops at the bound.
    if (!(x == x)) return 0;
    return static_cast<int>(std::clamp(x, -1.0e6f, 1.0e6f));
}

// Sets `row` to the new-well row of a depth, scanning from row `from`; unchanged when none.
void SetRowAtDepth(const TForm1Data& f, int from, float depth, int& row) {
    const int r = unitcorr::RowAtDepth(f.NewLogTable, from, f.NewSampleCount, depth, kRowTolerance, f.NewDepthStep);
    // A depth that is not found leaves the row as an earlier file or stage set it.
    if (r >= 0) row = r;
}

// Depth of a new-well row; a row outside the log holds 0, as a cleared table does.
float DepthAtRow(const TForm1Data& f, int row) {
    return row >= 0 && row < f.NewSampleCount ? f.NewLogTable[static_cast<std::size_t>(row)][0] : 0.0f;
}

void SetKernelColumn(TForm1Data& f, int column) {
    auto& s = f.UnitMatch;
    s.KernelColumn = column;
    for (int k = 0; k < f.WindowRowCount; ++k)
        s.KernelColumnValues[static_cast<std::size_t>(k)] =
            f.ReferenceWindow[static_cast<std::size_t>(k)][static_cast<std::size_t>(column)];
}

// The path count the stages judge by.
int CountedPaths(const std::vector<std::string>& paths) {
    // Stops at 20, so 300 paths count as 20. The walks still get the full list and, where they
    // count files read, may go past the twentieth path to make up for unusable ones.
    return std::min(static_cast<int>(paths.size()), unitcorr::kCountedCandidatePaths);
}

// Unit 0 is refused because the re-match reads the unit above at index i - 1.
bool ValidUnit(int i) { return i >= 1 && i < unitcorr::kUnitEntries; }

// The file's header into unit i's members and its rows into the reference window.
void StoreReferenceWindowFile(TForm1Data& f, const unitcorr::TReferenceWindowFile& file, int i) {
    auto& s = f.UnitMatch;
    const auto u = static_cast<std::size_t>(i);
    f.WindowRowCount = 0;
    s.WindowFileStart[u] = file.Start;
    s.WindowFileEnd[u] = file.End;
    s.WindowFileTop[u] = file.Top;
    s.ReferenceSampleCount[u] = s.ReferenceSampleCountCopy[u] = file.SampleCount;
    s.ReferenceTopRow[u] = file.TopRow();
    s.KernelColumn = 5;
    for (const unitcorr::TWindowFileRow& row : file.Rows) {
        auto& to = f.ReferenceWindow[static_cast<std::size_t>(f.WindowRowCount)];
        std::copy(row.begin(), row.end(), to.begin());
        s.KernelColumnValues[static_cast<std::size_t>(f.WindowRowCount)] = row[5];
        ++f.WindowRowCount;
    }
}

// The parsed file at `path` stored as unit i's reference, or null when it is not usable.
const unitcorr::TReferenceWindowFile* LoadReferenceWindowFile(TForm1Data& f, const std::string& path, int i) {
    const auto& file = f.UnitMatch.ReferenceFiles.File(path);
    // A refused file leaves the window and the unit's members as the previous file set them.
    if (!file) return nullptr;
    StoreReferenceWindowFile(f, *file, i);
    return &*file;
}

// Reads ahead on the worker threads the files of the paths a walk tries first: at least
// `limit` of them, whichever way it counts.
void ReadAheadFiles(TForm1Data& f, const std::vector<std::string>& paths, int limit) {
    f.UnitMatch.ReferenceFiles.ReadAhead(
        paths, static_cast<std::size_t>(std::clamp(limit, 0, unitcorr::kCountedCandidatePaths)));
}

// A stage's search of unit i's label, its list file written while the stage reads ahead and
// notes its runs. Finish waits for the write; when it failed, the members the stage set since
// the search are put back before the error is raised, as a search that wrote at once left them.
class TStageSearch {
public:
    TStageSearch(TForm1Data& f, int i)
        : paths(unitcorr::CandidatePaths(f.OldLayerNames[static_cast<std::size_t>(i)], f.LayerKind, f.NewLaFileName,
                                         f.UnitMatch.ReferenceFiles.Listings)),
          f_(f),
          databaseWindowFlag_(f.UnitMatch.DatabaseWindowFlag),
          matchFlag_(f.MatchFlag),
          counts_(f.CandidateCounts),
          list_(paths) {}

    void Finish() {
        try {
            list_.Finish();
        } catch (...) {
            f_.UnitMatch.DatabaseWindowFlag = databaseWindowFlag_;
            f_.MatchFlag = matchFlag_;
            f_.CandidateCounts = counts_;
            throw;
        }
    }

    const std::vector<std::string> paths;

private:
    TForm1Data& f_;
    const int databaseWindowFlag_, matchFlag_;
    const std::array<int, 16> counts_;
    unitcorr::TCandidateListWrite list_;
};

}  // namespace

void ReadAheadUnitFiles(TForm1Data& f, const std::vector<int>& units, int kind, bool markers) {
    const int limit = markers ? kMarkerFileLimit : std::max(kVoteFileLimit, kRematchFileLimit);
    std::vector<std::string> wanted;
    for (const int i : units) {
        if (markers ? i < 0 || i >= unitcorr::kUnitEntries : !ValidUnit(i)) continue;
        // The search itself, with its list file, is left to the stage.
        const std::vector<std::string> paths = unitcorr::CandidatePaths(
            f.OldLayerNames[static_cast<std::size_t>(i)], kind, f.NewLaFileName, f.UnitMatch.ReferenceFiles.Listings);
        if (CountedPaths(paths) <= kTooFewPaths) continue;
        wanted.insert(wanted.end(), paths.begin(), paths.begin() + std::min<std::ptrdiff_t>(paths.size(), limit));
    }
    f.UnitMatch.ReferenceFiles.ReadAhead(wanted, wanted.size());
}

namespace {

// ---- The marker match's window ----

struct TMarkerPlan {
    unitcorr::TMarkerRule rule = unitcorr::TMarkerRule::None;
    bool jc = false, s11 = false;
    int reference = 0;  // the marker the window hangs from (S37 .. G120)
};

// The marker unit i is by its label; none for a label that is no marker.
bool PlanMarker(const TForm1Data& f, int i, TMarkerPlan& plan) {
    const auto& s = f.UnitMatch;
    const std::string& label = f.OldLayerNames[static_cast<std::size_t>(i)];
    const auto below = [&] { return i > s.JcIndex ? unitcorr::TMarkerRule::BelowJc : unitcorr::TMarkerRule::None; };
    if (label == "JC" || label == "JCJC") {
        plan = {unitcorr::TMarkerRule::Jc, true, false, 0};
    } else if (label == "S11") {
        plan = {unitcorr::TMarkerRule::S11, false, true, 0};
    } else if (label == "S37") {
        plan = {below(), false, false, s.JcIndex};
    } else if (label == "P27a") {
        plan = {below(), false, false, s.S37Index};
    } else if (label == "G110b") {
        plan = {below(), false, false, s.P27aIndex};
    } else if (label == "G120") {
        plan = {below(), false, false, s.G110bIndex};
    } else {
        return false;
    }
    return true;
}

// Unit k's accepted top while the marker match of unit i walks its files: the last top a run
// found for unit i, once one has.
float AcceptedTopDuringWalk(const TForm1Data& f, int k, int i, const unitcorr::TKernelFind& kept) {
    return k == i && kept.matched ? kept.depth : f.AcceptedTops[static_cast<std::size_t>(k)];
}

// MarkerStartRow[i] and MarkerEndRow[i] for one file of step h, kept inside the new well; kept
// as for AcceptedTopDuringWalk.
void SetMarkerWindow(TForm1Data& f, const TMarkerPlan& plan, const unitcorr::TReferenceWindowFile& file, int i,
                     const unitcorr::TKernelFind& kept) {
    auto& s = f.UnitMatch;
    const auto u = static_cast<std::size_t>(i);
    const float h = file.Step;
    const auto rows = [h](float span) { return TruncRows(span / h); };
    int start = 0, end = 0;
    if (plan.jc) {
        start = kFirstMarkerRow;
        end = f.NewSampleCount - file.SampleCount;
    } else if (plan.s11) {
        const auto jc = static_cast<std::size_t>(s.JcIndex);
        SetRowAtDepth(f, kFirstMarkerRow, AcceptedTopDuringWalk(f, s.JcIndex, i, kept), s.JcTopRow);
        const int a = s.MarkerAnchorRow[u] = s.JcTopRow;
        const float d = s.MarkerOldDistance[u] = f.OldTopsCopy[jc] - f.OldTopsCopy[u];
        start = a - rows(d) - rows(2 * f.UnitWindowAbove);
        end = a - rows(d) + rows(file.End - file.Top) + rows(2 * f.UnitWindowBelow);
    } else {
        const auto ref = static_cast<std::size_t>(plan.reference);
        SetRowAtDepth(f, kFirstMarkerRow, AcceptedTopDuringWalk(f, plan.reference, i, kept), s.MarkerAnchorRow[u]);
        const int a = s.MarkerAnchorRow[u];
        const float d = s.MarkerOldDistance[u] = f.OldTopsCopy[u] - f.OldTopsCopy[ref];
        const int expected = rows(d) + a;
        start = expected - rows(2 * (file.Top - file.Start)) - rows(f.UnitWindowAbove);
        end = expected + rows(2 * (file.End - file.Top)) + rows(f.UnitWindowBelow);
        // An end where the log holds no depth below 100 m moves up towards the expected row.
        for (const int moved : {expected + rows(f.UnitWindowBelow), expected + 1, expected})
            if (DepthAtRow(f, end) < unitcorr::kPlausibleDepth) end = moved;
    }
    const int last = std::max(f.NewSampleCount - 1, 0);
    s.MarkerStartRow[u] = std::clamp(start, 0, last);
    s.MarkerEndRow[u] = std::clamp(end, 0, last);
}

}  // namespace

// The candidate paths for a unit's label, the layer kind and the new well's file name; the
// search also writes the candidate list file.
std::vector<std::string> TForm1Data::ReferenceFileSearch(const std::string& label, int kind,
                                                         const std::string& fileName) {
    return unitcorr::ReferenceFileSearch(label, kind, fileName, UnitMatch.ReferenceFiles.Listings);
}

void VoteUnitFromNeighbourReferences(TForm1Data& f) {
    auto& s = f.UnitMatch;
    const int i = f.ReSearchIndex;
    if (!ValidUnit(i)) return;
    const auto u = static_cast<std::size_t>(i);
    f.CurrentLayerIndex = i;
    f.CurveCount = 6;
    f.WindowRowCount = 0;
    s.ReferenceFileCount = 0;
    s.MeasureBest.fill(kNoBest);
    s.GroupMarkerDistanceTolerance = kMarkerDistanceTolerance;
    TStageSearch search(f, i);
    const std::vector<std::string>& paths = search.paths;
    const int counted = CountedPaths(paths);
    const int limit = std::min(counted, kVoteFileLimit);
    s.DatabaseWindowFlag = 1;
    f.MatchFlag = 1;
    if (counted <= kTooFewPaths) return search.Finish();
    // Four depths per file read, in the order RMN, RLLD, HAC, MSFL; every path tried counts.
    std::vector<float> depths;
    // The last top a run found (the unit's accepted top until one does).
    unitcorr::TKernelFind kept;
    ReadAheadFiles(f, paths, limit);
    const auto open = [&](std::size_t k) { return LoadReferenceWindowFile(f, paths[k], i); };
    RunPlannedWalk(f, [&] {
    depths.clear();
    kept = {f.AcceptedTops[u], false};
    unitcorr::WalkCandidateFiles(paths.size(), limit, unitcorr::TFileCounting::EveryTry, s.ReferenceFileCount, open,
                                 [&](const unitcorr::TReferenceWindowFile& file) {
        SetRowAtDepth(f, kFirstSearchRow, s.SearchStartDepth[u], s.SearchStartRow[u]);
        SetRowAtDepth(f, kFirstSearchRow, s.SearchStartDepth[u] + 2 * (file.End - file.Start), s.SearchEndRow[u]);
        std::array<float, 4> picks{};
        for (const int column : kRunColumns) {
            SetKernelColumn(f, column);
            f.KernelUnitName = f.OldLayerNames[u];
            if (const unitcorr::TKernelFind found = RunDatabaseVoteKernel(f); found.matched) kept = found;
            picks[static_cast<std::size_t>(ColumnSlot(column))] = kept.depth;
        }
        depths.insert(depths.end(), picks.begin(), picks.end());
    });
    }, [&] { search.Finish(); });
    TakeKernelFind(f, i, kept);
    const float result = unitcorr::MostAgreedDepth(depths, kVoteAgreement);
    if (result > unitcorr::kPlausibleDepth) f.CandidateTops[u] = f.AcceptedTops[u] = f.FinalTops[u] = result;
}

void RematchUnitFromNeighbourReferences(TForm1Data& f) {
    auto& s = f.UnitMatch;
    const int i = f.ReSearchIndex;
    if (!ValidUnit(i)) return;
    const auto u = static_cast<std::size_t>(i), above = u - 1;
    s.RematchBest.fill(kNoBest);
    s.RematchMisfit = kNoRematchMisfit;
    float bestMisfit = kNoBest, best = 0, result = 0;
    s.GroupMarkerDistanceTolerance = kMarkerDistanceTolerance;
    f.CurveCount = 6;
    s.ReferenceFileCount = 0;
    f.CurrentLayerIndex = i;
    f.CandidateCounts[0] = 0;
    s.CandidateDepthList.fill(0.0f);
    f.WindowRowCount = 0;
    TStageSearch search(f, i);
    const std::vector<std::string>& paths = search.paths;
    const int counted = CountedPaths(paths);
    s.DatabaseWindowFlag = 1;
    f.MatchFlag = 1;
    f.CandidateCounts[1] = counted;
    f.CandidateCounts[2] = kRematchFileLimit;
    if (counted <= kTooFewPaths) return search.Finish();
    const int g = std::clamp(s.UnitGroup, 0, 2);
    const float thicknessTolerance = s.GroupThicknessTolerance[static_cast<std::size_t>(g)];
    const float distanceTolerance = s.GroupMarkerDistanceTolerance[static_cast<std::size_t>(g)];
    const float k = f.AcceptedTops[above];
    const bool hasUnitBelow = i + 1 < f.OldLayerCount;
    const float oldAbove = std::fabs(f.OldTopsCopy[u] - f.OldTopsCopy[above]);
    ReadAheadFiles(f, paths, kRematchFileLimit);
    const auto open = [&](std::size_t p) { return LoadReferenceWindowFile(f, paths[p], i); };
    // The unit's top as the runs leave it (a run that finds none keeps the one before), whether
    // a run was made, and whether a file placed the unit.
    float top = 0;
    bool ran = false, matched = false;
    RunPlannedWalk(f, [&] {
    bestMisfit = kNoBest;
    best = result = 0;
    top = f.AcceptedTops[u];
    ran = matched = false;
    unitcorr::WalkCandidateFiles(paths.size(), kRematchFileLimit, unitcorr::TFileCounting::FilesRead,
                                 s.ReferenceFileCount, open, [&](const unitcorr::TReferenceWindowFile& file) {
        const float l = k + 2 * (file.End - file.Start);
        const float fileAbove = file.Top - file.Start;
        SetRowAtDepth(f, kFirstSearchRow, k, s.RematchStartRow[u]);
        SetRowAtDepth(f, kFirstSearchRow, l, s.RematchEndRow[u]);
        float x = ran ? top : f.CandidateTops[u];
        const bool implausible = x < k || x > l || (hasUnitBelow && x > f.AcceptedTops[u + 1]) ||
                                 x - k < s.MinUnitThickness || std::fabs(oldAbove - std::fabs(x - k)) > thicknessTolerance;
        if (!implausible) return;
        for (const int column : kRunColumns) {
            SetKernelColumn(f, column);
            f.KernelUnitName = f.OldLayerNames[u];
            if (const unitcorr::TKernelFind found = RunDatabaseRematchKernel(f); found.matched) top = found.depth;
            x = top;
            ran = true;
            const float misfit = std::fabs(fileAbove - (x - k));
            if (x > k && x < l && x > f.CandidateTops[above] + s.MinUnitThickness && misfit < bestMisfit && !matched) {
                bestMisfit = misfit;
                best = x;
            }
        }
        if (std::fabs(std::fabs(fileAbove) - std::fabs(best - k)) < thicknessTolerance &&
            best > f.CandidateTops[above] + s.MinUnitThickness && best > k && best < l &&
            std::fabs(s.BelowMarkerOldDistance[u] - (s.BelowMarkerNewTop[u] - best)) < distanceTolerance && !matched) {
            matched = true;
            result = best;
        }
    });
    }, [&] { search.Finish(); });
    if (ran) f.CandidateTops[u] = f.AcceptedTops[u] = top;
    if (matched) f.MatchFlag = 3;
    f.ReSearchFlag = 3;
    if (result > unitcorr::kPlausibleDepth) f.CandidateTops[u] = f.AcceptedTops[u] = f.FinalTops[u] = result;
}

void MatchMarkerFromNeighbourReferences(TForm1Data& f) {
    auto& s = f.UnitMatch;
    const int i = f.ReSearchIndex;
    TMarkerPlan plan;
    if (i < 0 || i >= unitcorr::kUnitEntries || !PlanMarker(f, i, plan)) return;
    const auto u = static_cast<std::size_t>(i);
    s.MarkerBest = kMarkerNoBest;
    s.MarkerAgreeCount = 0;
    s.MarkerResult = 0;
    f.CurveCount = 6;
    f.WindowRowCount = 0;
    f.MatchFlag = 1;
    TStageSearch search(f, i);
    const std::vector<std::string>& paths = search.paths;
    const int counted = CountedPaths(paths);
    s.DatabaseWindowFlag = 1;
    if (counted <= kTooFewPaths) return search.Finish();
    const int limit = std::min(counted, kMarkerFileLimit);
    const float oldTop = f.OldLayerTops[u][0];
    std::vector<float> runs, firstRuns;
    // Per file read, the closest candidate of each column in the fall-back's column order.
    std::vector<std::array<float, 4>> closeness;
    float closest = kNoCloseness, closestDepth = 0;
    const auto inWindow = [&](float x) {
        return DepthAtRow(f, s.MarkerStartRow[u]) < x && x < DepthAtRow(f, s.MarkerEndRow[u]);
    };
    int read = 0;
    // The last top a run found (the unit's candidate top until one does).
    unitcorr::TKernelFind kept;
    ReadAheadFiles(f, paths, limit);
    const auto open = [&](std::size_t p) { return LoadReferenceWindowFile(f, paths[p], i); };
    RunPlannedWalk(f, [&] {
    runs.clear();
    firstRuns.clear();
    closeness.clear();
    closest = kNoCloseness;
    closestDepth = 0;
    read = 0;
    kept = {f.CandidateTops[u], false};
    unitcorr::WalkCandidateFiles(paths.size(), limit, unitcorr::TFileCounting::FilesRead, read, open,
                                 [&](const unitcorr::TReferenceWindowFile& file) {
        f.CurrentLayerIndex = i;
        SetMarkerWindow(f, plan, file, i, kept);
        std::array<float, 4>& table = closeness.emplace_back();
        for (const int column : kRunColumns) {
            SetKernelColumn(f, column);
            if (const unitcorr::TKernelFind found = RunMarkerDatabaseKernel(f); found.matched) kept = found;
            const float x = kept.depth;
            runs.push_back(x);
            if (column == kRunColumns[0]) firstRuns.push_back(x);
            if (std::fabs(oldTop - x) <= closest + kClosenessSlack && inWindow(x)) {
                closest = std::fabs(oldTop - x);
                closestDepth = x;
                table[static_cast<std::size_t>(ColumnSlot(column))] = x;
            }
        }
    });
    }, [&] { search.Finish(); });
    TakeKernelFind(f, i, kept);
    const float voted = unitcorr::MostAgreedDepth(runs, kRunAgreement);
    if (voted > unitcorr::kPlausibleDepth) {
        f.CandidateTops[u] = f.AcceptedTops[u] = voted;
        return;
    }
    std::vector<float> fallback;
    for (const auto& table : closeness)
        for (const float x : table)
            if (x > unitcorr::kPlausibleDepth && inWindow(x)) fallback.push_back(x);
    const float anchor = DepthAtRow(f, s.MarkerAnchorRow[u]);
    float result = 0;
    for (const float pick : {unitcorr::MajorityPick(firstRuns), unitcorr::FallbackPick(fallback, plan.rule, anchor),
                             closestDepth}) {
        if (pick > unitcorr::kPlausibleDepth) {
            result = pick;
            break;
        }
    }
    if (!(result > unitcorr::kPlausibleDepth)) result = unitcorr::MarkerRulePick(fallback, plan.rule, anchor);
    if (result != 0) f.CandidateTops[u] = f.AcceptedTops[u] = result;
}

void TForm1Data::VoteUnitFromNeighbourReferences() { ::VoteUnitFromNeighbourReferences(*this); }
void TForm1Data::RematchUnitFromNeighbourReferences() { ::RematchUnitFromNeighbourReferences(*this); }
void TForm1Data::MatchMarkerFromNeighbourReferences() { ::MatchMarkerFromNeighbourReferences(*this); }

// The result steps of the kernels on window files: the vote over the five bests
// (DatabaseVoteKernel), the depth list, its vote and the fall-backs of the re-match
// (DatabaseRematchKernel), and the marker match's vote (MarkerDatabaseKernel).
#include <algorithm>
#include <cmath>

#include "app/form1_data.h"
#include "unitcorr/kernel_frame.h"
#include "unitcorr/kernel_results.h"

namespace {

constexpr float kPlausibleTop = 100.0f;

// The depths of the new-well rows first and last; false unless both are rows of the log.
bool RangeDepths(const TForm1Data& f, int first, int last, float& low, float& high) {
    if (first < 0 || last < 0 || first >= f.NewSampleCount || last >= f.NewSampleCount) return false;
    low = f.NewLogTable[static_cast<std::size_t>(first)][0];
    high = f.NewLogTable[static_cast<std::size_t>(last)][0];
    return true;
}

}  // namespace

void TakeKernelFind(TForm1Data& f, int unit, unitcorr::TKernelFind find) {
    const auto u = static_cast<std::size_t>(unit);
    if (find.matched) f.CandidateTops[u] = f.AcceptedTops[u] = find.depth;
}

void DatabaseVoteResult(TForm1Data& f) { TakeKernelFind(f, f.CurrentLayerIndex, DatabaseVoteFind(f)); }

void DatabaseRematchResult(TForm1Data& f) { TakeKernelFind(f, f.CurrentLayerIndex, DatabaseRematchFind(f)); }

void MarkerDatabaseResult(TForm1Data& f, const std::array<bool, unitcorr::kMeasureCount>& found,
                          const unitcorr::TUnitMatchState::Measures& depth) {
    TakeKernelFind(f, f.ReSearchIndex, MarkerDatabaseFind(f, found, depth));
}

unitcorr::TKernelFind DatabaseVoteFind(const TForm1Data& f) {
    const int i = f.CurrentLayerIndex;
    const auto& d = f.UnitMatch.MeasureBestDepths;
    const auto misfit = [&](float x) { return unitcorr::ThicknessMisfit(f.OldTopsCopy, f.AcceptedTops, i, x); };
    // The first measure with the most later ones within 0.2 m; of the pair that raised its count
    // last, the depth that keeps the unit above's old thickness better.
    int best = 0;
    float result = 0;
    for (std::size_t a = 0; a + 1 < d.size(); ++a) {
        int count = 0;
        for (std::size_t b = a + 1; b < d.size(); ++b) {
            if (!(std::fabs(d[a] - d[b]) < 0.2)) continue;
            if (++count > best) {
                best = count;
                result = misfit(d[b]) < misfit(d[a]) ? d[b] : d[a];
            }
        }
    }
    return {result, result > kPlausibleTop};
}

unitcorr::TKernelFind DatabaseRematchFind(TForm1Data& f) {
    auto& s = f.UnitMatch;
    const int i = f.CurrentLayerIndex;
    const auto u = static_cast<std::size_t>(i);
    const auto& d = s.MeasureBestDepths;
    auto& list = s.CandidateDepthList;
    auto& listed = f.CandidateCounts[0];
    const int limit = std::min(f.CandidateCounts[1], f.CandidateCounts[2]);
    // Unit 0 stands in for its own unit above, so a top it takes moves the misfit's reference.
    const auto above = static_cast<std::size_t>(i > 0 ? i - 1 : 0);
    float aboveTop = f.AcceptedTops[above];
    unitcorr::TKernelFind find;
    const auto take = [&](float x) {
        find = {x, true};
        if (above == u) aboveTop = x;
    };
    // Collect the plausible bests inside the re-match's range, five entries per run while the
    // list has room.
    if (s.ReferenceFileCount <= limit && listed >= 0 && listed + unitcorr::kMeasureCount < unitcorr::kCandidateDepthEntries) {
        float low = 0, high = 0;
        const bool ranged = RangeDepths(f, s.RematchStartRow[u], s.RematchEndRow[u], low, high);
        for (std::size_t k = 0; k < d.size(); ++k)
            if (ranged && d[k] > kPlausibleTop && low < d[k] && d[k] < high) list[static_cast<std::size_t>(listed) + k + 1] = d[k];
        listed += unitcorr::kMeasureCount;
    }
    // On the last file: the later member of the last pair of the list within 0.2 m.
    if (s.ReferenceFileCount == limit) {
        const int entries = std::clamp(listed, 0, unitcorr::kCandidateDepthEntries - 1);
        float result = 0;
        for (int a = 1; a < entries; ++a)
            for (int b = a + 1; b <= entries; ++b) {
                const float la = list[static_cast<std::size_t>(a)], lb = list[static_cast<std::size_t>(b)];
                if (std::fabs(la - lb) < 0.2 && la > kPlausibleTop && lb > kPlausibleTop) result = lb;
            }
        if (result > kPlausibleTop) return {result, true};
    }
    // A poor MSFL match: the best depth that keeps the unit above's old thickness best so far.
    if (s.KernelColumn == 5 && s.RematchBest[4] > 20.0f) {
        for (const float x : d) {
            const float misfit = unitcorr::ThicknessMisfit(f.OldTopsCopy, aboveTop, i, x);
            if (misfit < s.RematchMisfit && x > kPlausibleTop) {
                s.RematchMisfit = misfit;
                take(x);
            }
        }
    }
    // Good first three measures that agree.
    if (s.RematchBest[0] < 380.0f && s.RematchBest[1] < 4.5f && s.RematchBest[2] < 45.0f &&
        std::fabs(d[0] - d[1]) < 0.02 && std::fabs(d[0] - d[2]) < 0.02)
        take(d[0]);
    return find;
}

unitcorr::TKernelFind MarkerDatabaseFind(TForm1Data& f, const std::array<bool, unitcorr::kMeasureCount>& found,
                                         const unitcorr::TUnitMatchState::Measures& depth) {
    auto& s = f.UnitMatch;
    // The first measure with the most later ones within 0.15 m gives its partner that raised the
    // count last (the depths found lie inside the search range). MarkerResult keeps an earlier
    // file's value when this run agrees on nothing.
    int best = 0;
    for (std::size_t a = 0; a + 1 < depth.size(); ++a) {
        s.MarkerAgreeCount = 0;
        for (std::size_t b = a + 1; b < depth.size(); ++b) {
            if (!found[a] || !found[b] || !(std::fabs(depth[a] - depth[b]) < 0.15)) continue;
            if (++s.MarkerAgreeCount > best) {
                best = s.MarkerAgreeCount;
                s.MarkerResult = depth[b];
            }
        }
    }
    return {s.MarkerResult, s.MarkerResult > kPlausibleTop};
}

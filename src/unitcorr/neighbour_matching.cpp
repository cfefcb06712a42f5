/*
 * Finds a reference unit's top in the target well by sliding a normalised two-curve window along
 * it and keeping the depth of least cost. MatchUnitsThreeWindows drives the work: for each half
 * window it goes through the selected units from the marker down, setting MatchUnitIndex and the
 * prior bounds before it calls MatchUnitWindow. The match leaves its depth in LastMatchedDepth,
 * from which AdmittedDepths places the next unit when that has no prior bounds, so the units must
 * be taken in order.
 */
#include "unitcorr/neighbour_matching.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <utility>
#include <vector>

#include "unitcorr/neighbour_units.h"
#include "unitcorr/neighbour_vote.h"

namespace unitcorr {

namespace {

constexpr double kNone = std::numeric_limits<double>::infinity();

// Sliding maximum and minimum over the windows p - b .. p + b - 1, starting from -9999 and
// 9999 as a window's range does.
TWindowRanges RangesOf(const Well& target, int b, int column) {
    TWindowRanges ranges;
    // With b up to 70, positions from row 200 to SampleCount - 101 keep the windows within rows
    // 130 to SampleCount - 32.
    const int last = LastScanRow(target);
    if (last < kFirstScanRow) return ranges;
    const std::array<float, kWellRecordRows>& v = target.Columns[column];
    // The queues hold row numbers, with values falling from front to back in high and rising in
    // low, so the front is the window's extreme. A row enters once and leaves at most once, which
    // keeps the run time independent of b.
    std::deque<int> high, low;
    int next = kFirstScanRow - b;
    for (int p = kFirstScanRow; p <= last; ++p) {
        for (; next <= p + b - 1; ++next) {
            while (!high.empty() && v[high.back()] <= v[next]) high.pop_back();
            high.push_back(next);
            while (!low.empty() && v[low.back()] >= v[next]) low.pop_back();
            low.push_back(next);
        }
        while (high.front() < p - b) high.pop_front();
        while (low.front() < p - b) low.pop_front();
        ranges.largest.push_back(std::max(-9999.0f, v[high.front()]));
        ranges.smallest.push_back(std::min(9999.0f, v[low.front()]));
    }
    return ranges;
}

const TWindowRanges& TargetRanges(TNeighbourPicking& picking, int b, int column) {
    // The key holds no well, only half window and column. Entries of a std::map stay in place when
    // others are added, so MatchUnitWindow can hold the first curve's ranges while the second's
    // are inserted.
    auto [it, added] = picking.TargetWindowRanges.try_emplace({b, column});
    if (added) it->second = RangesOf(picking.NewWellRecord, b, column);
    return it->second;
}

// A reference window of one curve normalised by its own range; empty when the curve is
// constant in it.
std::vector<float> NormalisedWindow(const Well& record, int column, int firstRow, int rows) {
    const float* v = record.Columns[column].data() + firstRow;
    float largest = -9999, smallest = 9999;
    for (int i = 0; i < rows; ++i) {
        if (v[i] > largest) largest = v[i];
        if (v[i] < smallest) smallest = v[i];
    }
    // Equal extremes would make the divisor 0. Otherwise the window maps to 0..1: between 60 and
    // 120, a value of 75 becomes 0.25.
    if (!(largest != smallest)) return {};
    std::vector<float> out(rows);
    const float range = largest - smallest;
    for (int i = 0; i < rows; ++i) out[i] = (v[i] - smallest) / range;
    return out;
}

}  // namespace

float GaussianKernel(float x) {
    const float a = static_cast<float>(1.0 / std::sqrt(1.57079632675));
    const float e = static_cast<float>(std::exp(-static_cast<double>(x) * x / 2));
    return a * e;
}

TCurvePair CurvePairOf(std::string_view p) {
    if (p == "HAC+RMN" || p == "RMN+HAC") return {rcHAC, rcRMN};
    if (p == "GR+HAC" || p == "HAC+GR") return {rcGR, rcHAC};
    if (p == "RXO+RMN" || p == "RMN+RXO") return {rcRXO, rcRMN};
    if (p == "RXO+GR" || p == "GR+RXO") return {rcGR, rcRXO};
    if (p == "RMN+GR" || p == "GR+RMN") return {rcGR, rcRMN};
    return {rcGR, rcHAC};
}

float NextSelectedTop(const TNeighbourPicking& picking, int k) {
    const std::array<float, kUnitCapacity>& t = picking.SelectedUnitTops;
    if (k + 1 < picking.SelectedUnitCount) return t[k + 1];
    // With tops 1200 and 1230 the last unit gets 1260; a lone unit has no thickness to repeat and
    // gets its own top back.
    return k >= 1 ? t[k] + (t[k] - t[k - 1]) : t[k];
}

void SetPriorBounds(TNeighbourPicking& picking, int k) {
    float& low = picking.PriorLowBound;
    float& high = picking.PriorHighBound;
    // Two zero bounds tell AdmittedDepths that no neighbouring prior applies.
    low = high = 0;
    const std::array<float, kPriorUnitTopEntries>& p = picking.PriorUnitTops;
    if (k < 1 || !(p[k] < 100)) return;
    const float* t = picking.SelectedUnitTops.data();
    const float next = NextSelectedTop(picking, k);
    const bool above = p[k - 1] > 100, below = p[k + 1] > 100;
    // Take reference tops 1200, 1230 and 1250 with k on the middle one. Priors of 1300 above and
    // 1360 below give 1315 to 1350; the one above alone gives 1315 to 1340, the one below alone
    // 1325 to 1350.
    if (above && below) {
        low = static_cast<float>(p[k - 1] + 0.5 * (t[k] - t[k - 1]));
        high = static_cast<float>(p[k + 1] - 0.5 * (next - t[k]));
    } else if (above) {
        low = static_cast<float>(p[k - 1] + 0.5 * (t[k] - t[k - 1]));
        high = static_cast<float>(p[k - 1] + (next - t[k - 1]) - 0.5 * (next - t[k]));
    } else if (below) {
        low = static_cast<float>(p[k + 1] - (next - t[k - 1]) + 0.5 * (t[k] - t[k - 1]));
        high = static_cast<float>(p[k + 1] - 0.5 * (next - t[k]));
    }
}

TDepthInterval AdmittedDepths(const TNeighbourPicking& picking) {
    const int k = picking.MatchUnitIndex;
    if (k >= 1) {
        const float low = picking.PriorLowBound, high = picking.PriorHighBound;
        if (static_cast<double>(low) * high > 0) return {low, high};
        // Without bounds the interval is measured from the previous match: after 1300, with
        // reference tops 1200, 1230 and 1250, it runs from 1309 to 1340.
        const float* t = picking.SelectedUnitTops.data();
        const double last = picking.LastMatchedDepth;
        return {last + 0.3 * (t[k] - t[k - 1]), last + 0.8 * (NextSelectedTop(picking, k) - t[k - 1])};
    }
    const float prior = picking.PriorUnitTops[0];
    // The marker stays within 5 m of its prior and above 1050 m: a prior of 1048 admits 1043 to
    // 1050. A prior of exactly 100 reaches the last return, whose interval is empty.
    if (prior > 100) return {prior - 5.0, std::min(1050.0, prior + 5.0)};
    if (prior < 100) return {-kNone, 1050.0};
    return {kNone, -kNone};
}

int ReferenceRow(const Well& reference, float top) {
    for (int i = 0; i < reference.SampleCount; ++i) {
        const double d = static_cast<double>(reference.Columns[rcDepth][i]) - top;
        if (d >= 0 && d < 0.03) return i;
    }
    return -1;
}

// Ranges kept from an earlier target would normalise the new curves by the wrong extremes, and a
// longer target would index past their end.
void ForgetTargetRanges(TNeighbourPicking& picking) { picking.TargetWindowRanges.clear(); }

float MatchUnitWindow(TNeighbourPicking& picking, float T, int b) {
    const Well& ref = picking.OldWellRecord;
    const Well& tgt = picking.NewWellRecord;
    const TCurvePair pair = CurvePairOf(picking.MatchControl.CurvePair);
    float result = 0;
    picking.MatchCost = 0;
    const int r = ReferenceRow(ref, T);
    const bool curvesPresent = ref.CurvePresent[pair.a] && ref.CurvePresent[pair.b] &&
                               tgt.CurvePresent[pair.a] && tgt.CurvePresent[pair.b];
    // The first test also turns away the -1 of a top without a row; the two together keep rows r -
    // b to r + b - 1 inside the record.
    if (r >= b && r + b <= ref.SampleCount && curvesPresent) {
        const int rows = 2 * b;
        const std::vector<float> refA = NormalisedWindow(ref, pair.a, r - b, rows);
        const std::vector<float> refB = NormalisedWindow(ref, pair.b, r - b, rows);
        if (!refA.empty() && !refB.empty()) {
            std::vector<float> weight(rows);
            // The truncated argument makes the weight a staircase: for b = 30 rows 21 to 39 have
            // argument 0 and full weight, rows 11 to 20 have 1 and rows 1 to 10 have 2.
            for (int i = 0; i < rows; ++i) weight[i] = GaussianKernel(static_cast<float>(KernelArgument(b, i)));
            // The depth column rises with the row, so the admitted positions are one run of rows.
            const TDepthInterval admitted = AdmittedDepths(picking);
            const float* depth = tgt.Columns[rcDepth].data();
            const int last = LastScanRow(tgt);
            int p = kFirstScanRow;
            if (last >= p) {
                p = static_cast<int>(std::partition_point(depth + kFirstScanRow, depth + last + 1,
                                                          [&](float d) { return !(d > admitted.low); }) -
                                     depth);
            }
            const TWindowRanges& rangesA = TargetRanges(picking, b, pair.a);
            const TWindowRanges& rangesB = TargetRanges(picking, b, pair.b);
            float best = std::numeric_limits<float>::max();
            for (; p <= last && depth[p] < admitted.high; ++p) {
                if (!admitted.Contains(depth[p])) continue;
                const int at = p - kFirstScanRow;
                const float highA = rangesA.largest[at], lowA = rangesA.smallest[at];
                const float highB = rangesB.largest[at], lowB = rangesB.smallest[at];
                if (!(highA != lowA) || !(highB != lowB)) continue;  // a constant curve
                const float spanA = highA - lowA, spanB = highB - lowB;
                const float* va = tgt.Columns[pair.a].data() + p - b;
                const float* vb = tgt.Columns[pair.b].data() + p - b;
                float c = 0;
                for (int i = 0; i < rows; ++i) {
                    const float da = refA[i] - (va[i] - lowA) / spanA;
                    const float db = refB[i] - (vb[i] - lowB) / spanB;
                    // The two squared differences are multiplied, so a row costs something only
                    // where both curves differ; differences of 0.2 and 0.1 add 0.0004 times the
                    // weight.
                    c += weight[i] * (da * da) * (db * db);
                }
                // The strict comparison keeps the shallowest of equal costs, and a cost of exactly
                // 0 is passed over.
                if (c < best && c > 0) {
                    best = c;
                    result = depth[p];
                }
            }
            if (result != 0) picking.MatchCost = 10000 * best / static_cast<float>(b);
        }
    }
    // Set on a miss too, so the next unit's interval is then measured from 0 unless it has prior
    // bounds.
    picking.LastMatchedDepth = result;
    return result;
}

void MatchUnitsThreeWindows(TNeighbourPicking& picking) {
    // NeighbourResults has room for three neighbours; a fourth would be written past its end.
    if (picking.SucceededNeighbourCount >= kVoteWellCount) return;
    picking.SelectedUnitNames.fill("0");
    SelectUnitsFromJC(picking);
    const int units = picking.SelectedUnitCount;
    if (units == 0) return;  // no marker depths to compare
    static constexpr int kHalfWindows[kWindowCount] = {30, 50, 70};
    std::array<std::array<float, kWindowCount>, kUnitCapacity> depth{};
    for (int w = 0; w < kWindowCount; ++w) {
        picking.LastMatchedDepth = 0;
        for (int k = 0; k < units; ++k) {
            picking.MatchUnitIndex = k;
            SetPriorBounds(picking, k);
            depth[k][w] = MatchUnitWindow(picking, picking.SelectedUnitTops[k], kHalfWindows[w]);
        }
    }
    // Only the marker decides whether the neighbour counts. A rejected one leaves the count alone,
    // so the next neighbour takes the same slot; deeper units may keep a 0, which the vote
    // ignores.
    if (!MarkerAgrees(depth[0][0], depth[0][1], depth[0][2])) return;
    RESULTGROUP& group = picking.NeighbourResults[picking.SucceededNeighbourCount];
    for (int u = 0; u < units; ++u) {
        group.UnitNames[u] = picking.SelectedUnitNames[u];
        group.Depths[u] = depth[u];
    }
    ++picking.SucceededNeighbourCount;
}

void MatchPairPlaceholder() {}

}  // namespace unitcorr

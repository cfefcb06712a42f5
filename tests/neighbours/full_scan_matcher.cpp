#include "neighbours/full_scan_matcher.h"

#include <array>
#include <cmath>
#include <vector>

#include "unitcorr/neighbour_matching.h"
#include "unitcorr/neighbour_picking.h"

namespace neighbourtest {

namespace uc = unitcorr;

namespace {

constexpr int kCurves[] = {uc::rcGR, uc::rcHAC, uc::rcRXO, uc::rcRMN};

// Curve c of rows first .. first + rows - 1 normalised by its range; false when constant.
bool Normalise(const uc::Well& w, int c, int first, int rows, std::vector<float>& out) {
    float largest = -9999, smallest = 9999;
    for (int i = 0; i < rows; ++i) {
        const float v = w.Columns[c][first + i];
        if (v > largest) largest = v;
        if (v < smallest) smallest = v;
    }
    // Sized before the constant check, because the cost loop still reads the window of a flat
    // curve.
    out.assign(rows, 0);
    if (largest == smallest) return false;
    for (int i = 0; i < rows; ++i) out[i] = (w.Columns[c][first + i] - smallest) / (largest - smallest);
    return true;
}

}  // namespace

TFullScanResult FullScanMatch(const uc::TNeighbourPicking& picking, float T, int b) {
    const uc::Well& ref = picking.OldWellRecord;
    const uc::Well& tgt = picking.NewWellRecord;
    const uc::TCurvePair pair = uc::CurvePairOf(picking.MatchControl.CurvePair);
    const int rows = 2 * b;
    int r = -1;
    for (int i = 0; i < ref.SampleCount && r < 0; ++i) {
        const double d = static_cast<double>(ref.Columns[0][i]) - T;
        if (d >= 0 && d < 0.03) r = i;
    }
    const bool present = ref.CurvePresent[pair.a] && ref.CurvePresent[pair.b] && tgt.CurvePresent[pair.a] &&
                         tgt.CurvePresent[pair.b];
    if (r < b || r + b > ref.SampleCount || !present) return {0, 0};
    std::array<std::vector<float>, uc::kWellRecordColumns> refWindow;
    bool refConstant = false;
    for (int c : kCurves) {
        const bool varies = Normalise(ref, c, r - b, rows, refWindow[c]);
        if (c == pair.a || c == pair.b) refConstant = refConstant || !varies;
    }
    if (refConstant) return {0, 0};

    struct TPosition {
        float depth, cost;
        bool valid;
    };
    std::vector<TPosition> positions;
    for (int p = 200; p <= tgt.SampleCount - 101; ++p) {
        std::array<std::vector<float>, uc::kWellRecordColumns> window;
        bool constant = false;
        for (int c : kCurves) {
            const bool varies = Normalise(tgt, c, p - b, rows, window[c]);
            if (c == pair.a || c == pair.b) constant = constant || !varies;
        }
        float cost = 0;
        for (int i = 0; i < rows; ++i) {
            const float da = refWindow[pair.a][i] - window[pair.a][i];
            const float db = refWindow[pair.b][i] - window[pair.b][i];
            const float g = uc::GaussianKernel(static_cast<float>(3 * (b - i) / b));
            cost += g * (da * da) * (db * db);
        }
        positions.push_back({tgt.Columns[0][p], cost, !constant});
    }
    const uc::TDepthInterval admitted = uc::AdmittedDepths(picking);
    float best = 1e30f, depth = 0;
    for (const TPosition& pos : positions) {
        if (!pos.valid || !admitted.Contains(pos.depth)) continue;
        if (pos.cost < best && pos.cost > 0) {
            best = pos.cost;
            depth = pos.depth;
        }
    }
    return {depth, depth != 0 ? 10000 * best / static_cast<float>(b) : 0};
}

}  // namespace neighbourtest

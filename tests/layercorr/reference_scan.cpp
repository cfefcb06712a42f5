/*
 * Slides the reference window over the new well's log and keeps, for each curve, the best position
 * by four measures: Pearson, where the largest wins, and the DS, SYTD and DTGm sums, where the
 * smallest wins. Pearson and DS compare plain values with the log copy; SYTD and DTGm use the log
 * table, with both sides divided by their maxima. Comparisons are strict, so the earliest of equal
 * positions stays. Results are compared bit for bit with the fast scan, so the order of the float
 * operations matters.
 */
#include "layercorr/reference_scan.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/core/rtl/floatfmt.h"

namespace layercorr::testing {

float RoundThroughText(float value, int decimals) {
    const std::string text = rtl::FormatFloat(decimals == 1 ? "0.0" : "0.00", value);
    return static_cast<float>(std::strtod(text.c_str(), nullptr));
}

namespace {

// Guards divisors: zero, infinity and NaN are refused. The comparison with zero alone would let
// NaN through.
bool Usable(float x) { return x != 0.0f && std::isfinite(x); }

// Multiplies in a fixed order because float products depend on it. A row with a zero factor fails
// the callers' test for more than 1.
template <class Table>
float Product(const Table& t, int row, int rows, const std::array<int, 11>& cols) {
    if (row >= rows) return 0.0f;  // past the log: cleared rows
    const auto& r = t[static_cast<std::size_t>(row)];
    float p = r[cols[1]];
    p = p * r[cols[3]];
    p = p * r[cols[10]];
    p = p * r[cols[0]];
    p = p * r[cols[7]];
    p = p * r[cols[6]];
    return p;
}

}  // namespace

// A scanned curve without a qualifying position keeps depth -1 and value 0; measures outside the
// requested pair stay as TScanBests builds them.
TScanBests ReferenceScan(const TReferenceScanInput& in, TScanMeasures measures) {
    const bool firstPair = measures != TScanMeasures::GradientAndDensity;
    const bool secondPair = measures != TScanMeasures::PearsonAndDs;
    TScanBests out;
    for (TMeasureBests* b : {&out.pearson, &out.sytd, &out.ds, &out.dtgm}) {
        const bool scanned = (b == &out.pearson || b == &out.ds) ? firstPair : secondPair;
        if (!scanned) continue;
        b->best.fill(0.0f);
        b->depth.fill(-1.0f);
        b->value.fill(0.0f);
    }
    const int n = static_cast<int>(in.window.size());
    const int h = in.halfWindow;
    // The top's row h has to be among the n - 1 rows used below: with h = 56, 57 rows are too few.
    if (n < h + 2) return out;
    const int N = in.rows;
    const std::array<int, 6> kinds{1, 3, 10, 0, 7, 6};
    const int first = std::max(in.range.first, 0);
    // Keeps the last row read, l + n - 2, inside the log: with 1000 rows and a window of 113, the
    // last l is 888, and 888 + 111 = 999.
    const int end = std::min(in.range.end, N - n + 2);
    const float m = static_cast<float>(n - 1);

    for (int k = 1; k <= 6; ++k) {
        const int col = in.curveColumns[kinds[k - 1]];
        // Column 0 holds the depth, so as a curve's column it means the curve is absent.
        if (col == 0) continue;
        // Pearson and DS on the drawn copy.
        float rsum = 0;
        for (int r = 0; r <= n - 2; ++r) rsum += in.window[r][k];
        const float rmean = rsum / m;
        float bestP = 0.01f, bestD = 1e8f;
        // SYTD and DTGm on the table, normalised by the maxima.
        float M = in.windowCopy[0][k];
        for (int r = 1; r <= n - 2; ++r) M = std::max(M, in.windowCopy[r][k]);
        const bool gradientOk = Usable(M);
        std::vector<float> Y(static_cast<std::size_t>(n - 1));
        float ybar = 0;
        if (gradientOk) {
            float ysum = 0;
            for (int r = 0; r <= n - 2; ++r) {
                Y[r] = in.window[r][k] / M;
                ysum += Y[r];
            }
            ybar = ysum / m;
        }
        float bestS = 99999.0f, bestG = 99999.0f;

        for (int l = first; l < end; ++l) {
            const int row = l + h;
            if (firstPair) {
                std::vector<float> B(static_cast<std::size_t>(n - 1));
                for (int r = 0; r <= n - 2; ++r) B[r] = in.copy[l + r][col];
                float bsum = 0;
                for (int r = 0; r <= n - 2; ++r) bsum += B[r];
                const float bmean = bsum / m;
                float sxy = 0, sxx = 0, syy = 0;
                for (int r = 0; r <= n - 2; ++r) {
                    sxy += (in.window[r][k] - rmean) * (B[r] - bmean);
                    sxx += (in.window[r][k] - rmean) * (in.window[r][k] - rmean);
                    syy += (B[r] - bmean) * (B[r] - bmean);
                }
                const float den = sxx * syy;
                float D = 0;
                for (int j = 0; j <= n - 2; ++j) {
                    // A window row may match a log row up to 3 away, fewer near the ends so that t
                    // stays within 0 to n - 2: with n = 113, j = 1 and j = 110 both reach 1.
                    const int rho = std::min({3, j, n - 2 - j});
                    float cost = 0;
                    for (int t = j - rho; t <= j + rho; ++t) {
                        const float d = (in.window[j][k] - B[t]) * (in.window[j][k] - B[t]);
                        if (t == j - rho || d < cost) cost = d;
                    }
                    D += cost;
                }
                // This row lies beyond the window, so Pearson and DS record nothing where l + n +
                // 20 is past the log's end. DTGm asks at l + 20 instead, and SYTD does not ask.
                const bool present = Product(in.copy, l + n + 20, N, in.curveColumns) > 1.0f;
                const bool deep = in.copy[row][0] > 100.0f;
                const float depth = RoundThroughText(in.copy[row][0], 1);
                const float value = RoundThroughText(in.copy[row][in.curveColumns[1]], 1);
                if (Usable(den)) {
                    const float P = sxy / std::sqrt(den);
                    if (present && P > bestP && deep) {
                        bestP = P;
                        out.pearson.best[k] = P;
                        out.pearson.depth[k] = depth;
                        out.pearson.value[k] = value;
                    }
                }
                if (present && D < bestD && deep) {
                    bestD = D;
                    out.ds.best[k] = D;
                    out.ds.depth[k] = depth;
                    out.ds.value[k] = value;
                }
            }
            if (secondPair && gradientOk) {
                std::vector<float> C(static_cast<std::size_t>(n - 1)), Nk(static_cast<std::size_t>(n - 1));
                // The window was rounded to two decimals when it was cut, so the log values are
                // rounded alike.
                for (int r = 0; r <= n - 2; ++r) C[r] = RoundThroughText(in.table[l + r][col], 2);
                float W = C[0];
                for (int r = 1; r <= n - 2; ++r) W = std::max(W, C[r]);
                if (!Usable(W)) continue;
                for (int r = 0; r <= n - 2; ++r) Nk[r] = C[r] / W;
                // Half the value gap plus half the gap between steps: Y going 0.5 to 0.7 against
                // Nk 0.6 to 0.7 adds 0 + 0.5 x 0.1 = 0.05.
                float S = 0;
                for (int t = 1; t <= n - 2; ++t)
                    S += 0.5f * std::fabs(Y[t] - Nk[t]) + 0.5f * std::fabs((Y[t] - Y[t - 1]) - (Nk[t] - Nk[t - 1]));
                const float depth = RoundThroughText(in.table[row][0], 2);
                const float value = RoundThroughText(in.table[row][in.curveColumns[1]], 2);
                if (S < bestS) {
                    bestS = S;
                    out.sytd.best[k] = S;
                    out.sytd.depth[k] = depth;
                    out.sytd.value[k] = value;
                }
                float nsum = 0;
                for (int r = 0; r <= n - 2; ++r) nsum += Nk[r];
                const float nbar = nsum / m;
                // Must stay m * nbar: nsum may differ from it in the last bit.
                const float den = m * nbar;
                if (!Usable(den)) continue;
                float G = 0;
                for (int t = 0; t <= n - 2; ++t) {
                    const int rho = std::min({3, t, n - 2 - t});
                    float share = 0;
                    for (int u = t - rho; u <= t + rho; ++u) {
                        const float g = std::fabs((Nk[u] - nbar) - (Y[u] - ybar)) * Nk[u] / den;
                        if (u == t - rho || g < share) share = g;
                    }
                    G += share;
                }
                if (G < bestG && Product(in.table, l + 20, N, in.curveColumns) > 1.0f) {
                    bestG = G;
                    out.dtgm.best[k] = G;
                    out.dtgm.depth[k] = depth;
                    out.dtgm.value[k] = value;
                }
            }
        }
    }
    return out;
}

}  // namespace layercorr::testing

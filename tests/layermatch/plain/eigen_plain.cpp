/*
 * Finds the depths at which six rows of a well give nearly the same eigenpairs as a six-row block
 * of a reference file. Each block goes through power iteration twice, first with its column means
 * subtracted and then replaced by its covariance matrix, so the first pass must finish before the
 * block is overwritten. The file's two pairs are compared with those of the well's windows, and a
 * depth is reported when both kinds match there. Block rows and columns count from 1.
 */
#include "plain/eigen_plain.h"

#include <cmath>
#include <vector>

#include "platform/core/rtl/floatfmt.h"

namespace plainmatch {

// Starts from all ones and divides each product by its component of largest magnitude, sign
// included, so that component becomes 1. It stops when the components change by less than 0.001 in
// total, or at pass 1001, which also ends a run on NaN values.
layermatch::TEigenPair PowerIteration(const float m[7][7], std::ostream* trace) {
    float a[7], b[7], y[7];
    for (int k = 1; k <= 6; ++k) a[k] = b[k] = 1.0f;
    int count = 0, converged = 0;
    float lambda = 0;
    do {
        ++count;
        for (int k = 1; k <= 6; ++k) a[k] = b[k];
        for (int i = 1; i <= 6; ++i) {
            y[i] = 0;
            for (int j = 1; j <= 6; ++j)
                y[i] = static_cast<float>(static_cast<long double>(y[i]) + static_cast<long double>(m[i][j]) * a[j]);
        }
        if (trace) {
            for (int i = 1; i <= 6; ++i) *trace << y[i] << ' ';
            *trace << '\n';
        }
        lambda = 0;
        for (int k = 1; k <= 6; ++k)
            if (std::fabs(y[k]) > std::fabs(lambda)) lambda = y[k];
        // Keeps the division below from being 0 / 0. A zero matrix gives a zero vector in pass 1
        // and stops in pass 2 with the value 0.0001.
        if (std::fabs(lambda) < 0.0001f) lambda = 0.0001f;
        for (int k = 1; k <= 6; ++k) b[k] = y[k] / lambda;
        double s = 0;
        for (int k = 1; k <= 6; ++k) s += std::fabs(double{a[k]} - b[k]);
        if (s < 0.001 || count > 1000) converged = 1;
    } while (converged != 1);
    layermatch::TEigenPair out;
    out.Value = lambda;
    out.Iterations = count;
    for (int k = 1; k <= 6; ++k) out.Vector[k - 1] = b[k];
    return out;
}

namespace {

void Centre(float block[7][7]) {
    for (int j = 1; j <= 6; ++j) {
        float sum = 0;
        for (int i = 1; i <= 6; ++i) sum = sum + block[i][j];
        const float mean = sum / 6;
        for (int i = 1; i <= 6; ++i) block[i][j] = block[i][j] - mean;
    }
}

// ComputeCovarianceMatrix, copied back into block[i + 1][j + 1].
void Covariance(float block[7][7]) {
    // Works from a copy, because block receives the result. Dividing by 5, not 6, gives the sample
    // covariance of six rows.
    float x[6][6], mean[6], cov[6][6];
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 6; ++c) x[r][c] = block[r + 1][c + 1];
    for (int c = 0; c < 6; ++c) {
        float sum = 0;
        for (int r = 0; r < 6; ++r) sum = sum + x[r][c];
        mean[c] = sum / 6;
    }
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j) {
            float sum = 0;
            for (int r = 0; r < 6; ++r)
                sum = static_cast<float>(static_cast<long double>(sum) +
                                         static_cast<long double>(x[r][i] - mean[i]) * (x[r][j] - mean[j]));
            cov[i][j] = sum / 5;
        }
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j) block[i + 1][j + 1] = cov[i][j];
}

void Store(const layermatch::TEigenPair& p, std::array<float, 7>& f) {
    f[0] = p.Value;
    for (int k = 1; k <= 6; ++k) f[k] = p.Vector[k - 1];
}

// One comparison's record depth, or nothing.
bool Matches(const std::array<float, 7>& rf, const layermatch::TEigenPair& p) {
    bool any = false;
    // One close component is enough. Components of exactly 1 are skipped because scaling always
    // produces one, and zeros carry no direction. The eigenvalue is tested inside the loop, so an
    // all-zero vector never matches, even with equal values.
    for (int k = 1; k <= 6; ++k) {
        const float v = p.Vector[k - 1];
        if (v == 0.0f || v == 1.0f) continue;
        if (std::fabs(double{rf[k]} - v) < 0.008 || std::fabs(double{rf[0]} - p.Value) < 0.008) any = true;
    }
    return any;
}

}  // namespace

std::array<layermatch::TEigenPair, 2> WindowPairs(const layermatch::TWellCurves& well, int r, std::ostream* trace) {
    float block[7][7] = {};
    for (int i = 1; i <= 6; ++i) {
        const int row = r + i - 1;
        block[i][1] = well.Curve[0][row];
        block[i][2] = well.Curve[1][row];
        block[i][3] = well.Curve[2][row];
        block[i][5] = well.Curve[4][row];
        // Raising the value to at least 1 keeps the reciprocal finite and at most 1: 0.5 gives 1,
        // 50 gives 0.02.
        const float hac = well.Curve[3][row] < 1.0f ? 1.0f : well.Curve[3][row];
        const float gr = well.Curve[5][row] < 1.0f ? 1.0f : well.Curve[5][row];
        block[i][4] = 1.0f / hac;
        block[i][6] = 1.0f / gr;
    }
    Centre(block);
    const layermatch::TEigenPair centred = PowerIteration(block, trace);
    Covariance(block);
    return {centred, PowerIteration(block, trace)};
}

layermatch::TPaneTexts EigenFileSearch(const layermatch::TWindowFile& file, const layermatch::TWellCurves& well,
                                       int c, std::array<float, 7>& rf1, std::array<float, 7>& rf2) {
    layermatch::TPaneTexts out;
    bool found = false;
    // TopDepth must be the depth of the block's third row, just as Depth[r + 2] stands for a well
    // window. If several blocks qualify, the last one overwrites rf1 and rf2.
    for (int l = 0; l < file.RowCount - 6 - 1; ++l)
        if (std::fabs(double{file.TopDepth} - file.Rows[l + 2][0]) < 0.002) {
            found = true;
            float block[7][7] = {};
            // File columns are used as they stand, without the reciprocals taken for the well.
            for (int j = 1; j <= 6; ++j)
                for (int i = 1; i <= 6; ++i) block[i][j] = file.Rows[l + i - 1][j];
            Centre(block);
            Store(PowerIteration(block, nullptr), rf1);
            Covariance(block);
            Store(PowerIteration(block, nullptr), rf2);
        }
    std::vector<float> list1, list2;
    if (found)
        for (int r = 0; r < well.Rows() - 6; ++r) {
            const std::array<layermatch::TEigenPair, 2> pairs = WindowPairs(well, r, nullptr);
            if (Matches(rf1, pairs[0])) list1.push_back(well.Depth[r + 2]);
            if (Matches(rf2, pairs[1])) list2.push_back(well.Depth[r + 2]);
        }
    int e = 0;
    for (float a : list1)
        for (float b : list2)
            if (std::fabs(double{a} - b) < 0.00001) {
                // Columns 0 to 5 go to PaintBox2; column 6 starts again at the left of PaintBox4,
                // 120 * 6 - 700 = 20. Lines are 20 apart, from 4.
                const bool old = c < 6;
                out.push_back({old ? layermatch::TPane::PaintBox2 : layermatch::TPane::PaintBox4,
                               old ? 120 * c + 20 : 120 * c - 700, 20 * e + 4,
                               "最佳匹配深度 : " + rtl::FormatFloat("0.0", a)});
                ++e;
            }
    if (e == 0) out.push_back({layermatch::TPane::PaintBox4, 150, 40, "未能找到最佳匹配深度 : " + std::to_string(e)});
    return out;
}

}  // namespace plainmatch

/*
 * Reduces six-by-six blocks of curve samples to eigenpairs and compares them with a reference. For
 * each position of the well a block is built and centred, and power iteration runs on it and then
 * on its covariance matrix, giving two features. These are matched one at a time against the
 * reference's features, and depths found in both resulting lists become text lines. The functions
 * share no mutable state, which lets the positions run in parallel tasks.
 */
#include "layermatch/eigen_features.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include "layermatch/depth_join.h"
#include "platform/core/rtl/floatfmt.h"
#include "platform/core/rtl/parallel.h"

namespace layermatch {

namespace {

// Lower bound on the divisor in PowerIteration, so a zero product vector does not cause a division
// by zero.
constexpr float kSmallestEigenvalue = 0.0001f;
constexpr double kConvergence = 0.001;
constexpr double kFeatureTolerance = 0.008;
constexpr double kSameDepth = 0.00001;
constexpr int kHac = 3, kGr = 5;  // block columns

// Keeps the inverse in WindowBlockRow at 1 or below and its divisor away from zero: 0.2 becomes 1,
// while 4 stays 4 and inverts to 0.25.
float Raised(float v) { return v < 1.0f ? 1.0f : v; }

constexpr int kPositionsPerTask = 64;

}  // namespace

// Each step multiplies the vector by the matrix and divides the product by its component of
// largest magnitude, which becomes the eigenvalue estimate. The result's vector therefore has a
// component of exactly 1 unless the lower bound replaced the divisor.
TEigenPair PowerIteration(const TMatrix6& m, std::ostream* trace) {
    TEigenPair out;
    std::array<float, kEigenBlock> a, b;
    a.fill(1.0f);
    b.fill(1.0f);
    for (bool converged = false; !converged;) {
        ++out.Iterations;
        a = b;
        std::array<float, kEigenBlock> y{};
        for (int i = 0; i < kEigenBlock; ++i) {
            // The sum is rounded to single precision after each addition; accumulating in a wider
            // type would change the low digits of the results.
            float sum = 0;
            for (int j = 0; j < kEigenBlock; ++j)
                sum = static_cast<float>(static_cast<long double>(sum) + static_cast<long double>(m[i][j]) * a[j]);
            y[i] = sum;
        }
        if (trace) {
            for (float v : y) *trace << v << ' ';
            *trace << '\n';
        }
        // The sign is kept, and on equal magnitudes the first component wins. A product whose
        // largest component is -4 turns 2 into -0.5 and -4 into 1.
        float lambda = 0;
        for (float v : y)
            if (std::fabs(v) > std::fabs(lambda)) lambda = v;
        // The replacement is positive even for a small negative value: -0.00005 becomes 0.0001.
        if (std::fabs(lambda) < kSmallestEigenvalue) lambda = kSmallestEigenvalue;
        double s = 0;
        for (int k = 0; k < kEigenBlock; ++k) {
            b[k] = y[k] / lambda;
            s += std::fabs(double{a[k]} - b[k]);
        }
        out.Value = lambda;
        // Ends when the summed change of the six components is below 0.001, or after step 1001 at
        // the latest. The second test also ends the loop when NaN values make the first one false.
        converged = s < kConvergence || out.Iterations > kEigenIterationLimit;
    }
    out.Vector = b;
    return out;
}

TMatrix6 CentreColumns(TMatrix6 block) {
    for (int j = 0; j < kEigenBlock; ++j) {
        float sum = 0;
        for (int i = 0; i < kEigenBlock; ++i) sum = sum + block[i][j];
        const float mean = sum / kEigenBlock;
        for (int i = 0; i < kEigenBlock; ++i) block[i][j] = block[i][j] - mean;
    }
    return block;
}

// The means are taken again here, so the block need not be centred beforehand. A column of 1 to 6
// has squared deviations adding up to 17.5, which gives 3.5 on the diagonal.
TMatrix6 CovarianceMatrix(const TMatrix6& x) {
    std::array<float, kEigenBlock> mean{};
    for (int c = 0; c < kEigenBlock; ++c) {
        float sum = 0;
        for (int r = 0; r < kEigenBlock; ++r) sum = sum + x[r][c];
        mean[c] = sum / kEigenBlock;
    }
    TMatrix6 cov{};
    for (int i = 0; i < kEigenBlock; ++i)
        for (int j = 0; j < kEigenBlock; ++j) {
            float sum = 0;
            for (int r = 0; r < kEigenBlock; ++r)
                sum = static_cast<float>(static_cast<long double>(sum) +
                                         static_cast<long double>(x[r][i] - mean[i]) * (x[r][j] - mean[j]));
            cov[i][j] = sum / (kEigenBlock - 1);
        }
    return cov;
}

TEigenFeature AsFeature(const TEigenPair& pair) {
    TEigenFeature f{};
    f[0] = pair.Value;
    for (int k = 0; k < kEigenBlock; ++k) f[k + 1] = pair.Vector[k];
    return f;
}

std::array<float, kEigenBlock> WindowBlockRow(const TWellCurves& well, int row) {
    std::array<float, kEigenBlock> values{};
    for (int j = 0; j < kEigenBlock; ++j) {
        const float v = well.Curve[j][row];
        values[j] = j == kHac || j == kGr ? 1.0f / Raised(v) : v;
    }
    return values;
}

// The well must hold at least count + 5 rows, since the last block starts at row count - 1.
std::vector<std::array<TEigenFeature, 2>> WindowEigenFeatures(const TWellCurves& well, int count, std::ostream* trace) {
    std::vector<std::array<TEigenFeature, 2>> features(static_cast<std::size_t>(std::max(count, 0)));
    // Rounded up, so 130 positions make three tasks of 64, 64 and 2.
    const int tasks = (count + kPositionsPerTask - 1) / kPositionsPerTask;
    // Each task traces into its own stream, formatted as the caller's.
    std::vector<std::ostringstream> traces(trace ? static_cast<std::size_t>(std::max(tasks, 0)) : 0);
    rtl::ParallelFor(tasks, [&](int t) {
        std::ostream* out = nullptr;
        if (trace) {
            out = &traces[static_cast<std::size_t>(t)];
            out->copyfmt(*trace);
        }
        // Each task writes only the entries of its own positions, so the shared vector needs no
        // lock; it was sized before the tasks began.
        for (int r = t * kPositionsPerTask; r < std::min(count, (t + 1) * kPositionsPerTask); ++r) {
            TMatrix6 block;
            for (int i = 0; i < kEigenBlock; ++i) block[i] = WindowBlockRow(well, r + i);
            block = CentreColumns(block);
            const TEigenPair centred = PowerIteration(block, out);
            const TEigenPair covariance = PowerIteration(CovarianceMatrix(block), out);
            features[static_cast<std::size_t>(r)] = {AsFeature(centred), AsFeature(covariance)};
        }
    });
    for (const std::ostringstream& t : traces) *trace << t.str();
    return features;
}

std::optional<std::array<float, 8>> EigenMatchRecord(const TEigenFeature& w, const TEigenFeature& reference, float depth) {
    std::array<float, 8> record{};
    bool matched = false;
    for (int k = 1; k <= kEigenBlock; ++k) {
        // Components of exactly 0 or 1 are left out. Power iteration scales the largest component
        // to 1, so a 1 would agree with any reference that peaks at the same curve.
        if (w[k] == 0.0f || w[k] == 1.0f) continue;
        // A close eigenvalue admits all the remaining components: 2.500 against 2.505 differs by
        // 0.005, so each one is recorded whatever its own difference.
        if (std::fabs(double{reference[k]} - w[k]) < kFeatureTolerance ||
            std::fabs(double{reference[0]} - w[0]) < kFeatureTolerance) {
            record[k] = w[k];
            matched = true;
        }
    }
    if (!matched) return std::nullopt;
    record[0] = w[0];
    record[7] = depth;
    return record;
}

// Files 1 to 5 fill one pane in columns 120 apart and later files start again in the other: file 5
// is drawn at x = 620, file 6 at x = 20.
TPaneTexts EigenMatchLines(const std::vector<float>& first, const std::vector<float>& second, int fileNumber) {
    TPaneTexts lines;
    const TPane pane = fileNumber < 6 ? TPane::PaintBox2 : TPane::PaintBox4;
    const int x = fileNumber < 6 ? 120 * fileNumber + 20 : 120 * fileNumber - 700;
    auto line = [&](float depth) {
        lines.push_back({pane, x, 20 * static_cast<int>(lines.size()) + 4, "最佳匹配深度 : " + rtl::FormatFloat("0.0", depth)});
    };
    // One line is drawn per matching pair, so a depth repeated in either list appears more than
    // once.
    JoinDepthLists(
        first, first.size(), second, second.size(),
        [](float a, float b) { return std::fabs(double{a} - b) < kSameDepth; },
        [&](std::size_t j, std::size_t) { line(first[j]); });
    if (lines.empty()) lines.push_back({TPane::PaintBox4, 150, 40, "未能找到最佳匹配深度 : 0"});
    return lines;
}

}  // namespace layermatch

#include "layermatch/kernel_density.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "layermatch/sliding_maximum.h"
#include "platform/core/rtl/floatfmt.h"

namespace layermatch {

namespace {

constexpr float kBestStart = 10.0f;
constexpr double kTopTolerance = 0.001;
constexpr double kSumLimit = 0.003;
constexpr double kScale = 10000;

struct TKernelList {
    const char* Label;
    int Curve;      // 0-based
    bool TopTerm;   // the top-term test, else the running-sum test
    double Limit;
    TPane Pane;
    int X;
};

constexpr std::array<TKernelList, kKernelLists> kLists = {{
    {"bestRMN1  ", 0, false, kSumLimit, TPane::PaintBox2, 104},
    {"bestRMN2  ", 0, true, 0.003, TPane::PaintBox4, 254},
    {"bestRd1  ", 1, false, kSumLimit, TPane::PaintBox4, 304},
    {"bestRd2  ", 1, true, 0.004, TPane::PaintBox4, 554},
    {"bestDEN1 ", 2, false, kSumLimit, TPane::PaintBox4, 154},
    {"bestDEN2 ", 2, true, 0.004, TPane::PaintBox4, 404},
    {"bestHAC1 ", 3, false, kSumLimit, TPane::PaintBox4, 404},
    {"bestHAC2 ", 3, true, 0.004, TPane::PaintBox4, 704},
    {"bestRXO1 ", 4, false, kSumLimit, TPane::PaintBox2, 404},
    {"bestRXO2 ", 4, true, 0.004, TPane::PaintBox2, 554},
    {"bestGR1 ", 5, false, kSumLimit, TPane::PaintBox2, 254},
    {"bestGR2 ", 5, true, 0.004, TPane::PaintBox2, 704},
}};

struct TRecord {
    float Depth, Difference;
};

// The earliest record of least difference; 0 for an empty list.
float LeastDifferenceDepth(const std::vector<TRecord>& list) {
    if (list.empty()) return 0;
    const TRecord* best = &list.front();
    for (const TRecord& r : list)
        if (r.Difference < best->Difference) best = &r;
    return best->Depth;
}

}  // namespace

float KernelNormaliser() {
    const float twoSqrtH = static_cast<float>(2 * std::sqrt(kKernelBandwidth));
    return static_cast<float>(6.2831852L * twoSqrtH);
}

TColumnRange ClampColumnRange(const TWindowFile& window, int column) {
    const int rows = window.UsedRows();
    float max = window.Rows[0][column], min = max;
    for (int i = 1; i < rows; ++i) {
        max = std::max(max, window.Rows[i][column]);
        min = std::min(min, window.Rows[i][column]);
    }
    TColumnRange range{rtl::RoundTo2(max), rtl::RoundTo2(min)};
    if (range.Min < 0.5f) range.Min = 0.5f;
    if (range.Max < 1.2f) range.Max = 1.2f;
    return range;
}

std::array<float, kCurves> KernelTerms(const std::array<float, kCurves>& x) {
    static const float normaliser = KernelNormaliser();
    long double squares = 0;
    for (float v : x) squares += static_cast<long double>(v) * v;
    const float a = static_cast<float>(-squares / (2 * kKernelBandwidth));
    // base^a as the platform's Power forms it in extended precision: 2^(a log2 base).
    static const long double log2Base = std::log2(static_cast<long double>(kKernelBase));
    const long double w = std::exp2(a * log2Base);
    std::array<float, kCurves> t{};
    for (int c = 0; c < kCurves; ++c) t[c] = static_cast<float>(w * x[c] / normaliser);
    return t;
}

TKernelResult KernelDensityMatch(const TWindowFile& reference, const TWellCurves& well) {
    const int n = reference.RowCount;
    const int used = reference.UsedRows();
    TKernelResult result;

    // The reference: normalised, its running sums and the terms of its top row.
    std::array<float, kCurves> refMax{};
    for (int c = 0; c < kCurves; ++c) refMax[c] = ClampColumnRange(reference, c + 1).Max;
    std::vector<std::array<float, kCurves>> refSums(used);
    std::array<float, kCurves> topTerms{}, running{};
    for (int i = 0; i < used; ++i) {
        std::array<float, kCurves> x{};
        for (int c = 0; c < kCurves; ++c) x[c] = reference.Rows[i][c + 1] / refMax[c];
        const std::array<float, kCurves> t = KernelTerms(x);
        for (int c = 0; c < kCurves; ++c) refSums[i][c] = running[c] = t[c] + running[c];
        if (std::fabs(double{rtl::RoundTo2(reference.Rows[i][0])} - reference.TopDepth) < kTopTolerance) topTerms = t;
    }

    // The new well rounded once, and each window's maxima.
    const int windows = std::max(well.Rows() - n - 2, 0);
    std::vector<float> depth(well.Rows());
    std::array<std::vector<float>, kCurves> rounded;
    std::array<std::vector<float>, kCurves> maxima;
    for (int r = 0; r < well.Rows(); ++r) depth[r] = rtl::RoundTo2(well.Depth[r]);
    for (int c = 0; c < kCurves; ++c) {
        rounded[c].resize(well.Rows());
        for (int r = 0; r < well.Rows(); ++r) rounded[c][r] = rtl::RoundTo2(well.Curve[c][r]);
        maxima[c] = SlidingMaxima(rounded[c], used, windows);
        for (float& m : maxima[c]) {
            m = rtl::RoundTo2(m);
            if (m < 1.2f) m = 1.2f;
        }
    }

    std::array<std::vector<TRecord>, kKernelLists> lists;
    std::array<float, kCurves> bestDiff;
    bestDiff.fill(kBestStart);
    std::array<float, kCurves> windowMax{};
    windowMax.fill(-1);
    // Each new-well row's terms under the current window's maxima, kept for rows m .. termsTo - 1
    // while the six maxima stay, and whether one of its top-term tests passes.
    struct TRowTerms {
        std::array<float, kCurves> T;
        bool TopPasses;
    };
    std::vector<TRowTerms> terms(well.Rows());
    int termsTo = 0;
    auto topTest = [&](const TKernelList& list, const std::array<float, kCurves>& t) {
        return std::fabs(double{t[list.Curve]} - topTerms[list.Curve]) * kScale < list.Limit;
    };
    auto computeTerms = [&](int j) {
        std::array<float, kCurves> x{};
        for (int c = 0; c < kCurves; ++c) x[c] = rounded[c][j] / windowMax[c];
        terms[j].T = KernelTerms(x);
        terms[j].TopPasses = false;
        for (const TKernelList& list : kLists) terms[j].TopPasses |= list.TopTerm && topTest(list, terms[j].T);
    };

    for (int m = 0; m < windows; ++m) {
        std::array<float, kCurves> max{};
        for (int c = 0; c < kCurves; ++c) max[c] = maxima[c][m];
        if (max != windowMax || termsTo <= m) {
            windowMax = max;
            termsTo = m;
        }
        for (; termsTo < m + used; ++termsTo) computeTerms(termsTo);
        std::array<float, kCurves> sums{};
        for (int o = 0; o < used; ++o) {
            const std::array<float, kCurves>& t = terms[m + o].T;
            bool sumPasses = false;
            for (int c = 0; c < kCurves; ++c) {
                sums[c] = t[c] + sums[c];
                sumPasses |= std::fabs(double{sums[c]} - refSums[o][c]) * kScale < kSumLimit;
                const float d = std::fabs(t[c] - topTerms[c]);
                if (d < bestDiff[c]) {
                    bestDiff[c] = d;
                    result.BestDepths[c] = depth[m + o];
                }
            }
            if (!sumPasses && !terms[m + o].TopPasses) continue;
            for (int k = 0; k < kKernelLists; ++k) {
                const TKernelList& list = kLists[k];
                const int c = list.Curve;
                const double difference = list.TopTerm ? std::fabs(double{t[c]} - topTerms[c])
                                                       : std::fabs(double{sums[c]} - refSums[o][c]);
                if (!(difference * kScale < list.Limit)) continue;
                const int count = static_cast<int>(lists[k].size());
                lists[k].push_back({depth[m + o], static_cast<float>(difference)});
                result.Texts.push_back(
                    {list.Pane, list.X, 20 * count + 10, list.Label + rtl::FormatFloat("0.0", depth[m + o])});
            }
        }
    }

    for (int c = 0; c < kCurves; ++c)
        result.Texts.push_back({TPane::PaintBox2, 104, 30 + 20 * c,
                                "bestdeep" + std::to_string(c + 1) + "  " + rtl::FormatFloat("0.0", result.BestDepths[c])});
    for (int k = 0; k < kKernelLists; ++k) {
        result.ListDepths[k] = rtl::RoundTo2(LeastDifferenceDepth(lists[k]));
        result.ListCounts[k] = static_cast<int>(lists[k].size());
    }
    for (int i = 1; i <= 10; ++i)
        for (int j = i + 2; j < kKernelLists; ++j) {
            const float a = result.ListDepths[i], b = result.ListDepths[j];
            if (std::fabs(a - b) < 0.001f && (a > 1.0f || b > 1.0f)) {
                result.AgreedDepth = rtl::RoundTo2(a);
                result.Texts.push_back({TPane::PaintBox4, 690, 20 * i + 210,
                                        "best point( " + std::to_string(i) + ")=   " + rtl::FloatToStr(result.AgreedDepth)});
            }
        }
    return result;
}

}  // namespace layermatch

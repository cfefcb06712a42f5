/*
 * Turns normalised curve rows into kernel terms and collects the depths whose terms or running
 * sums come very close to a reference's. A table of twelve lists, two per curve, drives the tests
 * and the placing of the text. Passes only reports which lists a row enters, and Add then stores
 * the depth and draws its line, so the order of the Add calls fixes the order on screen. The
 * summary step works on one depth per list and looks for lists that agree.
 */
#include "layermatch/kernel_density.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/rtl/floatfmt.h"

namespace layermatch {

namespace {

// Limits are compared with differences multiplied by kScale, so 0.003 stands for a raw difference
// of 0.0000003.
constexpr double kSumLimit = 0.003;
constexpr double kScale = 10000;

struct TKernelListSpec {
    const char* Label;
    int Curve;      // 0-based
    bool TopTerm;   // the top-term test, else the running-sum test
    double Limit;
    TPane Pane;
    int X;
};

// The position in this table is the list number used by TEntry and by the stored lists, so
// reordering rows would change which list a number means.
constexpr std::array<TKernelListSpec, kKernelLists> kLists = {{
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

double TopDifference(const TKernelListSpec& list, const std::array<float, kCurves>& t, const std::array<float, kCurves>& top) {
    return std::fabs(double{t[list.Curve]} - top[list.Curve]);
}

}  // namespace

// The inner factor is rounded to single precision before the product: 2 * sqrt(0.8) is about
// 1.78885 and the result about 11.2397.
float KernelNormaliser() {
    const float twoSqrtH = static_cast<float>(2 * std::sqrt(kKernelBandwidth));
    return static_cast<float>(6.2831852L * twoSqrtH);
}

// The values must not be empty, since both iterators are dereferenced. Rounding comes before the
// clamping, so a column from 0.3 to 0.9 gives 0.5 and 1.2.
TColumnRange ClampColumnRange(std::span<const float> values) {
    const auto [lo, hi] = std::minmax_element(values.begin(), values.end());
    TColumnRange range{rtl::RoundTo2(*hi), rtl::RoundTo2(*lo)};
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

// Depends only on the row's own terms and the top terms, not on the running sums, so the answer
// can be found once and handed to Passes.
bool TKernelCandidates::TopPasses(const std::array<float, kCurves>& terms) const {
    for (const TKernelListSpec& list : kLists)
        if (list.TopTerm && TopDifference(list, terms, top_) * kScale < list.Limit) return true;
    return false;
}

void TKernelCandidates::Passes(const std::array<float, kCurves>& t, const std::array<float, kCurves>& sums,
                               const std::array<float, kCurves>& referenceSums, bool topPasses,
                               std::vector<TEntry>& entries) const {
    bool sumPasses = false;
    for (int c = 0; c < kCurves; ++c) sumPasses |= std::fabs(double{sums[c]} - referenceSums[c]) * kScale < kSumLimit;
    // Quick exit for a row that enters no list. topPasses must come from the same terms, or
    // top-term matches would be lost here.
    if (!sumPasses && !topPasses) return;
    for (int k = 0; k < kKernelLists; ++k) {
        const TKernelListSpec& list = kLists[k];
        const int c = list.Curve;
        // The two flags only say that some list passes, so each list's own test is made again to
        // find which, and its difference is kept unscaled.
        const double difference = list.TopTerm ? TopDifference(list, t, top_) : std::fabs(double{sums[c]} - referenceSums[c]);
        if (difference * kScale < list.Limit) entries.push_back({k, static_cast<float>(difference)});
    }
}

void TKernelCandidates::Add(float depth, const TEntry& entry, TPaneTexts& texts) {
    const TKernelListSpec& list = kLists[entry.List];
    auto& kept = lists_[entry.List];
    // Taken before the entry is added, so the first line of a list is drawn at y = 10 and the
    // second at y = 30.
    const int count = static_cast<int>(kept.size());
    kept.push_back({depth, entry.Difference});
    texts.push_back({list.Pane, list.X, 20 * count + 10, list.Label + rtl::FormatFloat("0.0", depth)});
}

TPaneTexts KernelSummaryLines(const std::array<float, kCurves>& bestDepths,
                              const std::array<float, kKernelLists>& listDepths, float& agreedDepth) {
    TPaneTexts texts;
    for (int c = 0; c < kCurves; ++c)
        texts.push_back({TPane::PaintBox2, 104, 30 + 20 * c,
                         "bestdeep" + std::to_string(c + 1) + "  " + rtl::FormatFloat("0.0", bestDepths[c])});
    for (int i = 1; i <= 10; ++i)
        for (int j = i + 2; j < kKernelLists; ++j) {
            const float a = listDepths[i], b = listDepths[j];
            // Two depths near zero agree as well; requiring one of them to exceed 1 keeps such
            // pairs from being drawn.
            if (std::fabs(a - b) < 0.001f && (a > 1.0f || b > 1.0f)) {
                agreedDepth = rtl::RoundTo2(a);
                texts.push_back({TPane::PaintBox4, 690, 20 * i + 210,
                                 "best point( " + std::to_string(i) + ")=   " + rtl::FloatToStr(agreedDepth)});
            }
        }
    return texts;
}

}  // namespace layermatch

/*
 * Measures a column of values sorted from largest to smallest by counting boxes at two scales, and
 * keeps such a column sorted as its window slides. A separate part pairs six depth lists in
 * stages: matched depths are rounded and passed on to later stages, and the labelled stages also
 * add text lines for the panes. Nothing is kept between calls.
 */
#include "layermatch/box_count.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "layermatch/depth_join.h"
#include "platform/core/rtl/floatfmt.h"
#include "platform/core/rtl/fpcheck.h"

namespace layermatch {

namespace {

constexpr float kPairTolerance = 0.01f;

// With a = 30, o = 0 counts 28 boxes, o = 30 counts 29 and o = 31 counts 58. A falling column has
// no step above zero, so it takes the o < a case.
int BoxesOfStep(int o, int a) { return o > a ? o + a - 3 : o < a ? o + a - 2 : a - 1; }

}  // namespace

float BoxCountDimension(std::span<const float> t, int a, int rowCount) {
    const float e1 = 1.0f / static_cast<float>(a);
    const float e3 = 1.0f / static_cast<float>(3 * a);
    const int n = static_cast<int>(t.size());
    long long n1 = 0, n3 = 0;
    for (int i = 0; i <= n - 2; ++i) {
        const float d = t[i + 1] - t[i];
        n1 += BoxesOfStep(rtl::Ceil(static_cast<long double>(d) / e1), a);
        // The finer scale leaves out the last step. A flat column of 18 values with a = 30 gives
        // n1 = 17 * 28 = 476 and n3 = 16 * 88 = 1408; with rowCount 19 the result is 932 / 1140,
        // about 0.818.
        if (i <= n - 3) n3 += BoxesOfStep(rtl::Ceil(static_cast<long double>(d) / e3), 3 * a);
    }
    return static_cast<float>(static_cast<double>(n3 - n1) / (2.0 * a * rowCount));
}

void SlideSorted(std::vector<float>& sorted, float leaving, float entering) {
    // `leaving` must be in the list, since the entry found here is erased without a comparison.
    // From 5, 3, 3, 1 with 3 leaving and 4 entering comes 5, 4, 3, 1.
    sorted.erase(std::lower_bound(sorted.begin(), sorted.end(), leaving, std::greater<float>()));
    sorted.insert(std::upper_bound(sorted.begin(), sorted.end(), entering, std::greater<float>()), entering);
}

std::vector<float> PairDepthLists(const std::vector<float>& first, const std::vector<float>& second,
                                  bool takeSecond) {
    std::vector<float> out;
    // Sizes are unsigned, so an empty list is caught before 1 is subtracted. A list of one entry
    // pairs with nothing, and a depth is repeated when it matches several entries.
    JoinDepthLists(
        first, first.empty() ? 0 : first.size() - 1, second, second.empty() ? 0 : second.size() - 1,
        [](float a, float b) { return std::fabs(a - b) < kPairTolerance; },
        [&](std::size_t j, std::size_t k) { out.push_back(takeSecond ? second[k] : first[j]); });
    return out;
}

TPaneTexts BoxCountCascade(const std::array<std::vector<float>, kCurves>& L) {
    TPaneTexts texts;
    auto step = [&](const std::vector<float>& a, const std::vector<float>& b, bool takeSecond, const char* label,
                    TPane pane, int x) {
        std::vector<float> printed = PairDepthLists(a, b, takeSecond);
        for (std::size_t i = 0; i < printed.size(); ++i) {
            if (label) texts.push_back({pane, x, 12 * static_cast<int>(i), label + rtl::FormatFloat("0.0", printed[i])});
            // The text shows the depth before rounding; later stages compare the rounded one.
            printed[i] = rtl::RoundTo2(printed[i]);
        }
        return printed;
    };
    const auto a12 = step(L[0], L[1], false, "WSDeep1-2= ", TPane::PaintBox4, 140);
    const auto a25 = step(L[1], L[4], false, "WSDeep2-5= ", TPane::PaintBox4, 340);
    const auto a12b = step(a12, a25, true, "WSDeep12-11= ", TPane::PaintBox4, 540);
    const auto a34 = step(L[2], L[3], false, nullptr, TPane::PaintBox4, 0);
    const auto a36 = step(L[2], L[5], false, nullptr, TPane::PaintBox4, 0);
    const auto a36b = step(a34, a36, true, "WSDeep13-14= ", TPane::PaintBox4, 680);
    step(a12b, a36b, false, "WSDeep20-21= ", TPane::PaintBox2, 160);
    step(L[0], L[4], false, "WSDeep1-5= ", TPane::PaintBox2, 30);
    const auto a16 = step(a25, a36b, true, "WSDeep12-16= ", TPane::PaintBox2, 290);
    step(a36b, a16, true, "WSDeep21-22= ", TPane::PaintBox2, 480);
    texts.push_back({TPane::PaintBox2, 20, 120, "符合总层数 " + std::to_string(L[0].size())});
    return texts;
}

}  // namespace layermatch

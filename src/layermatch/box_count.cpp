#include "layermatch/box_count.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>

#include "layermatch/depth_join.h"
#include "platform/core/rtl/floatfmt.h"
#include "platform/core/rtl/fpcheck.h"

namespace layermatch {

namespace {

constexpr float kDimensionTolerance = 0.003f;
constexpr float kPairTolerance = 0.01f;
constexpr int kDepthRow = 17;

int BoxesOfStep(int o, int a) { return o > a ? o + a - 3 : o < a ? o + a - 2 : a - 1; }

// The dimension of a column sorted from largest to smallest; nullopt when its largest is 0.
std::optional<float> SortedDimension(const std::vector<float>& sorted, int rowCount) {
    const auto normalised = NormaliseSorted(sorted);
    if (!normalised) return std::nullopt;
    return BoxCountDimension(*normalised, kBoxScale, rowCount);
}

// A window's column kept sorted from largest to smallest as the window slides by one row.
void SlideSorted(std::vector<float>& sorted, float leaving, float entering) {
    sorted.erase(std::lower_bound(sorted.begin(), sorted.end(), leaving, std::greater<float>()));
    sorted.insert(std::upper_bound(sorted.begin(), sorted.end(), entering, std::greater<float>()), entering);
}

}  // namespace

float BoxCountDimension(const std::vector<float>& t, int a, int rowCount) {
    const float e1 = 1.0f / static_cast<float>(a);
    const float e3 = 1.0f / static_cast<float>(3 * a);
    const int n = static_cast<int>(t.size());
    long long n1 = 0, n3 = 0;
    for (int i = 0; i <= n - 2; ++i) {
        const float d = t[i + 1] - t[i];
        n1 += BoxesOfStep(rtl::Ceil(static_cast<long double>(d) / e1), a);
        if (i <= n - 3) n3 += BoxesOfStep(rtl::Ceil(static_cast<long double>(d) / e3), 3 * a);
    }
    return static_cast<float>(static_cast<double>(n3 - n1) / (2.0 * a * rowCount));
}

std::optional<std::vector<float>> NormaliseSorted(std::vector<float> column) {
    const float max = column.front();
    if (max == 0) return std::nullopt;
    for (float& v : column) v = v / max;
    return column;
}

std::optional<std::vector<float>> NormaliseByMaximum(std::vector<float> column) {
    std::sort(column.begin(), column.end(), std::greater<float>());
    return NormaliseSorted(std::move(column));
}

std::vector<float> PairDepthLists(const std::vector<float>& first, const std::vector<float>& second,
                                  bool takeSecond) {
    std::vector<float> out;
    JoinDepthLists(
        first, first.empty() ? 0 : first.size() - 1, second, second.empty() ? 0 : second.size() - 1,
        [](float a, float b) { return std::fabs(a - b) < kPairTolerance; },
        [&](std::size_t j, std::size_t k) { out.push_back(takeSecond ? second[k] : first[j]); });
    return out;
}

TBoxCountResult BoxCountMatch(const TWindowFile& reference, const TWellCurves& well) {
    TBoxCountResult result;
    const int w = reference.RowCount;
    const int n = reference.UsedRows();
    std::array<std::vector<float>, kCurves> sorted;
    for (int c = 0; c < kCurves; ++c) {
        for (int i = 0; i < n; ++i) sorted[c].push_back(reference.Rows[i][c + 1]);
        std::sort(sorted[c].begin(), sorted[c].end(), std::greater<float>());
        result.ReferenceDimensions[c] = SortedDimension(sorted[c], w);
    }

    for (int s = 0; s < well.Rows() - w - 1; ++s) {
        const float depth = rtl::RoundTo2(well.Depth[s + kDepthRow]);
        for (int c = 0; c < kCurves; ++c) {
            const std::vector<float>& curve = well.Curve[c];
            if (s == 0) {
                sorted[c].assign(curve.begin(), curve.begin() + n);
                std::sort(sorted[c].begin(), sorted[c].end(), std::greater<float>());
            } else {
                SlideSorted(sorted[c], curve[s - 1], curve[s + n - 1]);
            }
        }
        for (int c = 0; c < kCurves; ++c) {
            const auto d = SortedDimension(sorted[c], w);
            if (d && result.ReferenceDimensions[c] && std::fabs(*d - *result.ReferenceDimensions[c]) < kDimensionTolerance)
                result.CurveLists[c].push_back(depth);
        }
    }

    const auto& L = result.CurveLists;
    auto step = [&](const std::vector<float>& a, const std::vector<float>& b, bool takeSecond, const char* label,
                    TPane pane, int x) {
        std::vector<float> printed = PairDepthLists(a, b, takeSecond);
        for (std::size_t i = 0; i < printed.size(); ++i) {
            if (label) result.Texts.push_back({pane, x, 12 * static_cast<int>(i), label + rtl::FormatFloat("0.0", printed[i])});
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
    result.Texts.push_back({TPane::PaintBox2, 20, 120, "符合总层数 " + std::to_string(L[0].size())});
    return result;
}

}  // namespace layermatch

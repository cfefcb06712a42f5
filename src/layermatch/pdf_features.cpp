/*
 * Condenses a window of normalised curve rows into weighted sums and searches a well for windows
 * whose sums lie near a reference. PdfWindowScan normalises each window, takes its means and
 * passes both to PdfFeatures, then tests the result against kLists. Matches are appended in the
 * order found, so the caller has to sort the lists before PdfSummaryLines picks best depths and
 * pairs. The tables refer to each other by position, which ties kLists, the kList constants and
 * kPdfListColumns together.
 */
#include "layermatch/pdf_features.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "layermatch/sliding_maximum.h"
#include "platform/core/rtl/floatfmt.h"

namespace layermatch {

namespace {

constexpr int kRmn = 0, kRlld = 1, kDen = 2, kHac = 3, kMsfl = 4, kGr = 5;
constexpr int kElectric = 7, kOverall = 8;
constexpr double kMeanTolerance = 0.0001;
constexpr double kConsensus = 0.3;
// The window's depth is read at the same row where its weights peak.
constexpr int kWindowPeak = 15, kDepthRow = 15;

// The eight lists in comparison order: feature column, tolerance, PdfCandidateCounts entry, and
// the line printed at once (label, x) when there is one.
struct TPdfList {
    int Feature;
    double Tolerance;
    int CountEntry;
    const char* Label;
    int X;
};
// CountEntry passes over 4, which counts the mean matches. A new or moved row also needs
// kPdfListColumns and the kList positions adjusted.
constexpr std::array<TPdfList, 8> kLists = {{
    {kRmn, 0.08, 0, nullptr, 0},
    {kRlld, 0.04, 1, nullptr, 0},
    {kDen, 0.008, 2, nullptr, 0},
    {kHac, 0.008, 3, nullptr, 0},
    {kMsfl, 0.08, 5, "微球最佳匹配深度 : ", 220},
    {kGr, 0.008, 6, nullptr, 0},
    {kOverall, 0.05, 7, "整体混合匹配深度 : ", 620},
    {kElectric, 0.08, 8, nullptr, 0},
}};
constexpr int kMeanMatchEntry = 4;
// Lists by position in kLists.
constexpr int kListRmn = 0, kListMsfl = 4, kListOverall = 6, kListElectric = 7;
// Best-depth lines: the six curves, then the electric and the overall mix.
constexpr std::array<std::pair<int, int>, 8> kBestLines = {
    {{kListRmn, 185}, {1, 200}, {2, 215}, {3, 230}, {kListMsfl, 245}, {5, 260}, {kListElectric, 290}, {kListOverall, 305}}};
// First and Second are positions in kLists; the printed depth comes from the Second list.
struct TConsensus {
    int First, Second;
    const char* Label;
    int X;
};
constexpr std::array<TConsensus, 4> kConsensusPairs = {{
    {kListRmn, kListOverall, "微电极混合最佳匹配深度 : ", 580},
    {kListMsfl, kListOverall, "微球混合最佳匹配深度 : ", 380},
    {kListElectric, kListOverall, "电混合匹配深度 : ", 220},
    {kListMsfl, kListElectric, "微球电混合匹配深度 : ", 20},
}};

// The triangular weight of row i of n rows peaking at `peak`.
long double Weight(int i, int n, int peak) {
    // For n = 20 and peak 15, row 0 weighs 0, row 15 weighs 1 and row 19 weighs 0.2. The second
    // branch needs a row past the peak, so n - peak is then at least 2 and never zero.
    return i <= peak ? static_cast<long double>(i) / peak : static_cast<long double>(n - i) / (n - peak);
}

// Each term is formed in extended precision, but the sum is cut to float after every addition, so
// the order of the rows can affect the last digits.
float Accumulate(float sum, long double term) { return static_cast<float>(sum + term); }

std::string Depth1(float depth) { return rtl::FormatFloat("0.0", depth); }

}  // namespace

// rows is taken by value because the floor below changes it; the caller's rows stay as they were.
TPdfFeatureRow PdfFeatures(TNormalisedRows rows, const std::array<float, kCurves>& means, int peak) {
    TPdfFeatureRow f{};
    const int n = static_cast<int>(rows.size());
    for (int i = 0; i < n; ++i) {
        auto& x = rows[i];
        // HAC and GR enter the overall mix as reciprocals, so the floor prevents a division by
        // zero and limits each to 1000: a value of 0 counts as 0.001.
        x[kHac] = std::max(x[kHac], kPdfFloor);
        x[kGr] = std::max(x[kGr], kPdfFloor);
        const long double w = Weight(i, n, peak);
        // Fills slots 0 to 5; slot 6 keeps its zero.
        for (int k = 0; k < kCurves; ++k) f[k] = Accumulate(f[k], w * (static_cast<long double>(x[k]) - means[k]));
        f[kElectric] = Accumulate(f[kElectric], w * (static_cast<long double>(x[kRmn]) + x[kRlld] + x[kMsfl]));
        f[kOverall] = Accumulate(f[kOverall], w * (1.0L / x[kHac] + x[kRmn] + x[kRlld] + x[kDen] + x[kMsfl] +
                                                   1.0L / x[kGr]));
    }
    return f;
}

TPaneTexts S11MeanLines(const std::array<float, kCurves>& overallMeans, int fileCount) {
    static constexpr std::array<const char*, kCurves> kMeanLabels = {
        "S11微电极平均值", "S11侧向平均值", "S11密度平均值", "S11声波平均值", "S11微球平均值", "S11伽马平均值"};
    TPaneTexts texts;
    for (int k = 0; k < kCurves; ++k)
        texts.push_back({TPane::PaintBox2, 20, 100 + 20 * k, kMeanLabels[k] + rtl::FloatToStr(overallMeans[k])});
    texts.push_back({TPane::PaintBox2, 80, 280, "i01   值" + std::to_string(fileCount)});
    return texts;
}

// w counts one row more than a window uses, in the same way as WindowRowCount.
TPdfScan PdfWindowScan(const TPdfFeatureRow& target, const std::array<float, kCurves>& overallMeans, int w,
                       const TWellCurves& well) {
    TPdfScan result;
    const int n = w - 1;
    // A well of 500 rows with w = 41 gives 459 windows of 40 rows. Without a length, or with a
    // well no longer than w, nothing is scanned.
    const int windows = w > 0 ? std::max(well.Rows() - w, 0) : 0;
    std::array<std::vector<float>, kCurves> rounded, maxima;
    std::vector<float> depth(well.Rows());
    for (int r = 0; r < well.Rows(); ++r) depth[r] = rtl::RoundTo2(well.Depth[r]);
    for (int c = 0; c < kCurves; ++c) {
        rounded[c].resize(well.Rows());
        for (int r = 0; r < well.Rows(); ++r) rounded[c][r] = rtl::RoundTo2(well.Curve[c][r]);
        maxima[c] = SlidingMaxima(rounded[c], n, windows);
        // The lower bound of 1.0 keeps the division below away from zero and negative maxima.
        for (float& m : maxima[c]) m = std::max(rtl::RoundTo2(m), 1.0f);
    }
    TNormalisedRows rows(std::max(n, 0));
    for (int s = 0; s < windows; ++s) {
        std::array<float, kCurves> means{};
        for (int c = 0; c < kCurves; ++c) {
            float sum = 0;
            for (int r = 0; r < n; ++r) {
                rows[r][c] = rounded[c][s + r] / maxima[c][s];
                sum = sum + rows[r][c];
            }
            means[c] = sum / static_cast<float>(n);
        }
        // s ends at the well's rows - w - 1, so this index stays inside the well as long as w is
        // at least 15.
        const float windowDepth = depth[s + kDepthRow];
        for (int c = 0; c < kCurves; ++c)
            if (std::fabs(double{means[c]} - overallMeans[c]) < kMeanTolerance) {
                // Counted before drawing, so the first line is at y 40. Each curve that matches
                // adds its own line, even for the same window.
                const int count = ++result.Counts[kMeanMatchEntry];
                result.Texts.push_back({TPane::PaintBox2, 20, 20 + 20 * count, "S11平均密度值深度 =" + Depth1(windowDepth)});
            }
        // The deviations are taken from the window's own means, not from overallMeans, which serve
        // only the test above.
        const TPdfFeatureRow f = PdfFeatures(rows, means, kWindowPeak);
        for (std::size_t l = 0; l < kLists.size(); ++l) {
            const TPdfList& list = kLists[l];
            const double difference = std::fabs(double{f[list.Feature]} - target[list.Feature]);
            // The negated form also drops a NaN difference.
            if (!(difference < list.Tolerance)) continue;
            // The list's size before the append places the line, so the first one is at y 20.
            if (list.Label)
                result.Texts.push_back({TPane::PaintBox2, list.X, 20 + 20 * static_cast<int>(result.Lists[l].size()),
                                        list.Label + Depth1(windowDepth)});
            result.Lists[l].push_back({windowDepth, static_cast<float>(difference)});
            ++result.Counts[list.CountEntry];
        }
    }
    return result;
}

TPaneTexts PdfSummaryLines(const TPdfLists& lists) {
    TPaneTexts texts;
    // Expects lists sorted with the best entry first; an empty list prints 0.0.
    for (const auto& [l, y] : kBestLines)
        texts.push_back({TPane::PaintBox2, 420, y, "最佳匹配深度 : " + Depth1(lists[l].empty() ? 0.0f : lists[l][0].Depth)});
    for (const TConsensus& pair : kConsensusPairs) {
        // Restarts for each pair, so each pair's column of lines begins at y 20. Every combination
        // of entries closer than 0.3 gets a line: 1200.0 against 1200.2 prints 1200.2, while
        // 1200.4 is left out.
        int p = 0;
        for (const TPdfRecord& a : lists[pair.First])
            for (const TPdfRecord& b : lists[pair.Second])
                if (std::fabs(double{a.Depth} - b.Depth) < kConsensus)
                    texts.push_back({TPane::PaintBox4, pair.X, 20 + 20 * p++, pair.Label + Depth1(b.Depth)});
    }
    return texts;
}

}  // namespace layermatch

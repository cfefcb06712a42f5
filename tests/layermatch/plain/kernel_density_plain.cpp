/*
 * Computes the expected result of the kernel density search without any shortcut. The reference
 * columns are scaled by their maxima and turned into kernel terms, which are kept both as running
 * sums down the rows and as the single terms at the top depth. Each well window is scaled and
 * summed the same way, then compared row by row with both, which fills twelve candidate lists.
 * Only after the last window are the lists ordered by difference, and depths on which two lists
 * agree are reported.
 */
#include "plain/kernel_density_plain.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/rtl/floatfmt.h"

namespace plainmatch {

using layermatch::TPane;

namespace {

// Table size in rows. The reference fills rows 0 to n - 2, so its row count may be at most 1001.
constexpr int kRows = 1000;
using Table = std::vector<std::array<float, 20>>;

struct Record {
    float depth, difference;
};

float Round(float v) { return rtl::RoundTo2(v); }

// Largest and smallest by the descending exchange sort of rows 0 .. count - 2.
std::pair<float, float> SortedEnds(std::vector<float> list) {
    // Works on its own copy, because callers go on using their list in row order. At least one
    // value is needed, as front and back of an empty list are undefined.
    const int k = static_cast<int>(list.size());
    for (int i = 0; i <= k - 2; ++i)
        for (int j = i + 1; j <= k - 1; ++j)
            if (list[i] < list[j]) std::swap(list[i], list[j]);
    return {list.front(), list.back()};
}

// Kernel terms of one row into t[1..6].
void Terms(const std::array<float, 20>& row, float t[7]) {
    const float twoSqrtH = static_cast<float>(2 * std::sqrt(0.8L));
    const float e = static_cast<float>(6.2831852L * twoSqrtH);
    const long double sq = static_cast<long double>(row[1]) * row[1] + static_cast<long double>(row[2]) * row[2] +
                           static_cast<long double>(row[3]) * row[3] + static_cast<long double>(row[4]) * row[4] +
                           static_cast<long double>(row[5]) * row[5] + static_cast<long double>(row[6]) * row[6];
    // All six values of the row enter the exponent, so a change in one curve moves the terms of
    // the other five. For a row of ones the squares add up to 6, a is -3.75, w about 0.0235 and
    // each term about 0.0021.
    const float a = static_cast<float>(-sq / (2 * 0.8L));
    const long double w = std::exp2(a * std::log2(static_cast<long double>(2.71828f)));
    for (int c = 1; c <= 6; ++c) t[c] = static_cast<float>(w * row[c] / e);
}

}  // namespace

TKernelResult KernelDensityMatch(const layermatch::TWindowFile& reference,
                                             const layermatch::TWellCurves& well) {
    TKernelResult out;
    const int n = reference.RowCount;
    Table referenceWindow(kRows), normalisedReference(kRows), normalisedWindow(kRows);
    for (int i = 0; i <= n - 2; ++i)
        for (int c = 0; c <= 6; ++c) referenceWindow[i][c] = reference.Rows[i][c];

    // Steps 2 and 3.
    for (int c = 1; c <= 6; ++c) {
        std::vector<float> list;
        for (int i = 0; i <= n - 2; ++i) list.push_back(referenceWindow[i][c]);
        auto [hi, lo] = SortedEnds(list);
        float max = Round(hi), min = Round(lo);
        if (min < 0.5f) min = 0.5f;
        // The floor prevents division by 0 and keeps a weak curve from being stretched to full
        // scale: a column with a largest value of 0.9 is divided by 1.2 and peaks at 0.75.
        if (max < 1.2f) max = 1.2f;
        for (int i = 0; i <= n - 2; ++i) {
            normalisedReference[i][c] = referenceWindow[i][c] / max;
            if (c == 1) normalisedReference[i][0] = Round(referenceWindow[i][0]);
        }
    }

    // Step 4; row -1 is entry 0.
    Table referenceSums(kRows + 2);
    float topTerms[7] = {};
    for (int i = 0; i <= n - 2; ++i) {
        float t[7];
        Terms(normalisedReference[i], t);
        for (int c = 1; c <= 6; ++c) {
            referenceSums[i + 1][c] = t[c] + referenceSums[i][c];
            // Takes the terms of the row lying at the file's top depth. If no row does, the terms
            // stay 0 and the comparisons below run against 0.
            if (std::fabs(double{normalisedReference[i][0]} - reference.TopDepth) < 0.001) topTerms[c] = t[c];
        }
    }

    struct List {
        const char* label;
        int curve;
        bool top;
        double limit;
        TPane pane;
        int x;
    };
    // The position in this table is also the index into the lists and result arrays. Even entries
    // compare running sums, odd ones the single row with the top-depth terms, two entries for each
    // curve.
    const List table[12] = {
        {"bestRMN1  ", 1, false, 0.003, TPane::PaintBox2, 104}, {"bestRMN2  ", 1, true, 0.003, TPane::PaintBox4, 254},
        {"bestRd1  ", 2, false, 0.003, TPane::PaintBox4, 304},  {"bestRd2  ", 2, true, 0.004, TPane::PaintBox4, 554},
        {"bestDEN1 ", 3, false, 0.003, TPane::PaintBox4, 154},  {"bestDEN2 ", 3, true, 0.004, TPane::PaintBox4, 404},
        {"bestHAC1 ", 4, false, 0.003, TPane::PaintBox4, 404},  {"bestHAC2 ", 4, true, 0.004, TPane::PaintBox4, 704},
        {"bestRXO1 ", 5, false, 0.003, TPane::PaintBox2, 404},  {"bestRXO2 ", 5, true, 0.004, TPane::PaintBox2, 554},
        {"bestGR1 ", 6, false, 0.003, TPane::PaintBox2, 254},   {"bestGR2 ", 6, true, 0.004, TPane::PaintBox2, 704},
    };

    // Step 7.
    std::vector<Record> lists[12];
    float bestDifference[7], bestDepth[7] = {};
    // A term cannot exceed about 0.05 in size, so 10 is more than any difference and the first row
    // examined replaces it.
    for (int c = 1; c <= 6; ++c) bestDifference[c] = 10.0f;
    // Columns 1 to 6 hold the running sums and columns 11 to 16 the terms of the row alone; the
    // tests below need both.
    Table windowSums(kRows + 2);
    // A window uses rows m to m + n - 2. With n = 19 and 25 well rows there are four windows; with
    // n + 2 rows or fewer there are none, and the best depths stay 0.
    for (int m = 0; m < well.Rows() - n - 2; ++m) {
        // Step 5.
        for (int c = 1; c <= 6; ++c) {
            std::vector<float> raw;
            // Window values are rounded to two decimals before the maximum is taken and before the
            // division, so both work on the same numbers.
            for (int r = 0; r <= n - 2; ++r) raw.push_back(Round(well.Curve[c - 1][m + r]));
            float max = Round(SortedEnds(raw).first);
            if (max < 1.2f) max = 1.2f;
            for (int r = 0; r <= n - 2; ++r) normalisedWindow[r][c] = raw[r] / max;
        }
        // Step 6.
        for (int r = 0; r <= n + 1 && r < kRows + 2; ++r) windowSums[r] = {};
        // Row r is stored at r + 1, so the first row can add to entry 0, which was cleared just
        // above. Without the clearing the previous window's sums would not be reset there.
        for (int r = 0; r <= n - 2; ++r) {
            float t[7];
            Terms(normalisedWindow[r], t);
            for (int c = 1; c <= 6; ++c) {
                windowSums[r + 1][c] = t[c] + windowSums[r][c];
                windowSums[r + 1][10 + c] = t[c];
            }
        }
        // Step 7.2.
        for (int i = 0; i <= n - 2; ++i)
            for (int c = 1; c <= 6; ++c) {
                const float d = std::fabs(windowSums[i + 1][10 + c] - topTerms[c]);
                // Strictly smaller, so among equal differences the first one met, in the earliest
                // window, keeps its depth.
                if (d < bestDifference[c]) {
                    bestDifference[c] = d;
                    bestDepth[c] = Round(well.Depth[m + i]);
                }
            }
        // Step 7.3.
        for (int o = 0; o <= n - 2; ++o)
            for (int k = 0; k < 12; ++k) {
                const List& l = table[k];
                const auto& row = windowSums[o + 1];
                bool pass;
                double difference;
                // Both tests scale by 10000 first: a limit of 0.003 accepts differences below
                // 0.0000003. The running sums are compared at the same row offset o in window and
                // reference.
                if (l.top) {
                    difference = std::fabs(double{row[10 + l.curve]} - topTerms[l.curve]);
                    pass = difference * 10000 < l.limit;
                } else {
                    const double d = double{row[l.curve]} - referenceSums[o + 1][l.curve];
                    pass = std::fabs(d * 10000) < l.limit;
                    difference = std::fabs(d);
                }
                if (pass) {
                    const float depth = Round(well.Depth[m + o]);
                    // The line's height comes from the list length before the new record is added,
                    // so the first line stands at y = 10.
                    out.Texts.push_back({l.pane, l.x, 20 * static_cast<int>(lists[k].size()) + 10,
                                         l.label + rtl::FormatFloat("0.0", depth)});
                    lists[k].push_back({depth, static_cast<float>(difference)});
                }
            }
    }

    // Step 8.
    for (int c = 1; c <= 6; ++c) {
        out.BestDepths[c - 1] = bestDepth[c];
        out.Texts.push_back({TPane::PaintBox2, 104, 10 + 20 * c,
                             "bestdeep" + std::to_string(c) + "  " + rtl::FormatFloat("0.0", bestDepth[c])});
    }
    for (int k = 0; k < 12; ++k) {
        auto& list = lists[k];
        const int count = static_cast<int>(list.size());
        // Only the front entry is used afterwards. The strict comparison leaves the earliest of
        // several equally small differences there.
        for (int i = 0; i < count; ++i)
            for (int j = i + 1; j < count; ++j)
                if (list[i].difference > list[j].difference) std::swap(list[i], list[j]);
        out.ListDepths[k] = Round(count > 0 ? list[0].depth : 0.0f);
        out.ListCounts[k] = count;
    }
    // List 0 takes no part, and a list is never compared with its direct neighbour: list 1 meets
    // lists 3 to 11, list 9 only list 11.
    for (int i = 1; i <= 10; ++i)
        for (int j = i + 2; j <= 11; ++j)
            if (std::fabs(out.ListDepths[i] - out.ListDepths[j]) < 0.001f &&
                (out.ListDepths[i] > 1.0f || out.ListDepths[j] > 1.0f)) {
                // Empty lists have depth 0 and would agree with each other, which the test against
                // 1 prevents. When several pairs agree, the last one sets the final depth.
                out.AgreedDepth = Round(out.ListDepths[i]);
                out.Texts.push_back({TPane::PaintBox4, 690, 20 * i + 210,
                                     "best point( " + std::to_string(i) + ")=   " + rtl::FloatToStr(out.AgreedDepth)});
            }
    return out;
}

}  // namespace plainmatch

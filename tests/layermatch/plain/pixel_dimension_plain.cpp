/*
 * Computes a dimension per curve for a reference window and for each window of the same length
 * slid down a well, and reports the depths where the two agree. BoxCountMatch scales the columns
 * with Normalise, measures them with BoxCount, collects the agreeing depths of each curve and then
 * joins those lists pair by pair. StepDimensionMatch leaves the values unscaled, measures them
 * with StepDimension and Range, and keeps the closest window of each curve. Both go through the
 * reference before any window and append their texts in drawing order, so moving a loop or a step
 * call changes the output.
 */
#include "plain/pixel_dimension_plain.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/rtl/floatfmt.h"
#include "platform/core/rtl/fpcheck.h"

namespace plainmatch {

using layermatch::TPane;

namespace {

using Block = std::vector<std::array<float, 50>>;

// Columns 1..6 of rows 0..n-1 sorted descending and divided by their largest; ok[c] false when
// the largest is 0.
void Normalise(int n, Block& table, bool ok[7]) {
    // The sort runs on a copy so that column 0 and the rows from n on keep their values. Each
    // column is sorted on its own, which means a row of the result no longer belongs to one depth.
    Block copy = table;
    for (int c = 1; c <= 6; ++c) {
        for (int i = 0; i <= n - 2; ++i)
            for (int j = i + 1; j <= n - 1; ++j)
                if (copy[i][c] < copy[j][c]) std::swap(copy[i][c], copy[j][c]);
        const float max = copy[0][c];
        // Guards the division: a column whose largest value is 0 becomes all 0. BoxCount still
        // yields a number for it, so callers must test ok before using that number.
        ok[c] = max != 0;
        for (int i = 0; i <= n - 1; ++i) table[i][c] = ok[c] ? copy[i][c] / max : 0;
    }
}

// Counts boxes between neighbouring sorted values at box sizes 1/a and 1/(3a), then scales the
// difference of the two counts. A constant nonzero column with a = 30, n = 113, w = 114 adds 28
// for each of 112 pairs and 88 for each of 111, so d = (9768 - 3136) / 6840, about 0.97.
void BoxCount(int n, const Block& table, int a, int w, float d[7]) {
    const float e1 = 1.0f / static_cast<float>(a), e3 = 1.0f / static_cast<float>(3 * a);
    for (int c = 1; c <= 6; ++c) {
        long long n1 = 0, n3 = 0;
        for (int i = 0; i <= n - 2; ++i) {
            const float diff = table[i + 1][c] - table[i][c];
            // For a = 30 a drop of 0.05 gives -1.5, rounded up to -1, and adds -1 + 30 - 2 = 27.
            // At the finer size the same drop gives -4.5, rounded up to -4, and adds 84.
            const int o = rtl::Ceil(static_cast<long double>(diff) / e1);
            if (o > a) n1 += o + a - 3;
            else if (o < a) n1 += o + a - 2;
            else n1 += a - 1;
        }
        for (int i = 0; i <= n - 3; ++i) {
            const float diff = table[i + 1][c] - table[i][c];
            const int o = rtl::Ceil(static_cast<long double>(diff) / e3);
            if (o > 3 * a) n3 += o + 3 * a - 3;
            else if (o < 3 * a) n3 += o + 3 * a - 2;
            else n3 += 3 * a - 1;
        }
        d[c] = static_cast<float>(static_cast<double>(n3 - n1) / (2.0 * a * w));
    }
}

}  // namespace

TBoxCountResult BoxCountMatch(const layermatch::TWindowFile& reference,
                                          const layermatch::TWellCurves& well) {
    TBoxCountResult out;
    // RowCount is one more than the complete rows when the file ends in a line break, so n is then
    // the number of data rows. RowCount must be at least 1, since Normalise reads row 0 even for n
    // = 0.
    const int w = reference.RowCount, n = w - 1;
    Block referenceBlock(n + 1), windowBlock(n + 1);
    for (int i = 0; i < n; ++i)
        for (int c = 0; c <= 6; ++c) referenceBlock[i][c] = reference.Rows[i][c];
    bool refOk[7], winOk[7];
    float r[7], d[7];
    Normalise(n, referenceBlock, refOk);
    BoxCount(n, referenceBlock, 30, w, r);
    for (int c = 1; c <= 6; ++c)
        if (refOk[c]) out.ReferenceDimensions[c - 1] = r[c];
    for (int s = 0; s < well.Rows() - w - 1; ++s) {
        for (int i = 0; i < n; ++i)
            for (int c = 1; c <= 6; ++c) windowBlock[i][c] = well.Curve[c - 1][s + i];
        Normalise(n, windowBlock, winOk);
        BoxCount(n, windowBlock, 30, w, d);
        // A window is reported by the depth of its row 17, not its first row. The index stays
        // inside the well only while w is at least 16.
        const float depth = rtl::RoundTo2(well.Depth[s + 17]);
        for (int c = 1; c <= 6; ++c)
            if (refOk[c] && winOk[c] && std::fabs(d[c] - r[c]) < 0.003f) out.CurveLists[c - 1].push_back(depth);
    }
    const auto& L = out.CurveLists;
    // Joins two depth lists: each pair closer than 0.01 adds one entry, so repeated depths
    // multiply. The last entry of either list takes no part, and a list of one entry joins to
    // nothing; the cast to int keeps size - 1 from wrapping on an empty list. A null label builds
    // the list without drawing, and second picks whose depth is kept.
    auto step = [&](const std::vector<float>& a, const std::vector<float>& b, bool second, const char* label,
                    TPane pane, int x) {
        std::vector<float> built;
        for (int j = 0; j < static_cast<int>(a.size()) - 1; ++j)
            for (int k = 0; k < static_cast<int>(b.size()) - 1; ++k)
                if (std::fabs(a[j] - b[k]) < 0.01f) {
                    const float depth = second ? b[k] : a[j];
                    if (label)
                        out.Texts.push_back({pane, x, 12 * static_cast<int>(built.size()),
                                             label + rtl::FormatFloat("0.0", depth)});
                    built.push_back(rtl::RoundTo2(depth));
                }
        return built;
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
    // Counts the windows that agreed on the first curve alone, before any joining.
    out.Texts.push_back({TPane::PaintBox2, 20, 120, "符合总层数 " + std::to_string(L[0].size())});
    return out;
}

namespace {

// Exchange sort of the count + 1 values, then the floors.
void Range(int count, const float* segment, float v, float& max, float& min) {
    std::vector<float> s(segment, segment + count + 1);
    for (int i = 0; i < count; ++i)
        for (int j = i + 1; j <= count; ++j)
            if (s[i] < s[j]) std::swap(s[i], s[j]);
    max = s[0];
    // A segment of one row has that value as both extremes until v is taken in.
    if (count == 0) {
        max = s[0] > v ? s[0] : v;
        min = s[0] < v ? s[0] : v;
    } else {
        min = s[count];
    }
    if (v > max) max = v;
    if (v < min) min = v;
    if (max < 0.001f) max = 0.001f;
    if (min < 0.00001f) min = 0.00001f;
}

// Cuts each curve into depth segments of c and then 2c, covers each segment's value range with
// boxes of the same size, and divides the difference in boxes by the difference in segments. The
// step must not be smaller than h, or lo could fall below p and Range would get a negative count.
void StepDimension(int n, const Block& table, float h, float c, float out[7]) {
    for (int m = 1; m <= 6; ++m) {
        std::vector<float> col(table.size());
        for (std::size_t i = 0; i < table.size(); ++i) col[i] = table[i][m];
        int counts[2], boxes[2];
        for (int pass = 0; pass < 2; ++pass) {
            const float step = pass == 0 ? c : 2 * c;
            // With n = 114 and h = 0.05 the depth span is 5.65, giving 29 segments at 0.2 and 15
            // at 0.4, so the divisor is 14. A span no longer than c gives equal counts and a
            // divisor of 0.
            const int segments = rtl::Ceil(static_cast<long double>(n - 1) * h / step);
            int total = 0, p = 0;
            for (int t = 0; t < segments; ++t) {
                const long double x = static_cast<long double>(t) * step;
                const int lo = rtl::Floor(x / h), hi = rtl::Ceil(x / h);
                const float f = static_cast<float>(x - lo * static_cast<long double>(h));
                // Stays 0 when the boundary falls on a row, as it does throughout for h = 0.05f,
                // where c is exactly four rows. Range then takes 0 in as a candidate for the
                // minimum.
                float v = 0;
                if (lo != hi)
                    v = static_cast<float>((hi * static_cast<long double>(h) - x) * col[lo] +
                                           (x - lo * static_cast<long double>(h)) * col[hi] +
                                           static_cast<long double>(col[hi] - col[lo]) * f / h);
                float max, min;
                Range(lo - p, col.data() + p, v, max, min);
                total += rtl::Ceil((static_cast<long double>(max) - min) / step);
                // The next segment starts at this boundary row, so neighbours share it: rows 0 to
                // 4, then 4 to 8.
                p = hi;
            }
            counts[pass] = segments;
            boxes[pass] = total;
        }
        out[m] = rtl::CheckedDiv(static_cast<float>(boxes[0] - boxes[1]), static_cast<float>(counts[0] - counts[1]));
    }
}

}  // namespace

TStepDimensionResult StepDimensionMatch(const layermatch::TWindowFile& reference,
                                                    const layermatch::TWellCurves& well, float h) {
    TStepDimensionResult out;
    const float c = 0.2f;
    const float t = 0.06f;
    const int w = reference.RowCount;
    Block referenceBlock(w), windowBlock(w);
    for (int i = 0; i <= w - 2; ++i)
        for (int k = 0; k <= 6; ++k) referenceBlock[i][k] = reference.Rows[i][k];
    float r[7], d[7];
    StepDimension(w, referenceBlock, h, c, r);
    for (int m = 1; m <= 6; ++m) {
        out.ReferenceDimensions[m - 1] = r[m];
        out.Texts.push_back({TPane::PaintBox2, 550, 20 * m + 10, "RWS0=  " + rtl::FormatFloat("0.0", r[m])});
    }
    // The tolerance is factor times t: 1.2 for curve 1, 0.06 for curves 2 and 5, 12 for curves 3
    // and 4, and 6 for curve 6.
    const int factor[7] = {0, 20, 1, 200, 200, 1, 100};
    const int x[7] = {0, 30, 110, 190, 270, 350, 430}, y0[7] = {0, 30, 10, 10, 10, 10, 10};
    const int bx[7] = {0, 40, 120, 220, 320, 420, 520};
    int ic[7] = {}, bd[7] = {};
    float best[7] = {0, 10, 10, 10, 10, 10, 10};
    for (int s = 2; s < well.Rows() - w - 1; ++s) {
        for (int i = 0; i <= w - 1; ++i) {
            windowBlock[i][0] = well.Depth[s + i];
            for (int m = 1; m <= 6; ++m) windowBlock[i][m] = well.Curve[m - 1][s + i];
        }
        StepDimension(w, windowBlock, h, c, d);
        const float depth = well.Depth[s + 16];
        for (int m = 1; m <= 6; ++m) {
            const float diff = std::fabs(d[m] - r[m]);
            if (diff < factor[m] * t && well.Curve[m - 1][s + w - 1] > 1.0f) {
                out.Texts.push_back({TPane::PaintBox2, x[m], 14 * ic[m] + y0[m],
                                     "ic" + std::to_string(m) + "=  " + rtl::FormatFloat("0.00", depth)});
                ++ic[m];
                // The strict comparison keeps the shallowest of equally close windows. Since best
                // starts at 10, a difference of 11 on curve 3 draws an ic3 line but sets no best
                // depth.
                if (diff < best[m]) {
                    best[m] = diff;
                    out.BestDepths[m - 1] = depth;
                }
                if (diff <= 0.001f) {
                    out.Texts.push_back({TPane::PaintBox4, bx[m], 14 * bd[m] + 10,
                                         "BD" + std::to_string(m) + "=  " + rtl::FormatFloat("0.00", depth)});
                    ++bd[m];
                }
            }
        }
    }
    for (int m = 1; m <= 6; ++m)
        out.Texts.push_back({TPane::PaintBox4, 630, 24 + 14 * (m - 1),
                             "d" + std::to_string(m) + "=  " + rtl::FormatFloat("0.00", out.BestDepths[m - 1])});
    return out;
}

}  // namespace plainmatch

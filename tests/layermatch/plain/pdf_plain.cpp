/*
 * Computes the expected texts of the feature search over several reference files in three stages.
 * The files' scaled columns first give overall means, then weighted deviations from these means,
 * which are averaged over the files into row 0 of the feature table. Each well window is scaled,
 * weighted and summed in a similar way and compared with that row, which fills one candidate list
 * for each feature. The lists are finally ordered by difference, and pairs of lists with nearby
 * depths are printed. The window length W comes out of the second stage, so without a long enough
 * file no window is searched.
 */
#include "plain/pdf_plain.h"

#include <cmath>
#include <string>
#include <utility>

#include "platform/core/rtl/floatfmt.h"

namespace plainmatch {

using layermatch::TPane;

namespace {

using Row = std::array<float, 20>;

float Round(float v) { return rtl::RoundTo2(v); }
std::string General(float v) { return rtl::FloatToStr(v); }

// ClampColumnRange on rows 0 .. w - 2 of a file.
std::pair<float, float> Clamp(const layermatch::TWindowFile& file, int k) {
    const int w = file.RowCount;
    // The list is a copy, so the exchange sort leaves the file's rows in depth order. The file
    // needs at least one data row, since front and back are read below.
    std::vector<float> list;
    for (int i = 0; i <= w - 2; ++i) list.push_back(file.Rows[i][k]);
    for (int i = 0; i <= w - 3; ++i)
        for (int j = i + 1; j <= w - 2; ++j)
            if (list[i] < list[j]) std::swap(list[i], list[j]);
    float max = Round(list.front()), min = Round(list.back());
    if (min < 0.5f) min = 0.5f;
    // A largest value of 0.9 becomes 1.2, so the scaled column peaks at 0.75 and a column of zeros
    // causes no division by 0.
    if (max < 1.2f) max = 1.2f;
    return {max, min};
}

std::vector<Row> Normalise(const layermatch::TWindowFile& file, layermatch::TPaneTexts* texts) {
    // One entry for each counted row, but only rows 0 to RowCount - 2 are filled; the last stays
    // zero.
    std::vector<Row> n(file.RowCount);
    for (int k = 1; k <= 6; ++k) {
        auto [max, min] = Clamp(file, k);
        if (max < 1.0f) max = 1.0f;
        // Only the first curve is reported, and only when the caller passes a list. The second
        // stage passes null, so the lines are not drawn twice.
        if (k == 1 && texts) {
            texts->push_back({TPane::PaintBox2, 220, 60, "S11微电极最大值" + General(max)});
            texts->push_back({TPane::PaintBox2, 220, 80, "S11微电极最小值" + General(min)});
        }
        for (int r = 0; r <= file.RowCount - 2; ++r) {
            n[r][k] = file.Rows[r][k] / max;
            n[r][0] = Round(file.Rows[r][0]);
        }
    }
    return n;
}

}  // namespace

layermatch::TPaneTexts PdfFeatureMatch(const std::vector<layermatch::TWindowFile>& files,
                                       const layermatch::TWellCurves& well) {
    layermatch::TPaneTexts out;
    const int F = static_cast<int>(files.size());
    // Stage 1.
    std::vector<std::array<float, 7>> fileMeans(F + 1);
    for (int f = 1; f <= F; ++f) {
        const auto n = Normalise(files[f - 1], &out);
        const int w = files[f - 1].RowCount;
        for (int k = 1; k <= 6; ++k) {
            float sum = 0;
            for (int r = 0; r <= w - 2; ++r) sum = sum + n[r][k];
            // The divisor is the number of rows summed, one less than the file's row count.
            fileMeans[f][k] = sum / static_cast<float>(w - 1);
        }
    }
    float overall[7] = {};
    const char* labels[7] = {"", "S11微电极平均值", "S11侧向平均值", "S11密度平均值", "S11声波平均值", "S11微球平均值", "S11伽马平均值"};
    for (int k = 1; k <= 6; ++k) {
        float sum = 0;
        for (int f = 1; f <= F; ++f) sum = sum + fileMeans[f][k];
        // A mean of means: each file weighs the same however many rows it has. At least one file
        // is needed for the quotient to be defined.
        overall[k] = sum / static_cast<float>(F);
        out.push_back({TPane::PaintBox2, 20, 80 + 20 * k, labels[k] + General(overall[k])});
    }
    out.push_back({TPane::PaintBox2, 80, 280, "i01   值" + std::to_string(F)});

    // Stage 2; the last file of 17 rows or more sets W.
    std::vector<Row> table(F + 1);
    int W = 0;
    for (int f = 1; f <= F; ++f) {
        auto N = Normalise(files[f - 1], nullptr);
        const int w = files[f - 1].RowCount, n = w - 1;
        // A shorter file still adds to the averages but does not set the window length. W is
        // therefore either 0 or at least 18, on which the row 15 and the divisor n - 15 below
        // rely.
        if (n >= 17) W = w;
        for (int i = 0; i <= n - 1; ++i) {
            // Raised before use because columns 4 and 6 are divided into 1 further down; the
            // raised value also enters the deviations.
            if (N[i][4] < 0.001f) N[i][4] = 0.001f;
            if (N[i][6] < 0.001f) N[i][6] = 0.001f;
            // The weight climbs from 0 at the first row to 1 at row 16 and then falls towards the
            // end. With n = 113, row 8 weighs 0.5 and row 64 weighs 49/97. The second branch needs
            // i of 17 or more, so n - 16 is at least 2 there.
            const long double wt = i <= 16 ? static_cast<long double>(i) / 16 : static_cast<long double>(n - i) / (n - 16);
            for (int k = 1; k <= 6; ++k)
                table[f][k - 1] = static_cast<float>(table[f][k - 1] + wt * (static_cast<long double>(N[i][k]) - overall[k]));
            table[f][7] = static_cast<float>(table[f][7] + wt * (static_cast<long double>(N[i][1]) + N[i][2] + N[i][5]));
            table[f][8] = static_cast<float>(
                table[f][8] + wt * (1.0L / N[i][4] + N[i][1] + N[i][2] + N[i][3] + N[i][5] + 1.0L / N[i][6]));
        }
    }
    // Column 6 is left out because nothing is stored in it. Row 0 of the table receives the
    // averages the windows are compared with.
    for (int c : {0, 1, 2, 3, 4, 5, 7, 8}) {
        float sum = 0;
        for (int f = 1; f <= F; ++f) sum = sum + table[f][c];
        table[0][c] = sum / static_cast<float>(F);
    }

    // Stage 3.
    int counts[9] = {};
    // A list gains at most one entry per window, so one row for each well row is enough. A
    // candidate's depth stands in the list's column and its difference ten columns further on.
    std::vector<Row> cand(well.Rows() + 1);
    std::vector<Row> nw(W > 0 ? W : 1);
    for (int s = 0; W > 0 && s < well.Rows() - W; ++s) {
        // Each column of this copy is sorted on its own, which breaks up the rows. The scaled
        // window below is therefore read from the well again.
        std::vector<std::array<float, 7>> copy(W - 1);
        for (int r = 0; r <= W - 2; ++r)
            for (int c = 1; c <= 6; ++c) copy[r][c] = Round(well.Curve[c - 1][s + r]);
        float M[7];
        for (int c = 1; c <= 6; ++c) {
            for (int a = 0; a <= W - 3; ++a)
                for (int b = a + 1; b <= W - 2; ++b)
                    if (copy[b][c] > copy[a][c]) std::swap(copy[a][c], copy[b][c]);
            M[c] = Round(copy[0][c]);
            // The floor for a window is 1.0, while the files use 1.2 in Clamp.
            if (M[c] < 1.0f) M[c] = 1.0f;
        }
        for (int r = 0; r <= W - 2; ++r) {
            nw[r][0] = Round(well.Depth[s + r]);
            for (int c = 1; c <= 6; ++c) nw[r][c] = Round(well.Curve[c - 1][s + r]) / M[c];
        }
        float mean[7];
        for (int c = 1; c <= 6; ++c) {
            float sum = 0;
            for (int r = 0; r <= W - 2; ++r) sum = sum + nw[r][c];
            mean[c] = sum / static_cast<float>(W - 1);
        }
        // Row 15 stands for the whole window in every text and list, and it is also where the
        // weight below reaches 1.
        const float depth = nw[15][0];
        // Each curve is tested alone, so one window can draw up to six of these lines. They share
        // one counter and fill no candidate list.
        for (int c = 1; c <= 6; ++c)
            if (std::fabs(double{mean[c]} - overall[c]) < 0.0001) {
                ++counts[4];
                out.push_back({TPane::PaintBox2, 20, 20 + 20 * counts[4], "S11平均密度值深度 =" + rtl::FormatFloat("0.0", depth)});
            }
        const int n = W - 1;
        float f[9] = {};
        for (int j = 0; j <= n - 1; ++j) {
            if (nw[j][4] < 0.001f) nw[j][4] = 0.001f;
            if (nw[j][6] < 0.001f) nw[j][6] = 0.001f;
            // Rises to 1 at row 15, one row earlier than for the files. Deviations are taken from
            // the window's own mean here, not from the overall mean.
            const long double v = j <= 15 ? static_cast<long double>(j) / 15 : static_cast<long double>(n - j) / (n - 15);
            for (int c = 1; c <= 6; ++c)
                f[c - 1] = static_cast<float>(f[c - 1] + v * (static_cast<long double>(nw[j][c]) - mean[c]));
            f[7] = static_cast<float>(f[7] + v * (static_cast<long double>(nw[j][1]) + nw[j][2] + nw[j][5]));
            f[8] = static_cast<float>(f[8] + v * (1.0L / nw[j][4] + nw[j][1] + nw[j][2] + nw[j][3] + nw[j][5] + 1.0L / nw[j][6]));
        }
        // feature column, tolerance, list column, count entry, printed label and x.
        struct Test {
            int feature;
            double tol;
            int list, count;
            const char* label;
            int x;
        };
        // List and counter numbers differ: counter 4 belongs to the mean lines above, and features
        // 8 and 7 use lists 9 and 8 with counters 7 and 8. Only the two labelled tests draw a line
        // at once.
        const Test tests[8] = {{0, 0.08, 1, 0, nullptr, 0},  {1, 0.04, 2, 1, nullptr, 0},
                               {2, 0.008, 3, 2, nullptr, 0}, {3, 0.008, 4, 3, nullptr, 0},
                               {4, 0.08, 5, 5, "微球最佳匹配深度 : ", 220}, {5, 0.008, 6, 6, nullptr, 0},
                               {8, 0.05, 9, 7, "整体混合匹配深度 : ", 620}, {7, 0.08, 8, 8, nullptr, 0}};
        for (const Test& t : tests) {
            const double d = std::fabs(double{f[t.feature]} - table[0][t.feature]);
            if (d < t.tol) {
                if (t.label)
                    out.push_back({TPane::PaintBox2, t.x, 20 + 20 * counts[t.count], t.label + rtl::FormatFloat("0.0", depth)});
                // Depth and difference go in at the counter's current value, which moves on only
                // afterwards; the printed line uses the same value for its height.
                cand[counts[t.count]][t.list] = depth;
                cand[counts[t.count]][t.list + 10] = static_cast<float>(d);
                ++counts[t.count];
            }
        }
    }
    // Lengths by list column.
    const int length[10] = {0, counts[0], counts[1], counts[2], counts[3], counts[5], counts[6], 0, counts[8], counts[7]};
    // Orders each list by its difference column and moves the depth column along. The lists are
    // sorted independently, so one row of the table does not describe one window.
    for (int key : {11, 12, 13, 14, 15, 16, 18, 19}) {
        const int count = length[key - 10];
        for (int i = 0; i < count; ++i)
            for (int j = i + 1; j < count; ++j)
                if (cand[j][key] < cand[i][key]) {
                    std::swap(cand[i][key], cand[j][key]);
                    std::swap(cand[i][key - 10], cand[j][key - 10]);
                }
    }
    const int bestList[8] = {1, 2, 3, 4, 5, 6, 8, 9};
    const int bestY[8] = {185, 200, 215, 230, 245, 260, 290, 305};
    // After sorting, row 0 holds the closest candidate. An empty list prints 0.0 instead of
    // reading an entry that was never set.
    for (int i = 0; i < 8; ++i)
        out.push_back({TPane::PaintBox2, 420, bestY[i],
                       "最佳匹配深度 : " + rtl::FormatFloat("0.0", length[bestList[i]] > 0 ? cand[0][bestList[i]] : 0.0f)});
    struct Pair {
        int a, b;
        const char* label;
        int x;
    };
    // The first two numbers are list columns, not feature numbers: 1 and 5 are single curves, 8
    // and 9 the two combined sums.
    const Pair pairs[4] = {{1, 9, "微电极混合最佳匹配深度 : ", 580}, {5, 9, "微球混合最佳匹配深度 : ", 380},
                           {8, 9, "电混合匹配深度 : ", 220}, {5, 8, "微球电混合匹配深度 : ", 20}};
    for (const Pair& p : pairs) {
        int line = 0;
        // Pairs come out in order of difference, not of depth. Depths less than 0.3 apart count as
        // agreeing, and the depth printed is the one from the second list.
        for (int i = 0; i < length[p.a]; ++i)
            for (int j = 0; j < length[p.b]; ++j)
                if (std::fabs(double{cand[i][p.a]} - cand[j][p.b]) < 0.3)
                    out.push_back({TPane::PaintBox4, p.x, 20 + 20 * line++, p.label + rtl::FormatFloat("0.0", cand[j][p.b])});
    }
    return out;
}

}  // namespace plainmatch

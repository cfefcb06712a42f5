// 概率密度函数法 (N11): the weighted features of the S11 folder searched in the new well.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "layermatch/exchange_sort.h"
#include "layermatch/match_members.h"
#include "layermatch/pdf_features.h"
#include "layermatch/single_layer_routines.h"
#include "platform/core/rtl/exceptions.h"
#include "platform/core/rtl/floatfmt.h"

namespace {

// The files of the S11 folder that open and hold a row, in folder order.
std::vector<layermatch::TWindowFile> S11Files() {
    std::vector<layermatch::TWindowFile> files;
    for (const std::string& path : layermatch::S11FolderFiles()) {
        // The limit passed is WindowRows, the row capacity of the shared work area the file is
        // later stored into.
        auto file = layermatch::ReadWindowFile(path, layermatch::TWindowValues::Rounded, TForm1Data::WindowRows);
        // A file that does not open or holds no row is left out, so the means below count and
        // divide by the kept files alone.
        if (file && file->UsedRows() > 0) files.push_back(std::move(*file));
    }
    return files;
}

// The file in the work area normalised into NormalisedReference by the clamped maximum of each
// column; the clamped range of RMN.
std::array<float, 2> NormaliseS11File(TForm1Data& form) {
    // ColumnStats holds one column at a time, its maximum at 0 and minimum at 1, and the next
    // ClampColumnRange overwrites it. RMN's pair is therefore copied out at k == 1, and each
    // column is divided before the loop moves on.
    layermatch::TSingleLayerState& s = form.SingleLayer;
    const int w = form.WindowRowCount;
    std::array<float, 2> rmn{};
    for (int k = 1; k <= layermatch::kCurves; ++k) {
        ClampColumnRange(form, k, w);
        if (k == 1) rmn = s.ColumnStats;
        // Data rows are 0 to w - 2, as WindowRowCount is one more than the rows used.
        for (int r = 0; r <= w - 2; ++r) {
            s.NormalisedReference[r][0] = rtl::RoundTo2(form.ReferenceWindow[r][0]);
            s.NormalisedReference[r][k] = form.ReferenceWindow[r][k] / s.ColumnStats[0];
        }
    }
    return rmn;
}

// Column 0 of NormalisedReference is the depth, so curve k is taken from column k + 1.
// NormaliseS11File must have run for the file now in the work area.
layermatch::TNormalisedRows NormalisedRows(const TForm1Data& form) {
    layermatch::TNormalisedRows rows(form.WindowRowCount - 1);
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (int k = 0; k < layermatch::kCurves; ++k) rows[r][k] = form.SingleLayer.NormalisedReference[r][k + 1];
    return rows;
}

// ComputeS11Statistics over the files read.
void S11Statistics(TForm1Data& form, const std::vector<layermatch::TWindowFile>& files) {
    layermatch::TSingleLayerState& s = form.SingleLayer;
    form.CurveCount = layermatch::kCurves;
    form.WindowRowCount = 0;
    // Entry 0 is a placeholder, so the mean of file f, counted from 1, stands at index f.
    for (auto& means : s.S11FileMeans) means.assign(1, 0.0f);
    for (const layermatch::TWindowFile& file : files) {
        StoreReferenceWindow(form, file);
        const std::array<float, 2> rmn = NormaliseS11File(form);
        DrawMatchTexts(form, {{layermatch::TPane::PaintBox2, 220, 60, "S11微电极最大值" + rtl::FloatToStr(rmn[0])},
                              {layermatch::TPane::PaintBox2, 220, 80, "S11微电极最小值" + rtl::FloatToStr(rmn[1])}});
        const int n = form.WindowRowCount - 1;
        for (int k = 0; k < layermatch::kCurves; ++k) {
            float sum = 0;
            for (int r = 0; r < n; ++r) sum = sum + s.NormalisedReference[r][k + 1];
            s.S11FileMeans[k].push_back(sum / static_cast<float>(n));
        }
    }
    const int fileCount = static_cast<int>(files.size());
    // Thrown before the division by fileCount; callers can then rely on at least one file.
    if (fileCount == 0)
        throw rtl::EFOpenError("No readable file in folder \"" + std::string(layermatch::kS11Folder) + "\"");
    for (int k = 0; k < layermatch::kCurves; ++k) {
        float sum = 0;
        for (int f = 1; f <= fileCount; ++f) sum = sum + s.S11FileMeans[k][f];
        // A mean of file means: each file weighs the same whatever its length. Files of 10 and 30
        // rows with means 0.4 and 0.8 give 0.6, not the 0.7 of all rows pooled.
        s.S11OverallMeans[k] = sum / static_cast<float>(fileCount);
    }
    DrawMatchTexts(form, layermatch::S11MeanLines(s.S11OverallMeans, fileCount));
}

}  // namespace

void ComputeS11Statistics(TForm1Data& form) { S11Statistics(form, S11Files()); }

// Takes two passes over one reading of the folder, because the features are deviations from the
// overall means, which are known only once every file has been seen.
void ComputeS11ReferenceFeatures(TForm1Data& form) {
    layermatch::TSingleLayerState& s = form.SingleLayer;
    const std::vector<layermatch::TWindowFile> files = S11Files();
    S11Statistics(form, files);
    form.CurveCount = layermatch::kCurves;
    form.WindowRowCount = 0;
    // Row 0 is kept for the average over the files; file f fills row f.
    s.S11FeatureTable.assign(1, {});
    int searchRows = 0;
    for (const layermatch::TWindowFile& file : files) {
        StoreReferenceWindow(form, file);
        // The work area holds one file at a time, so the statistics pass has left only the last
        // one there and each file is normalised again.
        NormaliseS11File(form);
        const layermatch::TPdfFeatureRow f =
            layermatch::PdfFeatures(NormalisedRows(form), s.S11OverallMeans, layermatch::kPdfReferencePeak);
        s.S11FeatureTable.emplace_back();
        std::copy(f.begin(), f.end(), s.S11FeatureTable.back().begin());
        // The last file long enough sets the search length, while shorter ones still count in the
        // average. With 20, 18 and 12 used rows in folder order, the second file's row count is
        // kept.
        if (file.UsedRows() >= layermatch::kPdfMinimumRows) searchRows = form.WindowRowCount;
    }
    const int fileCount = static_cast<int>(files.size());
    for (int c = 0; c < layermatch::kPdfFeatures; ++c) {
        float sum = 0;
        for (int f = 1; f <= fileCount; ++f) sum = sum + s.S11FeatureTable[f][c];
        s.S11FeatureTable[0][c] = sum / static_cast<float>(fileCount);
    }
    // Replaces the count left by the last file stored; N11Click passes this value to the scan as
    // its window length.
    form.WindowRowCount = searchRows;
}

// `key` is a difference column and its depths lie ten columns to the left, so key 11 reorders
// columns 1 and 11 together. Only the first `count` rows of those two columns change.
void SortCandidateColumn(int key, int count, layermatch::TCandidateRows& table) {
    std::vector<std::array<float, 2>> entries(count);
    for (int i = 0; i < count; ++i) entries[i] = {table[i][key - 10], table[i][key]};
    layermatch::ExchangeSort(entries, [](const std::array<float, 2>& e) { return e[1]; });
    for (int i = 0; i < count; ++i) {
        table[i][key - 10] = entries[i][0];
        table[i][key] = entries[i][1];
    }
}

void N11Click(TForm1Data& form) {
    layermatch::TSingleLayerState& s = form.SingleLayer;
    const layermatch::TWellCurves well =
        layermatch::WellCurves(form.NewLogTable, form.NewSampleCount, form.NewCurveColumns);
    // Cleared before the folder is read, so that a run ended by an exception there does not keep
    // the counts of the run before.
    s.PdfCandidateCounts.fill(0);
    ComputeS11ReferenceFeatures(form);
    layermatch::TPdfFeatureRow reference{};
    // Row 0 holds the averaged features just computed.
    std::copy(s.S11FeatureTable[0].begin(), s.S11FeatureTable[0].begin() + layermatch::kPdfFeatures, reference.begin());
    const layermatch::TPdfScan scan =
        layermatch::PdfWindowScan(reference, s.S11OverallMeans, form.WindowRowCount, well);
    s.PdfCandidateCounts = scan.Counts;
    DrawMatchTexts(form, scan.Texts);

    std::size_t rows = 1;
    for (const auto& list : scan.Lists) rows = std::max(rows, list.size());
    // One table serves all lists and is as long as the longest, with at least one row; shorter
    // lists leave zeros below their entries.
    s.PdfCandidateTable.assign(rows, {});
    for (int l = 0; l < layermatch::kPdfLists; ++l)
        for (std::size_t i = 0; i < scan.Lists[l].size(); ++i) {
            s.PdfCandidateTable[i][layermatch::kPdfListColumns[l]] = scan.Lists[l][i].Depth;
            s.PdfCandidateTable[i][layermatch::kPdfListColumns[l] + 10] = scan.Lists[l][i].Difference;
        }
    layermatch::TPdfLists sorted;
    for (int l = 0; l < layermatch::kPdfLists; ++l) {
        const int column = layermatch::kPdfListColumns[l];
        const int count = static_cast<int>(scan.Lists[l].size());
        // The list's own length is passed, not the table's, so the zero padding is not sorted in
        // among the candidates.
        SortCandidateColumn(column + 10, count, s.PdfCandidateTable);
        for (int i = 0; i < count; ++i)
            sorted[l].push_back({s.PdfCandidateTable[i][column], s.PdfCandidateTable[i][column + 10]});
    }
    DrawMatchTexts(form, layermatch::PdfSummaryLines(sorted));
}

#pragma once
// The probability-density-function method: triangular-weighted features of normalised rows
// (per-curve deviations from means, an electric and an overall mix), the search of the new
// well's windows against the S11 reference features, and the lines of its sorted lists.

#include <array>
#include <vector>

#include "layermatch/pane_texts.h"
#include "layermatch/well_curves.h"

namespace layermatch {

// A file sets the search's window length only from this many used rows on (the window depth
// is that of row 15, the reference weights peak at row 16).
inline constexpr int kPdfMinimumRows = 17;
inline constexpr int kPdfFeatures = 9;  // S11FeatureTable columns 0..5, 7, 8 (6 unused)
inline constexpr float kPdfFloor = 0.001f;
inline constexpr int kPdfReferencePeak = 16;

using TPdfFeatureRow = std::array<float, kPdfFeatures>;
using TNormalisedRows = std::vector<std::array<float, kCurves>>;  // curve c - 1 for column c

// The features of normalised rows against per-curve means, the weights peaking at row `peak`;
// normalised HAC and GR below kPdfFloor are raised to it first.
TPdfFeatureRow PdfFeatures(TNormalisedRows rows, const std::array<float, kCurves>& means, int peak);

// The statistics' lines of the S11 overall means and the file count.
TPaneTexts S11MeanLines(const std::array<float, kCurves>& overallMeans, int fileCount);

struct TPdfRecord {
    float Depth, Difference;
};
inline constexpr int kPdfLists = 8;
// PdfCandidateTable's depth column of each list, in comparison order: RMN, RLLD, DEN, HAC,
// MSFL, GR, the overall and the electric mix; the differences are ten columns on.
inline constexpr std::array<int, kPdfLists> kPdfListColumns = {1, 2, 3, 4, 5, 6, 9, 8};
using TPdfLists = std::array<std::vector<TPdfRecord>, kPdfLists>;

struct TPdfScan {
    TPaneTexts Texts;           // the mean-match lines and the lines drawn as a list grows
    TPdfLists Lists;            // in the order found
    std::array<int, 9> Counts{};  // PdfCandidateCounts
};

// Every window of w - 1 rows of the new well against the reference features and means.
TPdfScan PdfWindowScan(const TPdfFeatureRow& reference, const std::array<float, kCurves>& overallMeans, int w,
                       const TWellCurves& well);

// The best depth of each sorted list and the consensus pairs.
TPaneTexts PdfSummaryLines(const TPdfLists& sorted);

}  // namespace layermatch

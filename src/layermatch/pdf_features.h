#pragma once
// The probability-density-function method: triangular-weighted features of the S11 reference
// files (per-curve deviations from the files' overall means, an electric and an overall mix)
// against the same features of every window of the new well.

#include <array>
#include <vector>

#include "layermatch/pane_texts.h"
#include "layermatch/well_curves.h"
#include "layermatch/window_reader.h"

namespace layermatch {

// A file sets the search's window length only from this many used rows on (the window depth
// is that of row 15, the reference weights peak at row 16).
inline constexpr int kPdfMinimumRows = 17;
inline constexpr int kPdfFeatures = 9;  // S11FeatureTable columns 0..5, 7, 8 (6 unused)
inline constexpr float kPdfFloor = 0.001f;

using TPdfFeatureRow = std::array<float, kPdfFeatures>;

struct TPdfReference {
    TPaneTexts Texts;                       // the statistics of stage 1, in order
    std::array<float, kCurves> OverallMeans{};
    std::vector<TPdfFeatureRow> Features;   // row 0 the mean, rows 1..F per file
    int WindowRowCount = 0;                 // W of the last file of kPdfMinimumRows rows or more
};

// The files that opened, in folder order; each has at least one used row.
TPdfReference PdfReference(const std::vector<TWindowFile>& files);

struct TPdfResult {
    TPaneTexts Texts;
    std::array<int, 9> Counts{};  // PdfCandidateCounts
    bool operator==(const TPdfResult&) const = default;
};

// The search with the reference's window length, its lists, best depths and consensus lines.
TPdfResult PdfFeatureMatch(const TPdfReference& reference, const TWellCurves& well);

}  // namespace layermatch

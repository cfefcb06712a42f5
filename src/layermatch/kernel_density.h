#pragma once
// The Gaussian-kernel density search: the reference window and every window of the new well
// are normalised curve by curve, turned into kernel terms and compared row by row.

#include <array>
#include <span>
#include <vector>

#include "layermatch/pane_texts.h"
#include "layermatch/well_curves.h"

namespace layermatch {

inline constexpr int kKernelLists = 12;
// Rows a reference window may use (the scratch copies of a column hold 500).
inline constexpr int kKernelWindowRows = 500;
inline constexpr double kKernelTopTolerance = 0.001;
inline constexpr float kKernelBestStart = 10.0f;

// The kernel constants: bandwidth, the base of the exponential and the normaliser, with
// 2 * sqrt(h) and the normaliser held in single precision.
inline constexpr long double kKernelBandwidth = 0.8L;
inline constexpr float kKernelBase = 2.71828f;
float KernelNormaliser();

// The clamped maximum and minimum of a column (ColumnStats[0], [1]): rounded to 0.01, the
// maximum raised to 1.2 and the minimum to 0.5.
struct TColumnRange {
    float Max = 0, Min = 0;
};
TColumnRange ClampColumnRange(std::span<const float> values);

// The six terms of one normalised row x[0..5].
std::array<float, kCurves> KernelTerms(const std::array<float, kCurves>& x);

using TKernelRecord = std::array<float, 2>;  // depth, difference
using TKernelList = std::vector<TKernelRecord>;

// The twelve candidate lists of a search and the lines drawn as they grow.
class TKernelCandidates {
public:
    explicit TKernelCandidates(const std::array<float, kCurves>& topTerms) : top_(topTerms) {}
    // Whether one of the top-term tests passes for a row's own terms.
    bool TopPasses(const std::array<float, kCurves>& terms) const;
    // A list a row enters, with the row's difference for it.
    struct TEntry {
        int List = 0;
        float Difference = 0;
    };
    // One window row: its own terms and running sums against the reference's running sums at
    // the same row; the lists whose tests pass, in list order, appended to `entries`.
    void Passes(const std::array<float, kCurves>& terms, const std::array<float, kCurves>& sums,
                const std::array<float, kCurves>& referenceSums, bool topPasses, std::vector<TEntry>& entries) const;
    // A row's depth into a list it passed, and the line drawn as the list grows.
    void Add(float depth, const TEntry& entry, TPaneTexts& texts);
    std::array<TKernelList, kKernelLists>& Lists() { return lists_; }

private:
    std::array<float, kCurves> top_;
    std::array<TKernelList, kKernelLists> lists_;
};

// The best-point lines and the agreement lines of the lists' depths; agreedDepth is the depth
// of the last agreement line (left as it is when there is none).
TPaneTexts KernelSummaryLines(const std::array<float, kCurves>& bestDepths,
                              const std::array<float, kKernelLists>& listDepths, float& agreedDepth);

}  // namespace layermatch

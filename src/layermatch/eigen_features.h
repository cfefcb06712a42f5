#pragma once
// The eigenvalue and eigenvector method: the dominant eigenpair, by power iteration, of a
// centred block of six samples by six curves and of its covariance matrix, for the S11
// reference files and for every position of the new well.

#include <array>
#include <optional>
#include <ostream>
#include <vector>

#include "layermatch/pane_texts.h"
#include "layermatch/well_curves.h"
#include "layermatch/window_reader.h"

namespace layermatch {

inline constexpr int kEigenBlock = 6;
inline constexpr int kEigenIterationLimit = 1000;  // stops once the count is above it
// A reference block starts where its third row lies this close to the top.
inline constexpr double kEigenTopTolerance = 0.002;

using TMatrix6 = std::array<std::array<float, kEigenBlock>, kEigenBlock>;

struct TEigenPair {
    float Value = 0;
    std::array<float, kEigenBlock> Vector{};
    int Iterations = 0;
};

// Power iteration from the vector of ones; one trace line (the product's six components) per
// step when `trace` is given.
TEigenPair PowerIteration(const TMatrix6& m, std::ostream* trace);
// Each column less its mean.
TMatrix6 CentreColumns(TMatrix6 block);
// The sample covariance (divided by 5) of the curves (columns) over the samples (rows).
TMatrix6 CovarianceMatrix(const TMatrix6& block);

// [0] the eigenvalue, [1..6] the eigenvector: ReferenceFeatures1 and 2 of the main window.
using TEigenFeature = std::array<float, kEigenBlock + 1>;
TEigenFeature AsFeature(const TEigenPair& pair);

// A new-well block row: the six curves as stored, HAC and GR raised to 1.0 (in the block only)
// and inverted.
std::array<float, kEigenBlock> WindowBlockRow(const TWellCurves& well, int row);

// The two features of the new well's window at each row r < count (block rows r .. r + 5, each
// as WindowBlockRow gives it): [0] of the centred block, [1] of its covariance matrix. The
// positions run on the process pool; the trace lines come in position order all the same.
std::vector<std::array<TEigenFeature, 2>> WindowEigenFeatures(const TWellCurves& well, int count, std::ostream* trace);

// The record of a position whose window feature matches the reference's in one comparison:
// [0] the window eigenvalue, [k] each matching component, [7] the depth; nullopt when none does.
std::optional<std::array<float, 8>> EigenMatchRecord(const TEigenFeature& window, const TEigenFeature& reference,
                                                     float depth);
// The listing of one file (numbered from 1): the depths in both lists, or the no-match line.
TPaneTexts EigenMatchLines(const std::vector<float>& first, const std::vector<float>& second, int fileNumber);

}  // namespace layermatch

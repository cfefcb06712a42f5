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
struct TEigenFeatures {
    TEigenFeature Centred{}, Covariance{};
};

// The features of a block of raw rows: centred, iterated; covariance, iterated.
TEigenFeatures BlockFeatures(const TMatrix6& rows, std::ostream* trace);
// A reference file (HAC and GR as reciprocals): the block whose third row lies at the top, the
// last such; nullopt when no row does.
std::optional<TEigenFeatures> ReferenceEigenFeatures(const TWindowFile& file, std::ostream* trace);
// Every position r < rows - 6 of the new well: rows r .. r + 5, HAC and GR raised to 1.0 and
// inverted. They do not depend on the reference, so a run computes them once.
std::vector<TEigenFeatures> WindowEigenFeatures(const TWellCurves& well, std::ostream* trace);

// Depths of the positions whose window features match the reference's in one comparison.
std::vector<float> EigenMatchDepths(const std::vector<TEigenFeatures>& windows, const TWellCurves& well,
                                    const TEigenFeature& reference, bool covariance);
// The listing of one file (numbered from 1): the depths in both lists, or the no-match line.
TPaneTexts EigenMatchLines(const std::vector<float>& first, const std::vector<float>& second, int fileNumber);

}  // namespace layermatch

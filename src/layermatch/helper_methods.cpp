// The matching commands' helpers over the shared reference window and the SingleLayer state.
#include <vector>

#include "layermatch/eigen_features.h"
#include "layermatch/kernel_density.h"
#include "layermatch/single_layer_routines.h"

// The last of the count rows is left out, and count must be at least 2 because the range of an
// empty column cannot be taken. ColumnStats gets the maximum first.
void ClampColumnRange(TForm1Data& form, int column, int count) {
    std::vector<float> values(count - 1);
    for (int i = 0; i < count - 1; ++i) values[i] = form.ReferenceWindow[i][column];
    const layermatch::TColumnRange range = layermatch::ClampColumnRange(values);
    form.SingleLayer.ColumnStats = {range.Max, range.Min};
}

// Column 0 of the reference window holds the depth, so the curves are read from column j + 1.
// EigenBlockStart must leave six rows below it.
void CentreReferenceBlock(TForm1Data& form) {
    const int start = form.SingleLayer.EigenBlockStart;
    layermatch::TMatrix6 block;
    for (int i = 0; i < layermatch::kEigenBlock; ++i)
        for (int j = 0; j < layermatch::kEigenBlock; ++j) block[i][j] = form.ReferenceWindow[start + i][j + 1];
    form.SingleLayer.ReferenceEigenBlock = layermatch::CentreColumns(block);
}

// Overwrites the previous eigenpair, so a caller that needs both the block's and the covariance's
// must save the first in between.
void IterateReferenceEigen(layermatch::TSingleLayerState& state) {
    const layermatch::TEigenPair pair = layermatch::PowerIteration(state.ReferenceEigenBlock, state.EigenTrace);
    state.ReferenceEigenvalue = pair.Value;
    state.ReferenceEigenvector = pair.Vector;
}

void IterateWindowEigen(layermatch::TSingleLayerState& state) {
    const layermatch::TEigenPair pair = layermatch::PowerIteration(state.WindowEigenBlock, state.EigenTrace);
    state.WindowEigenvalue = pair.Value;
    state.WindowEigenvector = pair.Vector;
}

// The block may be a member of the same state, as the result is complete before it is assigned.
void ComputeCovarianceMatrix(layermatch::TSingleLayerState& state, const std::array<std::array<float, 6>, 6>& block) {
    state.CovarianceMatrix = layermatch::CovarianceMatrix(block);
}

// The matching commands' helpers as methods of the main window, over the window's work members.
#include <vector>

#include "layermatch/eigen_features.h"
#include "layermatch/kernel_density.h"
#include "layermatch/match_members.h"

void TForm1Data::ClampColumnRange(int column, int count) {
    std::vector<float> values(count - 1);
    for (int i = 0; i < count - 1; ++i) values[i] = ReferenceWindow[i][column];
    const layermatch::TColumnRange range = layermatch::ClampColumnRange(values);
    SingleLayer.ColumnStats = {range.Max, range.Min};
}

void TForm1Data::CentreReferenceBlock() {
    layermatch::TMatrix6 block;
    for (int i = 0; i < layermatch::kEigenBlock; ++i)
        for (int j = 0; j < layermatch::kEigenBlock; ++j) block[i][j] = ReferenceWindow[SingleLayer.EigenBlockStart + i][j + 1];
    SingleLayer.ReferenceEigenBlock = layermatch::CentreColumns(block);
}

void TForm1Data::IterateReferenceEigen() {
    const layermatch::TEigenPair pair = layermatch::PowerIteration(SingleLayer.ReferenceEigenBlock, SingleLayer.EigenTrace);
    SingleLayer.ReferenceEigenvalue = pair.Value;
    SingleLayer.ReferenceEigenvector = pair.Vector;
}

void TForm1Data::IterateWindowEigen() {
    const layermatch::TEigenPair pair = layermatch::PowerIteration(SingleLayer.WindowEigenBlock, SingleLayer.EigenTrace);
    SingleLayer.WindowEigenvalue = pair.Value;
    SingleLayer.WindowEigenvector = pair.Vector;
}

void TForm1Data::ComputeCovarianceMatrix(const std::array<std::array<float, 6>, 6>& block) {
    SingleLayer.CovarianceMatrix = layermatch::CovarianceMatrix(block);
}

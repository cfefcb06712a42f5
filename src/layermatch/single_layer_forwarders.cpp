// The main window's single-layer matching methods, each forwarded to its routine.
#include "layermatch/single_layer_routines.h"

// Passes each call on the main window to the free function of the same name, handing over the
// whole form, just its SingleLayer state, or only the caller's arguments, according to what the
// routine works on. The leading :: is needed because the member's name hides the free function
// inside the class. Where both take the same parameters, as in SortCandidateColumn, the call would
// still compile without it and recurse without end.
void TForm1Data::N3Click() { ::N3Click(*this); }
void TForm1Data::N10Click() { ::N10Click(*this); }
void TForm1Data::N11Click() { ::N11Click(*this); }
void TForm1Data::N12Click() { ::N12Click(*this); }
void TForm1Data::N13Click() { ::N13Click(*this); }

void TForm1Data::ClampColumnRange(int column, int count) { ::ClampColumnRange(*this, column, count); }
void TForm1Data::CentreReferenceBlock() { ::CentreReferenceBlock(*this); }
void TForm1Data::IterateReferenceEigen() { ::IterateReferenceEigen(SingleLayer); }
void TForm1Data::ComputeCovarianceMatrix(const std::array<std::array<float, 6>, 6>& block) {
    ::ComputeCovarianceMatrix(SingleLayer, block);
}
void TForm1Data::IterateWindowEigen() { ::IterateWindowEigen(SingleLayer); }
void TForm1Data::SearchEigenMatch() { ::SearchEigenMatch(*this); }

// Reads the rounded curves and maxima in KernelRun, which FindBestPointDepths prepares, and notes
// startRow there for AccumulateKernel.
void TForm1Data::BuildNewWellWindow(int startRow, int count) { ::BuildNewWellWindow(SingleLayer, startRow, count); }
// Works on the window BuildNewWellWindow normalised last, so that call comes first and with the
// same count.
void TForm1Data::AccumulateKernel(int count) { ::AccumulateKernel(SingleLayer, count); }
void TForm1Data::FindBestPointDepths(int count) { ::FindBestPointDepths(*this, count); }
float TForm1Data::SortCandidatesByDifference(int count, std::vector<std::array<float, 2>>& list) {
    return ::SortCandidatesByDifference(count, list);
}

void TForm1Data::NormaliseColumnsByMaximum(int n, int k, layermatch::TDimensionBlock& table,
                                           layermatch::TColumnValues& minima, layermatch::TColumnValues& maxima) {
    ::NormaliseColumnsByMaximum(n, k, table, minima, maxima);
}
// The routine's fifth argument is the form's current WindowRowCount, so a window must have been
// stored before the call.
layermatch::TColumnValues TForm1Data::BoxCountDimension(int n, int k, const layermatch::TDimensionBlock& table, int a) {
    return ::BoxCountDimension(n, k, table, a, WindowRowCount);
}
layermatch::TColumnValues TForm1Data::ArbitraryStepDimension(int n, int k, const layermatch::TDimensionBlock& table,
                                                             float h, float c) {
    return ::ArbitraryStepDimension(SingleLayer, n, k, table, h, c);
}
void TForm1Data::SegmentRange(int count, int column, const float* segment, layermatch::TColumnValues& minima,
                              layermatch::TColumnValues& maxima, float v) {
    ::SegmentRange(count, column, segment, minima, maxima, v);
}

void TForm1Data::ComputeS11Statistics() { ::ComputeS11Statistics(*this); }
// Runs the statistics itself, so ComputeS11Statistics need not be called before it.
void TForm1Data::ComputeS11ReferenceFeatures() { ::ComputeS11ReferenceFeatures(*this); }
void TForm1Data::SortCandidateColumn(int key, int count, layermatch::TCandidateRows& table) {
    ::SortCandidateColumn(key, count, table);
}

#pragma once
// TSingleLayerState: what the single-layer matching methods keep in the main window between
// and after their runs. All zero or empty at start; the big tables are zero-filled calloc
// tables. A run overwrites what it writes and leaves the rest as it was.

#include <array>
#include <iosfwd>
#include <vector>

#include "platform/core/rtl/fixedtable.h"

namespace layermatch {

// The kernel search's tables of up to 500 window rows; the kernel sums keep row r at r + 1,
// with a zero row before row 0.
inline constexpr int kKernelRows = 503;
using TKernelTable = rtl::TFixedTable<float, kKernelRows, 20>;

// The run's new well rounded once, each window's clamped maxima, and the new-well rows' terms,
// kept up to row TermsTo - 1 while the six maxima stay TermMaxima.
struct TKernelRun {
    std::vector<float> Depths;
    std::array<std::vector<float>, 6> Curves, Maxima;
    std::vector<std::array<float, 6>> Terms;
    std::vector<char> TopPasses;  // one of the top-term tests passes for the row's terms
    int TermsFrom = 0;            // the new-well row of Terms[0] and TopPasses[0]
    std::array<float, 6> TermMaxima{};
    int TermsTo = 0;
    int WindowStart = 0;  // the new-well row of NormalisedWindow row 0
};

// The pixel-dimension blocks: rows of 50 floats, column 0 the depth, 1 .. 6 the curves.
inline constexpr int kDimensionBlockRows = 500;
using TDimensionBlock = rtl::TFixedTable<float, kDimensionBlockRows, 50>;
using TColumnValues = std::array<float, 7>;  // entry c for column c (1 .. 6)

// The probability-density-function method's tables; the lists grow with their files and windows.
inline constexpr int kNormalisedRows = 1500;  // as the shared reference window
using TNormalisedTable = rtl::TFixedTable<float, kNormalisedRows, 20>;
using TCandidateRows = std::vector<std::array<float, 20>>;

struct TSingleLayerState {
    // ---- Gaussian kernels (储层对比) ----
    std::array<float, 12> KernelListDepths{};
    float KernelAgreedDepth = 0;
    std::array<float, 2> ColumnStats{};  // the clamped maximum and minimum of a reference column
    TKernelTable NormalisedWindow;       // row r: 1 .. 6 the window's values divided by its maxima
    TKernelTable ReferenceKernelSums;    // 1 .. 6 the running sums of the reference terms
    TKernelTable WindowKernelSums;       // 1 .. 6 the running sums, 11 .. 16 the row's own terms
    std::array<float, 6> ReferenceTopTerms{};  // the terms of the reference row at the top
    TKernelRun KernelRun;

    // ---- Eigen-features (特征值特征向量) ----
    int S11FileCount = 0;
    // [0] eigenvalue, [1..6] eigenvector of the last S11 file whose top row was found; kept
    // across files and runs.
    std::array<float, 7> ReferenceFeatures1{}, ReferenceFeatures2{};
    std::ostream* EigenTrace = nullptr;  // one line per power-iteration step; none by default
    int EigenBlockStart = 0;             // the ReferenceWindow row where the reference block begins
    std::array<std::array<float, 6>, 6> ReferenceEigenBlock{}, CovarianceMatrix{};
    float ReferenceEigenvalue = 0;
    std::array<float, 6> ReferenceEigenvector{};
    std::array<std::array<float, 6>, 6> WindowEigenBlock{};
    float WindowEigenvalue = 0;
    std::array<float, 6> WindowEigenvector{};
    // The comparisons' records: [0] the window eigenvalue, [k] a matching component, [7] the depth.
    std::vector<std::array<float, 8>> EigenMatchList1, EigenMatchList2;
    // Each new-well position's features, centred block then covariance ([0] eigenvalue, [1 .. 6]
    // eigenvector): the run's first search computes them, they do not depend on the reference.
    std::vector<std::array<std::array<float, 7>, 2>> WindowEigenFeatures;

    // ---- Probability density (概率密度函数法) ----
    std::array<float, 6> S11OverallMeans{};
    // List lengths RMN, RLLD, DEN, HAC; mean-match lines; MSFL, GR, overall mix, electric mix.
    std::array<int, 9> PdfCandidateCounts{};
    TNormalisedTable NormalisedReference;  // 0 the depth, 1 .. 6 the curves divided by their maxima
    std::array<std::vector<float>, 6> S11FileMeans;  // per curve, entry f for file f (1 .. F)
    TCandidateRows S11FeatureTable;    // row f the features of file f, row 0 their mean
    TCandidateRows PdfCandidateTable;  // list k: depths in column k, differences in column k + 10

    // ---- Pixel dimensions (像素特征向量分解, 任意步长像素维数) ----
    TDimensionBlock ReferenceBlock, WindowBlock;
    TColumnValues BlockMinima{}, BlockMaxima{};  // per column, of the last normalising
    // The segment scratch of the arbitrary-step dimension and the range found in it.
    std::array<float, kDimensionBlockRows> SegmentBuffer{};
    TColumnValues SegmentMinima{}, SegmentMaxima{};
};

}  // namespace layermatch

#pragma once
// The single-layer matching methods over the main window's SingleLayer state and its work
// members; the window's methods of the same names forward to them.

#include <array>
#include <vector>

#include "app/form1_data.h"
#include "layermatch/single_layer_state.h"

// ---- The commands ----
void N3Click(TForm1Data& form);   // 储层对比: Gaussian kernels on the window file exported last
void N10Click(TForm1Data& form);  // 特征值特征向量: eigen-features of every file of the S11 folder
void N11Click(TForm1Data& form);  // 概率密度函数法: weighted features of the S11 folder
void N12Click(TForm1Data& form);  // 像素特征向量分解: fixed-scale pixel dimensions of the S11 reference file
void N13Click(TForm1Data& form);  // 任意步长像素维数: arbitrary-step pixel dimensions of the same file

// ---- Their helpers, each as the command runs it ----
// ColumnStats of ReferenceWindow column `column`, rows 0 .. count - 2 (count 2 or more).
void ClampColumnRange(TForm1Data& form, int column, int count);
// ReferenceEigenBlock: ReferenceWindow rows EigenBlockStart .. + 5, columns 1 .. 6, centred.
void CentreReferenceBlock(TForm1Data& form);
// A power iteration on ReferenceEigenBlock into ReferenceEigenvalue and ReferenceEigenvector.
void IterateReferenceEigen(layermatch::TSingleLayerState& state);
// A power iteration on WindowEigenBlock into WindowEigenvalue and WindowEigenvector.
void IterateWindowEigen(layermatch::TSingleLayerState& state);
// The covariance matrix of a 6 x 6 block (samples by curves) into CovarianceMatrix.
void ComputeCovarianceMatrix(layermatch::TSingleLayerState& state, const std::array<std::array<float, 6>, 6>& block);
// The new well searched for the current reference features, and the listing of file
// S11FileCount.
void SearchEigenMatch(TForm1Data& form);
// NormalisedWindow rows 0 .. count - 2 from new-well rows startRow .. + count - 2, out of the
// KernelRun that FindBestPointDepths prepares.
void BuildNewWellWindow(layermatch::TSingleLayerState& state, int startRow, int count);
// WindowKernelSums from NormalisedWindow rows 0 .. count - 2; the terms of rows the window
// before computed under the same maxima are reused.
void AccumulateKernel(layermatch::TSingleLayerState& state, int count);
// The search over the new well for a reference of `count` rows and all its lines.
void FindBestPointDepths(TForm1Data& form, int count);
// The list, (depth, difference) records, ordered by difference as an ascending exchange sort
// leaves it; the depth of its first record (0 for an empty list).
float SortCandidatesByDifference(int count, std::vector<std::array<float, 2>>& list);
// Columns 1 .. k of rows 0 .. n - 1: each column's largest into maxima and smallest into
// minima, the column replaced by its values from largest to smallest divided by the largest.
// A column whose largest is 0 is left sorted and undivided: its curve is not comparable.
void NormaliseColumnsByMaximum(int n, int k, layermatch::TDimensionBlock& table, layermatch::TColumnValues& minima,
                               layermatch::TColumnValues& maxima);
// The box-count dimension at scales a and 3a of columns 1 .. k of rows 0 .. n - 1, divided by
// 2a windowRowCount.
layermatch::TColumnValues BoxCountDimension(int n, int k, const layermatch::TDimensionBlock& table, int a,
                                            int windowRowCount);
// The arbitrary-step dimension of columns 1 .. k of rows 0 .. n - 1 at sample step h and
// resampling step c (rtl::EMathError when both passes have as many segments), through the
// state's segment scratch.
layermatch::TColumnValues ArbitraryStepDimension(layermatch::TSingleLayerState& state, int n, int k,
                                                 const layermatch::TDimensionBlock& table, float h, float c);
// maxima[column] and minima[column] of segment[0 .. count] and the resampled value v.
void SegmentRange(int count, int column, const float* segment, layermatch::TColumnValues& minima,
                  layermatch::TColumnValues& maxima, float v);
// Every S11 file normalised by its maxima: S11FileMeans, S11OverallMeans and their lines.
// An S11 folder without a file that has a row is refused (rtl::EFOpenError naming it).
void ComputeS11Statistics(TForm1Data& form);
// The statistics, then the same files into S11FeatureTable; WindowRowCount is left at the W
// of the last file of 17 rows or more (0 when none has them).
void ComputeS11ReferenceFeatures(TForm1Data& form);
// Rows 0 .. count - 1 of the table ordered as an ascending exchange sort by column key leaves
// them, column key - 10 moving along.
void SortCandidateColumn(int key, int count, layermatch::TCandidateRows& table);

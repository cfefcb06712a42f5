#pragma once
// Synthetic wells for the matcher: records filled directly, depth rows on a 0.05 m grid and
// curves from a seeded smooth random walk, so every window has its own shape.

#include <vector>

#include "unitcorr/neighbour_records.h"

namespace neighbourtest {

// A curve of n samples: a smooth random walk with bumps, the same for the same seed.
std::vector<float> WalkCurve(int n, unsigned seed);

// The depth of row l of a grid from start, rounded to the centimetre as the records hold it.
float DepthAt(float start, int l);

// Fills `record` with n rows from `start` at 0.05 m; GR, HAC, RMN, RLLD and RXO are given by
// `curve(column)` (each a vector of n samples).
template <class CurveOf>
void FillRecord(unitcorr::Well& record, float start, int n, CurveOf curve) {
    record.SampleCount = n;
    for (int l = 0; l < n; ++l) record.Columns[unitcorr::rcDepth][l] = DepthAt(start, l);
    for (int c : {unitcorr::rcGR, unitcorr::rcHAC, unitcorr::rcRMN, unitcorr::rcRLLD, unitcorr::rcRXO}) {
        const std::vector<float> v = curve(c);
        for (int l = 0; l < n; ++l) record.Columns[c][l] = v[l];
        record.CurvePresent[c] = true;
    }
}

}  // namespace neighbourtest

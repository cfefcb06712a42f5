#pragma once
// The float arctangent of the slope angles, several values at a time, bit for bit the same as the
// C library's atanf (std::atan(float)) for every float.

#include <cstddef>
#include <vector>

namespace unitcorr {

// values[k] = std::atan(values[k]) for k in [0, n), in vector lanes of the widest width this
// processor runs.
void AtanInPlace(float* values, std::size_t n);

// The lane widths this processor runs the arctangent at, narrowest first (4 everywhere, 8 with
// AVX2, 16 with AVX-512); every width gives the same bits.
std::vector<int> AtanLaneWidths();

// AtanInPlace at one of those widths (tests compare them).
void AtanInPlaceWithLanes(int lanes, float* values, std::size_t n);

}  // namespace unitcorr

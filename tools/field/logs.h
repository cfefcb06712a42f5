#pragma once
// Log curves of one well of the sample field, synthesised from the geological model: each
// depth's rock (shale volume, porosity, fluid) through simple petrophysical responses, each
// tool's vertical resolution, calibration and noise.

#include <array>
#include <string>
#include <vector>

#include "field/model.h"

namespace field {

// The curves in file order.
inline constexpr std::array<const char*, 11> kCurveNames = {
    "RMN", "RML", "RLLD", "RLLS", "AC", "GR", "MSFL", "SP", "DEN", "HAC", "R25"};

struct CurveRange {
    const char* name;
    float lo, hi;
};
// Where each curve stays; the generator clips to these.
extern const std::array<CurveRange, 11> kCurveRanges;

struct WellLog {
    float start = 0, end = 0, step = kDepthStep;
    int count = 0;  // samples, as a reader derives them from start, end and step
    std::vector<std::vector<float>> curves;  // [curve in kCurveNames order][sample]
};

WellLog SynthesizeLog(const Field& field, int well);

}  // namespace field

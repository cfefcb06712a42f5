#pragma once
// The Gaussian-kernel density search written out loop for loop as the method states it: every
// window rounds its values, exchange-sorts each column for its maximum and accumulates its
// kernel from scratch; the lists are ordered by exchange sort.

#include <array>

#include "layermatch/kernel_density.h"
#include "layermatch/window_reader.h"

namespace plainmatch {

struct TKernelResult {
    layermatch::TPaneTexts Texts;
    std::array<float, layermatch::kKernelLists> ListDepths{};  // KernelListDepths; 0 for an empty list
    float AgreedDepth = 0;                                      // KernelAgreedDepth; 0 when no line was drawn
    std::array<float, layermatch::kCurves> BestDepths{};        // best-point depth per curve; 0 when unset
    std::array<int, layermatch::kKernelLists> ListCounts{};
};

TKernelResult KernelDensityMatch(const layermatch::TWindowFile& reference,
                                             const layermatch::TWellCurves& well);

}  // namespace plainmatch

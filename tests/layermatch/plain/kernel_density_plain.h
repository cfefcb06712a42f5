#pragma once
// The Gaussian-kernel density search written out loop for loop as the method states it: every
// window rounds its values, exchange-sorts each column for its maximum and accumulates its
// kernel from scratch; the lists are ordered by exchange sort.

#include "layermatch/kernel_density.h"

namespace plainmatch {

layermatch::TKernelResult KernelDensityMatch(const layermatch::TWindowFile& reference,
                                             const layermatch::TWellCurves& well);

}  // namespace plainmatch

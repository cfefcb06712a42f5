#pragma once
// The window scan written out as its loops read: one position, one curve, one measure at a
// time, rounding through text. The fast scan must give the same bits.

#include <array>
#include <span>

#include "layercorr/window_scan.h"
#include "wells/log_tables.h"

namespace layercorr::testing {

struct TReferenceScanInput {
    const wells::TLogCopyTable& copy;
    const wells::TLogTable& table;
    int rows = 0;
    std::array<int, 11> curveColumns{};
    std::span<const std::array<float, 15>> window;
    std::span<const std::array<float, 20>> windowCopy;
    int halfWindow = 0;
    TPositionRange range;
};

TScanBests ReferenceScan(const TReferenceScanInput& in, TScanMeasures measures = TScanMeasures::All);

float RoundThroughText(float value, int decimals);

}  // namespace layercorr::testing

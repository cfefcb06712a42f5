#pragma once
// A layer's entry and reference window as the small-layer command prepares them before its
// scan: the entry appended, rows from the old-well row at top - 2.8 m to top + 2.8 m, the depth
// to one decimal and the six curves to two.

#include <cmath>
#include <string>

#include "app/form1_data.h"
#include "platform/core/rtl/floatfmt.h"

namespace layercorr::testing {

// Old-well curve kinds of RMN, RLLD, DEN, HAC, MSFL, GR.
inline constexpr std::array<int, 6> kOldCurveKinds{1, 3, 11, 0, 7, 6};

// False when no old row starts the window.
inline bool PrepareLayerWindow(TForm1Data& f, const std::string& name, float top) {
    f.MatchFlag = 0;
    f.ResultNames[f.ResultCount] = name;
    f.ResultOldDepths[f.ResultCount] = top;
    ++f.ResultCount;
    const float a = static_cast<float>(top - 2.8), b = static_cast<float>(top + 2.8);
    const int n = static_cast<int>((static_cast<long double>(b) - a) * 20);
    bool cut = false;
    for (int r = 0; r < f.OldSampleCount; ++r) {
        if (!(std::fabs(f.OldLogTable[r][0] - a) < 0.005f) || r + n >= f.OldSampleCount) continue;
        f.WindowRowCount = 0;
        for (int i = r; i <= r + n; ++i, ++f.WindowRowCount) {
            auto& row = f.ReferenceWindow[f.WindowRowCount];
            auto& copy = f.LayerCorr.ReferenceWindowCopy[f.WindowRowCount];
            row[0] = copy[0] = static_cast<float>(rtl::RoundByFormat(f.OldLogTable[i][0], 1));
            for (int k = 1; k <= 6; ++k)
                row[k] = copy[k] = rtl::RoundTo2(f.OldLogTable[i][f.OldCurveColumns[kOldCurveKinds[k - 1]]]);
        }
        cut = true;
    }
    return cut;
}

}  // namespace layercorr::testing

#pragma once
// A main window whose wells were loaded through its commands, made ready for the unit
// correlation's stages as the command makes it: its parameters, the old tops, the old well's
// window frames and marker indices from the first pass, the unit branch, empty caches.

#include "app/form1_data.h"

namespace unitcorrtest {

inline void PrepareLoadedPair(TForm1Data& f) {
    f.UnitWindowAbove = 2.4f;
    f.UnitWindowBelow = 2.5f;
    auto& s = f.UnitMatch;
    s.GroupThicknessTolerance = {0.6f, 0.6f, 0.4f};
    s.MinUnitThickness = 0.15f;
    s.KernelColumn = 5;
    for (int i = 0; i < f.OldLayerCount; ++i) f.OldTopsCopy[i] = f.OldLayerTops[i][0];
    f.MatchMarkerUnitsFirstPass();
    f.LayerKind = 2;
    f.UnitMatch.ReferenceFiles.Clear();
}

}  // namespace unitcorrtest

// N7Click and N8Click: a small-layer table as the old or the new well's boundary list; N16Click:
// the result list as a small-layer table. A cancelled dialog changes nothing; a table that cannot
// be read raises before any count, path or LayerKind changes.
#include <algorithm>

#include "app/form1_data.h"
#include "tables/small_layer_tables.h"

void TForm1Data::N7Click() {
    if (!ReadOldSmallLayerTable()) return;
    LayerKind = 1;
    const int n = OldTableLastRow + 1;
    for (int k = 0; k < n; ++k) {
        const TSmallLayerRecord& r = SmallLayerTableRows.Records[k];
        OldLayerNames[k] = r.Name();
        OldLayerTops[k][0] = r.Top();
    }
    OldLayerCount = OldBoundaryCount = n;
    DrawOldBoundaries();
    N9Click();
    SaveKind = 1;
}

void TForm1Data::N8Click() {
    if (!ReadNewSmallLayerTable()) return;
    LayerKind = 1;
    const int n = NewTableLastRow + 1;
    int stored = 0;
    for (int k = 0; k < n; ++k) {
        const TSmallLayerRecord& r = SmallLayerTableRows.Records[k];
        NewLayerNames[k] = r.Name();
        NewLayerTops[k][0] = r.Top();
        if (static_cast<double>(r.Top()) > 0.1) NewStoredTops[stored++] = r.Top();
    }
    NewLayerCount = NewUnitCount = n;
    DrawNewBoundaries();
}

void TForm1Data::N16Click() {
    const int n = std::clamp(ResultCount, 0, std::min<int>(TSmallLayerRows::Capacity, UnitCapacity));
    for (int i = 0; i < n; ++i) {
        TSmallLayerRecord& out = SmallLayerTableOut.Records[i];
        out.Text.fill("0");
        out.Float.fill(0.0f);
        out.Integer.fill(0);
        out.Text[0] = ResultNames[i];
        out.Float[0] = ResultNewDepths[i + 1];  // -1 for a lost layer
        SmallLayerTableRows.Records[i].Integer[tables::kSerialSlot] = 0;
    }
    WriteSmallLayerTable();
}

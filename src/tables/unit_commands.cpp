// N15Click, N21Click, AutoLoadOldWellUnits and AutoLoadNewWellUnits: a well's units from a
// unit table into its boundary list. A cancelled dialog changes nothing; a table that cannot be
// read raises before any count, key, path or LayerKind changes.
#include <string>
#include <utility>

#include "app/form1_data.h"
#include "tables/unit_tables.h"

namespace {

// Sets a well key for the length of a read and puts the previous one back unless kept.
class TKeyScope {
public:
    TKeyScope(std::string& key, std::string value) : key_(key), previous_(std::exchange(key, std::move(value))) {}
    ~TKeyScope() {
        if (!kept_) key_ = std::move(previous_);
    }
    TKeyScope(const TKeyScope&) = delete;
    TKeyScope& operator=(const TKeyScope&) = delete;
    void Keep() { kept_ = true; }

private:
    std::string& key_;
    std::string previous_;
    bool kept_ = false;
};

}  // namespace

// The old block's units as the old boundary list: those deeper than 100 m, or all of them.
void TForm1Data::TakeOldUnits(bool deeperThan100Only) {
    const TUnitTableBlock& b = UnitTableRows.Old;
    int n = 0;
    for (int k = 0; k <= OldTableLastRow; ++k) {
        if (deeperThan100Only && !(b.Dyds[k] > 100.0)) continue;
        OldLayerNames[n] = b.Yczmc[k] + b.Dymc[k];
        OldLayerTops[n][0] = b.Dyds[k];
        ++n;
    }
    OldLayerCount = OldBoundaryCount = n;
}

void TForm1Data::TakeNewUnits() {
    const TUnitTableBlock& b = UnitTableRows.New;
    const int n = NewTableLastRow + 1;
    int stored = 0;
    for (int k = 0; k < n; ++k) {
        NewLayerNames[k] = b.Yczmc[k] + b.Dymc[k];
        NewLayerTops[k][0] = b.Dyds[k];
        if (static_cast<double>(b.Dyds[k]) > 0.1) NewStoredTops[stored++] = b.Dyds[k];
    }
    NewLayerCount = NewUnitCount = n;
}

void TForm1Data::N15Click() {
    TKeyScope key(OldUnitKey, OldLaFileName);
    if (!ReadOldWellUnitTable()) return;
    key.Keep();
    LayerKind = 2;
    TakeOldUnits(true);
    DrawOldBoundaries();
    ExportUnitWindows();
    SaveKind = 2;
}

void TForm1Data::AutoLoadOldWellUnits() {
    TKeyScope key(OldUnitKey, OldLaFileName);
    ReadOldWellUnitTableFixed();
    key.Keep();
    LayerKind = 2;
    TakeOldUnits(false);
    DrawOldBoundaries();
    ExportUnitWindows();
}

void TForm1Data::N21Click() {
    TKeyScope key(NewUnitKey, NewLaFileName);
    if (!ReadNewWellUnitTable()) return;
    key.Keep();
    LayerKind = 2;
    TakeNewUnits();
    DrawNewBoundaries();
}

void TForm1Data::AutoLoadNewWellUnits() {
    TKeyScope key(NewUnitKey, NewLaFileName);
    ReadNewWellUnitTableFixed();
    key.Keep();
    LayerKind = 2;
    TakeNewUnits();
    DrawNewBoundaries();
}

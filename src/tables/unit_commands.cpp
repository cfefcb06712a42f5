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

// The old block's units as the old boundary list: those deeper than 100 m, or all of them.
void TakeOldUnits(TForm1Data& f, bool deeperThan100Only) {
    const TUnitTableBlock& b = f.UnitTableRows.Old;
    int n = 0;
    for (int k = 0; k <= f.OldTableLastRow; ++k) {
        if (deeperThan100Only && !(b.Dyds[k] > 100.0)) continue;
        f.OldLayerNames[n] = b.Yczmc[k] + b.Dymc[k];
        f.OldLayerTops[n][0] = b.Dyds[k];
        ++n;
    }
    f.OldLayerCount = f.OldBoundaryCount = n;
}

void TakeNewUnits(TForm1Data& f) {
    const TUnitTableBlock& b = f.UnitTableRows.New;
    const int n = f.NewTableLastRow + 1;
    int stored = 0;
    for (int k = 0; k < n; ++k) {
        f.NewLayerNames[k] = b.Yczmc[k] + b.Dymc[k];
        f.NewLayerTops[k][0] = b.Dyds[k];
        if (static_cast<double>(b.Dyds[k]) > 0.1) f.NewStoredTops[stored++] = b.Dyds[k];
    }
    f.NewLayerCount = f.NewUnitCount = n;
}

using TUnitReader = bool (TForm1Data::*)();

// The old well's units through `read`, drawn and exported; false when the dialog was cancelled.
bool LoadOldUnits(TForm1Data& f, TUnitReader read, bool deeperThan100Only) {
    TKeyScope key(f.OldUnitKey, f.OldLaFileName);
    if (!(f.*read)()) return false;
    key.Keep();
    f.LayerKind = 2;
    TakeOldUnits(f, deeperThan100Only);
    f.DrawOldBoundaries();
    f.ExportUnitWindows();
    return true;
}

void LoadNewUnits(TForm1Data& f, TUnitReader read) {
    TKeyScope key(f.NewUnitKey, f.NewLaFileName);
    if (!(f.*read)()) return;
    key.Keep();
    f.LayerKind = 2;
    TakeNewUnits(f);
    f.DrawNewBoundaries();
}

}  // namespace

void TForm1Data::N15Click() {
    if (LoadOldUnits(*this, &TForm1Data::ReadOldWellUnitTable, true)) SaveKind = 2;
}

// As N15Click and N21Click on the fixed table of the batch folder; every old unit is kept,
// SaveKind stays.
void TForm1Data::AutoLoadOldWellUnits() { LoadOldUnits(*this, &TForm1Data::ReadOldWellUnitTableFixed, false); }

void TForm1Data::N21Click() { LoadNewUnits(*this, &TForm1Data::ReadNewWellUnitTable); }

void TForm1Data::AutoLoadNewWellUnits() { LoadNewUnits(*this, &TForm1Data::ReadNewWellUnitTableFixed); }

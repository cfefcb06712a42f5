// The four unit-table readers of the main window: a well's block read from the chosen or the
// fixed table into UnitTableRows (and, for the old well, the save list). The old and the new
// well's readers differ only in the members of the well, gathered in a TUnitTableSide.
#include "app/form1_data.h"
#include "tables/table_dialog.h"
#include "tables/unit_tables.h"

namespace {

const char* const kUnitTableFilter = "daa073（*.DBF)|*.DBF|所有文件(*.*)|*.*";

// What a unit-table read changes of one well.
struct TUnitTableSide {
    TUnitTableBlock& Block;
    int& LastRow;
    const std::string& Key;   // OldUnitKey or NewUnitKey
    TSaveUnitList* SaveList;  // the old well's; none for the new well
};

TUnitTableSide OldUnits(TForm1Data& f) { return {f.UnitTableRows.Old, f.OldTableLastRow, f.OldUnitKey, &f.SaveUnitList}; }
TUnitTableSide NewUnits(TForm1Data& f) { return {f.UnitTableRows.New, f.NewTableLastRow, f.NewUnitKey, nullptr}; }

std::unique_ptr<tables::TUnitTableRead> Read(const TUnitTableSide& side, const std::string& path) {
    return tables::ReadUnitTable(path, side.Key, side.SaveList != nullptr);
}

void Store(TForm1Data& f, const TUnitTableSide& side, tables::TUnitTableRead& read) {
    side.Block = std::move(read.Block);
    side.LastRow = read.LastRow;
    if (side.SaveList) *side.SaveList = std::move(read.SaveList);
    if (read.Truncated && f.PaintBox5)
        f.PaintBox5->Canvas()->TextOut(80, 60, "沉积单元表中本井记录超过" + std::to_string(TUnitTableBlock::Capacity) +
                                                   "条，只读入前" + std::to_string(TUnitTableBlock::Capacity) + "条");
}

// The table chosen in OpenDialog1; `chosen`, when given, takes its path.
bool ReadChosen(TForm1Data& f, const TUnitTableSide& side, std::string* chosen) {
    return tables::ReadChosenTable(
        f.OpenDialog1, kUnitTableFilter, [&](const std::string& path) { return Read(side, path); },
        [&](tables::TUnitTableRead& read, const std::string& path) {
            Store(f, side, read);
            if (chosen) *chosen = path;
        });
}

bool ReadFixed(TForm1Data& f, const TUnitTableSide& side) {
    Store(f, side, *Read(side, tables::kFixedUnitTablePath));
    return true;
}

}  // namespace

// One well's block into UnitTableRows (and, for the old well, SaveUnitList), keyed by OldUnitKey
// or NewUnitKey. False when the dialog is cancelled; an unreadable table raises. Nothing changes
// unless the read succeeds.
bool TForm1Data::ReadOldWellUnitTable() { return ReadChosen(*this, OldUnits(*this), &UnitTablePath); }
bool TForm1Data::ReadOldWellUnitTableFixed() { return ReadFixed(*this, OldUnits(*this)); }
bool TForm1Data::ReadNewWellUnitTable() { return ReadChosen(*this, NewUnits(*this), nullptr); }
bool TForm1Data::ReadNewWellUnitTableFixed() { return ReadFixed(*this, NewUnits(*this)); }

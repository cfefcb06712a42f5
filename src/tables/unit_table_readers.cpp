// The four unit-table readers of the main window: a well's block read from the chosen or the
// fixed table into UnitTableRows and the save list.
#include "app/form1_data.h"
#include "tables/unit_tables.h"
#include "tables/table_dialog.h"

// ---- The four readers of TForm1 ----

namespace {

const char* const kUnitTableFilter = "daa073（*.DBF)|*.DBF|所有文件(*.*)|*.*";

}  // namespace

void TForm1Data::NoteUnitTableCapacity(const tables::TUnitTableRead& read) {
    if (!read.Truncated || !PaintBox5) return;
    PaintBox5->Canvas()->TextOut(80, 60, "沉积单元表中本井记录超过" + std::to_string(TUnitTableBlock::Capacity) +
                                             "条，只读入前" + std::to_string(TUnitTableBlock::Capacity) + "条");
}

void TForm1Data::StoreOldUnitRead(tables::TUnitTableRead& read) {
    UnitTableRows.Old = std::move(read.Block);
    OldTableLastRow = read.LastRow;
    SaveUnitList = std::move(read.SaveList);
    NoteUnitTableCapacity(read);
}

void TForm1Data::StoreNewUnitRead(tables::TUnitTableRead& read) {
    UnitTableRows.New = std::move(read.Block);
    NewTableLastRow = read.LastRow;
    NoteUnitTableCapacity(read);
}

bool TForm1Data::ReadOldWellUnitTable() {
    return tables::ReadChosenTable(
        OpenDialog1, kUnitTableFilter,
        [this](const std::string& path) { return tables::ReadUnitTable(path, OldUnitKey, true); },
        [this](tables::TUnitTableRead& read, const std::string& path) {
            StoreOldUnitRead(read);
            UnitTablePath = path;
        });
}

bool TForm1Data::ReadOldWellUnitTableFixed() {
    auto read = tables::ReadUnitTable(tables::kFixedUnitTablePath, OldUnitKey, true);
    StoreOldUnitRead(*read);
    return true;
}

bool TForm1Data::ReadNewWellUnitTable() {
    return tables::ReadChosenTable(
        OpenDialog1, kUnitTableFilter,
        [this](const std::string& path) { return tables::ReadUnitTable(path, NewUnitKey, false); },
        [this](tables::TUnitTableRead& read, const std::string&) { StoreNewUnitRead(read); });
}

bool TForm1Data::ReadNewWellUnitTableFixed() {
    auto read = tables::ReadUnitTable(tables::kFixedUnitTablePath, NewUnitKey, false);
    StoreNewUnitRead(*read);
    return true;
}

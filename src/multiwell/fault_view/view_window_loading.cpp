// The fault-correlation view's well loading: one LA file with its small layers or its units,
// or every well picked on the map, each followed by the load tail.
#include <algorithm>

#include "multiwell/fault_view/form3_data.h"
#include "multiwell/input_files.h"
#include "multiwell/lists_and_map/form5_data.h"
#include "platform/core/rtl/exceptions.h"
#include "platform/core/rtl/filenames.h"
#include "platform/core/rtl/paths.h"
#include "platform/core/rtl/strings.h"
#include "platform/core/ui/dialogs.h"

namespace {

constexpr const char* kCaptionTail = "Varnholt 储 层 连 通 性 对 比 技 术";

// A dialog for one LA file; false when cancelled.
bool ChooseLaFile(std::string& path) {
    ui::TOpenDialog dialog;
    dialog.Filter = "测井数据文件la(*.la)|*.la|LA文件（LA*)|LA*|所有文件(*.*)|*.*";
    if (!dialog.Execute()) return false;
    path = dialog.FileName;
    return true;
}

// The view holds 29 wells; a well past them is not taken.
bool ViewIsFull(int wells) {
    if (wells < TForm3Data::WellCapacity) return false;
    multiwell::ShowLeftOut("断层对比", TForm3Data::WellCapacity, 1);
    return true;
}

}  // namespace

void TForm3Data::N2Click() { LoadChosenWell(TMarks::Layers); }

void TForm3Data::N22Click() { LoadChosenWell(TMarks::Units); }

// One well from an LA file chosen in the dialog, with its small layers or its units; a view of
// one kind of well no longer takes the other kind. A small-layer load is counted for the fault
// logic once its table has been read, as the unit reader counts its own: the pane's repaint
// after the dialog runs in the middle of the load, and a count raised before would let it make
// the links and the report of the newest pair while the new well has no marks yet.
void TForm3Data::LoadChosenWell(TMarks marks) {
    std::string path;
    if (!ChooseLaFile(path) || ViewIsFull(ViewWellCount)) return;
    const bool units = marks == TMarks::Units;
    const int n = ++ViewWellCount;
    if (units) ++ViewUnitLoadCount;
    StartLoad(n, path);
    if (units) ViewUnitTablePath = Wells[n].WellFolder + "daa073.DBF";
    LoadTail(n, units ? &TForm3Data::ReadUnitTableForView : &TForm3Data::ReadSmallLayerTableForView, marks);
    ScrollBox1->VertScrollBar.SetPosition(0);
    (units ? N2 : d1)->SetEnabled(false);
}

// The first 29 picks replace the view's wells from well 1 on; the message says how many were
// left out. A picked name that is no file name gets an empty column saying so.
void TForm3Data::N8Click() {
    const int picks = Form5 ? Form5->PickCount : 0;
    const int taken = std::min(picks, WellCapacity);
    ResetMarkLayer();
    for (int k = 0; k < taken; ++k) {
        PickCursor = k;
        const int n = ViewWellCount = k + 1;
        const std::string w = rtl::LowerCase(Form5->PickedNames[Form5->PickIndex[k]]);
        std::string path, refusal;
        try {
            path = std::string(PickedWellDataFolder) + rtl::SafePathComponent(w) + "\\" + w + ".la";
        } catch (const rtl::EPathError& e) {
            refusal = e.what();
        }
        StartLoad(n, path);
        TViewWell& well = Wells[n];
        if (!refusal.empty()) well.WellLog.Note = refusal;
        well.WellFileName = well.WellBaseName = w;
        well.WellFolder = refusal.empty() ? std::string(PickedWellDataFolder) + w + "\\" : std::string();
        well.WellLayerTableName.clear();
        LoadTail(n, &TForm3Data::ReadPickedWellUnits, TMarks::Layers);
    }
    UnitLinkMode = 1;
    if (picks > taken) multiwell::ShowLeftOut("断层对比", WellCapacity, picks - taken);
}

// The slot emptied, the names of the file, and its log; a file that gives no log leaves the
// well an empty column with the reason.
void TForm3Data::StartLoad(int n, const std::string& path) {
    TViewWell& well = Wells[n] = TViewWell{};
    const multiwell::TViewWellNames names = multiwell::ViewWellNamesOf(path);
    well.WellFileName = names.FileName;
    well.WellFolder = names.Folder;
    DeriveTableBaseName(names.FileName);
    well.WellLayerTableName = names.LayerTableName;
    well.WellLog = path.empty() ? multiwell::TViewLog{} : multiwell::ReadViewLog(path);
    well.WellStartDepth = well.WellLog.StartDepth;
    well.WellEndDepth = well.WellLog.EndDepth;
    well.WellDepthStep = well.WellLog.DepthStep;
    well.WellRowCount = well.WellLog.RowCount;
}

void TForm3Data::DeriveTableBaseName(const std::string& name) {
    Wells[ViewWellCount].WellBaseName = multiwell::DeriveTableBaseName(name);
}

void TForm3Data::LoadTail(int n, void (TForm3Data::*readTable)(), TMarks marks) {
    for (int w = 1; w <= n; ++w) SortedRowCounts[w] = Wells[w].WellRowCount;
    std::sort(SortedRowCounts.begin() + 1, SortedRowCounts.begin() + n + 1);
    N4Click();
    SetCaption(Wells[n].WellFileName + std::string(39, ' ') + kCaptionTail);
    (this->*readTable)();
    TViewWell& well = Wells[n];
    well.MarkSourceNames = well.WellLayerNames;
    well.MarkSourceDepths = well.WellLayerDepths;
    CurrentMarkWell = n;
    DrawMarksOf(marks);
}

void TForm3Data::StoreLayers(int n, const multiwell::TViewLayerList& list) {
    TViewWell& well = Wells[n];
    well.WellLayerNames = list.Names;
    well.WellLayerDepths = list.Depths;
    well.WellLayerCount = list.LastIndex();
}

void TForm3Data::ReadSmallLayerTableForView() {
    const TViewWell& well = Wells[ViewWellCount];
    const std::string table = well.WellFolder + well.WellLayerTableName;
    StoreLayers(ViewWellCount, rtl::FileExists(table) ? multiwell::ReadViewSmallLayers(table) : multiwell::TViewLayerList{});
    ++ViewLoadCount;
}

// The well's key is its LA file name without extension; the table is the one beside the LA file
// or, without it, one chosen in a dialog.
void TForm3Data::ReadUnitTableForView() {
    const int n = ViewWellCount;
    const std::string key = rtl::ChangeFileExt(Wells[n].WellFileName, "");
    std::string table = ViewUnitTablePath;
    if (!rtl::FileExists(table)) {
        ui::TOpenDialog dialog;
        dialog.Filter = "daa074（*.DBF)|*.DBF|所有文件(*.*)|*.*";
        table = dialog.Execute() ? dialog.FileName : std::string();
    }
    if (table.empty()) {
        StoreLayers(n, {});
        return;
    }
    ++ViewLoadCount;
    StoreLayers(n, multiwell::CanOpenForReading(table) ? multiwell::ReadViewUnitsOfKey(table, key)
                                                       : multiwell::TViewLayerList{});
}

void TForm3Data::ReadPickedWellUnits() {
    const int n = ViewWellCount;
    PickedWellName = Form5->PickedNames[Form5->PickIndex[PickCursor]];
    const std::string table = std::string(PickedWellDataFolder) + "daa073.dbf";
    StoreLayers(n, multiwell::CanOpenForReading(table) ? multiwell::ReadViewUnitBlock(table, PickedWellName)
                                                       : multiwell::TViewLayerList{});
}

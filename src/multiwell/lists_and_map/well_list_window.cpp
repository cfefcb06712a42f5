// The multi-well form's well lists: from the map's picks or a workbook, drawn on Image1, and
// the target list built from them.
#include <algorithm>
#include <memory>
#include <vector>

#include "multiwell/lists_and_map/form5_data.h"
#include "multiwell/lists_and_map/form6_data.h"
#include "multiwell/workbook_input.h"
#include "platform/core/excel/excel.h"
#include "platform/core/rtl/strings.h"
#include "platform/core/ui/dialogs.h"

void TForm6Data::FormCreate() {
    Label1->SetCaption("  参 考 井  ");
    Label2->SetCaption("  目 标 井  ");
    ComboBox1->SetText("");
    ComboBox2->SetText("");
    MapPickMode = 0;
}

// The heading, a note of the names that did not fit, and each entry 25 pixels below the last;
// each entry also joins ComboBox1's list, which is never cleared.
void TForm6Data::DrawWellList() {
    ui::TCanvas& canvas = *Image1->Canvas();
    const std::string heading = "所选井号共计  " + std::to_string(WellCount) + "  口井";
    canvas.TextOut(120, 20, heading);
    if (WellListLeftOut > 0)
        canvas.TextOut(120 + canvas.TextWidth(heading) + 20, 20,
                       "另有 " + std::to_string(WellListLeftOut) + " 口井超出 " +
                           std::to_string(WellListCapacity) + " 口未列入");
    for (int i = 0; i < WellCount; ++i) {
        ComboBox1->AddItem(rtl::LowerCase(WellList[i]));
        canvas.TextOut(50, 40 + 25 * i, WellList[i]);
    }
}

void TForm6Data::TakeWellList(const multiwell::WellNames& list) {
    WellCount = static_cast<int>(list.names.size());
    std::copy(list.names.begin(), list.names.end(), WellList.begin());
    WellListLeftOut = list.leftOut;
}

// The picture is cleared first, so a shorter list shows no names of the one before.
void TForm6Data::N2Click() {
    multiwell::WellNames picks;
    if (Form5)
        for (int i = 0; i < Form5->PickCount; ++i) picks.Add(rtl::LowerCase(Form5->PickedNames[Form5->PickIndex[i]]));
    TakeWellList(picks);
    Image1->ClearPicture();
    DrawWellList();
    MapPickMode = 0;
}

void TForm6Data::Button3Click() {
    MapPickMode = 1;
    if (!Form5) return;
    Form5->PickCount = 0;
    Form5->ExtraPickCount = 0;
    Form5->Show();
}

// A file that cannot be opened or read leaves the list as it was; the list is drawn again
// unless the spreadsheet service cannot be started.
void TForm6Data::Button5Click() {
    Image1->ClearPicture();
    ui::TOpenDialog dialog;
    dialog.Filter =
        "加载Excel井名文件(*.xlsx)|*.xlsx|加载Excel井名文件(*.xls)|*.xls|加载TXT井名文件(*.txt)|*.txt|所有文件(*.*)|*.*";
    if (dialog.Execute()) {
        const auto read = [this](const excel::TWorksheet& sheet) {
            TakeWellList(multiwell::ReadWellNames(sheet, sheet.Rows(1, WellListCapacity).RowsCount(),
                                                  sheet.Columns(1, 10).ColumnsCount()));
        };
        if (multiwell::ReadChosenSheet(dialog.FileName, read) == multiwell::TSheetReading::NoService) return;
    }
    DrawWellList();
    MapPickMode = 0;
    if (WellCount > 0) ltx->SetEnabled(true);
}

void TForm6Data::Button1Click() {
    const std::vector<std::string> targets =
        multiwell::TargetsBesides({WellList.begin(), WellList.begin() + WellCount}, ComboBox1->Text());
    TargetCount = static_cast<int>(targets.size());
    std::copy(targets.begin(), targets.end(), TargetList.begin());
    ShowTargets();
}

void TForm6Data::Button4Click() {
    std::vector<std::string> targets(TargetList.begin(), TargetList.begin() + TargetCount);
    multiwell::DeleteTarget(targets, ComboBox2->Text());
    TargetCount = static_cast<int>(targets.size());
    std::copy(targets.begin(), targets.end(), TargetList.begin());
    ShowTargets();
}

void TForm6Data::ShowTargets() {
    ComboBox2->ClearItems();
    ComboBox2->SetText("所有目标井");
    for (int i = 0; i < TargetCount; ++i) ComboBox2->AddItem(TargetList[i]);
}

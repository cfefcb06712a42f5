// The neighbour-selection dialog: its design and its steps.
#include "multiwell/faults/form8_data.h"

#include "multiwell/input_files.h"
#include "multiwell/lists_and_map/form6_data.h"
#include "multiwell/lists_and_map/well_list.h"
#include "multiwell/workbook_sheet.h"
#include "platform/core/excel/excel.h"
#include "platform/core/rtl/gbk.h"
#include "platform/core/ui/dialogs.h"

// Leads the user through three file choices and then starts a run on Form6. The workbook step
// enables the button of the first unit table, and that step enables the button of the second. Each
// completed step stores its path, shows it in a label and sets a flag; EnableRunWhenComplete
// enables the run button once all three flags are set. The flags are not cleared here, so a step
// can be repeated without locking the run again.
TForm8Data* Form8 = nullptr;

void TForm8Data::BuildComponents(ui::TComponentFactory& f) {
    SetCaption("断层识别(自动选井)");
    SetBounds(424, 168, 463, 328);

    auto button = [&f](const char* name, const char* caption, int left, int top, int width, int height,
                       bool enabled) {
        ui::TBitBtn* b = f.NewButton(name);
        b->SetCaption(caption);
        b->SetBounds(left, top, width, height);
        b->SetEnabled(enabled);
        return b;
    };
    // Only the first step is open at the start; the handlers enable the other buttons as steps are
    // completed.
    BitBtn1 = button("BitBtn1", "井号文件", 50, 33, 89, 29, true);
    BitBtn2 = button("BitBtn2", "新井数据库", 50, 84, 89, 30, false);
    BitBtn3 = button("BitBtn3", "老井数据库", 50, 136, 89, 30, false);
    BitBtn4 = button("BitBtn4", "运行", 50, 188, 89, 29, false);

    Label1 = f.NewLabel("Label1");
    // Moves the label but keeps the size the factory gave it.
    Label1->SetBounds(176, 42, Label1->Width(), Label1->Height());
    Label2 = f.NewLabel("Label2");
    Label2->SetBounds(175, 94, Label2->Width(), Label2->Height());
    Label3 = f.NewLabel("Label3");
    Label3->SetBounds(175, 145, Label3->Width(), Label3->Height());

    GroupBox1 = f.NewGroupBox("GroupBox1");
    GroupBox1->SetCaption("邻井自动选取范围");
    GroupBox1->SetBounds(48, 232, 353, 41);
    // Uses GroupBox1 as the parent, so the group box must exist before this is called.
    auto radio = [&](const char* name, const char* caption, int left, int width) {
        ui::TRadioButton* r = f.NewRadioButton(name, GroupBox1);
        r->SetCaption(caption);
        r->SetBounds(left, 18, width, 17);
        return r;
    };
    RadioButton1 = radio("RadioButton1", "小范围选井(默认)", 24, 129);
    RadioButton2 = radio("RadioButton2", "大范围选井", 208, 89);
    // Agrees with NeighbourRange's initial 0. The click handlers are assigned only further down,
    // so setting the check here cannot run one.
    RadioButton1->SetChecked(true);

    BitBtn1->OnClick = [this] { BitBtn1Click(); };
    BitBtn2->OnClick = [this] { BitBtn2Click(); };
    BitBtn3->OnClick = [this] { BitBtn3Click(); };
    BitBtn4->OnClick = [this] { BitBtn4Click(); };
    RadioButton1->OnClick = [this] { RadioButton1Click(); };
    RadioButton2->OnClick = [this] { RadioButton2Click(); };
}

void TForm8Data::EnableRunWhenComplete() {
    if (workbookStepDone_ && newTableStepDone_ && oldTableStepDone_) BitBtn4->SetEnabled(true);
}

// The path is taken only once the workbook is known to name a well in rows 1 to 100, columns 1
// to 10.
void TForm8Data::BitBtn1Click() {
    ui::TOpenDialog dialog;
    dialog.Filter =
        "加载Excel井名文件(*.xlsx)|*.xlsx|加载Excel井名文件(*.xls)|*.xls|加载TXT井名文件(*.txt)|*.txt|所有文件(*.*)|*.*";
    // Cancelling, or picking a file that cannot be opened, leaves the path, flag and label of an
    // earlier choice as they were.
    if (!dialog.Execute() || !multiwell::CanOpenForReading(dialog.FileName)) return;
    bool namesWell = false;
    const bool read = multiwell::ReadActiveSheet(dialog.FileName, [&](const excel::TWorksheet& sheet) {
        const int rows = sheet.Rows(1, 100).RowsCount();
        const int columns = sheet.Columns(1, 10).ColumnsCount();
        // Both loops test namesWell, so the scan ends at the first cell that names a well.
        for (int r = 1; r <= rows && !namesWell; ++r)
            for (int c = 1; c <= columns && !namesWell; ++c) namesWell = multiwell::NamesWell(sheet.Cells(r, c).Value());
    });
    if (!read || !namesWell || rtl::GbkLength(dialog.FileName) <= 3) return;
    WellNumberFilePath = dialog.FileName;
    workbookStepDone_ = true;
    BitBtn2->SetEnabled(true);
    Label1->SetCaption(WellNumberFilePath);
    EnableRunWhenComplete();
}

// Shared by both unit table buttons; path and done refer to the form's own members, so the results
// outlast the call.
void TForm8Data::UnitTableStep(std::string& path, bool& done, ui::TLabel* label, ui::TBitBtn* next) {
    ui::TOpenDialog dialog;
    dialog.Filter = "daa073（*.DBF)|*.DBF|所有文件(*.*)|*.*";
    // A cancelled dialog returns before the path is touched, so an earlier choice stands.
    if (!dialog.Execute()) return;
    path = dialog.FileName;
    if (rtl::GbkLength(path) > 5) {
        done = true;
        label->SetCaption(path);
        // The last table step passes nullptr because no further file button follows it; the run
        // button is handled below.
        if (next) next->SetEnabled(true);
    }
    EnableRunWhenComplete();
}

void TForm8Data::BitBtn2Click() { UnitTableStep(NewUnitTablePath, newTableStepDone_, Label2, BitBtn3); }
void TForm8Data::BitBtn3Click() { UnitTableStep(OldUnitTablePath, oldTableStepDone_, Label3, nullptr); }

void TForm8Data::BitBtn4Click() {
    Close();
    // The dialog is closed before the run starts; without a Form6 it just closes.
    if (Form6) Form6->RunAutoFaultIdentification();
}

void TForm8Data::RadioButton1Click() { NeighbourRange = 0; }
void TForm8Data::RadioButton2Click() { NeighbourRange = 1; }

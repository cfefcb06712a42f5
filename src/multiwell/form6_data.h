#pragma once
// TForm6Data: the multi-well form (Unit6), without a toolkit. It lists wells taken from the
// well map or read from a workbook or text file, and sets the reference and target wells; the
// batches join with their own work.

#include <array>
#include <string>

#include "multiwell/well_list.h"
#include "platform/core/ui/controls.h"
#include "platform/core/ui/factory.h"

class TForm6Data : public ui::TCustomForm {
public:
    ui::TLabel* Label1 = nullptr;
    ui::TLabel* Label2 = nullptr;
    ui::TComboBox* ComboBox1 = nullptr;  // the reference well
    ui::TComboBox* ComboBox2 = nullptr;  // the target wells
    ui::TImage* Image1 = nullptr;        // the drawn well list
    ui::TButton* Button3 = nullptr;
    ui::TButton* Button5 = nullptr;
    ui::TButton* Button1 = nullptr;
    ui::TButton* Button4 = nullptr;
    ui::TButton* Button2 = nullptr;
    ui::TGroupBox* GroupBox1 = nullptr;  // fault report naming
    ui::TRadioButton* RadioButton1 = nullptr;
    ui::TRadioButton* RadioButton2 = nullptr;
    ui::TRadioButton* RadioButton3 = nullptr;
    ui::TGroupBox* GroupBox2 = nullptr;  // correlation mode
    ui::TRadioButton* RadioButton4 = nullptr;
    ui::TRadioButton* RadioButton5 = nullptr;

    // MainMenu1
    ui::TMenuItem* N1 = nullptr;  // 文件
    ui::TMenuItem* N2 = nullptr;
    ui::TMenuItem* N3 = nullptr;  // 批处理
    ui::TMenuItem* N4 = nullptr;
    ui::TMenuItem* ltx = nullptr;
    ui::TMenuItem* N5 = nullptr;
    ui::TMenuItem* N6 = nullptr;
    ui::TMenuItem* N7 = nullptr;

    static constexpr int WellListCapacity = multiwell::kWellListCapacity;

    // The listed wells, lower-cased, in listing order; entries past WellCount keep older names.
    std::array<std::string, WellListCapacity> WellList;
    int WellCount = 0;
    int WellListLeftOut = 0;  // names of the last list read that did not fit
    std::array<std::string, WellListCapacity> TargetList;
    int TargetCount = 0;
    // 1 while the form waits for the well map's picks, 0 otherwise.
    int MapPickMode = 0;
    std::string BatchRefWell;
    std::array<std::string, WellListCapacity> BatchTargets;

    void BuildComponents(ui::TComponentFactory& factory);

    void FormCreate();
    void N2Click();      // 加载井位: the map's picks become the list
    void Button3Click();  // 井位选取井: asks the map for picks
    void Button5Click();  // Excel/.txt 选取井: the list from a workbook or text file
    void Button1Click();  // 确定: the targets are the listed wells but the reference
    void Button4Click();  // 删除所选井: removes the target shown in ComboBox2

private:
    void DrawWellList();
    void TakeWellList(const multiwell::WellNames& list);
    void ShowTargets();
};

extern TForm6Data* Form6;

#pragma once
// TForm8Data: the neighbour-selection dialog (Unit8), without a toolkit. It collects the inputs
// of the automatic fault identification: the well-number workbook, the unit tables of the
// listed wells and of their neighbours, and the neighbour range; its run button starts the run.

#include <string>

#include "platform/core/ui/controls.h"
#include "platform/core/ui/factory.h"

class TForm8Data : public ui::TCustomForm {
public:
    ui::TBitBtn* BitBtn1 = nullptr;
    ui::TBitBtn* BitBtn2 = nullptr;
    ui::TBitBtn* BitBtn3 = nullptr;
    ui::TBitBtn* BitBtn4 = nullptr;
    ui::TLabel* Label1 = nullptr;
    ui::TLabel* Label2 = nullptr;
    ui::TLabel* Label3 = nullptr;
    ui::TGroupBox* GroupBox1 = nullptr;
    ui::TRadioButton* RadioButton1 = nullptr;
    ui::TRadioButton* RadioButton2 = nullptr;

    std::string WellNumberFilePath;
    std::string NewUnitTablePath;  // the listed wells' units
    std::string OldUnitTablePath;  // the neighbour wells' units
    int NeighbourRange = 0;        // 0 small, 1 large

    void BuildComponents(ui::TComponentFactory& factory);

    void BitBtn1Click();  // 井号文件
    void BitBtn2Click();  // 新井数据库
    void BitBtn3Click();  // 老井数据库
    void BitBtn4Click();  // 运行
    void RadioButton1Click();
    void RadioButton2Click();

private:
    // Each step counts as completed from its first success on.
    bool workbookStepDone_ = false;
    bool newTableStepDone_ = false;
    bool oldTableStepDone_ = false;
    void EnableRunWhenComplete();
    // A unit table chosen into `path`; a path longer than five characters completes the step,
    // shows in `label` and enables `next`.
    void UnitTableStep(std::string& path, bool& done, ui::TLabel* label, ui::TBitBtn* next);
};

extern TForm8Data* Form8;

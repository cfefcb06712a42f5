#pragma once
// TForm6Data: the multi-well form (Unit6), without a toolkit. It lists wells taken from the
// well map or read from a workbook or text file, and sets the reference and target wells; the
// batches join with their own work.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "multiwell/connectivity/connectivity_read.h"
#include "multiwell/connectivity/connectivity_sheet.h"
#include "multiwell/faults/fault_unit_index.h"
#include "multiwell/connectivity/connectivity_detail_table.h"
#include "multiwell/lists_and_map/well_list.h"
#include "platform/core/ui/controls.h"
#include "platform/core/ui/factory.h"

namespace excel {
class TExcelApplication;
}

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

    // Fault reports
    // The pair state of a fault comparison: well k's name, unit labels and tops in slot k (only
    // slots 0 to 4 are ever touched, so only they are kept). Well A is PairWellCount - 1, B the next.
    static constexpr int PairSlotCount = 5;
    static constexpr int PairSlotEntries = 500;
    using TPairNames = std::array<std::array<std::string, PairSlotEntries>, PairSlotCount>;
    using TPairTops = std::array<std::array<float, PairSlotEntries>, PairSlotCount>;
    int PairWellCount = 0;
    std::array<std::string, 30> PairWellNames;
    TPairNames PairUnitNames;
    TPairTops PairUnitTops{};
    TPairNames PairUnitNamesCopy;
    TPairTops PairUnitTopsCopy{};
    // The pairs of a well-pair workbook by row, lower-cased (a first name "" or "0" is no pair),
    // and the number of first names read; shared with the connectivity batch.
    std::array<std::pair<std::string, std::string>, 2001> WorkbookPairs;
    int PairGroupCount = 0;
    int FaultFileNameMode = 1;  // multiwell::TFaultFileNameMode
    int FaultPairStep = -1;     // the pair's well ReadFaultPairUnits reads: 1 or 2
    std::string FaultPairFirstWell = "0";
    std::string FaultPairSecondWell = "0";
    std::string FaultUnitTablePath = "0";  // "0" until chosen, then kept
    std::string CurrentFaultWell;
    static constexpr int NeighbourCandidateCapacity = 1000;
    std::vector<std::string> NeighbourCandidates;  // lower case, in table order

    void RadioButton1Click();  // 断层井号(默认)
    void RadioButton2Click();  // 断层井号-参考井号
    void RadioButton3Click();  // 断层井号-生成时间
    void IdentifyFaults();
    void N6Click();  // 断层识别(批量)
    void ReadFaultPairUnits();
    void N7Click();  // 断层识别(自动选井)
    void RunAutoFaultIdentification();
    void ReadFaultWellUnits();
    void ListNeighbourCandidates();
    void ReadBestNeighbourUnits();

    // Connectivity
    // The run state of the connectivity blocks, kept until exit. Slot 0 holds the main well,
    // slots 1 on the connected wells found; SlotRows[k] holds slot k's SlotUnitKeys, SlotWx,
    // SlotSandThickness and SlotEffThickness, one entry per taken row.
    static constexpr int ConnectivitySlotCount = multiwell::kConnectivitySlotCount;
    std::string DetailTablePath;                  // empty until found or chosen
    std::string ConnectivityWorkbookPath = "0";  // "0" until chosen
    int SheetStartRow = 3;
    std::string MainWellName;
    std::string CurrentWellName;
    std::array<std::string, 100> ConnectedWellNames;  // slot k + 1's well at entry k
    int WellSlot = 1;
    int ConnectedReadCount = 0;  // 0 while the main well is read
    int WellFound = 0;
    int WellSlotCount = 0;
    std::array<multiwell::TSlotRows, ConnectivitySlotCount> SlotRows;

    void ltxClick();  // 连通性
    void N5Click();   // 连通性(批量)
    void ReadConnectivityUnits();
    void WriteConnectivitySheet();
    void ResetConnectivityState();

    // Batch unit correlation
    int BatchTargetCount = 0;  // BatchTargets handed over; WellCount stays the list's
    void Button2Click();       // 多井联动处理
    void N4Click();            // 统层对比
    void RadioButton4Click();  // 顺序识别(默认)
    void RadioButton5Click();  // 标准层优先识别

private:
    void DrawWellList();
    void TakeWellList(const multiwell::WellNames& list);
    void ShowTargets();

    // Fault reports
    // Each unit table is read once per run: a run forgets the tables read before it.
    const multiwell::TUnitIndex& UnitTable(const std::string& path);
    void ForgetUnitTables();
    std::vector<std::pair<std::string, std::unique_ptr<const multiwell::TUnitIndex>>> unitTables_;
    // Entries 0..n-1 of slot `slot` of the four pair tables from the units.
    void FillPairSlot(int slot, const multiwell::TDatedUnits& units);
    void ClearPairLabels();  // entries 0..199 of slots 0..4 of PairUnitNames
    // Notes of what a run left out at a list's or table's size, each said once on Image1.
    void NoteLeftOut(const std::string& note);
    void DrawLeftOutNotes();
    void DrawAutoRunProgress(const std::string& text);
    int reportsWritten_ = 0;
    std::vector<std::string> leftOutNotes_;

    // Connectivity
    // Reads the connected wells of a block into slots 1 on, a well not found leaving its slot to
    // the next, until 49 are found; returns the block's wells, the main well included.
    int ReadConnectedWells(const std::vector<std::string>& wells);
    void ShowConnectivityNotes();
    void WriteConnectivityBlocks(const std::function<void()>& drawProgress);
    multiwell::TUnitDetailCache detailTables_;
    std::vector<std::string> connectivityNotes_;  // what a run left out, said at its end
    // The connectivity workbook, open from a block until it is saved: after each block, or
    // while the batch holds it, once at the batch's end.
    excel::TExcelApplication* OpenConnectivityWorkbook(int height);
    bool SaveConnectivityWorkbook();  // false after a message that it could not be saved
    void CloseConnectivityWorkbookUnsaved();
    std::shared_ptr<excel::TExcelApplication> connectivityExcel_;
    bool holdConnectivityWorkbook_ = false;
    bool connectivityStopped_ = false;  // the spreadsheet service could not be started
    multiwell::TCentredArea connectivityCentred_;  // of the open workbook
};

extern TForm6Data* Form6;

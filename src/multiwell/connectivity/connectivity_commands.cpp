// The multi-well form's connectivity commands: one block for the listed wells (连通性), a
// block per main well of a well-pair workbook (连通性(批量)), the reading of a well's rows into
// its slot and the writing of a block into the connectivity workbook.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "multiwell/connectivity/connectivity_pairs.h"
#include "multiwell/connectivity/connectivity_sheet.h"
#include "multiwell/input_files.h"
#include "multiwell/lists_and_map/form6_data.h"
#include "multiwell/workbook_input.h"
#include "platform/core/excel/excel.h"
#include "platform/core/rtl/exceptions.h"
#include "platform/core/rtl/paths.h"
#include "platform/core/rtl/strings.h"
#include "platform/core/ui/dialogs.h"

namespace {

const char* const kDefaultDetailTable = "D:\\Brindel\\daa074.DBF";
const char* const kWorkbookFilter =
    "加载Excel井名文件(*.xlsx)|*.xlsx|加载Excel井名文件(*.xls)|*.xls|加载TXT井名文件(*.txt)|*.txt|所有文件(*.*)|*.*";
const char* const kPairWorkbookFilter = "加载Excel井名文件(*.xlsx)|*.xlsx|加载Excel井名文件(*.xls)|*.xls";
constexpr int kPairRows = 2000;
constexpr int kPairColumns = 3;
// WorkbookPairs holds pairs from entry 1 on.
constexpr int kPairCapacity = 2000;

void ShowCannotStartExcel() { ui::MessageBox("无法启动Excel！", "信息提示", ui::MB_OK | ui::MB_ICONERROR); }

}  // namespace

void TForm6Data::ResetConnectivityState() {
    MainWellName = "0";
    ConnectedWellNames[0] = "0";
    WellSlot = 1;
    ConnectedReadCount = 0;
    DetailTablePath.clear();
    WellSlotCount = 0;
    WellFound = 0;
    for (multiwell::TSlotRows& slot : SlotRows)
        for (std::vector<std::string>* texts : {&slot.wx, &slot.sand, &slot.eff})
            for (std::string& text : *texts) text = "0";
}

// A table that cannot be opened or read is forgotten, so the next read looks for it again.
void TForm6Data::ReadConnectivityUnits() {
    if (DetailTablePath.empty() && rtl::FileExists(kDefaultDetailTable)) DetailTablePath = kDefaultDetailTable;
    if (DetailTablePath.empty()) {
        ui::TOpenDialog dialog;
        dialog.Filter = "daa074（*.DBF)|*.DBF|所有文件(*.*)|*.*";
        if (!dialog.Execute()) throw rtl::Exception("未选择单元明细表 daa074，连通性已停止");
        DetailTablePath = dialog.FileName;
    }
    ++WellSlotCount;
    if (!multiwell::CanOpenForReading(DetailTablePath))
        throw rtl::EFOpenError("无法打开文件：" + std::exchange(DetailTablePath, {}));
    const multiwell::TUnitDetailIndex* index = nullptr;
    try {
        index = &detailTables_.Index(DetailTablePath);
    } catch (...) {
        DetailTablePath.clear();
        throw;
    }
    const std::string name = rtl::LowerCase(CurrentWellName);
    WellFound = 0;
    multiwell::TSlotRows& slot = SlotRows.at(WellSlot);
    slot.Clear();
    const std::vector<multiwell::TDetailRow>* rows = index->Rows(name);
    if (!rows) return;
    WellFound = 1;
    multiwell::TTakenRows taken = multiwell::TakeConnectivityRows(*rows, ConnectedReadCount == 0, DetailTablePath, CurrentWellName);
    slot = std::move(taken.rows);
    const int leftOut = index->RowsLeftOut(name) + taken.leftOut;
    if (leftOut > 0)
        connectivityNotes_.push_back("井 " + CurrentWellName + " 另有 " + std::to_string(leftOut) + " 行超出 " +
                                     std::to_string(multiwell::kConnectivityRowCapacity) + " 行未读入");
}

int TForm6Data::ReadConnectedWells(const std::vector<std::string>& wells) {
    const int count = static_cast<int>(wells.size());
    int found = 0;
    for (int i = 0; i < count; ++i) {
        if (found == ConnectivitySlotCount - 1) {
            connectivityNotes_.push_back("主井 " + MainWellName + " 已读入 " + std::to_string(found) +
                                         " 口连通井，另有 " + std::to_string(count - i) + " 口未读入");
            break;
        }
        CurrentWellName = wells[i];
        WellSlot = found + 1;
        ++ConnectedReadCount;
        ReadConnectivityUnits();
        if (WellFound == 1) ConnectedWellNames[found++] = wells[i];
    }
    return found + 1;
}

void TForm6Data::ShowConnectivityNotes() {
    if (connectivityNotes_.empty()) return;
    std::string text;
    for (const std::string& note : connectivityNotes_) text += (text.empty() ? "" : "\n") + note;
    connectivityNotes_.clear();
    ui::MessageBox(text, "信息提示", ui::MB_OK | ui::MB_ICONWARNING);
}

void TForm6Data::ltxClick() {
    if (WellCount < 2) return;
    connectivityNotes_.clear();
    WellSlot = 0;
    ConnectedReadCount = 0;
    MainWellName = ComboBox1->Text();
    CurrentWellName = MainWellName;
    ReadConnectivityUnits();
    WellSlotCount = ReadConnectedWells({TargetList.begin(), TargetList.begin() + TargetCount});
    WriteConnectivitySheet();
    ShowConnectivityNotes();
}

// A workbook that cannot be opened, read or saved is forgotten (after a message), so the next
// block asks for one again; the start row advances unless the spreadsheet service is missing.
// While the batch holds the workbook, an error in the block is the batch's to report.
void TForm6Data::WriteConnectivitySheet() {
    if (WellSlotCount < 2) return;
    const multiwell::TConnectivityBlock block{
        MainWellName,
        {ConnectedWellNames.data(), static_cast<std::size_t>(WellSlotCount - 1)},
        {SlotRows.data(), static_cast<std::size_t>(WellSlotCount)}};
    const int height = multiwell::ConnectivityBlockHeight(block);
    excel::TExcelApplication* app = OpenConnectivityWorkbook(height);
    if (!app) return;
    try {
        multiwell::WriteConnectivityBlock(app->ActiveWorkBook().ActiveSheet(), block, SheetStartRow,
                                          connectivityCentred_);
    } catch (const excel::EExcelError& e) {
        SheetStartRow += height;
        ConnectivityWorkbookPath = "0";
        if (holdConnectivityWorkbook_) throw;
        CloseConnectivityWorkbookUnsaved();
        ui::MessageBox(e.what(), "信息提示", ui::MB_OK | ui::MB_ICONERROR);
        return;
    } catch (...) {
        if (!holdConnectivityWorkbook_) CloseConnectivityWorkbookUnsaved();
        throw;
    }
    SheetStartRow += height;
    for (const multiwell::TSubLayersLeftOut& unit : multiwell::ConnectivitySubLayersLeftOut(block))
        connectivityNotes_.push_back("井 " + unit.well + " 的单元 " + unit.unit + " 另有 " +
                                     std::to_string(unit.count) + " 个小层超出 " +
                                     std::to_string(multiwell::kConnectivitySubLayerCapacity) + " 个未写入");
    if (!holdConnectivityWorkbook_) SaveConnectivityWorkbook();
}

// The open workbook, or the one chosen (asked for once) opened now; nullptr when it cannot be
// opened (the start row then advances by `height`) or the spreadsheet service is missing (which
// stops the batch).
excel::TExcelApplication* TForm6Data::OpenConnectivityWorkbook(int height) {
    if (connectivityExcel_) return connectivityExcel_.get();
    if (ConnectivityWorkbookPath == "0") {
        ui::TOpenDialog dialog;
        dialog.Filter = kWorkbookFilter;
        if (!dialog.Execute()) throw rtl::Exception("未选择连通性工作簿，连通性已停止");
        ConnectivityWorkbookPath = dialog.FileName;
    }
    if (!multiwell::CanOpenForReading(ConnectivityWorkbookPath)) {
        multiwell::ShowCannotOpen(std::exchange(ConnectivityWorkbookPath, "0"));
        SheetStartRow += height;
        return nullptr;
    }
    std::unique_ptr<excel::TExcelApplication> app = excel::CreateExcelApplication();
    if (!app) {
        ShowCannotStartExcel();
        connectivityStopped_ = true;
        return nullptr;
    }
    app->SetVisible(false);
    try {
        app->WorkBooks().Open(ConnectivityWorkbookPath);
    } catch (const excel::EExcelError& e) {
        app->Quit();
        ConnectivityWorkbookPath = "0";
        ui::MessageBox(e.what(), "信息提示", ui::MB_OK | ui::MB_ICONERROR);
        SheetStartRow += height;
        return nullptr;
    }
    connectivityExcel_ = std::move(app);
    connectivityCentred_ = {};
    return connectivityExcel_.get();
}

void TForm6Data::CloseConnectivityWorkbookUnsaved() {
    if (connectivityExcel_) connectivityExcel_->Quit();
    connectivityExcel_.reset();
}

bool TForm6Data::SaveConnectivityWorkbook() {
    const std::shared_ptr<excel::TExcelApplication> app = std::exchange(connectivityExcel_, nullptr);
    if (!app) return true;
    bool saved = true;
    try {
        excel::TWorkbook& book = app->ActiveWorkBook();
        book.Save();
        book.Close();
    } catch (const excel::EExcelError& e) {
        ConnectivityWorkbookPath = "0";
        ui::MessageBox(e.what(), "信息提示", ui::MB_OK | ui::MB_ICONERROR);
        saved = false;
    }
    app->Quit();
    return saved;
}

void TForm6Data::N5Click() {
    PairGroupCount = 0;
    for (auto& pair : WorkbookPairs) pair = {};
    Image1->ClearPicture();
    connectivityNotes_.clear();
    ui::TOpenDialog dialog;
    dialog.Filter = kPairWorkbookFilter;
    if (dialog.Execute()) {
        const auto read = [this](const excel::TWorksheet& sheet) {
            const multiwell::TConnectivityPairs pairs = multiwell::ReadConnectivityPairs(
                sheet, sheet.Rows(1, kPairRows).RowsCount(), sheet.Columns(1, kPairColumns).ColumnsCount(),
                kPairCapacity);
            std::copy(pairs.pairs.begin(), pairs.pairs.end(), WorkbookPairs.begin() + 1);
            TakeWellList(pairs.wells);
            if (pairs.pairsLeftOut > 0)
                connectivityNotes_.push_back("另有 " + std::to_string(pairs.pairsLeftOut) + " 组井对超出 " +
                                             std::to_string(kPairCapacity) + " 组未读入");
            if (pairs.wells.leftOut > 0)
                connectivityNotes_.push_back("另有 " + std::to_string(pairs.wells.leftOut) + " 口井超出 " +
                                             std::to_string(WellListCapacity) + " 口未列入");
        };
        if (multiwell::ReadChosenSheet(dialog.FileName, read) == multiwell::TSheetReading::NoService) return;
    }
    ui::TCanvas& canvas = *Image1->Canvas();
    auto drawProgress = [&] { canvas.TextOut(200, 200, "已完成  " + std::to_string(PairGroupCount) + "  组"); };
    canvas.TextOut(120, 20, "共  " + std::to_string(WellCount) + "  组对比井");
    drawProgress();
    MapPickMode = 0;
    if (WellCount > 0) ltx->SetEnabled(true);

    holdConnectivityWorkbook_ = true;
    connectivityStopped_ = false;
    try {
        WriteConnectivityBlocks(drawProgress);
    } catch (...) {
        holdConnectivityWorkbook_ = false;
        SaveConnectivityWorkbook();
        throw;
    }
    holdConnectivityWorkbook_ = false;
    SaveConnectivityWorkbook();
    ShowConnectivityNotes();
}

// One block for each run of pairs with the same main well, the progress drawn after each pair.
// A block the spreadsheet layer refuses stops the batch; the blocks before it are saved.
void TForm6Data::WriteConnectivityBlocks(const std::function<void()>& drawProgress) {
    std::string lastSeen = "0", lastWritten = "0";
    int blocks = 0;
    const int entries = static_cast<int>(WorkbookPairs.size());
    for (int i = 0; i < entries; ++i) {
        const std::string& main = WorkbookPairs[i].first;
        if (!multiwell::NamesWell(main)) continue;
        ++PairGroupCount;
        if (main != lastSeen) {
            lastSeen = main;
            std::vector<std::string> connected;
            for (int j = i; j < entries && WorkbookPairs[j].first == main; ++j)
                connected.push_back(WorkbookPairs[j].second);
            WellSlot = 0;
            ConnectedReadCount = 0;
            MainWellName = main;
            CurrentWellName = main;
            ReadConnectivityUnits();
            WellSlotCount = ReadConnectedWells(connected);
        } else {
            WellSlotCount = 1;  // a later pair of the main well just written
        }
        if (lastSeen != lastWritten) {
            ++blocks;
            try {
                WriteConnectivitySheet();
            } catch (const excel::EExcelError& e) {
                const std::string before = std::to_string(blocks - 1);
                const std::string kept = SaveConnectivityWorkbook() ? "前 " + before + " 块已保存"
                                                                    : "前 " + before + " 块未能保存";
                ui::MessageBox("写入第 " + std::to_string(blocks) + " 块（主井 " + main + "）时出错，连通性(批量)已停止，" +
                                   kept + "：\n" + e.what(),
                               "信息提示", ui::MB_OK | ui::MB_ICONERROR);
                return;
            }
            if (connectivityStopped_) return;
            lastWritten = lastSeen;
            ResetConnectivityState();
        }
        drawProgress();
    }
}

// The multi-well form's fault identification: the report naming choice, the comparison of the
// pair state with its reports, and the fault batch over a well-pair workbook.
#include <algorithm>

#include "multiwell/faults/fault_identification.h"
#include "multiwell/faults/fault_report_file.h"
#include "multiwell/input_files.h"
#include "multiwell/lists_and_map/form6_data.h"
#include "multiwell/workbook_sheet.h"
#include "platform/core/excel/excel.h"
#include "platform/core/rtl/exceptions.h"
#include "platform/core/rtl/strings.h"
#include "platform/core/ui/dialogs.h"

namespace {

// Sheet row numbers index WorkbookPairs directly, so a larger limit needs an array with at least
// one more entry than this.
constexpr int kPairRows = 2000;
constexpr int kPairColumns = 3;
constexpr int kScratchRecords = 300;  // records of one well a pair read takes

}  // namespace

void TForm6Data::RadioButton1Click() { FaultFileNameMode = multiwell::fnWell; }
void TForm6Data::RadioButton2Click() { FaultFileNameMode = multiwell::fnWellAndOther; }
void TForm6Data::RadioButton3Click() { FaultFileNameMode = multiwell::fnWellAndTime; }

// Empties the labels the comparison counts in every slot and leaves the depths, which is enough
// because SlotUnits sizes both lists by the labels.
void TForm6Data::ClearPairLabels() {
    for (auto& slot : PairUnitNames) std::fill_n(slot.begin(), multiwell::kFaultComparedUnits, std::string());
}

// Overwrites only as many entries as there are units, cut at PairSlotEntries, and does not clear
// the rest. The slot's labels must be emptied first: 40 units written over 55 would leave 15 old
// labels, and the slot would count as 55.
void TForm6Data::FillPairSlot(int slot, const multiwell::TDatedUnits& units) {
    const int n = std::min<int>(PairSlotEntries, static_cast<int>(units.labels.size()));
    for (int i = 0; i < n; ++i) {
        PairUnitNames[slot][i] = PairUnitNamesCopy[slot][i] = units.labels[i];
        PairUnitTops[slot][i] = PairUnitTopsCopy[slot][i] = units.tops[i];
    }
}

// A note is kept once per exact text, so a limit met by many wells in one run gives a single line.
void TForm6Data::NoteLeftOut(const std::string& note) {
    if (std::find(leftOutNotes_.begin(), leftOutNotes_.end(), note) == leftOutNotes_.end())
        leftOutNotes_.push_back(note);
}

void TForm6Data::DrawLeftOutNotes() {
    // Notes stack downwards 20 pixels apart, so the third one (i = 2) is drawn at y = 300.
    for (std::size_t i = 0; i < leftOutNotes_.size(); ++i)
        Image1->Canvas()->TextOut(120, 260 + 20 * static_cast<int>(i), leftOutNotes_[i]);
}

// Reads a table on the first request for its path and returns the held one afterwards. The
// returned reference is good until ForgetUnitTables.
const multiwell::TUnitIndex& TForm6Data::UnitTable(const std::string& path) {
    for (const auto& [p, index] : unitTables_)
        if (p == path) return *index;
    // The table is read before the entry is added, so a read that throws leaves no entry behind
    // and the next request reads again. Holding it by pointer keeps earlier references valid as
    // the list grows.
    unitTables_.emplace_back(path, std::make_unique<const multiwell::TUnitIndex>(multiwell::TUnitIndex::Read(path)));
    return *unitTables_.back().second;
}

void TForm6Data::ForgetUnitTables() { unitTables_.clear(); }

namespace {

// Slot `slot` as the comparison takes it: its non-empty labels among entries 0..199 are its
// unit count, and its first that many entries its units.
multiwell::TFaultWellUnits SlotUnits(const TForm6Data& form, int slot) {
    const auto& names = form.PairUnitNames[slot];
    // With labels in entries 0 to 34 and the rest empty, n is 35 and covers exactly those entries.
    // Count and positions agree only while no empty label lies between filled ones.
    const int n = static_cast<int>(std::count_if(names.begin(), names.begin() + multiwell::kFaultComparedUnits,
                                                 [](const std::string& s) { return !s.empty(); }));
    multiwell::TFaultWellUnits units;
    units.labels.assign(names.begin(), names.begin() + n);
    units.tops.assign(form.PairUnitTops[slot].begin(), form.PairUnitTops[slot].begin() + n);
    return units;
}

// `listed` must be the unit list of the well that has the missing units, because p.first and
// p.last are positions in that list, not in the report well's.
std::vector<multiwell::TFaultReportPoint> ReportPoints(const std::vector<multiwell::TFaultPoint>& points,
                                                       const multiwell::TFaultWellUnits& listed) {
    std::vector<multiwell::TFaultReportPoint> out;
    for (const multiwell::TFaultPoint& p : points)
        out.push_back({p.depth, p.top, p.bottom, listed.labels[p.first], listed.labels[p.last], p.Single()});
    return out;
}

}  // namespace

void TForm6Data::IdentifyFaults() {
    // Both wells must have been found: if either has no block in the table, the count stays below
    // 2 and no report is written. The upper bound keeps b a valid slot number.
    if (PairWellCount < 2 || PairWellCount >= PairSlotCount) return;
    const int a = PairWellCount - 1;
    const int b = PairWellCount;
    const multiwell::TFaultWellUnits unitsA = SlotUnits(*this, a);
    const multiwell::TFaultWellUnits unitsB = SlotUnits(*this, b);
    const multiwell::TFaultComparison found = multiwell::IdentifyFaults(unitsA, unitsB);
    // Writes the report of well w on the units of well x that w lacks. No points means no file,
    // and a failed write shows a message without stopping the other report.
    const auto write = [&](int w, int x, const std::vector<multiwell::TFaultPoint>& points,
                           const multiwell::TFaultWellUnits& listed, multiwell::TThicknessFormat format) {
        if (points.empty()) return;
        const std::string name = multiwell::FaultReportFileName(FaultFileNameMode, PairWellNames[w], PairWellNames[x]);
        const std::string text = multiwell::FaultReportText(ReportPoints(points, listed), PairWellNames[x], format);
        if (multiwell::WriteFaultReportFile(name, text))
            ++reportsWritten_;
        else
            ui::MessageBox("无法写入断层报告：" + std::string(multiwell::kFaultReportFolder) + name,
                           "信息提示", ui::MB_OK | ui::MB_ICONERROR);
    };
    write(a, b, found.reportOfA, unitsB, multiwell::TThicknessFormat::Wide);
    write(b, a, found.reportOfB, unitsA, multiwell::TThicknessFormat::Narrow);
}

// A pair without a second name is passed over; each run reads the unit table once.
void TForm6Data::N6Click() {
    PairGroupCount = 0;
    WorkbookPairs.fill({});
    Image1->ClearPicture();
    leftOutNotes_.clear();
    ForgetUnitTables();
    ui::TOpenDialog dialog;
    dialog.Filter = "加载Excel井名文件(*.xlsx)|*.xlsx|加载Excel井名文件(*.xls)|*.xls";
    // Cancelling skips only the reading: the code below still runs on the cleared pairs and draws
    // a count of 0.
    if (dialog.Execute()) {
        if (!multiwell::CanOpenForReading(dialog.FileName)) {
            multiwell::ShowCannotOpen(dialog.FileName);
            return;
        }
        multiwell::WellNames names;
        const bool read = multiwell::ReadActiveSheet(dialog.FileName, [&](const excel::TWorksheet& sheet) {
            const int rows = sheet.Rows(1, kPairRows).RowsCount();
            const int columns = sheet.Columns(1, kPairColumns).ColumnsCount();
            for (int r = 2; r <= rows; ++r)
                for (int c = 1; c <= columns; ++c) {
                    const std::string text = sheet.Cells(r, c).Value();
                    if (!multiwell::NamesWell(text)) continue;
                    const std::string name = rtl::LowerCase(text);
                    // The group count rises for each name in column 1, even when column 2 is
                    // blank, so it can exceed the number of pairs finished. A name in column 3
                    // joins only the well list.
                    if (c == 1) {
                        WorkbookPairs[r].first = name;
                        ++PairGroupCount;
                    } else if (c == 2) {
                        WorkbookPairs[r].second = name;
                    }
                    names.Add(name);
                }
        });
        if (!read) return;
        TakeWellList(names);
        if (names.leftOut > 0)
            NoteLeftOut("井号列表最多 " + std::to_string(WellListCapacity) + " 口井，另有 " +
                        std::to_string(names.leftOut) + " 个井号未列入");
    }
    ui::TCanvas& canvas = *Image1->Canvas();
    canvas.TextOut(120, 20, "共  " + std::to_string(PairGroupCount) + "  组对比井");
    MapPickMode = 0;
    int done = 0;
    for (const auto& [first, second] : WorkbookPairs) {
        if (!multiwell::NamesWell(first) || !multiwell::NamesWell(second)) continue;
        // Without this, a well absent from the table would keep the previous pair's labels in its
        // slot.
        ClearPairLabels();
        PairWellCount = 0;
        // The step and the matching well name must be set before each read, since
        // ReadFaultPairUnits takes its slot and name from them.
        FaultPairStep = 1;
        FaultPairFirstWell = first;
        ReadFaultPairUnits();
        PairWellNames[1] = first;
        FaultPairStep = 2;
        FaultPairSecondWell = second;
        ReadFaultPairUnits();
        PairWellNames[2] = second;
        IdentifyFaults();
        // Counts pairs gone through, including those for which no report was written.
        canvas.TextOut(200, 200, "已完成  " + std::to_string(++done) + "  组");
    }
    DrawLeftOutNotes();
    ForgetUnitTables();
}

// A cancelled choice, or a table that cannot be opened or read, stops the run and leaves the
// table to be chosen again.
void TForm6Data::ReadFaultPairUnits() {
    const int slot = FaultPairStep == 1 ? 1 : 2;
    const std::string name = rtl::LowerCase(slot == 1 ? FaultPairFirstWell : FaultPairSecondWell);
    // "0" means no table is chosen yet. A chosen path stays for the remaining pairs and for later
    // runs, so the dialog normally appears once.
    if (FaultUnitTablePath == "0") {
        ui::TOpenDialog dialog;
        dialog.Filter = "daa073（*.DBF)|*.DBF|所有文件(*.*)|*.*";
        if (!dialog.Execute()) throw rtl::Exception("未选择沉积单元表，断层识别已停止");
        FaultUnitTablePath = dialog.FileName;
    }
    const std::string path = FaultUnitTablePath;
    const multiwell::TUnitIndex* index = nullptr;
    try {
        if (!multiwell::CanOpenForReading(path)) throw rtl::Exception("无法打开沉积单元表：" + path);
        index = &UnitTable(path);
    } catch (const rtl::Exception& e) {
        // Reset before the rethrow, so the next read asks for a table. The exception also leaves
        // N6Click before its closing ForgetUnitTables; the one at the start of the next run clears
        // the tables instead.
        FaultUnitTablePath = "0";
        throw rtl::Exception(e.Message() + "，断层识别已停止");
    }
    const multiwell::TUnitBlock* block = index->Block(name);
    // Returning before the increment is what tells IdentifyFaults that this pair is incomplete.
    if (!block) return;
    ++PairWellCount;
    if (static_cast<int>(block->records.size()) > kScratchRecords)
        NoteLeftOut("每口井最多读取 " + std::to_string(kScratchRecords) + " 条单元记录，其余未读");
    FillPairSlot(slot, multiwell::DatedUnits(*block, kScratchRecords, path, name));
}

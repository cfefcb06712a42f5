// The automatic neighbour fault run: every well of a well-number workbook against the neighbour
// with the most dated units that its name makes it, started from the neighbour-selection dialog.
#include <algorithm>

#include "multiwell/faults/fault_identification.h"
#include "multiwell/faults/form8_data.h"
#include "multiwell/input_files.h"
#include "multiwell/lists_and_map/form6_data.h"
#include "multiwell/workbook_sheet.h"
#include "platform/core/excel/excel.h"
#include "platform/core/rtl/gbk.h"
#include "platform/core/rtl/strings.h"
#include "unitcorr/well_name_parts.h"

namespace {

constexpr int kListRows = 1000;
constexpr int kListColumns = 10;
constexpr int kSlotRecords = 195;  // records of a block that reach a pair slot
constexpr int kSmallRangeExamined = 50;
constexpr int kLargeRangeExamined = 300;
constexpr std::size_t kShortestCandidate = 7;  // GBK bytes

// A path the run may read: longer than three characters and readable.
bool Usable(const std::string& path) { return rtl::GbkLength(path) > 3 && multiwell::CanOpenForReading(path); }

// Neighbours by name: three parts or more each, part 1 equal and, in the small range, part 2
// or part 3 equal too.
bool IsNeighbour(std::string_view name, std::string_view well, int range) {
    if (unitcorr::NamePartCount(name) < 3 || unitcorr::NamePartCount(well) < 3) return false;
    return range == 1 ? unitcorr::SharesFirstNamePart(name, well) : unitcorr::SharesNameParts(name, well);
}

}  // namespace

void TForm6Data::N7Click() {
    if (!Form8) return;
    Form8->Show();
    Form8->RadioButton1->SetChecked(true);
    Form8->NeighbourRange = 0;
}

void TForm6Data::DrawAutoRunProgress(const std::string& text) {
    // Blanks after the text cover a longer one drawn before.
    Image1->Canvas()->TextOut(120, 60, text + std::string(24, ' '));
}

// An input that cannot be read stops the run with a message before any well is examined; the
// map's pick mode is reset all the same.
void TForm6Data::RunAutoFaultIdentification() {
    if (!Form8) return;
    Image1->ClearPicture();
    leftOutNotes_.clear();
    reportsWritten_ = 0;
    ForgetUnitTables();
    const std::string& listPath = Form8->WellNumberFilePath;
    for (const std::string& path : {listPath, Form8->NewUnitTablePath, Form8->OldUnitTablePath})
        if (!Usable(path)) {
            MapPickMode = 0;
            multiwell::ShowCannotOpen(path);
            return;
        }
    multiwell::WellNames names;
    const bool read = multiwell::ReadActiveSheet(listPath, [&](const excel::TWorksheet& sheet) {
        names = multiwell::ReadWellNames(sheet, kListRows, sheet.Columns(1, kListColumns).ColumnsCount());
    });
    if (!read) return;
    TakeWellList(names);
    if (names.leftOut > 0)
        NoteLeftOut("井号列表最多 " + std::to_string(WellListCapacity) + " 口井，另有 " +
                    std::to_string(names.leftOut) + " 个井号未检查");
    MapPickMode = 0;
    ui::TCanvas& canvas = *Image1->Canvas();
    canvas.TextOut(120, 20, "共  " + std::to_string(WellCount) + "  口井");
    int withoutNeighbour = 0;
    for (int i = 0; i < WellCount; ++i) {
        const std::string name = WellList[i];
        DrawAutoRunProgress("正在检查  " + std::to_string(i + 1) + "  " + name);
        ClearPairLabels();
        PairWellCount = 0;
        CurrentFaultWell = name;
        ReadFaultWellUnits();
        ListNeighbourCandidates();
        PairWellNames[2].clear();
        if (!NeighbourCandidates.empty()) ReadBestNeighbourUnits();
        if (PairWellNames[2].empty()) {
            ++withoutNeighbour;
            continue;
        }
        PairWellNames[1] = name;
        PairWellCount = 2;
        IdentifyFaults();
    }
    DrawAutoRunProgress("已检查  " + std::to_string(WellCount) + "  口井");
    canvas.TextOut(120, 100, "无邻井  " + std::to_string(withoutNeighbour) + "  口井，写出断层报告  " +
                                 std::to_string(reportsWritten_) + "  份");
    DrawLeftOutNotes();
    ForgetUnitTables();
}

void TForm6Data::ReadFaultWellUnits() {
    const multiwell::TUnitIndex& table = UnitTable(Form8->NewUnitTablePath);
    const std::string name = rtl::LowerCase(CurrentFaultWell);
    if (const multiwell::TUnitBlock* block = table.Block(name))
        FillPairSlot(1, multiwell::DatedUnits(*block, kSlotRecords, Form8->NewUnitTablePath, name));
}

// Each well once per run of its records; names of six GBK bytes or fewer never qualify.
void TForm6Data::ListNeighbourCandidates() {
    NeighbourCandidates.clear();
    if (!Usable(Form8->OldUnitTablePath)) return;
    const multiwell::TUnitIndex& table = UnitTable(Form8->OldUnitTablePath);
    const std::string well = rtl::LowerCase(CurrentFaultWell);
    int leftOut = 0;
    for (const std::string& name : table.NamesBeforeStop()) {
        if (rtl::GbkLength(name) < kShortestCandidate || name == well) continue;
        if (!IsNeighbour(name, well, Form8->NeighbourRange)) continue;
        if (!NeighbourCandidates.empty() && NeighbourCandidates.back() == name) continue;
        if (static_cast<int>(NeighbourCandidates.size()) == NeighbourCandidateCapacity)
            ++leftOut;
        else
            NeighbourCandidates.push_back(name);
    }
    if (leftOut > 0)
        NoteLeftOut("邻井候选最多 " + std::to_string(NeighbourCandidateCapacity) + " 口，其余未列入");
}

// Of equal scores the earlier candidate stays.
void TForm6Data::ReadBestNeighbourUnits() {
    const multiwell::TUnitIndex& table = UnitTable(Form8->OldUnitTablePath);
    const int limit = Form8->NeighbourRange == 1 ? kLargeRangeExamined : kSmallRangeExamined;
    const int examined = std::min<int>(limit, static_cast<int>(NeighbourCandidates.size()));
    int best = 0;
    for (int k = 0; k < examined; ++k) {
        const std::string& candidate = NeighbourCandidates[k];
        const multiwell::TUnitBlock* block = table.Block(candidate);
        if (!block) break;
        if (block->score <= best) continue;
        best = block->score;
        PairWellNames[2] = candidate;
        std::fill_n(PairUnitNames[2].begin(), multiwell::kFaultComparedUnits, std::string());
        FillPairSlot(2, multiwell::DatedUnits(*block, kSlotRecords, Form8->OldUnitTablePath, candidate));
    }
}

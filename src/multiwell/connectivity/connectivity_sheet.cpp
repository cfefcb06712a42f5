// Writing a connectivity block.
#include "multiwell/connectivity/connectivity_sheet.h"

#include <algorithm>
#include <numeric>

#include "multiwell/connectivity/connectivity_column_name.h"
#include "platform/core/excel/excel.h"
#include "platform/core/rtl/stringlist.h"

namespace multiwell {

namespace {

// Lays out a main well and its connected wells side by side, eight columns each, with the
// connected data aligned to the rows of the main well. Unit keys are split into labels and
// sub-layers, and consecutive rows of one label in a connected well form a run. The runs decide
// how many extra sheet rows a main row needs, which fixes the sheet row of each main row before
// anything is written. TBlockWriter then writes titles, the main block and the connected blocks,
// while the height and left-out queries derive their answers from the same runs.
constexpr int kBlockColumns = 8;
constexpr int kCentre = 3;
constexpr double kNameColumnWidth = 16;
constexpr int kAlignedRowsBelow = 20;
constexpr int kRowsBetweenBlocks = 5;
const char* const kHeadings[kBlockColumns] = {"jh", "yczmc", "dymc", "dynscxh", "wx", "elsyhd", "yxhd", "skqk"};

// A unit key split at '#' as the string list splits it (blanks separate parts too); parts
// past the key's own are empty.
struct TKey {
    std::string group, unit, sub;
    std::string Label() const { return group + unit; }
};

TKey SplitKey(const std::string& key) {
    rtl::TStringList parts;
    parts.Delimiter = '#';
    parts.SetDelimitedText(key);
    auto part = [&parts](int i) { return i < parts.Count() ? parts[i] : std::string(); };
    return {part(0), part(1), part(2)};
}

// Consecutive rows of one label in a connected well: the sub-layer numbers among them (five
// at most, the others counted) and the position of the first row.
struct TUnitRun {
    std::string label;
    std::vector<std::string> subs;
    int firstRow = 0;
    int subsLeftOut = 0;
};

std::vector<TUnitRun> UnitRuns(const TSlotRows& slot) {
    std::vector<TUnitRun> runs;
    for (int r = 0; r < slot.Count(); ++r) {
        const TKey key = SplitKey(slot.keys[r]);
        // A label that returns after another one opens a new run: labels A, A, B, A give three
        // runs with firstRow 0, 2 and 3.
        if (runs.empty() || key.Label() != runs.back().label) runs.push_back({key.Label(), {}, r});
        if (key.sub.empty()) continue;
        if (static_cast<int>(runs.back().subs.size()) < kConnectivitySubLayerCapacity)
            runs.back().subs.push_back(key.sub);
        else
            ++runs.back().subsLeftOut;
    }
    return runs;
}

// The pointer refers into runs itself, so it holds only while that vector is unchanged, and its
// address can identify the run.
const TUnitRun* FirstRun(const std::vector<TUnitRun>& runs, const std::string& label) {
    const auto at = std::find_if(runs.begin(), runs.end(), [&](const TUnitRun& u) { return u.label == label; });
    return at == runs.end() ? nullptr : &*at;
}

// The main rows: their keys, labels and sub-layer numbers ("0" for none).
struct TMainRow {
    TKey key;
    std::string label, sub;
};

std::vector<TMainRow> MainRows(const TSlotRows& main) {
    std::vector<TMainRow> rows;
    for (const std::string& k : main.keys) {
        TKey key = SplitKey(k);
        std::string label = key.Label();
        // An absent sub-layer and a literal "0" are treated alike from here on, while key.sub
        // keeps the original text for the sheet.
        std::string sub = key.sub.empty() ? "0" : key.sub;
        rows.push_back({std::move(key), std::move(label), std::move(sub)});
    }
    return rows;
}

// A main row without a sub-layer must have room for the longest sub-layer list that a connected
// well has for its label. If two wells list 3 and 1 sub-layers, the result is 2 extra rows, three
// sheet rows in all. Main rows with their own sub-layer get none.
std::vector<int> ExtraRows(const std::vector<TMainRow>& main, const std::vector<std::vector<TUnitRun>>& others) {
    std::vector<int> extra(main.size(), 0);
    for (std::size_t m = 0; m < main.size(); ++m) {
        if (main[m].sub != "0") continue;
        int most = 0;
        for (const std::vector<TUnitRun>& runs : others)
            if (const TUnitRun* u = FirstRun(runs, main[m].label)) most = std::max(most, static_cast<int>(u->subs.size()));
        extra[m] = most > 0 ? most - 1 : 0;
    }
    return extra;
}

// Slot 0 is the main well, so entry k - 1 of the result belongs to slot k, the same offset as in
// connectedNames.
std::vector<std::vector<TUnitRun>> ConnectedRuns(const TConnectivityBlock& block) {
    std::vector<std::vector<TUnitRun>> runs;
    for (std::size_t k = 1; k < block.slotRows.size(); ++k) runs.push_back(UnitRuns(block.slotRows[k]));
    return runs;
}

std::string Cell(int column, int row) { return ExcelColumnName(column - 1) + std::to_string(row); }

// Keeps references to the sheet and the block, so both must outlive the writer. The constructor
// only computes the layout; the sheet is touched first in Write.
class TBlockWriter {
public:
    TBlockWriter(excel::TWorksheet& sheet, const TConnectivityBlock& block, int startRow)
        : sheet_(sheet), block_(block), main_(MainRows(block.slotRows[0])), others_(ConnectedRuns(block)),
          extra_(ExtraRows(main_, others_)) {
        // With startRow 3 and extra rows 2, 0 and 1, the main rows begin at sheet rows 3, 6 and 7.
        int row = startRow;
        for (std::size_t m = 0; m < main_.size(); ++m) {
            rowOf_.push_back(row);
            row += 1 + extra_[m];
        }
    }

    // Takes the same startRow as the constructor. Titles and headings go to sheet rows 1 and 2
    // whatever startRow is, so data must start at row 3 or lower down to leave them intact.
    void Write(int startRow, TCentredArea& centred) {
        const int wells = static_cast<int>(block_.slotRows.size());
        for (int b = 0; b < wells; ++b) {
            const int base = kBlockColumns * b;
            MergeCentred(base + 1, 1, base + kBlockColumns, 1);
            sheet_.SetCellValue(1, base + 1, b == 0 ? "主井" : "连通井");
        }
        WriteMainBlock();
        for (int b = 1; b < wells; ++b) WriteConnectedBlock(b);
        // Without main rows the alignment is measured from the row above the block: startRow 3
        // then centres down to row 22.
        const int lastRow = rowOf_.empty() ? startRow - 1 : rowOf_.back();
        Centre({lastRow + kAlignedRowsBelow, kBlockColumns * wells + 1}, centred);
        for (int b = 0; b < wells; ++b) sheet_.SetColumnWidth(kBlockColumns * b + 1, kNameColumnWidth);
    }

private:
    // Centres `area` from A1: the rows below `centred` and the columns right of it.
    void Centre(const TCentredArea& area, TCentredArea& centred) {
        // Only the part not yet centred is formatted. Going from 30 rows by 17 columns to 50 by
        // 25, this call covers A31 to Y50 and the next one R1 to Y30.
        if (area.rows > centred.rows)
            sheet_.SetHorizontalAlignment(Cell(1, centred.rows + 1), Cell(area.columns, area.rows), kCentre);
        const int rows = std::min(area.rows, centred.rows);
        if (area.columns > centred.columns && rows > 0)
            sheet_.SetHorizontalAlignment(Cell(centred.columns + 1, 1), Cell(area.columns, rows), kCentre);
        centred = area;
    }

    void MergeCentred(int firstColumn, int firstRow, int lastColumn, int lastRow) {
        const std::string first = Cell(firstColumn, firstRow), last = Cell(lastColumn, lastRow);
        sheet_.MergeRange(first, last);
        sheet_.SetHorizontalAlignment(first, last, kCentre);
    }

    void Headings(int base) {
        for (int c = 0; c < kBlockColumns; ++c) sheet_.SetCellValue(2, base + c + 1, kHeadings[c]);
    }

    void WriteMainBlock() {
        Headings(0);
        const TSlotRows& slot = block_.slotRows[0];
        for (std::size_t m = 0; m < main_.size(); ++m) {
            const int row = rowOf_[m];
            const TKey& key = main_[m].key;
            if (extra_[m] > 0)
                for (int c = 1; c <= 7; ++c) MergeCentred(c, row, c, row + extra_[m]);
            sheet_.SetCellValue(row, 1, block_.mainWell);
            sheet_.SetCellValue(row, 2, key.group);
            sheet_.SetCellValue(row, 3, key.unit);
            // Extra rows exist only for a main row without a sub-layer, so column 4 has nothing to
            // show when the row is merged over several sheet rows.
            if (extra_[m] == 0) sheet_.SetCellValue(row, 4, key.sub);
            sheet_.SetCellValue(row, 5, slot.wx[m]);
            sheet_.SetCellValue(row, 6, slot.sand[m]);
            sheet_.SetCellValue(row, 7, slot.eff[m]);
        }
    }

    // The unit row of connected block b at `row`: the main row's unit, sub-layer text `sub`,
    // the unit's first Wx and the thicknesses of data row `data`.
    void UnitRow(int b, std::size_t m, const TUnitRun& unit, int row, const std::string& sub, int data) {
        const int base = kBlockColumns * b;
        const TSlotRows& slot = block_.slotRows[b];
        sheet_.SetCellValue(row, base + 1, block_.connectedNames[b - 1]);
        sheet_.SetCellValue(row, base + 2, main_[m].key.group);
        sheet_.SetCellValue(row, base + 3, main_[m].key.unit);
        if (!sub.empty()) sheet_.SetCellValue(row, base + 4, sub);
        // The microfacies comes from the first row of the run even when the thicknesses come from
        // a later one. The at() calls throw std::out_of_range if an index lies past the rows of
        // the slot.
        sheet_.SetCellValue(row, base + 5, slot.wx.at(unit.firstRow));
        sheet_.SetCellValue(row, base + 6, slot.sand.at(data));
        sheet_.SetCellValue(row, base + 7, slot.eff.at(data));
    }

    void MergeUnitCells(int b, int firstRow, int lastRow) {
        const int base = kBlockColumns * b;
        for (int c = base + 1; c <= base + 7; ++c) MergeCentred(c, firstRow, c, lastRow);
    }

    void WriteConnectedBlock(int b) {
        Headings(kBlockColumns * b);
        const std::vector<TUnitRun>& runs = others_[b - 1];
        const TSlotRows& mainSlot = block_.slotRows[0];
        // Points at a label inside main_, which does not change after construction, so the pointer
        // stays valid through the loop.
        const std::string* lastMerged = nullptr;
        for (std::size_t m = 0; m < main_.size(); ++m) {
            const TMainRow& mainRow = main_[m];
            // The first main row without a usable label ends this connected block, and the main
            // rows after it are not matched.
            if (mainRow.label.empty() || mainRow.label == "0") break;
            const TUnitRun* unit = FirstRun(runs, mainRow.label);
            if (!unit) continue;
            // A main row without microfacies text keeps the connected values from being written.
            const bool guarded = mainSlot.wx[m].empty() || mainSlot.wx[m] == "0";
            const int row = rowOf_[m];
            const int subs = static_cast<int>(unit->subs.size());
            // The main row has no sub-layer of its own, so the connected well lists its sub-layers
            // downwards from it. ExtraRows reserved the space: sub-layers 1, 2 and 3 fill row to
            // row + 2. With none listed, one merged unit row spans the same height, and that merge
            // is made even when the values are withheld.
            if (mainRow.sub == "0") {
                if (subs == 0) MergeUnitCells(b, row, row + extra_[m]);
                if (guarded) continue;
                if (subs == 0) UnitRow(b, m, *unit, row, "", unit->firstRow);
                for (int g = 0; g < subs; ++g) UnitRow(b, m, *unit, row + g, unit->subs[g], unit->firstRow + g);
            } else if (subs > 0) {
                if (guarded) continue;
                // Here g picks the data row and written picks the sheet row, so the first match
                // stands level with the main row wherever it occurs in the run.
                int written = 0;
                for (int g = 0; g < subs; ++g)
                    if (unit->subs[g] == mainRow.sub)
                        UnitRow(b, m, *unit, row + written++, unit->subs[g], unit->firstRow + g);
            } else {
                // The main well has sub-layers but the connected unit has none, so one merged
                // entry stands for the whole label. The later main rows of the label are skipped
                // through lastMerged, because their cells already belong to that merge.
                if (guarded || (lastMerged && *lastMerged == mainRow.label)) continue;
                // Counts the main rows that carry this label: three of them make a merge of three
                // sheet rows.
                const int rows = static_cast<int>(std::count_if(
                    main_.begin(), main_.end(), [&](const TMainRow& r) { return r.label == mainRow.label; }));
                MergeUnitCells(b, row, row + rows - 1);
                UnitRow(b, m, *unit, row, "", unit->firstRow);
                lastMerged = &mainRow.label;
            }
        }
    }

    excel::TWorksheet& sheet_;
    const TConnectivityBlock& block_;
    // The declaration order matters: extra_ is computed from main_ and others_ in the initializer
    // list, so both must be declared before it.
    std::vector<TMainRow> main_;
    std::vector<std::vector<TUnitRun>> others_;
    std::vector<int> extra_;
    std::vector<int> rowOf_;  // the sheet row of each main row
};

}  // namespace

// Needs at least the main slot in slotRows. It uses the same ExtraRows calculation as
// TBlockWriter, so the result agrees with the layout that is written.
std::vector<int> ConnectivityExtraRows(const TConnectivityBlock& block) {
    return ExtraRows(MainRows(block.slotRows[0]), ConnectedRuns(block));
}

// Reports only the first run of each label, because FirstRun makes that the one run a block shows.
// Comparing addresses leaves out later runs that repeat the label.
std::vector<TSubLayersLeftOut> ConnectivitySubLayersLeftOut(const TConnectivityBlock& block) {
    std::vector<TSubLayersLeftOut> leftOut;
    const std::vector<std::vector<TUnitRun>> others = ConnectedRuns(block);
    for (std::size_t k = 0; k < others.size(); ++k)
        for (const TUnitRun& run : others[k])
            if (run.subsLeftOut > 0 && FirstRun(others[k], run.label) == &run)
                leftOut.push_back({block.connectedNames[k], run.label, run.subsLeftOut});
    return leftOut;
}

// Two main rows with extra rows 2 and 0 give 2 + 2 + 5 = 9, the last five being the gap before the
// next block.
int ConnectivityBlockHeight(const TConnectivityBlock& block) {
    const std::vector<int> extra = ConnectivityExtraRows(block);
    return static_cast<int>(extra.size()) + std::accumulate(extra.begin(), extra.end(), 0) + kRowsBetweenBlocks;
}

// The caller should pass the same centred object for successive blocks on a sheet, since it
// records the area already formatted. The block needs its main slot and one connected name for
// each further slot.
void WriteConnectivityBlock(excel::TWorksheet& sheet, const TConnectivityBlock& block, int startRow,
                            TCentredArea& centred) {
    TBlockWriter(sheet, block, startRow).Write(startRow, centred);
}

}  // namespace multiwell

#pragma once
// One worksheet of an .xlsx workbook edited in place: its XML part is changed as the spreadsheet
// would change it, in the element order the format requires, and the sheet's cell texts are kept
// up to date for reading.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/excel/xlsx_package.h"
#include "platform/core/excel/xlsx_styles.h"

namespace excel {

// Cells firstRow..lastRow by firstColumn..lastColumn, counted from 1.
struct CellRange {
    int firstRow = 1;
    int firstColumn = 1;
    int lastRow = 1;
    int lastColumn = 1;
    bool Contains(int row, int column) const {
        return row >= firstRow && row <= lastRow && column >= firstColumn && column <= lastColumn;
    }
    bool operator==(const CellRange&) const = default;
    bool Overlaps(const CellRange& other) const {
        return firstRow <= other.lastRow && other.firstRow <= lastRow && firstColumn <= other.lastColumn &&
               other.firstColumn <= lastColumn;
    }
};

// The range between two cells named as the spreadsheet names them ("A1", "h20"), in either
// order. Raises EWorkbookFormat for a name that is no cell of the sheet.
CellRange NamedRange(std::string_view firstCell, std::string_view lastCell);

// "A1:H20", or "A1" for a single cell.
std::string RangeName(const CellRange& range);

// The number a cell text is stored as, as the spreadsheet reads typed text: blanks around an
// optionally signed decimal number with an optional exponent. False for any other text.
bool SpreadsheetNumber(std::string_view text, double& number);

class XlsxSheetEditor {
public:
    // view: the sheet's cell texts, changed along with the part. styles: the workbook's styles,
    // asked for only when a cell is aligned.
    XlsxSheetEditor(const Package& package, std::string part, SheetCells& view, std::function<XlsxStyles&()> styles);

    // Cells(row, column).Value := text. Text that reads as a number is stored as that number
    // (15 significant digits), other text as an inline string, "" empties the cell; its format
    // stays. Raises EWorkbookFormat for a cell outside the sheet or text that is not UTF-8.
    void SetValue(int row, int column, const std::string& text);
    // Range.Merge(False): the range and every merge it overlaps become one merge of the range
    // covering them all, whose top left cell alone keeps its value. A single cell merges nothing.
    void Merge(const CellRange& range);
    // Range.HorizontalAlignment: every stored cell of the range gets a format aligned so; cells
    // stored later in the range, while this editor lives, get it too.
    void Align(const CellRange& range, int alignment);
    // Columns(column).ColumnWidth := width, stored as the column's width in the file.
    void SetColumnWidth(int column, double width);

    // Whether the part was edited since it was read or saved.
    bool Changed() const { return changed_; }
    void MarkSaved() { changed_ = false; }
    const std::string& PartName() const { return part_; }
    // The part as it is now, its dimension and merges brought up to date.
    std::string Text();

private:
    struct Row {
        explicit Row(pugi::xml_node rowNode) : node(rowNode) {}
        pugi::xml_node node;
        std::map<int, pugi::xml_node> cells;
        // The stored cells of columns alignedFirst..alignedLast all have formats aligned so
        // ("" when not known): aligning them again can skip the row.
        std::string aligned;
        int alignedFirst = 0;
        int alignedLast = 0;
    };
    void IndexCells();
    void ReadMerges();
    Row& RowAt(int row);
    pugi::xml_node CellAt(int row, int column);
    unsigned NewCellFormat(int row, int column) const;
    pugi::xml_node ColumnAt(int column) const;
    void ClearValue(int row, int column, pugi::xml_node cell);
    template <typename Visit>
    void ForEachStoredCell(const CellRange& range, Visit visit);
    void WriteMerges();
    void WriteDimension();
    pugi::xml_node InsertInOrder(const char* local);
    std::string Named(const char* local) const { return prefix_ + local; }

    std::string part_;
    std::unique_ptr<XmlPart> xml_;
    SheetCells& view_;
    std::function<XlsxStyles&()> styles_;
    std::string prefix_;  // of the sheet's element names ("x:" or "")
    pugi::xml_node root_;
    pugi::xml_node sheetData_;
    std::map<int, Row> rows_;
    // Merges by their top left cell (row, column); the tallest one bounds a search by rows.
    std::map<std::pair<int, int>, CellRange> merges_;
    int tallestMerge_ = 1;
    bool mergesChanged_ = false;
    // The alignments given while this editor lives, in order, and for each band of
    // kAlignmentBandRows rows the ones that reach into it.
    static constexpr int kAlignmentBandRows = 32;
    std::vector<std::pair<CellRange, std::string>> alignments_;
    std::unordered_map<int, std::vector<std::size_t>> alignmentsByBand_;
    bool changed_ = false;
};

}  // namespace excel

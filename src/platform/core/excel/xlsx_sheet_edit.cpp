/*
 * Edits one worksheet part directly in its XML tree, so that what an edit does not touch is kept,
 * and passes new cell texts on to the view. Opening indexes the rows, cells and merges in ordered
 * maps; edits find or create nodes through those maps, which keeps new nodes in ascending order.
 * Alignments are also remembered, since cells that do not exist yet take them when they are
 * created. Text brings the merges and the used range up to date in the tree and then serializes
 * it.
 */
#include "platform/core/excel/xlsx_sheet_edit.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>

#include "platform/core/rtl/floatfmt.h"

namespace excel {
namespace {

// The worksheet's child elements in the order the format requires.
constexpr const char* kSheetElementOrder[] = {
    "sheetPr", "dimension", "sheetViews", "sheetFormatPr", "cols", "sheetData", "sheetCalcPr",
    "sheetProtection", "protectedRanges", "scenarios", "autoFilter", "sortState", "dataConsolidate",
    "customSheetViews", "mergeCells", "phoneticPr", "conditionalFormatting", "dataValidations", "hyperlinks",
    "printOptions", "pageMargins", "pageSetup", "headerFooter", "rowBreaks", "colBreaks", "customProperties",
    "cellWatches", "ignoredErrors", "smartTags", "drawing", "legacyDrawing", "legacyDrawingHF", "drawingHF",
    "picture", "oleObjects", "controls", "webPublishItems", "tableParts", "extLst",
};

// The element's place in kSheetElementOrder; -1 for an element of no known place.
int SheetElementRank(std::string_view local) {
    for (int i = 0; i < static_cast<int>(std::size(kSheetElementOrder)); ++i)
        if (local == kSheetElementOrder[i]) return i;
    return -1;
}

// Column numbers have no zero digit, hence the - 1 at each step: 28 gives 27 % 26 = 1, "B", then
// 27 / 26 = 1, "A", so "AB". Column 0 gives no letters.
std::string ColumnLetters(int column) {
    std::string letters;
    for (; column > 0; column = (column - 1) / 26) letters.insert(letters.begin(), static_cast<char>('A' + (column - 1) % 26));
    return letters;
}

std::string CellName(int row, int column) { return ColumnLetters(column) + std::to_string(row); }

CellRange SingleCell(std::string_view name) {
    std::string upper(name);
    // ParseReference takes capitals only, so "b7" becomes "B7" first; the message still shows the
    // name as given.
    std::transform(upper.begin(), upper.end(), upper.begin(), [](char c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; });
    CellRange cell;
    if (!ParseReference(upper, cell.firstRow, cell.firstColumn))
        throw EWorkbookFormat("\"" + std::string(name) + "\" names no cell");
    cell.lastRow = cell.firstRow;
    cell.lastColumn = cell.firstColumn;
    return cell;
}

void CheckCell(int row, int column) {
    if (row < 1 || row > kSheetRows || column < 1 || column > kSheetColumns)
        throw EWorkbookFormat("cell (" + std::to_string(row) + ", " + std::to_string(column) + ") is outside the sheet");
}

bool IsUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        unsigned char lead = static_cast<unsigned char>(text[i]);
        std::size_t length = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 0;
        if (length == 0 || i + length > text.size()) return false;
        // Keeps the lead byte's payload bits: for C3 A9 the length is 2, the mask 0x7F >> 2 = 0x1F
        // leaves 3, and the next byte makes 3 << 6 | 0x29 = 0xE9.
        unsigned long code = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            unsigned char next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = code << 6 | (next & 0x3F);
        }
        // The smallest code for each length: C0 80 decodes to 0, below 0x80, and is refused as
        // longer than needed. Surrogate codes and those past 0x10FFFF are refused too.
        static constexpr unsigned long kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < kShortest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += length;
    }
    return true;
}

// Control characters XML cannot hold, written as the format escapes them ("_x0001_").
std::string EscapedControls(const std::string& text) {
    std::string escaped;
    for (char c : text) {
        unsigned char byte = static_cast<unsigned char>(c);
        // XML 1.0 allows tab, line feed and carriage return, so they stay. A zero byte is escaped
        // as well, and so cannot cut the text short when it is later passed as a C string.
        if (byte < 0x20 && c != '\t' && c != '\n' && c != '\r') {
            char code[8];
            std::snprintf(code, sizeof code, "_x%04X_", byte);
            escaped += code;
        } else {
            escaped += c;
        }
    }
    return escaped;
}

// Without xml:space="preserve" a spreadsheet may drop blanks at the ends of a text; blanks inside
// need no mark.
bool NeedsPreservedSpace(const std::string& text) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    return !text.empty() && (blank(text.front()) || blank(text.back()));
}

int IntAttribute(pugi::xml_node node, const char* name) { return node.attribute(name).as_int(0); }

void SetAttribute(pugi::xml_node node, const char* name, const char* value) {
    pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute) attribute = node.append_attribute(name);
    attribute.set_value(value);
}

}  // namespace

// The two cells may be any opposite corners: "B5" and "A2" give rows 2 to 5 and columns 1 to 2.
CellRange NamedRange(std::string_view firstCell, std::string_view lastCell) {
    CellRange first = SingleCell(firstCell);
    CellRange last = SingleCell(lastCell);
    return {std::min(first.firstRow, last.firstRow), std::min(first.firstColumn, last.firstColumn),
            std::max(first.firstRow, last.firstRow), std::max(first.firstColumn, last.firstColumn)};
}

std::string RangeName(const CellRange& range) {
    std::string first = CellName(range.firstRow, range.firstColumn);
    if (range.firstRow == range.lastRow && range.firstColumn == range.lastColumn) return first;
    return first + ":" + CellName(range.lastRow, range.lastColumn);
}

// Decides whether SetValue stores a number or a text. " -1.5e3 " gives -1500, while "1,5", "0x10"
// and "12 kg" stay text. Spaces at the ends are skipped, tabs are not.
bool SpreadsheetNumber(std::string_view text, double& number) {
    std::size_t begin = text.find_first_not_of(' ');
    if (begin == std::string_view::npos) return false;
    text = text.substr(begin, text.find_last_not_of(' ') - begin + 1);
    bool negative = false;
    if (text.front() == '+' || text.front() == '-') {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // from_chars takes "inf", "nan" and hexadecimal forms too: accept only digits, one point and
    // an exponent.
    std::size_t i = 0;
    std::size_t digits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
    if (i < text.size() && text[i] == '.') ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
    // Digits on both sides of the point count, so a lone sign or "." is refused while ".5" goes
    // on.
    if (digits == 0) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        std::size_t exponentStart = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
        if (i == exponentStart) return false;
    }
    if (i != text.size()) return false;
    std::string plain(text);
    if (plain.front() == '.') plain.insert(plain.begin(), '0');
    auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), number);
    // A number too large for a double, such as "1e999", also stays text.
    if (error != std::errc() || end != plain.data() + plain.size() || !std::isfinite(number)) return false;
    if (negative) number = -number;
    return true;
}

// The part is parsed as editable because it is written back whole. root_ is set from xml_, so the
// class has to declare xml_ before it.
XlsxSheetEditor::XlsxSheetEditor(const Package& package, std::string part, SheetCells& view,
                                 std::function<XlsxStyles&()> styles)
    : part_(std::move(part)), xml_(std::make_unique<XmlPart>(package, part_, true)), view_(view),
      styles_(std::move(styles)), root_(xml_->Root()) {
    std::string_view rootName = root_.name();
    std::size_t colon = rootName.find(':');
    // Kept with its colon: "x:worksheet" gives "x:". New elements need the prefix to fall in the
    // same namespace.
    if (colon != std::string_view::npos) prefix_ = std::string(rootName.substr(0, colon + 1));
    sheetData_ = Child(root_, "sheetData");
    if (!sheetData_) sheetData_ = InsertInOrder("sheetData");
    IndexCells();
    ReadMerges();
}

// Rows and cells get their references where the part leaves them implied, so that new ones can
// go between them.
void XlsxSheetEditor::IndexCells() {
    // Carries over from row to row: a row without a number follows the one before, so after row 5
    // it becomes row 6.
    int row = 0;
    ForEachChild(sheetData_, "row", [&](pugi::xml_node rowNode) {
        if (rowNode.attribute("r"))
            row = IntAttribute(rowNode, "r");
        else
            rowNode.prepend_attribute("r").set_value(++row);
        if (row < 1 || row > kSheetRows) throw EWorkbookFormat("sheet " + part_ + " has a row outside the sheet");
        // A row held twice would leave one of its nodes outside the index, where edits could not
        // find it.
        auto [place, added] = rows_.try_emplace(row, Row(rowNode));
        if (!added) throw EWorkbookFormat("sheet " + part_ + " holds row " + std::to_string(row) + " twice");
        Row& entry = place->second;
        int column = 0;
        ForEachChild(rowNode, "c", [&](pugi::xml_node cell) {
            int cellRow = 0;
            if (pugi::xml_attribute reference = cell.attribute("r")) {
                // ParseReference also sets column, so a cell without a reference counts on from
                // it: after "D3" comes "E3". A reference that names another row is refused.
                if (!ParseReference(reference.value(), cellRow, column) || cellRow != row)
                    throw EWorkbookFormat("sheet " + part_ + " has a bad cell reference");
            } else {
                if (++column > kSheetColumns) throw EWorkbookFormat("sheet " + part_ + " has a cell outside the sheet");
                cell.prepend_attribute("r").set_value(CellName(row, column).c_str());
            }
            if (!entry.cells.emplace(column, cell).second)
                throw EWorkbookFormat("sheet " + part_ + " holds cell " + CellName(row, column) + " twice");
        });
    });
}

void XlsxSheetEditor::ReadMerges() {
    ForEachChild(Child(root_, "mergeCells"), "mergeCell", [&](pugi::xml_node merge) {
        std::string_view reference = merge.attribute("ref").value();
        std::size_t colon = reference.find(':');
        CellRange range = NamedRange(reference.substr(0, colon),
                                     colon == std::string_view::npos ? reference : reference.substr(colon + 1));
        // Keyed by the top-left corner, so the map runs by row and then column, the order Merge
        // searches in.
        merges_[{range.firstRow, range.firstColumn}] = range;
        tallestMerge_ = std::max(tallestMerge_, range.lastRow - range.firstRow + 1);
    });
}

// lower_bound finds the row or the first one after it; a new node goes before that one in the tree
// and in the map, as rows must ascend in the file.
XlsxSheetEditor::Row& XlsxSheetEditor::RowAt(int row) {
    auto found = rows_.lower_bound(row);
    if (found != rows_.end() && found->first == row) return found->second;
    pugi::xml_node node = found == rows_.end() ? sheetData_.append_child(Named("row").c_str())
                                               : sheetData_.insert_child_before(Named("row").c_str(), found->second.node);
    node.append_attribute("r").set_value(row);
    return rows_.emplace_hint(found, row, Row(node))->second;
}

pugi::xml_node XlsxSheetEditor::CellAt(int row, int column) {
    Row& entry = RowAt(row);
    auto found = entry.cells.lower_bound(column);
    if (found != entry.cells.end() && found->first == column) return found->second;
    pugi::xml_node cell;
    // A new cell goes before the next cell by column, or before the row's extLst, which must stay
    // last.
    if (found != entry.cells.end())
        cell = entry.node.insert_child_before(Named("c").c_str(), found->second);
    else if (pugi::xml_node extension = Child(entry.node, "extLst"))
        cell = entry.node.insert_child_before(Named("c").c_str(), extension);
    else
        cell = entry.node.append_child(Named("c").c_str());
    cell.append_attribute("r").set_value(CellName(row, column).c_str());
    // Needs the row in rows_, which RowAt has seen to. Format 0 is the default and needs no
    // attribute.
    if (unsigned format = NewCellFormat(row, column)) cell.append_attribute("s").set_value(format);
    // With the name cleared, a later Align to a named alignment no longer skips this row and
    // visits the new cell too.
    if (entry.alignedFirst <= column && column <= entry.alignedLast) entry.aligned.clear();
    // "spans" only hints at the row's columns; keep it true.
    if (pugi::xml_attribute spans = entry.node.attribute("spans")) {
        int first = 0;
        int last = 0;
        // A span "2:5" becomes "2:7" for a new cell in column 7; one that cannot be read is left
        // alone.
        if (std::sscanf(spans.value(), "%d:%d", &first, &last) == 2)
            spans.set_value((std::to_string(std::min(first, column)) + ":" + std::to_string(std::max(last, column))).c_str());
    }
    entry.cells.emplace_hint(found, column, cell);
    return cell;
}

// Gives an empty node when no entry covers the column, and its attributes then read as 0.
pugi::xml_node XlsxSheetEditor::ColumnAt(int column) const {
    pugi::xml_node found;
    ForEachChild(Child(root_, "cols"), "col", [&](pugi::xml_node col) {
        if (IntAttribute(col, "min") <= column && column <= IntAttribute(col, "max")) found = col;
    });
    return found;
}

// A new cell takes its row's format, else its column's, aligned as the latest alignment over it.
unsigned XlsxSheetEditor::NewCellFormat(int row, int column) const {
    pugi::xml_node rowNode = rows_.at(row).node;
    // A row's format counts only when customFormat is set; otherwise the column's entry decides,
    // or format 0 without one.
    unsigned format = rowNode.attribute("customFormat").as_bool() ? rowNode.attribute("s").as_uint()
                                                                  : ColumnAt(column).attribute("style").as_uint();
    auto band = alignmentsByBand_.find((row - 1) / kAlignmentBandRows);
    if (band == alignmentsByBand_.end()) return format;
    // Runs from the newest back, because a later alignment overrides an earlier one. The band
    // limits the search to alignments that touch its rows.
    for (auto index = band->second.rbegin(); index != band->second.rend(); ++index) {
        const auto& [range, horizontal] = alignments_[*index];
        if (range.Contains(row, column)) return styles_().Aligned(format, horizontal);
    }
    return format;
}

// Removes the content together with its type, as a type left behind would misread the next value;
// a formula goes as well. The format in "s" stays.
void XlsxSheetEditor::ClearValue(int row, int column, pugi::xml_node cell) {
    cell.remove_attribute("t");
    while (pugi::xml_node child = cell.first_child()) cell.remove_child(child);
    view_.Set(row, column, "");
}

void XlsxSheetEditor::SetValue(int row, int column, const std::string& text) {
    // Both checks come before anything is touched, so a refused value leaves the sheet unchanged.
    CheckCell(row, column);
    if (!IsUtf8(text)) throw EWorkbookFormat("the text for cell " + CellName(row, column) + " is not UTF-8");
    changed_ = true;
    pugi::xml_node cell = CellAt(row, column);
    ClearValue(row, column, cell);
    // An empty text still leaves the cell in place, with its format but no value.
    if (text.empty()) return;
    double number = 0;
    // Text that looks like a number is stored as one: "007" becomes 7, and the view gets the
    // stored form, not the one typed.
    if (SpreadsheetNumber(text, number)) {
        std::string stored = rtl::FloatToStr(number);
        cell.append_child(Named("v").c_str()).text().set(stored.c_str());
        view_.Set(row, column, stored);
        return;
    }
    // An inline string keeps the text inside this part, so the shared strings part needs no
    // change.
    cell.append_attribute("t").set_value("inlineStr");
    pugi::xml_node textNode = cell.append_child(Named("is").c_str()).append_child(Named("t").c_str());
    if (NeedsPreservedSpace(text)) textNode.append_attribute("xml:space").set_value("preserve");
    // The reader gives escaped control characters as they are stored, so the cell reads so now.
    std::string stored = EscapedControls(text);
    textNode.text().set(stored.c_str());
    view_.Set(row, column, stored);
}

// Visits only cells that exist, in row and then column order, so a large range over a sparse sheet
// costs no more than its stored rows and cells.
template <typename Visit>
void XlsxSheetEditor::ForEachStoredCell(const CellRange& range, Visit visit) {
    for (auto row = rows_.lower_bound(range.firstRow); row != rows_.end() && row->first <= range.lastRow; ++row)
        for (auto cell = row->second.cells.lower_bound(range.firstColumn);
             cell != row->second.cells.end() && cell->first <= range.lastColumn; ++cell)
            visit(row->first, cell->first, cell->second);
}

// Joins the range with the merges it overlaps until it stops growing, since merges must not
// overlap. With B2:C3 and C1:D1 merged, A1:B2 grows to A1:C3 in the first pass, only then meets
// C1:D1 and becomes A1:D3; a last pass finds no growth.
void XlsxSheetEditor::Merge(const CellRange& range) {
    CellRange covering = range;
    std::vector<std::pair<int, int>> overlapped;
    for (bool grown = true; grown;) {
        grown = false;
        overlapped.clear();
        // A merge that starts above can still reach in, but by no more than the tallest one's
        // rows: with first row 10 and tallest 3, the search starts at row 8. INT_MIN lets it start
        // before any column.
        auto first = merges_.lower_bound({covering.firstRow - tallestMerge_ + 1, INT_MIN});
        for (auto merge = first; merge != merges_.end() && merge->first.first <= covering.lastRow; ++merge) {
            const CellRange& other = merge->second;
            if (!other.Overlaps(covering)) continue;
            overlapped.push_back(merge->first);
            CellRange joined{std::min(covering.firstRow, other.firstRow), std::min(covering.firstColumn, other.firstColumn),
                             std::max(covering.lastRow, other.lastRow), std::max(covering.lastColumn, other.lastColumn)};
            if (joined != covering) {
                covering = joined;
                grown = true;
            }
        }
    }
    if (covering.firstRow == covering.lastRow && covering.firstColumn == covering.lastColumn) return;
    if (overlapped.size() == 1 && merges_.at(overlapped.front()) == covering) return;  // merged so already
    mergesChanged_ = changed_ = true;
    for (const std::pair<int, int>& key : overlapped) merges_.erase(key);
    merges_[{covering.firstRow, covering.firstColumn}] = covering;
    tallestMerge_ = std::max(tallestMerge_, covering.lastRow - covering.firstRow + 1);
    // A merged area shows its top-left cell alone, so the values of the others are cleared; their
    // nodes and formats stay.
    ForEachStoredCell(covering, [&](int row, int column, pugi::xml_node cell) {
        if (row != covering.firstRow || column != covering.firstColumn) ClearValue(row, column, cell);
    });
}

// Changes the formats of cells that exist and records the range for those made later, which
// NewCellFormat looks up. The row's aligned fields remember a span of columns already done, so a
// repeated call over the same cells is cheap.
void XlsxSheetEditor::Align(const CellRange& range, int alignment) {
    std::string horizontal = HorizontalAlignmentName(alignment);
    changed_ = true;
    // Most cells of a range share a format: the last one looked up is kept at hand.
    unsigned from = UINT_MAX;
    unsigned to = 0;
    for (auto row = rows_.lower_bound(range.firstRow); row != rows_.end() && row->first <= range.lastRow; ++row) {
        Row& entry = row->second;
        bool sameAlignment = entry.aligned == horizontal;
        // Holds because CellAt clears the record when it adds a cell among the remembered columns.
        if (sameAlignment && entry.alignedFirst <= range.firstColumn && range.lastColumn <= entry.alignedLast) continue;
        for (auto cell = entry.cells.lower_bound(range.firstColumn);
             cell != entry.cells.end() && cell->first <= range.lastColumn; ++cell) {
            pugi::xml_attribute style = cell->second.attribute("s");
            unsigned format = style.as_uint();
            if (format != from) {
                from = format;
                to = styles_().Aligned(format, horizontal);
            }
            if (to == format) continue;
            if (!style) style = cell->second.append_attribute("s");
            style.set_value(to);
        }
        // Spans that overlap or touch become one: columns 2 to 4 and then 5 to 6 are kept as 2 to
        // 6. With a gap or another alignment only the new range is remembered.
        bool joins = sameAlignment && entry.alignedFirst <= range.lastColumn + 1 && range.firstColumn <= entry.alignedLast + 1;
        entry.alignedFirst = joins ? std::min(entry.alignedFirst, range.firstColumn) : range.firstColumn;
        entry.alignedLast = joins ? std::max(entry.alignedLast, range.lastColumn) : range.lastColumn;
        entry.aligned = horizontal;
    }
    // The size is the index the record gets from emplace_back below, so the bands must be filled
    // first.
    for (int band = (range.firstRow - 1) / kAlignmentBandRows; band <= (range.lastRow - 1) / kAlignmentBandRows; ++band)
        alignmentsByBand_[band].push_back(alignments_.size());
    alignments_.emplace_back(range, horizontal);
}

void XlsxSheetEditor::SetColumnWidth(int column, double width) {
    if (column < 1 || column > kSheetColumns) throw EWorkbookFormat("column " + std::to_string(column) + " is outside the sheet");
    // Written as a negation so that NaN, which fails both comparisons, is refused too.
    if (!(width >= 0 && width <= 255)) throw EWorkbookFormat("a column width must lie between 0 and 255");
    changed_ = true;
    pugi::xml_node cols = Child(root_, "cols");
    if (!cols) cols = InsertInOrder("cols");
    pugi::xml_node col = ColumnAt(column);
    if (col) {
        // Split the columns' entry so that this column has its own.
        int first = IntAttribute(col, "min");
        int last = IntAttribute(col, "max");
        // An entry for columns 2 to 6 split at 4 becomes 2 to 3, 4 and 5 to 6; the copies keep the
        // width and style of the old one.
        if (first < column) {
            pugi::xml_node before = cols.insert_copy_before(col, col);
            before.attribute("max").set_value(column - 1);
        }
        if (column < last) {
            pugi::xml_node after = cols.insert_copy_after(col, col);
            after.attribute("min").set_value(column + 1);
        }
        col.attribute("min").set_value(column);
        col.attribute("max").set_value(column);
    } else {
        pugi::xml_node next;
        // Entries must ascend, so the new one goes before the first that starts later, or at the
        // end.
        ForEachChild(cols, "col", [&](pugi::xml_node other) {
            if (!next && IntAttribute(other, "min") > column) next = other;
        });
        col = next ? cols.insert_child_before(Named("col").c_str(), next) : cols.append_child(Named("col").c_str());
        col.append_attribute("min").set_value(column);
        col.append_attribute("max").set_value(column);
    }
    SetAttribute(col, "width", rtl::FloatToStr(width).c_str());
    // Marks the width as set by hand; without it a spreadsheet may use its default width.
    SetAttribute(col, "customWidth", "1");
}

// A new child of the worksheet placed before the first child that follows it in the format's order.
pugi::xml_node XlsxSheetEditor::InsertInOrder(const char* local) {
    // local must be in the table. Unknown elements rank -1 and are passed over; mergeCells, for
    // one, lands after sheetData and before pageMargins.
    int rank = SheetElementRank(local);
    for (pugi::xml_node child : root_.children())
        if (child.type() == pugi::node_element && SheetElementRank(LocalName(child)) > rank)
            return root_.insert_child_before(Named(local).c_str(), child);
    return root_.append_child(Named(local).c_str());
}

void XlsxSheetEditor::WriteMerges() {
    if (!mergesChanged_) return;
    // The list is written anew rather than patched, so its count and order come straight from
    // merges_.
    if (pugi::xml_node old = Child(root_, "mergeCells")) root_.remove_child(old);
    if (merges_.empty()) return;
    pugi::xml_node list = InsertInOrder("mergeCells");
    list.append_attribute("count").set_value(static_cast<unsigned>(merges_.size()));
    for (const auto& [key, range] : merges_)
        list.append_child(Named("mergeCell").c_str()).append_attribute("ref").set_value(RangeName(range).c_str());
    mergesChanged_ = false;
}

void XlsxSheetEditor::WriteDimension() {
    pugi::xml_node dimension = Child(root_, "dimension");
    if (!dimension) return;
    // Starts inside out, so the first row with cells sets all four sides; a lastRow still 0 means
    // there were none.
    CellRange used{INT_MAX, INT_MAX, 0, 0};
    for (const auto& [row, entry] : rows_) {
        if (entry.cells.empty()) continue;
        used.firstRow = std::min(used.firstRow, row);
        used.lastRow = row;
        used.firstColumn = std::min(used.firstColumn, entry.cells.begin()->first);
        used.lastColumn = std::max(used.lastColumn, entry.cells.rbegin()->first);
    }
    if (used.lastRow == 0) used = CellRange{};
    SetAttribute(dimension, "ref", RangeName(used).c_str());
}

std::string XlsxSheetEditor::Text() {
    // Both calls change the tree, so they must run before it is serialized.
    WriteMerges();
    WriteDimension();
    return xml_->Text();
}

}  // namespace excel

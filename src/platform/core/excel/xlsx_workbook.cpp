/*
 * Reads the bytes of an .xlsx workbook into sheet names, cell texts and the index of the active
 * sheet. The workbook part's relationships lead to the shared strings and the sheets; the strings
 * are loaded before any sheet because cells refer to them by position. Each worksheet is then
 * walked row by row, and each cell is turned into text according to its type. Malformed content
 * raises EWorkbookFormat, so the caller gets no half-read workbook.
 */
#include "platform/core/excel/xlsx_workbook.h"

#include <charconv>
#include <cmath>

#include "platform/core/excel/xlsx_package.h"
#include "platform/core/rtl/floatfmt.h"

namespace excel {
namespace {

// The text of a string item: its <t>, or the <t> of each rich-text run; phonetic runs left out.
std::string StringItemText(pugi::xml_node item) {
    if (pugi::xml_node text = Child(item, "t")) return text.text().get();
    std::string joined;
    ForEachChild(item, "r", [&](pugi::xml_node run) { joined += Child(run, "t").text().get(); });
    return joined;
}

// Each item adds one entry, even an empty one, since cells name strings by their position counted
// from 0. Without such a relationship the list is empty, and a cell that refers to a shared string
// raises.
std::vector<std::string> ReadSharedStrings(const Package& package, const std::vector<Relationship>& relationships) {
    std::vector<std::string> strings;
    for (const Relationship& relationship : relationships) {
        if (!std::string_view(relationship.type).ends_with("/sharedStrings")) continue;
        XmlPart xml(package, relationship.target);
        ForEachChild(xml.Root(), "si", [&](pugi::xml_node item) { strings.push_back(StringItemText(item)); });
    }
    return strings;
}

// Where a cell is, for messages: "3:2 of xl/worksheets/sheet1.xml".
struct CellPlace {
    int row;
    int column;
    // Held by reference, so a place must not outlive the part name it was made with.
    const std::string& part;
    std::string Text() const { return std::to_string(row) + ":" + std::to_string(column) + " of " + part; }
};

std::string NumberText(std::string_view value, const CellPlace& where) {
    double number = 0;
    auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    // The number has to fill the whole value: "1e3" passes, "12abc" and " 5" raise. from_chars
    // also accepts "inf" and "nan", which the isfinite test turns away.
    if (error != std::errc() || end != value.data() + value.size() || !std::isfinite(number))
        throw EWorkbookFormat("cell " + where.Text() + " holds no number");
    return rtl::FloatToStr(number);
}

std::string CellText(pugi::xml_node cell, const std::vector<std::string>& shared, const CellPlace& where) {
    std::string_view type = cell.attribute("t").value();
    // Handled before <v> is looked for, because an inline string keeps its text in <is> and would
    // otherwise read as empty.
    if (type == "inlineStr") return StringItemText(Child(cell, "is"));
    pugi::xml_node valueNode = Child(cell, "v");
    if (!valueNode) return "";
    std::string_view value = valueNode.text().get();
    if (type == "s") {
        unsigned long index = 0;
        auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), index);
        // With 3 shared strings the indexes 0 to 2 are valid; "3", "-1" and an empty value raise.
        if (error != std::errc() || end != value.data() + value.size() || index >= shared.size())
            throw EWorkbookFormat("cell " + where.Text() + " names a shared string that does not exist");
        return shared[index];
    }
    if (type == "b") {
        if (value == "1") return "True";
        if (value == "0") return "False";
        throw EWorkbookFormat("cell " + where.Text() + " holds no boolean");
    }
    if (type == "str" || type == "e" || type == "d") return std::string(value);
    // A cell without a type is a number. An empty <v> gives empty text here, since NumberText
    // would raise for it.
    if (type.empty() || type == "n") return value.empty() ? std::string() : NumberText(value, where);
    throw EWorkbookFormat("cell " + where.Text() + " has an unknown type");
}

void ReadSheetCells(const Package& package, const std::string& part, const std::vector<std::string>& shared,
                    SheetCells& cells) {
    XmlPart xml(package, part);
    pugi::xml_node data = Child(xml.Root(), "sheetData");
    // The last row number seen, kept across rows: a row without its own number follows the one
    // before it. After a row numbered 5, an unnumbered one is 6.
    int row = 0;
    ForEachChild(data, "row", [&](pugi::xml_node rowNode) {
        if (pugi::xml_attribute number = rowNode.attribute("r")) {
            long value = 0;
            std::string_view text = number.value();
            auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
            // The range is checked while the value is still a long, before it is narrowed to int.
            if (error != std::errc() || end != text.data() + text.size() || value < 1 || value > kSheetRows)
                throw EWorkbookFormat("sheet " + part + " has a row outside the sheet");
            row = static_cast<int>(value);
        } else if (++row > kSheetRows) {
            throw EWorkbookFormat("sheet " + part + " has a row outside the sheet");
        }
        // Starts over in each row. ParseReference sets it from a cell's reference, so an
        // unreferenced cell after "C4" lands in column 4.
        int column = 0;
        ForEachChild(rowNode, "c", [&](pugi::xml_node cell) {
            if (pugi::xml_attribute reference = cell.attribute("r")) {
                int cellRow = 0;
                // A reference has to agree with its row: "B7" inside row 6 raises.
                if (!ParseReference(reference.value(), cellRow, column) || cellRow != row)
                    throw EWorkbookFormat("sheet " + part + " has a bad cell reference");
            } else if (++column > kSheetColumns) {
                throw EWorkbookFormat("sheet " + part + " has a cell outside the sheet");
            }
            cells.Set(row, column, CellText(cell, shared, CellPlace{row, column, part}));
        });
    });
}

}  // namespace

WorkbookData ReadXlsxWorkbook(std::string_view bytes) {
    Package package(bytes);
    std::string workbookPart = WorkbookPartName(package);
    std::vector<Relationship> relationships = ReadRelationships(package, workbookPart);
    std::vector<std::string> shared = ReadSharedStrings(package, relationships);
    XmlPart workbook(package, workbookPart);

    WorkbookData book;
    for (const SheetPart& part : ReadSheetParts(workbook, relationships)) {
        SheetData& sheet = book.sheets.emplace_back();
        sheet.name = part.name;
        // A sheet that is no worksheet keeps its name and its place in the list but gets no cells,
        // so the active tab's index still counts it.
        if (part.worksheet) ReadSheetCells(package, part.part, shared, sheet.cells);
    }
    if (book.sheets.empty()) throw EWorkbookFormat("the workbook has no sheets");
    pugi::xml_node view = Child(Child(workbook.Root(), "bookViews"), "workbookView");
    unsigned active = view.attribute("activeTab").as_uint(0);
    // A missing tab number reads as 0, and one past the end falls back to the first sheet: with 3
    // sheets, 2 stays 2 and 7 becomes 0.
    book.activeSheet = active < book.sheets.size() ? static_cast<int>(active) : 0;
    return book;
}

}  // namespace excel

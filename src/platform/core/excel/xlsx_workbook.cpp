#include "platform/core/excel/xlsx_workbook.h"

#include <zip.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>
#include <pugixml.hpp>

#include "platform/core/rtl/floatfmt.h"

namespace excel {
namespace {

struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct EntryCloser {
    void operator()(zip_file_t* entry) const { zip_fclose(entry); }
};

class Package {
public:
    explicit Package(std::string_view bytes) {
        zip_error_t error;
        zip_error_init(&error);
        zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
        if (source) {
            archive_.reset(zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error));
            if (!archive_) zip_source_free(source);
        }
        if (!archive_) {
            std::string reason = zip_error_strerror(&error);
            zip_error_fini(&error);
            throw EWorkbookFormat("not a readable zip package (" + reason + ")");
        }
        zip_error_fini(&error);
        if (zip_get_num_entries(archive_.get(), 0) > kMaxPackageEntries)
            throw EWorkbookFormat("more than 10000 package entries");
    }

    bool Has(const std::string& name) const { return zip_name_locate(archive_.get(), name.c_str(), 0) >= 0; }

    // The part's bytes, checked against its stored size and CRC.
    std::string Read(const std::string& name) const {
        zip_int64_t index = zip_name_locate(archive_.get(), name.c_str(), 0);
        if (index < 0) throw EWorkbookFormat("part " + name + " missing");
        zip_stat_t stat;
        if (zip_stat_index(archive_.get(), index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
            throw EWorkbookFormat("part " + name + " unreadable");
        if (stat.size > static_cast<zip_uint64_t>(kMaxPartBytes)) throw EWorkbookFormat("part " + name + " too large");
        std::unique_ptr<zip_file_t, EntryCloser> entry(zip_fopen_index(archive_.get(), index, 0));
        if (!entry) throw EWorkbookFormat("part " + name + " unreadable (" + zip_strerror(archive_.get()) + ")");
        std::string data;
        char buffer[65536];
        for (;;) {
            zip_int64_t got = zip_fread(entry.get(), buffer, sizeof buffer);
            if (got < 0) throw EWorkbookFormat("part " + name + " damaged (" + zip_file_strerror(entry.get()) + ")");
            if (got == 0) break;
            if (data.size() + static_cast<std::size_t>(got) > stat.size)
                throw EWorkbookFormat("part " + name + " longer than stored");
            data.append(buffer, static_cast<std::size_t>(got));
        }
        if (data.size() != stat.size) throw EWorkbookFormat("part " + name + " shorter than stored");
        return data;
    }

private:
    std::unique_ptr<zip_t, ArchiveCloser> archive_;
};

// An XML part parsed; element names are compared without their namespace prefix.
class XmlPart {
public:
    XmlPart(const Package& package, const std::string& name) : text_(package.Read(name)) {
        pugi::xml_parse_result result = document_.load_buffer_inplace(
            text_.data(), text_.size(), pugi::parse_default | pugi::parse_ws_pcdata_single);
        if (!result) throw EWorkbookFormat("part " + name + " is not well-formed XML (" + result.description() + ")");
    }
    pugi::xml_node Root() const { return document_.document_element(); }

private:
    std::string text_;
    pugi::xml_document document_;
};

std::string_view LocalName(pugi::xml_node node) {
    std::string_view name = node.name();
    std::size_t colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

pugi::xml_node Child(pugi::xml_node node, std::string_view name) {
    for (pugi::xml_node child : node.children())
        if (child.type() == pugi::node_element && LocalName(child) == name) return child;
    return {};
}

// An attribute by its local name ("r:id" is found as "id" in any namespace).
pugi::xml_attribute Attribute(pugi::xml_node node, std::string_view name) {
    for (pugi::xml_attribute attribute : node.attributes()) {
        std::string_view full = attribute.name();
        std::size_t colon = full.find(':');
        if ((colon == std::string_view::npos ? full : full.substr(colon + 1)) == name) return attribute;
    }
    return {};
}

template <typename Visit>
void ForEachChild(pugi::xml_node node, std::string_view name, Visit visit) {
    for (pugi::xml_node child : node.children())
        if (child.type() == pugi::node_element && LocalName(child) == name) visit(child);
}

std::string_view Trailing(std::string_view text, std::string_view tail) {
    return text.size() >= tail.size() ? text.substr(text.size() - tail.size()) : std::string_view{};
}

// A relationship target resolved against the folder of the part that names it.
std::string ResolveTarget(std::string_view folder, std::string_view target) {
    std::string path = target.starts_with('/') ? std::string(target.substr(1)) : std::string(folder) + std::string(target);
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        std::string part = path.substr(start, end - start);
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    std::string resolved;
    for (const std::string& part : parts) resolved += (resolved.empty() ? "" : "/") + part;
    return resolved;
}

std::string FolderOf(std::string_view part) {
    std::size_t slash = part.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(part.substr(0, slash + 1));
}

std::string RelationshipsOf(std::string_view part) {
    std::size_t slash = part.rfind('/');
    std::string_view file = slash == std::string_view::npos ? part : part.substr(slash + 1);
    return FolderOf(part) + "_rels/" + std::string(file) + ".rels";
}

struct Relationship {
    std::string id;
    std::string type;
    std::string target;
};

std::vector<Relationship> ReadRelationships(const Package& package, std::string_view part) {
    std::vector<Relationship> relationships;
    std::string name = RelationshipsOf(part);
    if (!package.Has(name)) return relationships;
    XmlPart xml(package, name);
    ForEachChild(xml.Root(), "Relationship", [&](pugi::xml_node node) {
        if (std::string_view(node.attribute("TargetMode").value()) == "External") return;
        relationships.push_back({node.attribute("Id").value(), node.attribute("Type").value(),
                                 ResolveTarget(FolderOf(part), node.attribute("Target").value())});
    });
    return relationships;
}

std::string WorkbookPartName(const Package& package) {
    for (const Relationship& relationship : ReadRelationships(package, ""))
        if (Trailing(relationship.type, "/officeDocument") == "/officeDocument") return relationship.target;
    return "xl/workbook.xml";
}

// The text of a string item: its <t>, or the <t> of each rich-text run; phonetic runs left out.
std::string StringItemText(pugi::xml_node item) {
    if (pugi::xml_node text = Child(item, "t")) return text.text().get();
    std::string joined;
    ForEachChild(item, "r", [&](pugi::xml_node run) { joined += Child(run, "t").text().get(); });
    return joined;
}

std::vector<std::string> ReadSharedStrings(const Package& package, const std::vector<Relationship>& relationships) {
    std::vector<std::string> strings;
    for (const Relationship& relationship : relationships) {
        if (Trailing(relationship.type, "/sharedStrings") != "/sharedStrings") continue;
        XmlPart xml(package, relationship.target);
        ForEachChild(xml.Root(), "si", [&](pugi::xml_node item) { strings.push_back(StringItemText(item)); });
    }
    return strings;
}

// "AB12" to row 12, column 28; false when it is no reference inside the sheet.
bool ParseReference(std::string_view reference, int& row, int& column) {
    std::size_t i = 0;
    long letters = 0;
    while (i < reference.size() && reference[i] >= 'A' && reference[i] <= 'Z' && i < 3)
        letters = letters * 26 + (reference[i++] - 'A' + 1);
    if (letters < 1 || letters > kSheetColumns || i == reference.size()) return false;
    long number = 0;
    for (std::size_t j = i; j < reference.size(); ++j) {
        if (reference[j] < '0' || reference[j] > '9' || j - i >= 7) return false;
        number = number * 10 + (reference[j] - '0');
    }
    if (number < 1 || number > kSheetRows) return false;
    row = static_cast<int>(number);
    column = static_cast<int>(letters);
    return true;
}

std::string NumberText(std::string_view value, const std::string& where) {
    double number = 0;
    auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (error != std::errc() || end != value.data() + value.size() || !std::isfinite(number))
        throw EWorkbookFormat("cell " + where + " holds no number");
    return rtl::FloatToStr(number);
}

std::string CellText(pugi::xml_node cell, const std::vector<std::string>& shared, const std::string& where) {
    std::string_view type = cell.attribute("t").value();
    if (type == "inlineStr") return StringItemText(Child(cell, "is"));
    pugi::xml_node valueNode = Child(cell, "v");
    if (!valueNode) return "";
    std::string_view value = valueNode.text().get();
    if (type == "s") {
        unsigned long index = 0;
        auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), index);
        if (error != std::errc() || end != value.data() + value.size() || index >= shared.size())
            throw EWorkbookFormat("cell " + where + " names a shared string that does not exist");
        return shared[index];
    }
    if (type == "b") {
        if (value == "1") return "True";
        if (value == "0") return "False";
        throw EWorkbookFormat("cell " + where + " holds no boolean");
    }
    if (type == "str" || type == "e" || type == "d") return std::string(value);
    if (type.empty() || type == "n") return value.empty() ? std::string() : NumberText(value, where);
    throw EWorkbookFormat("cell " + where + " has an unknown type");
}

void ReadSheetCells(const Package& package, const std::string& part, const std::vector<std::string>& shared,
                    SheetCells& cells) {
    XmlPart xml(package, part);
    pugi::xml_node data = Child(xml.Root(), "sheetData");
    int row = 0;
    ForEachChild(data, "row", [&](pugi::xml_node rowNode) {
        if (pugi::xml_attribute number = rowNode.attribute("r")) {
            long value = 0;
            std::string_view text = number.value();
            auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
            if (error != std::errc() || end != text.data() + text.size() || value < 1 || value > kSheetRows)
                throw EWorkbookFormat("sheet " + part + " has a row outside the sheet");
            row = static_cast<int>(value);
        } else if (++row > kSheetRows) {
            throw EWorkbookFormat("sheet " + part + " has a row outside the sheet");
        }
        int column = 0;
        ForEachChild(rowNode, "c", [&](pugi::xml_node cell) {
            if (pugi::xml_attribute reference = cell.attribute("r")) {
                int cellRow = 0;
                if (!ParseReference(reference.value(), cellRow, column) || cellRow != row)
                    throw EWorkbookFormat("sheet " + part + " has a bad cell reference");
            } else if (++column > kSheetColumns) {
                throw EWorkbookFormat("sheet " + part + " has a cell outside the sheet");
            }
            std::string where = std::to_string(row) + ":" + std::to_string(column) + " of " + part;
            cells.Set(row, column, CellText(cell, shared, where));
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
    ForEachChild(Child(workbook.Root(), "sheets"), "sheet", [&](pugi::xml_node sheetNode) {
        std::string_view id = Attribute(sheetNode, "id").value();
        const Relationship* found = nullptr;
        for (const Relationship& relationship : relationships)
            if (relationship.id == id) found = &relationship;
        if (!found) throw EWorkbookFormat("sheet \"" + std::string(sheetNode.attribute("name").value()) + "\" has no part");
        SheetData& sheet = book.sheets.emplace_back();
        sheet.name = sheetNode.attribute("name").value();
        if (Trailing(found->type, "/worksheet") == "/worksheet")  // chart sheets hold no cells
            ReadSheetCells(package, found->target, shared, sheet.cells);
    });
    if (book.sheets.empty()) throw EWorkbookFormat("the workbook has no sheets");
    pugi::xml_node view = Child(Child(workbook.Root(), "bookViews"), "workbookView");
    unsigned active = view.attribute("activeTab").as_uint(0);
    book.activeSheet = active < book.sheets.size() ? static_cast<int>(active) : 0;
    return book;
}

}  // namespace excel

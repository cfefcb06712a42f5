#pragma once
// The parts of an Office Open XML package (.xlsx) the workbook reader and editor share: the zip
// package read from its bytes, XML parts, relationships and the workbook's sheets.

#include <zip.h>

#include <memory>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/excel/workbook_data.h"

namespace excel {

// Limits on what a package may ask of the reader.
inline constexpr long long kMaxPackageEntries = 10000;
inline constexpr long long kMaxPartBytes = 64LL << 20;

// A zip package over bytes the caller keeps alive. Raises EWorkbookFormat when damaged.
class Package {
public:
    explicit Package(std::string_view bytes);
    bool Has(const std::string& name) const;
    // The part's bytes, checked against its stored size and CRC.
    std::string Read(const std::string& name) const;

private:
    struct ArchiveCloser {
        void operator()(zip_t* archive) const { zip_discard(archive); }
    };
    std::unique_ptr<zip_t, ArchiveCloser> archive_;
};

// An XML part parsed; element names are compared without their namespace prefix. An editable
// part keeps its declaration, comments and whitespace so that it can be written back.
class XmlPart {
public:
    XmlPart(const Package& package, const std::string& name, bool editable = false);
    pugi::xml_node Root() const { return document_.document_element(); }
    // The part as written back: UTF-8, no indentation.
    std::string Text() const;

private:
    std::string text_;
    pugi::xml_document document_;
};

std::string_view LocalName(pugi::xml_node node);
// The first child element of that local name, or an empty node.
pugi::xml_node Child(pugi::xml_node node, std::string_view name);
// An attribute by its local name ("r:id" is found as "id" in any namespace).
pugi::xml_attribute Attribute(pugi::xml_node node, std::string_view name);

template <typename Visit>
void ForEachChild(pugi::xml_node node, std::string_view name, Visit visit) {
    for (pugi::xml_node child : node.children())
        if (child.type() == pugi::node_element && LocalName(child) == name) visit(child);
}

struct Relationship {
    std::string id;
    std::string type;
    std::string target;  // the part's name in the package
};

// The internal relationships of a part ("" for the package's own).
std::vector<Relationship> ReadRelationships(const Package& package, std::string_view part);

// The workbook part the package's relationships name (xl/workbook.xml when they name none).
std::string WorkbookPartName(const Package& package);

struct SheetPart {
    std::string name;
    std::string part;
    bool worksheet = false;  // false for chart sheets, which hold no cells
};

// The workbook's sheets in tab order. Raises EWorkbookFormat for a sheet without a part.
std::vector<SheetPart> ReadSheetParts(const XmlPart& workbook, const std::vector<Relationship>& relationships);

// "AB12" to row 12, column 28; false when it is no reference inside the sheet.
bool ParseReference(std::string_view reference, int& row, int& column);

}  // namespace excel

/*
 * Reads the parts of a zip package by name and finds the way from the package to its sheets. A
 * part's relationships live in a neighbouring .rels part; ReadRelationships loads it and turns the
 * targets into package names. WorkbookPartName picks the workbook from the package's own
 * relationships, and ReadSheetParts joins the workbook's sheet list to the workbook's
 * relationships by id.
 */
#include "platform/core/excel/xlsx_package.h"

namespace excel {
namespace {

struct EntryCloser {
    void operator()(zip_file_t* entry) const { zip_fclose(entry); }
};

// A relationship target resolved against the folder of the part that names it.
std::string ResolveTarget(std::string_view folder, std::string_view target) {
    // A leading slash counts from the package root. From folder "xl/", "../docProps/app.xml"
    // becomes "xl/../docProps/app.xml" and then "docProps/app.xml".
    std::string path = target.starts_with('/') ? std::string(target.substr(1)) : std::string(folder) + std::string(target);
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        std::string part = path.substr(start, end - start);
        if (part == "..") {
            // A ".." above the root is dropped, so a name cannot lead out of the package.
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

// Keeps the closing slash so that a file name can be appended: "xl/workbook.xml" gives "xl/", and
// a name without a folder gives "".
std::string FolderOf(std::string_view part) {
    std::size_t slash = part.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(part.substr(0, slash + 1));
}

// "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels", and the empty name of the package itself
// gives "_rels/.rels".
std::string RelationshipsOf(std::string_view part) {
    std::size_t slash = part.rfind('/');
    std::string_view file = slash == std::string_view::npos ? part : part.substr(slash + 1);
    return FolderOf(part) + "_rels/" + std::string(file) + ".rels";
}

}  // namespace

Package::Package(std::string_view bytes) {
    zip_error_t error;
    zip_error_init(&error);
    // The source reads the caller's bytes in place; the 0 leaves their release to the caller.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (source) {
        archive_.reset(zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error));
        // An opened archive owns the source; after a failed open it is still ours to free.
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

bool Package::Has(const std::string& name) const { return zip_name_locate(archive_.get(), name.c_str(), 0) >= 0; }

std::string Package::Read(const std::string& name) const {
    zip_int64_t index = zip_name_locate(archive_.get(), name.c_str(), 0);
    if (index < 0) throw EWorkbookFormat("part " + name + " missing");
    zip_stat_t stat;
    if (zip_stat_index(archive_.get(), index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
        throw EWorkbookFormat("part " + name + " unreadable");
    // Refused by the size the archive states, before anything is unpacked; the loop below then
    // holds the entry to that size.
    if (stat.size > static_cast<zip_uint64_t>(kMaxPartBytes)) throw EWorkbookFormat("part " + name + " too large");
    std::unique_ptr<zip_file_t, EntryCloser> entry(zip_fopen_index(archive_.get(), index, 0));
    if (!entry) throw EWorkbookFormat("part " + name + " unreadable (" + zip_strerror(archive_.get()) + ")");
    std::string data;
    char buffer[65536];
    for (;;) {
        zip_int64_t got = zip_fread(entry.get(), buffer, sizeof buffer);
        // libzip reports a CRC mismatch here, when the read reaches the end of the entry.
        if (got < 0) throw EWorkbookFormat("part " + name + " damaged (" + zip_file_strerror(entry.get()) + ")");
        if (got == 0) break;
        if (data.size() + static_cast<std::size_t>(got) > stat.size)
            throw EWorkbookFormat("part " + name + " longer than stored");
        data.append(buffer, static_cast<std::size_t>(got));
    }
    if (data.size() != stat.size) throw EWorkbookFormat("part " + name + " shorter than stored");
    return data;
}

// The nodes point into text_, which the parser rewrites in place, so text_ must be filled before
// parsing and live as long as the document.
XmlPart::XmlPart(const Package& package, const std::string& name, bool editable) : text_(package.Read(name)) {
    // A part that is only read keeps blank text just where it is an element's sole child, as in a
    // cell text of one space; blanks between elements are dropped.
    unsigned options = editable ? pugi::parse_full | pugi::parse_ws_pcdata : pugi::parse_default | pugi::parse_ws_pcdata_single;
    pugi::xml_parse_result result = document_.load_buffer_inplace(text_.data(), text_.size(), options);
    if (!result) throw EWorkbookFormat("part " + name + " is not well-formed XML (" + result.description() + ")");
}

std::string XmlPart::Text() const {
    struct StringWriter : pugi::xml_writer {
        std::string text;
        void write(const void* data, std::size_t size) override { text.append(static_cast<const char*>(data), size); }
    } writer;
    writer.text.reserve(text_.size() + text_.size() / 4);
    // A declaration the part had is a node and is written as such; the flag only keeps pugixml
    // from adding one of its own.
    document_.save(writer, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return std::move(writer.text);
}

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

pugi::xml_attribute Attribute(pugi::xml_node node, std::string_view name) {
    for (pugi::xml_attribute attribute : node.attributes()) {
        std::string_view full = attribute.name();
        std::size_t colon = full.find(':');
        if ((colon == std::string_view::npos ? full : full.substr(colon + 1)) == name) return attribute;
    }
    return {};
}

std::vector<Relationship> ReadRelationships(const Package& package, std::string_view part) {
    std::vector<Relationship> relationships;
    std::string name = RelationshipsOf(part);
    // A part without relationships has no .rels part, which is no error.
    if (!package.Has(name)) return relationships;
    XmlPart xml(package, name);
    ForEachChild(xml.Root(), "Relationship", [&](pugi::xml_node node) {
        // External targets are addresses outside the package, not part names.
        if (std::string_view(node.attribute("TargetMode").value()) == "External") return;
        relationships.push_back({node.attribute("Id").value(), node.attribute("Type").value(),
                                 ResolveTarget(FolderOf(part), node.attribute("Target").value())});
    });
    return relationships;
}

std::string WorkbookPartName(const Package& package) {
    // Only the end of the type is compared, because the transitional and strict formats put
    // different namespaces before it.
    for (const Relationship& relationship : ReadRelationships(package, ""))
        if (std::string_view(relationship.type).ends_with("/officeDocument")) return relationship.target;
    return "xl/workbook.xml";
}

std::vector<SheetPart> ReadSheetParts(const XmlPart& workbook, const std::vector<Relationship>& relationships) {
    std::vector<SheetPart> sheets;
    ForEachChild(Child(workbook.Root(), "sheets"), "sheet", [&](pugi::xml_node sheetNode) {
        std::string_view id = Attribute(sheetNode, "id").value();
        const Relationship* found = nullptr;
        // The scan runs to the end, so with a repeated id the last relationship wins.
        for (const Relationship& relationship : relationships)
            if (relationship.id == id) found = &relationship;
        std::string name = sheetNode.attribute("name").value();
        if (!found) throw EWorkbookFormat("sheet \"" + name + "\" has no part");
        // Chart sheets stay in the list so that an index still matches the tab order.
        sheets.push_back({name, found->target, std::string_view(found->type).ends_with("/worksheet")});
    });
    return sheets;
}

bool ParseReference(std::string_view reference, int& row, int& column) {
    std::size_t i = 0;
    long letters = 0;
    // Letters are digits in base 26 without a zero: "AB" gives 1, then 1 * 26 + 2 = 28. A fourth
    // letter is left to the digit loop, which refuses it.
    while (i < reference.size() && reference[i] >= 'A' && reference[i] <= 'Z' && i < 3)
        letters = letters * 26 + (reference[i++] - 'A' + 1);
    if (letters < 1 || letters > kSheetColumns || i == reference.size()) return false;
    long number = 0;
    for (std::size_t j = i; j < reference.size(); ++j) {
        // Seven digits at most, so number cannot overflow even a 32-bit long.
        if (reference[j] < '0' || reference[j] > '9' || j - i >= 7) return false;
        number = number * 10 + (reference[j] - '0');
    }
    if (number < 1 || number > kSheetRows) return false;
    // The outputs are set together at the end, so a refusal leaves the caller's values as they
    // were.
    row = static_cast<int>(number);
    column = static_cast<int>(letters);
    return true;
}

}  // namespace excel

/*
 * Derives cell formats that differ from an existing one only in horizontal alignment, adding to
 * the styles XML only when no identical format is there yet. The constructor prints each format of
 * the part into a list, and that list and the XML children must stay in the same order, because a
 * position in either is the format's index. Aligned edits a copy, compares its printed text with
 * the list and remembers the answer for the next request.
 */
#include "platform/core/excel/xlsx_styles.h"

#include <sstream>

namespace excel {
namespace {

// Raw output has no indentation, so equal texts mean equal elements. Attribute order counts: the
// same attributes written in another order make a different format.
std::string Printed(pugi::xml_node node) {
    std::ostringstream out;
    node.print(out, "", pugi::format_raw);
    return out.str();
}

// The element name `local` with the prefix of `sibling`'s name ("x:alignment" beside "x:xf").
std::string NameBeside(pugi::xml_node sibling, const char* local) {
    std::string_view name = sibling.name();
    std::size_t colon = name.find(':');
    return colon == std::string_view::npos ? std::string(local) : std::string(name.substr(0, colon + 1)) + local;
}

}  // namespace

XlsxStyles::XlsxStyles(const Package& package, std::string part) : part_(std::move(part)) {
    if (part_.empty()) return;
    xml_ = std::make_unique<XmlPart>(package, part_, true);
    formats_ = Child(xml_->Root(), "cellXfs");
    ForEachChild(formats_, "xf", [&](pugi::xml_node format) { printed_.push_back(Printed(format)); });
}

unsigned XlsxStyles::Aligned(unsigned format, const std::string& horizontal) {
    if (printed_.empty()) throw EWorkbookFormat("the workbook has no cell formats");
    // Done before the lookup, so an index out of range shares the remembered results of format 0.
    if (format >= printed_.size()) format = 0;
    auto known = aligned_.find({format, horizontal});
    if (known != aligned_.end()) return known->second;

    pugi::xml_node base;
    unsigned index = 0;
    ForEachChild(formats_, "xf", [&](pugi::xml_node node) {
        if (index++ == format) base = node;
    });
    // The copy goes in at the end first and is edited there. With formats 0 to 2, centering format
    // 1 yields index 3 if the result is new.
    pugi::xml_node added = formats_.append_copy(base);
    pugi::xml_node alignment = Child(added, "alignment");
    if (!alignment) alignment = added.prepend_child(NameBeside(added, "alignment").c_str());  // first in <xf>
    // Setting the value of a missing attribute does nothing in pugixml, so it has to be appended
    // first.
    if (!alignment.attribute("horizontal")) alignment.append_attribute("horizontal");
    alignment.attribute("horizontal").set_value(horizontal.c_str());
    if (!added.attribute("applyAlignment")) added.append_attribute("applyAlignment");
    added.attribute("applyAlignment").set_value("1");

    std::string printed = Printed(added);
    unsigned result = 0;
    while (result < printed_.size() && printed_[result] != printed) ++result;
    if (result < printed_.size()) {
        // Dropping the copy keeps the XML and the printed list equally long, and the part stays
        // unchanged.
        formats_.remove_child(added);
    } else {
        printed_.push_back(printed);
        if (!formats_.attribute("count")) formats_.append_attribute("count");
        formats_.attribute("count").set_value(static_cast<unsigned>(printed_.size()));
        changed_ = true;
    }
    aligned_[{format, horizontal}] = result;
    return result;
}

std::string HorizontalAlignmentName(int alignment) {
    switch (alignment) {
        case 1: return "general";
        case 2: case -4131: return "left";
        case 3: case -4108: return "center";
        case 4: case -4152: return "right";
        case 5: return "fill";
        case 6: case -4130: return "justify";
        case 7: return "centerContinuous";
        case 8: case -4117: return "distributed";
        default: throw EWorkbookFormat("horizontal alignment " + std::to_string(alignment) + " is not known");
    }
}

}  // namespace excel

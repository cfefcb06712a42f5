#pragma once
// The cell formats of an .xlsx workbook's styles part, extended by the editor: a format like an
// existing one but aligned otherwise is added once and then reused.

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/excel/xlsx_package.h"

namespace excel {

class XlsxStyles {
public:
    // part: the styles part's name, "" when the workbook has none (then Aligned raises).
    XlsxStyles(const Package& package, std::string part);
    // The index of a cell format like `format` (format 0 when there is no such one) whose
    // horizontal alignment is `horizontal` ("center"): an existing identical format, or one
    // added. Raises EWorkbookFormat when the workbook has no cell formats.
    unsigned Aligned(unsigned format, const std::string& horizontal);
    bool Changed() const { return changed_; }  // since read or saved
    void MarkSaved() { changed_ = false; }
    const std::string& PartName() const { return part_; }
    std::string Text() const { return xml_->Text(); }

private:
    std::string part_;
    std::unique_ptr<XmlPart> xml_;
    pugi::xml_node formats_;              // <cellXfs>
    std::vector<std::string> printed_;    // each format as written, to find identical ones
    std::map<std::pair<unsigned, std::string>, unsigned> aligned_;
    bool changed_ = false;
};

// The alignment name of a HorizontalAlignment value (1 to 8 and the xlHAlign constants, so
// 3 and -4108 are "center"); raises EWorkbookFormat for any other value.
std::string HorizontalAlignmentName(int alignment);

}  // namespace excel

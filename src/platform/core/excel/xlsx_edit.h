#pragma once
// An .xlsx workbook's edits, kept until saved. Only the parts edited (worksheets and the styles
// part) are written back; every other part of the package stays as it is, byte for byte.

#include <map>
#include <memory>
#include <string>

#include "platform/core/excel/workbook_data.h"

namespace excel {

class Package;
class XlsxSheetEditor;
class XlsxStyles;

class XlsxEditor {
public:
    // hostPath: the file `bytes` were read from; Save writes it.
    XlsxEditor(std::string hostPath, std::string bytes);
    ~XlsxEditor();
    XlsxEditor(const XlsxEditor&) = delete;
    XlsxEditor& operator=(const XlsxEditor&) = delete;

    // The editor of sheet `index` (tab order), whose cell texts are `view`. Raises EWorkbookFormat
    // for a chart sheet.
    XlsxSheetEditor& Sheet(int index, SheetCells& view);

    // Writes the edited parts into the file through a temporary file that replaces it only once
    // it is complete, so a save that fails leaves the file as it was. Nothing is written when
    // nothing was edited. Raises EWorkbookFormat when the file cannot be written.
    void Save();

private:
    void OpenPackage();
    XlsxStyles& Styles();

    std::string hostPath_;
    std::string bytes_;  // the file as read or saved last; "" when unknown after a save

    std::unique_ptr<Package> package_;
    std::string workbookPart_;
    std::map<int, std::unique_ptr<XlsxSheetEditor>> sheets_;
    std::unique_ptr<XlsxStyles> styles_;
};

}  // namespace excel

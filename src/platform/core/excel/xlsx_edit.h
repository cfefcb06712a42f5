#pragma once
// An .xlsx workbook's edits, kept until saved. Only the parts edited (worksheets and the styles
// part) are written back; every other part of the package stays as it is, byte for byte.

#include <map>
#include <memory>
#include <string>
#include <string_view>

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

    // Whether the parts parsed hold all there is to the file, which holds `bytes`: it was read
    // or saved last as `bytes` and nothing was edited since.
    bool Holds(const std::string& hostPath, std::string_view bytes) const;
    // Edits made after this one start anew, as in a workbook just opened.
    void StartSession();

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

// The connectivity writer opens, edits, saves and closes the same workbook for every block it
// writes. The last .xlsx workbook that was saved and closed unchanged since is kept parsed, and
// opening that file again, while it holds what was saved, takes it rather than reading it anew.
void KeepSavedWorkbook(std::shared_ptr<WorkbookData> book);
// The kept workbook, when it was kept for hostPath and the file holds `bytes`; else null.
std::shared_ptr<WorkbookData> TakeSavedWorkbook(const std::string& hostPath, std::string_view bytes);

}  // namespace excel

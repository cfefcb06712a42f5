/*
 * Keeps the edits of a package in memory and writes the touched parts back into the file. Sheet
 * and Styles parse a part when it is first asked for and hold it for the editor's life, while the
 * package behind them is opened on demand and dropped after a save. Save collects the changed
 * texts, replaces them in the archive, marks the parts saved and then reads the file again for
 * parts parsed later.
 */
#include "platform/core/excel/xlsx_edit.h"

#include <zip.h>

#include <vector>

#include "platform/core/excel/workbook_file.h"
#include "platform/core/excel/xlsx_package.h"
#include "platform/core/excel/xlsx_sheet_edit.h"
#include "platform/core/excel/xlsx_styles.h"

namespace excel {
namespace {

struct EditedPart {
    std::string name;
    std::string text;
};

std::string ZipErrorText(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

// The archive keeps pointers into the texts of parts and reads them in zip_close, so the vector
// must stay unchanged until then.
void WriteParts(const std::string& hostPath, const std::vector<EditedPart>& parts) {
    int code = 0;
    zip_t* archive = zip_open(hostPath.c_str(), 0, &code);
    if (!archive) throw EWorkbookFormat("the file cannot be opened for writing (" + ZipErrorText(code) + ")");
    // Does not return. The reason is copied before zip_discard, which frees the archive the
    // message belongs to.
    auto fail = [&](const std::string& what) {
        std::string reason = what + " (" + zip_strerror(archive) + ")";
        zip_discard(archive);
        throw EWorkbookFormat(reason);
    };
    for (const EditedPart& part : parts) {
        zip_source_t* source = zip_source_buffer(archive, part.text.data(), part.text.size(), 0);
        if (!source) fail("part " + part.name + " cannot be stored");
        zip_int64_t index = zip_name_locate(archive, part.name.c_str(), 0);
        if (index < 0 || zip_file_replace(archive, static_cast<zip_uint64_t>(index), source, 0) != 0) {
            // The archive owns the source only once the replacement succeeds; until then it has to
            // be freed here.
            zip_source_free(source);
            fail("part " + part.name + " cannot be replaced");
        }
        // Sheets are large and saved often: the fastest deflate level (libzip's own is the slowest).
        // libzip keeps a level only when the method changes, so the method is "default" (deflate).
        if (zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFAULT, 1) != 0)
            fail("part " + part.name + " cannot be compressed");
    }
    // libzip writes a temporary file beside the workbook and renames it over the workbook.
    if (zip_close(archive) != 0) fail("the file cannot be written");
}

}  // namespace

XlsxEditor::XlsxEditor(std::string hostPath, std::string bytes) : hostPath_(std::move(hostPath)), bytes_(std::move(bytes)) {}

XlsxEditor::~XlsxEditor() = default;

void XlsxEditor::OpenPackage() {
    if (package_) return;
    if (bytes_.empty()) throw EWorkbookFormat("the file as saved cannot be read again");
    // The package reads from bytes_ without a copy, so bytes_ must not change while package_ is
    // set.
    package_ = std::make_unique<Package>(bytes_);
    workbookPart_ = WorkbookPartName(*package_);
}

XlsxSheetEditor& XlsxEditor::Sheet(int index, SheetCells& view) {
    // A later call for the same sheet returns the editor made first and ignores its view argument.
    auto found = sheets_.find(index);
    if (found != sheets_.end()) return *found->second;
    OpenPackage();
    std::vector<Relationship> relationships = ReadRelationships(*package_, workbookPart_);
    std::vector<SheetPart> parts = ReadSheetParts(XmlPart(*package_, workbookPart_), relationships);
    // index counts from 0 and includes chart sheets; one past the last tab raises
    // std::out_of_range.
    const SheetPart& part = parts.at(static_cast<std::size_t>(index));
    if (!part.worksheet) throw EWorkbookFormat("sheet \"" + part.name + "\" is a chart");
    auto editor = std::make_unique<XlsxSheetEditor>(*package_, part.part, view, [this]() -> XlsxStyles& { return Styles(); });
    return *sheets_.emplace(index, std::move(editor)).first->second;
}

XlsxStyles& XlsxEditor::Styles() {
    if (styles_) return *styles_;
    OpenPackage();
    // Stays empty when the workbook names no styles part; of several, the last is taken.
    std::string part;
    for (const Relationship& relationship : ReadRelationships(*package_, workbookPart_))
        if (std::string_view(relationship.type).ends_with("/styles")) part = relationship.target;
    styles_ = std::make_unique<XlsxStyles>(*package_, part);
    return *styles_;
}

void XlsxEditor::Save() {
    std::vector<EditedPart> parts;
    for (auto& [index, sheet] : sheets_)
        if (sheet->Changed()) parts.push_back({sheet->PartName(), sheet->Text()});
    if (styles_ && styles_->Changed()) parts.push_back({styles_->PartName(), styles_->Text()});
    if (parts.empty()) return;
    // A throw here leaves the parts marked as changed, so a later Save tries them again.
    WriteParts(hostPath_, parts);
    for (auto& [index, sheet] : sheets_) sheet->MarkSaved();
    if (styles_) styles_->MarkSaved();
    // Parts not parsed yet are read from the file as saved now (the same bytes as before).
    package_.reset();
    try {
        bytes_ = ReadWorkbookBytes(hostPath_);
    } catch (const rtl::Exception&) {
        bytes_.clear();  // the package cannot be read again; parts parsed already stay
    }
}

}  // namespace excel

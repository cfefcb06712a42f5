/*
 * Serves the automation object from workbooks read whole into memory. Open turns a path into
 * WorkbookData, which a Workbook keeps and wraps in one Worksheet per sheet. Cell reads come
 * straight from the stored texts, while edits and Save go through the data's XlsxEditor and fail
 * when it is null. Those failures are raised again with the path in front. Applications come from
 * one shared factory that a scope can replace.
 */
#include "platform/core/excel/excel.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/core/excel/workbook_data.h"
#include "platform/core/excel/workbook_file.h"
#include "platform/core/excel/xlsx_edit.h"
#include "platform/core/excel/xlsx_sheet_edit.h"

namespace excel {

TRange TWorksheet::Rows(int first, int last) const {
    // Both bounds count, so (1, 300) gives 300; reversed bounds such as (5, 3) give -1, which is
    // raised to 0.
    return TRange(std::max(last - first + 1, 0), kSheetColumns);
}

TRange TWorksheet::Columns(int first, int last) const {
    return TRange(kSheetRows, std::max(last - first + 1, 0));
}

namespace {

constexpr const char* kOnlyXlsx = "only .xlsx workbooks can be edited";

// Edits of an .xlsx sheet go to the workbook's editor; other workbooks refuse them.
class Worksheet : public TWorksheet {
public:
    Worksheet(SheetData& data, const std::string& path, XlsxEditor* editor, int index)
        : data_(data), path_(path), editor_(editor), index_(index) {}
    const std::string& Name() const override { return data_.name; }
    TCell Cells(int row, int column) const override { return TCell(data_.cells.Get(row, column)); }
    void SetCellValue(int row, int column, const std::string& text) override {
        Edit([&](XlsxSheetEditor& sheet) { sheet.SetValue(row, column, text); });
    }
    void MergeRange(std::string_view firstCell, std::string_view lastCell) override {
        // NamedRange runs inside the lambda, so an rtl::Exception it raises also passes through
        // Edit and gains the path.
        Edit([&](XlsxSheetEditor& sheet) { sheet.Merge(NamedRange(firstCell, lastCell)); });
    }
    void SetHorizontalAlignment(std::string_view firstCell, std::string_view lastCell, int alignment) override {
        Edit([&](XlsxSheetEditor& sheet) { sheet.Align(NamedRange(firstCell, lastCell), alignment); });
    }
    void SetColumnWidth(int column, double width) override {
        Edit([&](XlsxSheetEditor& sheet) { sheet.SetColumnWidth(column, width); });
    }

private:
    template <typename Change>
    void Edit(Change change) {
        try {
            // Checked inside the try so that the refusal is worded with the path like any failed
            // change.
            if (!editor_) throw EWorkbookFormat(kOnlyXlsx);
            change(editor_->Sheet(index_, data_.cells));
        } catch (const rtl::Exception& error) {
            throw EExcelError("'" + path_ + "': cannot be edited (" + error.Message() + ")");
        }
    }

    SheetData& data_;  // the workbook's
    const std::string& path_;
    XlsxEditor* editor_;
    int index_;
};

// Declared early because the collection owns workbooks that refer back to it.
class Workbook;

// The open workbooks, the last opened one active.
class Workbooks : public TWorkbooks {
public:
    TWorkbook& Open(std::string_view path) override;
    int Count() const override { return static_cast<int>(open_.size()); }
    TWorkbook& Active();
    void Remove(const Workbook* book);
    void CloseAll() { open_.clear(); }
    bool quit = false;

private:
    // In opening order: Active takes the back, so closing the newest workbook makes the one opened
    // before it active again.
    std::vector<std::unique_ptr<Workbook>> open_;
};

class Workbook : public TWorkbook {
public:
    Workbook(Workbooks& owner, std::string path, std::shared_ptr<WorkbookData> data)
        : owner_(owner), path_(std::move(path)), data_(std::move(data)) {
        // Each sheet keeps a reference into data_->sheets, so that vector must not grow
        // afterwards. The index is sheets_.size() before the push, so the first sheet gets 0.
        for (SheetData& sheet : data_->sheets)
            sheets_.push_back(std::make_unique<Worksheet>(sheet, path_, data_->editor.get(),
                                                          static_cast<int>(sheets_.size())));
    }
    const std::string& FullName() const override { return path_; }
    TWorksheet& ActiveSheet() override { return *sheets_.at(static_cast<std::size_t>(data_->activeSheet)); }
    void Close() override { owner_.Remove(this); }  // destroys this workbook
    void Save() override {
        try {
            if (!data_->editor) throw EWorkbookFormat(kOnlyXlsx);
            data_->editor->Save();
        } catch (const rtl::Exception& error) {
            throw EExcelError("'" + path_ + "': cannot be saved (" + error.Message() + ")");
        }
    }

private:
    Workbooks& owner_;
    std::string path_;
    std::shared_ptr<WorkbookData> data_;
    // Declared last and so destroyed first, since the sheets refer to path_ and the data.
    std::vector<std::unique_ptr<Worksheet>> sheets_;
};

TWorkbook& Workbooks::Open(std::string_view path) {
    if (quit) throw EExcelError("The spreadsheet application has quit");
    // The file is read before the push, so a failed read adds nothing. The unique_ptr keeps
    // returned references valid when the vector grows.
    open_.push_back(std::make_unique<Workbook>(*this, std::string(path), ReadWorkbookFile(path)));
    return *open_.back();
}

TWorkbook& Workbooks::Active() {
    if (open_.empty()) throw EExcelError("No workbook is open");
    return *open_.back();
}

void Workbooks::Remove(const Workbook* book) {
    // Matches by address, so another workbook with the same path stays open. The erase destroys
    // the workbook, so Close must not touch its members afterwards.
    std::erase_if(open_, [book](const std::unique_ptr<Workbook>& open) { return open.get() == book; });
}

class ExcelReader : public TExcelApplication {
public:
    bool Visible() const override { return visible_; }
    void SetVisible(bool visible) override { visible_ = visible; }
    TWorkbooks& WorkBooks() override { return books_; }
    TWorkbook& ActiveWorkBook() override { return books_.Active(); }
    void Quit() override {
        books_.CloseAll();
        books_.quit = true;
    }

private:
    bool visible_ = false;
    Workbooks books_;
};

ExcelApplicationFactory& CurrentFactory() {
    static ExcelApplicationFactory factory;
    return factory;
}

}  // namespace

std::unique_ptr<TExcelApplication> NewExcelReader() { return std::make_unique<ExcelReader>(); }

std::unique_ptr<TExcelApplication> CreateExcelApplication() {
    const ExcelApplicationFactory& factory = CurrentFactory();
    // Only an empty function falls back to the reader; a nullptr from a set factory is passed on
    // to the caller.
    return factory ? factory() : NewExcelReader();
}

// The old factory is moved out before the body installs the new one. Nested scopes must end in
// reverse order, or an outer factory would be put back too early.
ScopedExcelApplicationFactory::ScopedExcelApplicationFactory(ExcelApplicationFactory factory)
    : previous_(std::move(CurrentFactory())) {
    CurrentFactory() = std::move(factory);
}

ScopedExcelApplicationFactory::~ScopedExcelApplicationFactory() { CurrentFactory() = std::move(previous_); }

}  // namespace excel

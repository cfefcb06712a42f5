#include "platform/core/excel/excel.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/core/excel/workbook_data.h"
#include "platform/core/excel/workbook_file.h"

namespace excel {

TRange TWorksheet::Rows(int first, int last) const {
    return TRange(std::max(last - first + 1, 0), kSheetColumns);
}

TRange TWorksheet::Columns(int first, int last) const {
    return TRange(kSheetRows, std::max(last - first + 1, 0));
}

namespace {

class Worksheet : public TWorksheet {
public:
    explicit Worksheet(SheetData data) : data_(std::move(data)) {}
    const std::string& Name() const override { return data_.name; }
    TCell Cells(int row, int column) const override { return TCell(data_.cells.Get(row, column)); }

private:
    SheetData data_;
};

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
    std::vector<std::unique_ptr<Workbook>> open_;
};

class Workbook : public TWorkbook {
public:
    Workbook(Workbooks& owner, std::string path, WorkbookData data) : owner_(owner), path_(std::move(path)) {
        active_ = data.activeSheet;
        for (SheetData& sheet : data.sheets) sheets_.push_back(std::make_unique<Worksheet>(std::move(sheet)));
    }
    const std::string& FullName() const override { return path_; }
    TWorksheet& ActiveSheet() override { return *sheets_.at(static_cast<std::size_t>(active_)); }
    void Close() override { owner_.Remove(this); }  // destroys this workbook

private:
    Workbooks& owner_;
    std::string path_;
    std::vector<std::unique_ptr<Worksheet>> sheets_;
    int active_ = 0;
};

TWorkbook& Workbooks::Open(std::string_view path) {
    if (quit) throw EExcelError("The spreadsheet application has quit");
    open_.push_back(std::make_unique<Workbook>(*this, std::string(path), ReadWorkbookFile(path)));
    return *open_.back();
}

TWorkbook& Workbooks::Active() {
    if (open_.empty()) throw EExcelError("No workbook is open");
    return *open_.back();
}

void Workbooks::Remove(const Workbook* book) {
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
    return factory ? factory() : NewExcelReader();
}

ScopedExcelApplicationFactory::ScopedExcelApplicationFactory(ExcelApplicationFactory factory)
    : previous_(std::move(CurrentFactory())) {
    CurrentFactory() = std::move(factory);
}

ScopedExcelApplicationFactory::~ScopedExcelApplicationFactory() { CurrentFactory() = std::move(previous_); }

}  // namespace excel

#pragma once
// The spreadsheet automation object ("Excel.Application") the system reads well lists through:
// an application holds a collection of workbooks, a workbook its sheets, a sheet its cells.
// Workbooks are .xlsx (the active tab), .xls (BIFF; the first sheet) or text (GBK, a row per
// line, tabs between columns). Cell text is UTF-8. Only .xlsx workbooks can be edited and saved.
//
//   std::unique_ptr<excel::TExcelApplication> app = excel::CreateExcelApplication();
//   if (!app) { /* the spreadsheet service cannot be created */ }
//   app->SetVisible(false);
//   app->WorkBooks().Open(path);
//   excel::TWorksheet& sheet = app->ActiveWorkBook().ActiveSheet();
//   int rows = sheet.Rows(1, 300).RowsCount();        // 300
//   std::string text = sheet.Cells(1, 1).Value();
//   sheet.MergeRange("A1", "H1");                      // .xlsx only
//   sheet.SetHorizontalAlignment("A1", "H1", 3);
//   sheet.SetCellValue(1, 1, "主井");
//   app->ActiveWorkBook().Save();
//   app->ActiveWorkBook().Close();
//   app->Quit();

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/rtl/exceptions.h"

namespace excel {

// A workbook that cannot be opened or read: missing, unreadable, damaged, too large, or of no
// known kind. The message names the file as given:
// "'D:\wells.xlsx': cannot be read as a workbook (<reason>)". Also raised by ActiveWorkBook
// when none is open and by Open after Quit.
class EExcelError : public rtl::Exception { using rtl::Exception::Exception; };

// One cell's value as the automation object gives it.
class TCell {
public:
    explicit TCell(std::string value) : value_(std::move(value)) {}
    // An empty cell "", a number as rtl::FloatToStr ("0", "12", "12.5"), a string as stored,
    // a boolean "True" or "False", an error as its text ("#N/A", "#DIV/0!"), an .xlsx date as
    // its serial number. In .xls files FreeXL gives a boolean as "1" or "0", any error as "1"
    // and a date as "2024-01-05".
    const std::string& Value() const { return value_; }

private:
    std::string value_;
};

// A range of whole rows or whole columns; its counts depend only on its bounds.
class TRange {
public:
    TRange(int rows, int columns) : rows_(rows), columns_(columns) {}
    int RowsCount() const { return rows_; }        // Range.Rows.Count
    int ColumnsCount() const { return columns_; }  // Range.Columns.Count

private:
    int rows_;
    int columns_;
};

class TWorksheet {
public:
    virtual ~TWorksheet() = default;
    virtual const std::string& Name() const = 0;
    // Cells(row, column), both counted from 1; a cell outside the stored ones (or row or column
    // below 1) reads as "".
    virtual TCell Cells(int row, int column) const = 0;
    // Rows first..last (all columns) and columns first..last (all rows): the sheet's
    // Range(Rows(first), Rows(last)) and Range(Columns(first), Columns(last)). A sheet has
    // 1,048,576 rows and 16,384 columns.
    TRange Rows(int first, int last) const;
    TRange Columns(int first, int last) const;

    // Editing, one automation call each. Only a sheet of an .xlsx workbook can be edited; any
    // other raises EExcelError "'D:\wells.xls': cannot be edited (only .xlsx workbooks can be
    // edited)", as does a bad cell name or value ("... (\"A0\" names no cell)"). The sheet reads
    // as edited at once; the file changes on Save. Cells are named as the spreadsheet names them
    // ("A1", "ab12"), a range by its corners in either order.
    //
    // Cells(row, column).Value := text. Text that reads as a number (blanks around an optionally
    // signed decimal with an optional exponent: "3", " 12 ", "-.5", "1E3") is stored as that
    // number rounded to 15 significant digits and reads back as rtl::FloatToStr gives it; other
    // text is stored as a string; "" empties the cell. The cell keeps its format.
    virtual void SetCellValue(int row, int column, const std::string& text) = 0;
    // Range(firstCell, lastCell).Merge(False): merges stay disjoint, so the range and every merge
    // it overlaps become one merge of the range covering them all; only its top left cell keeps
    // its value. A single cell merges nothing.
    virtual void MergeRange(std::string_view firstCell, std::string_view lastCell) = 0;
    // Range(firstCell, lastCell).HorizontalAlignment := alignment: 1 general, 2 left, 3 centre,
    // 4 right, 5 fill, 6 justify, 7 centre across, 8 distributed, or an xlHAlign constant
    // (-4108 centre, ...). Each stored cell of the range gets a format like its own so aligned,
    // added to the workbook's styles once; cells first stored later in the range before the
    // workbook is closed get it too (the range's empty cells are not stored).
    virtual void SetHorizontalAlignment(std::string_view firstCell, std::string_view lastCell, int alignment) = 0;
    // Columns(column).ColumnWidth := width (0 to 255), stored as the column's width in the file.
    virtual void SetColumnWidth(int column, double width) = 0;
};

class TWorkbook {
public:
    virtual ~TWorkbook() = default;
    virtual const std::string& FullName() const = 0;  // the path as given to Open
    // The sheet shown when the workbook was saved (.xlsx), else the first one.
    virtual TWorksheet& ActiveSheet() = 0;
    // Closes the workbook without saving: it leaves the application's collection and is
    // destroyed, with its sheets.
    virtual void Close() = 0;
    // Writes the edits into the file opened: the edited sheets and the styles part change, every
    // other part of the package stays byte for byte. The file is replaced by a complete new one,
    // so a save that fails (EExcelError "'<path>': cannot be saved (<reason>)") leaves it whole.
    // Raises EExcelError for a workbook that is no .xlsx.
    virtual void Save() = 0;
};

class TWorkbooks {
public:
    virtual ~TWorkbooks() = default;
    // WorkBooks.Open(path): reads a whole workbook (a Windows drive path or a host path) and
    // makes it the active one. Raises EExcelError when it cannot be read; the collection is
    // then unchanged.
    virtual TWorkbook& Open(std::string_view path) = 0;
    virtual int Count() const = 0;  // workbooks open
};

class TExcelApplication {
public:
    virtual ~TExcelApplication() = default;
    // Whether the application's window shows; the reading service has none, so this is only kept.
    virtual bool Visible() const = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual TWorkbooks& WorkBooks() = 0;
    // The workbook opened last and not closed; EExcelError when none is open.
    virtual TWorkbook& ActiveWorkBook() = 0;
    // Closes every open workbook; a later Open raises EExcelError.
    virtual void Quit() = 0;
};

// CreateOleObject("Excel.Application"): a new application from the current factory, or nullptr
// when the spreadsheet service cannot be created.
std::unique_ptr<TExcelApplication> CreateExcelApplication();

// A factory for CreateExcelApplication. Tests put in one that fails (returns nullptr) or that
// counts; an empty function stands for the built-in reader.
using ExcelApplicationFactory = std::function<std::unique_ptr<TExcelApplication>()>;

// The built-in reader, for factories that wrap it.
std::unique_ptr<TExcelApplication> NewExcelReader();

// Replaces the factory for one scope and puts the previous one back at its end.
class ScopedExcelApplicationFactory {
public:
    explicit ScopedExcelApplicationFactory(ExcelApplicationFactory factory);
    ~ScopedExcelApplicationFactory();
    ScopedExcelApplicationFactory(const ScopedExcelApplicationFactory&) = delete;
    ScopedExcelApplicationFactory& operator=(const ScopedExcelApplicationFactory&) = delete;

private:
    ExcelApplicationFactory previous_;
};

}  // namespace excel

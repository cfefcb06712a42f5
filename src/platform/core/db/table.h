#pragma once
// TTable over dBASE and FoxPro .dbf files: the table component the system reads and writes its
// layer and unit tables with. Text in the file is GBK; strings here are UTF-8.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/rtl/exceptions.h"

namespace db {

// "Cannot perform this operation on a closed dataset", "Field 'X' not found", a malformed file.
class EDatabaseError : public rtl::Exception { using rtl::Exception::Exception; };

enum TTableType { ttDefault, ttDBase, ttFoxPro };
enum TFieldType { ftUnknown, ftString, ftInteger, ftFloat, ftDate, ftBoolean, ftCurrency };

struct TFieldDef {
    std::string Name;
    TFieldType DataType = ftUnknown;
    int Size = 0;  // characters (GBK bytes) of an ftString
};

class TFieldDefs {
public:
    void Clear() { defs_.clear(); }
    void Add(std::string name, TFieldType type, int size = 0, bool required = false);
    int Count() const { return static_cast<int>(defs_.size()); }
    const TFieldDef& operator[](int i) const { return defs_.at(i); }

private:
    std::vector<TFieldDef> defs_;
};

// A variant value as the Parts read it: text, number or null.
struct TVariant {
    enum Kind { Null, Text, Number } kind = Null;
    std::string text;
    double number = 0;
};

class TTable;

class TField {
public:
    const std::string& FieldName() const;
    TFieldType DataType() const;
    int Size() const;
    bool IsNull() const;

    // Character fields right-trimmed; numbers as FloatToStr of their value ("0", "1023.5");
    // a blank number is "".
    std::string AsString() const;
    double AsFloat() const;   // blank is 0; text that is not a number raises EConvertError
    int AsInteger() const;
    TVariant AsVariant() const;

    // Writing into the current record (after Insert, Append or Edit). A number given as text is
    // stored as that text.
    void SetAsString(std::string_view value);
    void SetAsFloat(double value);
    void SetAsInteger(int value);

private:
    friend class TTable;
    TField(TTable* table, int index) : table_(table), index_(index) {}
    TTable* table_;
    int index_;
};

class TTable {
public:
    TTable();
    ~TTable();
    TTable(const TTable&) = delete;
    TTable& operator=(const TTable&) = delete;

    // The file is DatabaseName joined with TableName, or TableName alone when it is a full
    // path; it is resolved through rtl::HostPath and used exactly as given (no extension is
    // added or swapped).
    std::string DatabaseName;
    std::string TableName;
    TTableType TableType = ttDefault;
    TFieldDefs FieldDefs;

    void Open();
    void Close();  // stores a pending record first
    bool Active() const;
    void SetActive(bool active);

    void First();
    void Next();
    void Prior();
    void Last();
    int MoveBy(int distance);
    bool Eof() const;
    bool Bof() const;
    int RecordCount() const;

    TField* FieldByName(std::string_view name);
    int FieldCount() const;
    TField* Fields(int index);

    // A new record at the end of the file, stored by Post, by the next move or by Close.
    void Insert();
    void Append();
    void Edit();
    void Post();
    void Cancel();
    // Marks the current record deleted; the cursor moves to the next record.
    void Delete();

    // Writes a new empty table from FieldDefs, replacing the file.
    void CreateTable();

private:
    friend class TField;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace db

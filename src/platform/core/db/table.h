#pragma once
// TTable over dBASE and FoxPro .dbf files: the table component the system reads and writes its
// layer and unit tables with. Text in the file is GBK; strings here are UTF-8.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/rtl/exceptions.h"

namespace db {

// "Cannot perform this operation on a closed dataset", a missing field, a malformed file, a
// failed write. An error about an open table starts with its file name as given ("daa073.DBF:
// Field 'Dyds' not found"); one about opening, creating or writing a table file names the path
// as given ("Cannot write table 'D:\Tessmark\daa073.DBF': No space left on device").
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

// A field's value read as a variant: text, number or null.
struct TVariant {
    enum Kind { Null, Text, Number } kind = Null;
    std::string text;
    double number = 0;
};

class TTable;

// A column of the open table, read from and written into its current record. Pointers stay valid
// for the table's life; any access while the table is closed raises EDatabaseError.
class TField {
public:
    const std::string& FieldName() const;
    // C -> ftString; N without decimals up to 11 wide and I -> ftInteger; other N, F, B -> ftFloat;
    // Y -> ftCurrency; D, T -> ftDate; L -> ftBoolean; memo and unknown types -> ftUnknown.
    TFieldType DataType() const;
    int Size() const;  // width of a character field, 0 for the others
    bool IsNull() const;

    // Character fields right-trimmed; numbers as FloatToStr of their value ("0", "1023.5");
    // a blank number is ""; dates "2024/1/5"; logicals "True"/"False". A damaged number or
    // date reads as its trimmed text.
    std::string AsString() const;
    double AsFloat() const;   // blank is 0; text that is not a number raises EConvertError
    int AsInteger() const;    // numbers rounded half to even; out of range raises EConvertError
    TVariant AsVariant() const;

    // Writing into the current record (after Insert, Append or Edit; otherwise EDatabaseError).
    // Text is cut at a GBK character boundary to the field's width. A number given as text is
    // stored as that text, right-aligned (EConvertError when it is no number); SetAsFloat uses
    // the field's decimals. A value wider than its field raises EDatabaseError.
    void SetAsString(std::string_view value);
    void SetAsFloat(double value);
    void SetAsInteger(int value);

private:
    friend class TTable;
    TField(TTable* table, int index) : table_(table), index_(index) {}
    TVariant Decoded() const;  // the current record's value; a damaged one raises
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

    // Next on the last record sets Eof and stays there; Prior on the first sets Bof and stays;
    // MoveBy clamps at both ends and returns the distance moved. A pending record is stored
    // before any move. Eof and Bof are true on a closed table.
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

    // A new record at the end of the file, stored by Post, by the next move or by Close; each
    // stored record is written through to the file with the header's count and date. A write
    // that fails raises EDatabaseError naming the file, and the record stays pending.
    void Insert();
    void Append();
    void Edit();
    void Post();
    void Cancel();
    // Marks the current record deleted; the cursor moves to the next record.
    void Delete();

    // Writes a new empty dBASE III table from FieldDefs, replacing the file through a temporary
    // file beside it (a failure leaves the old file as it was): ftString -> C(Size),
    // ftInteger -> N(11,0), ftFloat -> N(20,4). Names are upper-cased (ASCII) and at most 10 GBK
    // bytes. Raises EDatabaseError on an open table or a bad definition.
    void CreateTable();

private:
    friend class TField;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace db

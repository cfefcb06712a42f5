// The unit-table readers: one well's block of a daa073 table into the old or the new well's
// lists. A read fills a fresh result and the members change only once the whole read is done.
#include "tables/unit_tables.h"

#include <string>

#include "platform/core/db/table.h"
#include "platform/core/rtl/filenames.h"
#include "platform/core/rtl/strings.h"
#include "platform/core/ui/graphics.h"
#include "tables/table_dialog.h"

namespace tables {

std::string UnitWellKey(std::string_view laFileName) {
    return rtl::LowerCase(rtl::ChangeFileExt(laFileName, ""));
}

bool UnitWellMatches(std::string_view jh, std::string_view key) { return rtl::SameText(jh, key); }

namespace {

struct TUnitFields {
    db::TField* Xh;
    db::TField* Jh;
    db::TField* Yczmc;
    db::TField* Dymc;
    db::TField* Dyds;
    db::TField* Bz;
};

TUnitFields FindFields(db::TTable& table) {
    return {table.FieldByName("Xh"),   table.FieldByName("Jh"),   table.FieldByName("Yczmc"),
            table.FieldByName("Dymc"), table.FieldByName("Dyds"), table.FieldByName("Bz")};
}

// Pass 1: from the well's first record, every record while the one stored last was the
// well's, so the list ends with the next well's first record when there is one.
void ReadRun(db::TTable& table, const TUnitFields& f, const std::string& key, TUnitTableRead& out) {
    table.First();
    while (!table.Eof() && !UnitWellMatches(f.Jh->AsString(), key)) table.Next();
    if (table.Eof()) return;  // no record of the well: the list stays empty
    TSaveUnitList& list = out.SaveList;
    for (;;) {
        if (out.SaveCount == TSaveUnitList::Capacity) {
            out.Truncated = true;
            return;
        }
        const int k = out.SaveCount++;
        list.Xh[k] = f.Xh->AsInteger();
        list.Yczmc[k] = f.Yczmc->AsString();
        list.Dymc[k] = f.Dymc->AsString();
        list.Bz[k] = f.Bz->AsString();
        const bool ours = UnitWellMatches(f.Jh->AsString(), key);
        table.Next();
        if (!ours || table.Eof()) return;
    }
}

// Pass 2: from the well's first record with an empty Bz up to a "W" record, another well or
// the end of the table.
void ReadBlock(db::TTable& table, const TUnitFields& f, const std::string& key, TUnitTableRead& out) {
    table.First();
    while (!table.Eof() && !(UnitWellMatches(f.Jh->AsString(), key) && f.Bz->AsString().empty())) table.Next();
    TUnitTableBlock& b = out.Block;
    int n = 0;
    for (; !table.Eof(); table.Next()) {
        const std::string jh = f.Jh->AsString();
        std::string bz = f.Bz->AsString();
        if (bz == "W" || !UnitWellMatches(jh, key)) break;
        if (n == TUnitTableBlock::Capacity) {
            out.Truncated = true;
            break;
        }
        b.Xh[n] = f.Xh->AsInteger();
        b.Jh[n] = jh;
        b.Yczmc[n] = f.Yczmc->AsString();
        b.Dymc[n] = f.Dymc->AsString();
        b.Dyds[n] = static_cast<float>(f.Dyds->AsFloat());
        b.Bz[n] = std::move(bz);
        ++n;
    }
    out.LastRow = n - 1;
}

}  // namespace

std::unique_ptr<TUnitTableRead> ReadUnitTable(const std::string& path, std::string_view laFileName,
                                              bool withSaveList) {
    auto out = std::make_unique<TUnitTableRead>();
    const std::string key = UnitWellKey(laFileName);
    db::TTable table;
    table.TableName = path;
    table.Open();  // an unreadable table raises here, naming the file
    const TUnitFields fields = FindFields(table);
    if (withSaveList) ReadRun(table, fields, key, *out);
    ReadBlock(table, fields, key, *out);
    table.Close();
    return out;
}

}  // namespace tables

// ---- The four readers of TForm1 ----

namespace {

const char* const kUnitTableFilter = "daa073（*.DBF)|*.DBF|所有文件(*.*)|*.*";

}  // namespace

void TForm1Data::NoteUnitTableCapacity(const tables::TUnitTableRead& read) {
    if (!read.Truncated || !PaintBox5) return;
    PaintBox5->Canvas()->TextOut(80, 60, "沉积单元表中本井记录超过" + std::to_string(TUnitTableBlock::Capacity) +
                                             "条，只读入前" + std::to_string(TUnitTableBlock::Capacity) + "条");
}

void TForm1Data::StoreOldUnitRead(tables::TUnitTableRead& read) {
    UnitTableRows.Old = std::move(read.Block);
    OldTableLastRow = read.LastRow;
    SaveUnitList = std::move(read.SaveList);
    NoteUnitTableCapacity(read);
}

void TForm1Data::StoreNewUnitRead(tables::TUnitTableRead& read) {
    UnitTableRows.New = std::move(read.Block);
    NewTableLastRow = read.LastRow;
    NoteUnitTableCapacity(read);
}

bool TForm1Data::ReadOldWellUnitTable() {
    return tables::ReadChosenTable(
        OpenDialog1, kUnitTableFilter,
        [this](const std::string& path) { return tables::ReadUnitTable(path, OldUnitKey, true); },
        [this](tables::TUnitTableRead& read, const std::string& path) {
            StoreOldUnitRead(read);
            UnitTablePath = path;
        });
}

bool TForm1Data::ReadOldWellUnitTableFixed() {
    auto read = tables::ReadUnitTable(tables::kFixedUnitTablePath, OldUnitKey, true);
    StoreOldUnitRead(*read);
    return true;
}

bool TForm1Data::ReadNewWellUnitTable() {
    return tables::ReadChosenTable(
        OpenDialog1, kUnitTableFilter,
        [this](const std::string& path) { return tables::ReadUnitTable(path, NewUnitKey, false); },
        [this](tables::TUnitTableRead& read, const std::string&) { StoreNewUnitRead(read); });
}

bool TForm1Data::ReadNewWellUnitTableFixed() {
    auto read = tables::ReadUnitTable(tables::kFixedUnitTablePath, NewUnitKey, false);
    StoreNewUnitRead(*read);
    return true;
}

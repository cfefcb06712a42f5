// The unit-table readers: one well's block of a daa073 table into the old or the new well's
// lists. A read fills a fresh result and the members change only once the whole read is done.
#include "tables/unit_tables.h"

#include <string>

#include "platform/core/db/table.h"
#include "platform/core/rtl/filenames.h"
#include "platform/core/rtl/strings.h"
#include "tables/table_numbers.h"
#include "tables/unit_table_layout.h"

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
    auto field = [&table](TUnitFieldIndex k) { return UnitTableField(table, k); };
    return {field(ufXh), field(ufJh), field(ufYczmc), field(ufDymc), field(ufDyds), field(ufBz)};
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
        b.Dyds[n] = TableNumber(*f.Dyds, {table.TableName, jh, kUnitTableFields[ufDyds].Name});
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

// Reading a unit table into its index.
#include "multiwell/faults/fault_unit_index.h"

#include <algorithm>

#include "platform/core/db/table.h"
#include "platform/core/rtl/strings.h"
#include "tables/table_numbers.h"
#include "tables/unit_table_layout.h"

namespace multiwell {

namespace {

// Loads a unit table into memory and indexes it by lower-cased well name, so that many lookups
// cost one read. TUnitIndex::Read copies the records out, cuts them into runs of equal names and
// keeps the first run of each name as its block. From the same records it lists the names that
// come before the stop well. A caller fetches a block with Block and hands it to DatedUnits, which
// turns its top texts into numbers.
constexpr int kStopDistance = 200;

struct TTableRecord {
    std::string name;  // lower-cased Jh
    TUnitRecord unit;
};

std::vector<TTableRecord> ReadRecords(const std::string& path) {
    db::TTable table;
    table.TableName = path;
    table.Open();
    std::vector<TTableRecord> records;
    try {
        db::TField* jh = tables::UnitTableField(table, tables::ufJh);
        db::TField* yczmc = tables::UnitTableField(table, tables::ufYczmc);
        db::TField* dymc = tables::UnitTableField(table, tables::ufDymc);
        db::TField* dyds = tables::UnitTableField(table, tables::ufDyds);
        records.reserve(table.RecordCount());
        for (table.First(); !table.Eof(); table.Next())
            records.push_back(
                {rtl::LowerCase(jh->AsString()), {yczmc->AsString() + dymc->AsString(), dyds->AsString()}});
    } catch (...) {
        // Closes the table on a failed read too, then passes the error on unchanged.
        table.Close();
        throw;
    }
    table.Close();
    return records;
}

}  // namespace

TDatedUnits DatedUnits(const TUnitBlock& block, int recordLimit, std::string_view file, std::string_view wellName) {
    TDatedUnits units;
    // The limit counts records before undated ones are skipped: a limit of 200 with 10 undated
    // records among them yields 190 units.
    const int n = std::min<int>(recordLimit, static_cast<int>(block.records.size()));
    for (int i = 0; i < n; ++i) {
        const TUnitRecord& r = block.records[i];
        if (r.top.empty() || r.top == "0") continue;
        units.tops.push_back(tables::TableNumber(r.top, {file, wellName, tables::kUnitTableFields[tables::ufDyds].Name}));
        units.labels.push_back(r.label);
    }
    return units;
}

TUnitIndex TUnitIndex::Read(const std::string& path) {
    std::vector<TTableRecord> records = ReadRecords(path);
    TUnitIndex index;
    const int n = static_cast<int>(records.size());
    for (int i = 0; i < n;) {
        int end = i + 1;
        while (end < n && records[end].name == records[i].name) ++end;
        // try_emplace leaves an existing block alone, so for the names A A B A the block of A
        // holds the first two records and the fourth is passed over.
        auto [at, fresh] = index.blocks_.try_emplace(records[i].name);
        if (fresh) {
            TUnitBlock& block = at->second;
            for (int k = i; k < end; ++k) {
                // The score must be taken before the move below empties the record's texts. Only
                // the unit is moved; the names stay intact for the stop search.
                if (records[k].unit.top.size() > 2) ++block.score;
                block.records.push_back(std::move(records[k].unit));
            }
        }
        i = end;
    }
    if (n == 0) return index;
    // With 1000 records this is index 799. With 201 or fewer it is index 0, so the first well is
    // the stop well and no names are listed.
    const std::string& stop = records[std::max(0, n - 1 - kStopDistance)].name;
    if (stop.empty()) return index;
    for (const TTableRecord& r : records) {
        if (r.name == stop) break;
        // Compares with the last listed name only, so a name that returns after another well is
        // listed again.
        if (index.namesBeforeStop_.empty() || index.namesBeforeStop_.back() != r.name)
            index.namesBeforeStop_.push_back(r.name);
    }
    return index;
}

const TUnitBlock* TUnitIndex::Block(std::string_view lowerName) const {
    // The map is keyed by std::string and has no lookup by string_view, hence the copy. The
    // returned pointer refers into the index and must not outlive it.
    const auto at = blocks_.find(std::string(lowerName));
    return at == blocks_.end() ? nullptr : &at->second;
}

}  // namespace multiwell

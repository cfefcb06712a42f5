// The fault-correlation view's table readers.
#include "multiwell/fault_view/view_table_readers.h"

#include <algorithm>
#include <memory>

#include "platform/core/db/table.h"
#include "platform/core/rtl/strings.h"
#include "tables/small_layer_tables.h"
#include "tables/table_numbers.h"
#include "tables/unit_table_layout.h"
#include "tables/unit_tables.h"

namespace multiwell {

namespace {

// Appends to both lists together: LastIndex counts Names alone, so an entry missing from either
// list would shift labels against depths.
void Add(TViewLayerList& list, std::string name, float depth) {
    list.Names.push_back(std::move(name));
    list.Depths.push_back(depth);
}

}  // namespace

TViewLayerList ReadViewSmallLayers(const std::string& path) {
    const std::unique_ptr<tables::TSmallLayerRead> read = tables::ReadSmallLayerTable(path);
    TViewLayerList list;
    // LastRow is an index, hence the + 1 to make it a count.
    const int count = std::min(read->LastRow + 1, kViewListCapacity);
    for (int i = 0; i < count; ++i) Add(list, read->Rows.Records[i].Name(), read->Rows.Records[i].Top());
    return list;
}

TViewLayerList ReadViewUnitsOfKey(const std::string& path, std::string_view key) {
    db::TTable table;
    table.TableName = path;
    table.Open();
    db::TField* jh = tables::UnitTableField(table, tables::ufJh);
    db::TField* yczmc = tables::UnitTableField(table, tables::ufYczmc);
    db::TField* dymc = tables::UnitTableField(table, tables::ufDymc);
    db::TField* dyds = tables::UnitTableField(table, tables::ufDyds);
    // Xh and Bz are read by name too: a table without them is refused.
    tables::UnitTableField(table, tables::ufXh);
    tables::UnitTableField(table, tables::ufBz);
    TViewLayerList list;
    // The scan stops at the first record of the key, and the loop after it at the first record of
    // another well. Records of the same key further down, behind another well's, are not read.
    table.First();
    while (!table.Eof() && !rtl::SameText(jh->AsString(), key)) table.Next();
    // The limit counts records, including those skipped for their depth, so 300 records can give
    // fewer entries.
    for (int records = 0; !table.Eof() && records < kViewBlockCapacity && rtl::SameText(jh->AsString(), key);
         ++records, table.Next()) {
        const std::string top = dyds->AsString();
        // The stored text is compared, not its value: "0" and an empty text are skipped before any
        // conversion, while "0.0" goes on to TableNumber.
        if (top != "0" && !top.empty())
            Add(list, yczmc->AsString() + dymc->AsString(),
                tables::TableNumber(*dyds, {path, jh->AsString(), tables::kUnitTableFields[tables::ufDyds].Name}));
    }
    table.Close();
    return list;
}

TViewLayerList ReadViewUnitBlock(const std::string& path, const std::string& wellName) {
    // The table readers key a well by its LA file's name.
    const std::unique_ptr<tables::TUnitTableRead> read = tables::ReadUnitTable(path, wellName + ".la", false);
    const TUnitTableBlock& block = read->Block;
    TViewLayerList list;
    // LastRow is itself a valid row, so the loop includes it; −1 gives an empty list.
    for (int i = 0; i <= read->LastRow; ++i) Add(list, block.Yczmc[i] + block.Dymc[i], block.Dyds[i]);
    return list;
}

}  // namespace multiwell

// The well coordinate table of the sample field.
#include "field/coordinates.h"

#include "field/output.h"
#include "platform/core/db/table.h"

namespace field {

std::vector<CoordinateRecord> CoordinateRecords(const Field& f) {
    std::vector<CoordinateRecord> records;
    for (const Well& w : f.wells) records.push_back({w.name, w.x, w.y});
    // The midpoint needs a first and a last well; a smaller field yields just its own wells. For
    // corners (1000, 2000) and (1400, 2600) the extra records lie at (1220, 2320) and (1180,
    // 2280).
    if (f.wells.size() >= 2) {
        const Well& a = f.wells.front();
        const Well& b = f.wells.back();
        records.push_back({"W1-1", (a.x + b.x) / 2 + 20, (a.y + b.y) / 2 + 20});
        records.push_back({"n8-9-9", (a.x + b.x) / 2 - 20, (a.y + b.y) / 2 - 20});  // "N8" only in lower case
    }
    return records;
}

// Creates the table with its three fields, then posts one record at a time in the order
// CoordinateRecords returns. The date step takes the path and follows the close.
void WriteCoordinateTable(const Field& f, const std::string& path) {
    db::TTable table;
    CreateAndOpenTable(table, path, db::ttDBase, [](db::TFieldDefs& defs) {
        defs.Add("Jh", db::ftString, 16);
        defs.Add("Zzbx", db::ftFloat);
        defs.Add("Hzby", db::ftFloat);
    });
    for (const CoordinateRecord& r : CoordinateRecords(f)) {
        table.Append();
        table.FieldByName("Jh")->SetAsString(r.jh);
        table.FieldByName("Zzbx")->SetAsFloat(r.zzbx);
        table.FieldByName("Hzby")->SetAsFloat(r.hzby);
        table.Post();
    }
    table.Close();
    FixTableDate(path);
}

}  // namespace field

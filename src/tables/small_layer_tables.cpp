// The small-layer table readers: every record of a "055" table into SmallLayerTableRows. A read
// fills a fresh result and the members change only once the whole read is done.
#include "tables/small_layer_tables.h"

#include <string>

#include "platform/core/rtl/filenames.h"
#include "tables/table_numbers.h"

namespace tables {

std::unique_ptr<TSmallLayerRead> ReadSmallLayerTable(const std::string& path) {
    auto out = std::make_unique<TSmallLayerRead>();
    db::TTable table;
    table.TableName = path;
    table.Open();  // an unreadable table raises here, naming the file
    std::array<db::TField*, kSmallLayerFields.size()> fields{};
    for (std::size_t c = 0; c < fields.size(); ++c) fields[c] = table.FieldByName(kSmallLayerFields[c].Name);
    // The table holds one well's layers; its file name stands for the well.
    const std::string well = rtl::ChangeFileExt(rtl::ExtractFileName(path), "");
    int n = 0;
    for (table.First(); !table.Eof(); table.Next()) {
        if (n == TSmallLayerRows::Capacity) {
            out->Truncated = true;
            break;
        }
        TSmallLayerRecord& r = out->Rows.Records[n];
        for (std::size_t c = 0; c < fields.size(); ++c) {
            const TSmallLayerField& def = kSmallLayerFields[c];
            switch (def.Type) {
                case db::ftString: r.Text[def.Slot] = fields[c]->AsString(); break;
                case db::ftFloat:
                    r.Float[def.Slot] = TableNumber(*fields[c], {path, well, def.Name});
                    break;
                default: r.Integer[def.Slot] = fields[c]->AsInteger(); break;
            }
        }
        ++n;
    }
    out->LastRow = n - 1;
    table.Close();
    return out;
}

void CreateSmallLayerResultTable(const std::string& path) {
    db::TTable table;
    table.TableType = db::ttFoxPro;
    table.TableName = path;
    for (int k = 0; k < 2; ++k) table.FieldDefs.Add(kSmallLayerFields[k].Name, kSmallLayerFields[k].Type, kSmallLayerFields[k].Size);
    table.CreateTable();
}

}  // namespace tables

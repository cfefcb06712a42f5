// Writing small-layer tables: WriteSmallLayerTable (SmallLayerTableOut as a new dBASE table) and
// N111Click (the small-layer result table, a copy of the last table read holding the results).
// Each table is built beside its file and put in place once complete; a table that cannot be
// written raises the table layer's error naming the file, and the file there stays as it was.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "app/form1_data.h"
#include "platform/core/db/table.h"
#include "platform/core/rtl/filenames.h"
#include "platform/core/rtl/floatfmt.h"
#include "platform/core/rtl/paths.h"
#include "tables/small_layer_tables.h"
#include "tables/table_replacement.h"

namespace {

const char* const kWriteFilter = "DBF数据库文件（*.dbf)|*.dbf|所有文件(*.*)|*.*";

}  // namespace

// SmallLayerTableOut as a new dBASE table chosen in SaveDialog1.
void TForm1Data::WriteSmallLayerTable() {
    SaveDialog1.Filter = kWriteFilter;
    SaveDialog1.Options |= ui::ofOverwritePrompt;
    if (!SaveDialog1.Execute()) return;
    tables::WriteTableWhole(SaveDialog1.FileName, [this](const std::string& beside) {
        db::TTable table;
        table.TableType = db::ttDBase;
        table.TableName = beside;
        tables::AddSmallLayerFields(table.FieldDefs);
        table.CreateTable();
        table.Open();
        std::array<db::TField*, tables::kSmallLayerFields.size()> fields{};
        for (std::size_t c = 0; c < fields.size(); ++c) fields[c] = table.FieldByName(tables::kSmallLayerFields[c].Name);

        // One row per result entry.
        const int rows = std::clamp(ResultCount, 0, std::min<int>(TSmallLayerRows::Capacity, UnitCapacity));
        for (int j = 0; j < rows; ++j) {
            const TSmallLayerRecord& out = SmallLayerTableOut.Records[j];
            table.Append();
            for (std::size_t c = 0; c < fields.size(); ++c) {
                const tables::TSmallLayerField& def = tables::kSmallLayerFields[c];
                switch (def.Type) {
                    case db::ftString: fields[c]->SetAsString(out.Text[def.Slot]); break;
                    case db::ftFloat: fields[c]->SetAsString(rtl::FormatFloat("0.0", out.Float[def.Slot])); break;
                    default:
                        // 解释序号 comes from the table read, the other integer from the output list.
                        fields[c]->SetAsInteger(def.Slot == tables::kSerialSlot
                                                    ? SmallLayerTableRows.Records[j].Integer[def.Slot]
                                                    : out.Integer[def.Slot]);
                        break;
                }
            }
            table.Post();
        }
        table.Close();
    });
}

// The small-layer result table: a copy of SmallLayerTablePath at SmallLayerTableCopyPath holding
// only the result names and their new depths; after the neighbour vote emptied the path, a
// two-field result table there.
void TForm1Data::N111Click() {
    const bool voted = SmallLayerResultsFromVote();
    if (SmallLayerTablePath.size() < 4 && !voted) return;
    tables::WriteTableWhole(SmallLayerTableCopyPath, [this, voted](const std::string& beside) {
        // A copy of the last small-layer table read; when that table is gone, or the vote left
        // none to copy, a table of the result table's own two fields takes its place.
        if (voted) {
            tables::CreateSmallLayerResultTable(beside);
        } else if (!rtl::CopyFile(SmallLayerTablePath, beside)) {
            const int error = errno;
            if (rtl::FileExists(SmallLayerTablePath))
                throw db::EDatabaseError("Cannot copy table '" + SmallLayerTablePath + "' to '" + beside +
                                         "': " + std::strerror(error));
            tables::CreateSmallLayerResultTable(beside);
        }
        db::TTable table;
        table.TableType = db::ttFoxPro;
        table.TableName = beside;
        table.Open();
        table.First();
        while (!table.Eof()) table.Delete();
        db::TField* name = table.FieldByName(tables::kSmallLayerFields[0].Name);
        db::TField* top = table.FieldByName(tables::kSmallLayerFields[1].Name);

        constexpr int kResultRows = 300;
        const int entries = std::clamp(ResultCount, 0, kResultRows);
        std::string last;
        for (int i = 0; i < entries; ++i) {
            const std::string& result = ResultNames[i];
            if (result.empty() || result == "0") break;
            if (result == last) continue;
            table.Append();
            name->SetAsString(result);
            top->SetAsString(rtl::FormatFloat("0.0", ResultNewDepths[i + 1]));
            table.Post();
            last = result;
        }
        table.Close();
    });
}

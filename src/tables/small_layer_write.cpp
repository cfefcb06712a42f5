// Writing small-layer tables: WriteSmallLayerTable (SmallLayerTableOut as a new dBASE table) and
// N111Click (the small-layer result table, a copy of the last table read holding the results).
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "app/form1_data.h"
#include "platform/core/db/table.h"
#include "platform/core/rtl/filenames.h"
#include "platform/core/rtl/floatfmt.h"
#include "platform/core/rtl/paths.h"
#include "tables/small_layer_tables.h"

namespace {

const char* const kWriteFilter = "DBF数据库文件（*.dbf)|*.dbf|所有文件(*.*)|*.*";

// Creates (empties) the file; false when it cannot be created.
bool CreateEmptyFile(const std::string& path) {
    std::FILE* f = std::fopen(rtl::HostPath(path).c_str(), "wb");
    if (!f) return false;
    std::fclose(f);
    return true;
}

// Copies `from` over `to` through a temporary file beside `to`, so that a copy onto itself
// keeps the file. False when the copy fails; `to` is then left as it was.
bool CopyReplacing(const std::string& from, const std::string& to) {
    const std::string target = rtl::HostPath(to);
    const std::string temp = target + ".copy~";
    if (!rtl::CopyFile(from, temp)) return false;
    std::error_code ec;
    std::filesystem::rename(temp, target, ec);
    if (ec) std::filesystem::remove(temp, ec);
    return !ec;
}

bool Readable(const std::string& path) {
    std::FILE* f = std::fopen(rtl::HostPath(path).c_str(), "rb");
    if (!f) return false;
    std::fclose(f);
    return true;
}

}  // namespace

void TForm1Data::WriteSmallLayerTable() {
    SaveDialog1.Filter = kWriteFilter;
    SaveDialog1.Options |= ui::ofOverwritePrompt;
    if (!SaveDialog1.Execute()) return;
    const std::string path = SaveDialog1.FileName;
    if (!CreateEmptyFile(path)) return;

    db::TTable table;
    table.TableType = db::ttDBase;
    table.DatabaseName = rtl::ExtractFilePath(path);
    table.TableName = path;
    for (const tables::TSmallLayerField& def : tables::kSmallLayerFields) table.FieldDefs.Add(def.Name, def.Type, def.Size);
    table.CreateTable();
    table.Open();
    std::array<db::TField*, tables::kSmallLayerFields.size()> fields{};
    for (std::size_t c = 0; c < fields.size(); ++c) fields[c] = table.FieldByName(tables::kSmallLayerFields[c].Name);

    // As many rows as the last old-well table read had records, less one.
    const int rows = std::clamp(OldTableLastRow, 0, TSmallLayerRows::Capacity);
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
}

void TForm1Data::N111Click() {
    if (SmallLayerTablePath.size() < 4) return;
    // When the copy fails the file the unit save created at the path is used instead.
    CopyReplacing(SmallLayerTablePath, SmallLayerTableCopyPath);
    if (!Readable(SmallLayerTableCopyPath)) return;

    db::TTable table;
    table.TableType = db::ttFoxPro;
    table.DatabaseName = rtl::ExtractFilePath(SmallLayerTableCopyPath);
    table.TableName = SmallLayerTableCopyPath;
    table.Open();
    table.First();
    while (!table.Eof()) table.Delete();
    db::TField* name = table.FieldByName(tables::kSmallLayerFields[0].Name);
    db::TField* top = table.FieldByName(tables::kSmallLayerFields[1].Name);

    constexpr int kResultRows = 300;
    std::string last;
    for (int i = 0; i < kResultRows; ++i) {
        const std::string& result = ResultNames[i];
        if (result.empty() || result == "0") break;
        if (result == last) continue;
        table.Append();
        name->SetAsString(result);
        top->SetAsString(rtl::FormatFloat("0.0", AcceptedTops[i]));
        table.Post();
        last = result;
    }
    table.Close();
}

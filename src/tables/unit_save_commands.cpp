// N22Click and the unit saves: the new well's 196 unit rows (or the small-layer result table)
// as a FoxPro table chosen in SaveDialog1 or at the fixed path.
#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>

#include "app/form1_data.h"
#include "platform/core/db/table.h"
#include "platform/core/rtl/filenames.h"
#include "platform/core/rtl/paths.h"
#include "platform/core/rtl/strings.h"
#include "tables/unit_save.h"

namespace {

const char* const kSaveFilter = "DBF数据库文件（*.dbf)|*.dbf|所有文件(*.*)|*.*";

enum class TSaveLayout { Units, SmallLayerResult };

// A new FoxPro table at `path`, replacing the file there, in the layout given.
void CreateSaveTable(db::TTable& table, const std::string& path, TSaveLayout layout) {
    table.TableType = db::ttFoxPro;
    table.DatabaseName = rtl::ExtractFilePath(path);
    table.TableName = path;
    table.FieldDefs.Clear();
    if (layout == TSaveLayout::Units) {
        table.FieldDefs.Add("Xh", db::ftInteger);
        table.FieldDefs.Add("Jh", db::ftString, 16);
        table.FieldDefs.Add("Yczmc", db::ftString, 8);
        table.FieldDefs.Add("Dymc", db::ftString, 8);
        table.FieldDefs.Add("Dyds", db::ftFloat);
        table.FieldDefs.Add("Bz", db::ftString, 8);
    } else {
        table.FieldDefs.Add("井号外", db::ftString, 8);
        table.FieldDefs.Add("小层界限外", db::ftFloat);
    }
    table.CreateTable();
}

// Whether two paths name one existing file.
bool SameFile(const std::string& a, const std::string& b) {
    if (a.empty() || b.empty()) return false;
    std::error_code ec;
    return std::filesystem::equivalent(rtl::HostPath(a), rtl::HostPath(b), ec) && !ec;
}

// The 196 rows into the open unit-layout table, then closes it.
void WriteSavedUnitRows(db::TTable& table, const TForm1Data& f, const std::string& wellName) {
    const int boundaries = std::clamp(f.OldLayerCount, 0, TForm1Data::UnitCapacity);
    const int own = tables::OwnUnitRowCount(f.SaveUnitList, f.UnitTableRows.Old, f.OldTableLastRow);
    const auto rows = tables::SavedUnitRows(f.SaveUnitList, own, std::span(f.OldLayerNames.data(), boundaries),
                                            std::span(f.AcceptedTops.data(), boundaries));
    db::TField* xh = table.FieldByName("Xh");
    db::TField* jh = table.FieldByName("Jh");
    db::TField* yczmc = table.FieldByName("Yczmc");
    db::TField* dymc = table.FieldByName("Dymc");
    db::TField* dyds = table.FieldByName("Dyds");
    db::TField* bz = table.FieldByName("Bz");
    table.First();
    for (int j = 0; j < tables::kSavedUnitRowCount; ++j) {
        const tables::TSavedUnitRow& row = rows[j];
        table.Append();
        xh->SetAsInteger(j + 1);
        jh->SetAsString(wellName);
        yczmc->SetAsString(row.Yczmc);
        dymc->SetAsString(row.Dymc);
        if (!row.Dyds.empty()) dyds->SetAsString(row.Dyds);
        bz->SetAsString(row.Bz);
        table.Post();
    }
    table.Close();
}

}  // namespace

void TForm1Data::N22Click() { SaveUnitTable(); }

void TForm1Data::SaveUnitTable() {
    SaveDialog1.Filter = kSaveFilter;
    SaveDialog1.Options |= ui::ofOverwritePrompt;
    if (!SaveDialog1.Execute()) return;
    // One file both created and copied to, whatever the case of its extension.
    const std::string path = tables::UnitSavePath(SaveDialog1.FileName);
    const std::string& group = SaveUnitList.Yczmc[0];
    const TSaveLayout layout = group.empty() || group == "0" ? TSaveLayout::SmallLayerResult : TSaveLayout::Units;

    db::TTable table;
    if (layout == TSaveLayout::Units && SaveKind == 2) {
        CreateSaveTable(table, path, layout);
        table.Open();
        WriteSavedUnitRows(table, *this, NewWellName);
        return;
    }
    // The small-layer result table: N111Click copies the last small-layer table read over the
    // new table. When that table is the chosen file itself it is left as it is and the copy
    // replaces it through a temporary file, so it is never emptied first.
    if (!SameFile(path, SmallLayerTablePath)) CreateSaveTable(table, path, layout);
    SmallLayerTableCopyPath = path;
    N111Click();
}

void TForm1Data::AutoSaveNewWellUnits() { SaveUnitTableFixed(); }

void TForm1Data::SaveUnitTableFixed() {
    const std::string path = tables::FixedUnitSavePath(NewLaFileName);
    const std::string wellName = rtl::UpperCase(rtl::ChangeFileExt(rtl::ExtractFileName(NewLaFileName), ""));
    db::TTable table;
    CreateSaveTable(table, path, TSaveLayout::Units);
    table.Open();
    WriteSavedUnitRows(table, *this, wellName);
}

// N22Click and the unit saves: the new well's 196 unit rows (or the small-layer result table)
// as a FoxPro table chosen in SaveDialog1 or at the fixed path. A table that cannot be written
// raises the table layer's error naming the file, and the file there stays as it was.
#include <algorithm>
#include <string>

#include "app/form1_data.h"
#include "platform/core/db/table.h"
#include "platform/core/rtl/filenames.h"
#include "platform/core/rtl/strings.h"
#include "tables/small_layer_tables.h"
#include "tables/table_replacement.h"
#include "tables/unit_save.h"
#include "tables/unit_table_layout.h"

namespace {

const char* const kSaveFilter = "DBF数据库文件（*.dbf)|*.dbf|所有文件(*.*)|*.*";

enum class TSaveLayout { Units, SmallLayerResult };

// A new, empty FoxPro table at `path` in the layout given.
void CreateSaveTable(const std::string& path, TSaveLayout layout) {
    if (layout == TSaveLayout::SmallLayerResult) return tables::CreateSmallLayerResultTable(path);
    db::TTable table;
    table.TableType = db::ttFoxPro;
    table.TableName = path;
    tables::AddUnitTableFields(table.FieldDefs);
    table.CreateTable();
}

// The 196 rows into the open unit-layout table, then closes it.
void WriteSavedUnitRows(db::TTable& table, const TForm1Data& f, const std::string& wellName) {
    const int boundaries = std::clamp(f.OldLayerCount, 0, TForm1Data::UnitCapacity);
    const int own = tables::OwnUnitRowCount(f.SaveUnitList, f.UnitTableRows.Old, f.OldTableLastRow);
    const auto rows = tables::SavedUnitRows(f.SaveUnitList, own, std::span(f.OldLayerNames.data(), boundaries),
                                            std::span(f.AcceptedTops.data(), boundaries));
    db::TField* xh = tables::UnitTableField(table, tables::ufXh);
    db::TField* jh = tables::UnitTableField(table, tables::ufJh);
    db::TField* yczmc = tables::UnitTableField(table, tables::ufYczmc);
    db::TField* dymc = tables::UnitTableField(table, tables::ufDymc);
    db::TField* dyds = tables::UnitTableField(table, tables::ufDyds);
    db::TField* bz = tables::UnitTableField(table, tables::ufBz);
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

// The whole saved unit table at `path`, put in place only once all its rows are written.
void WriteSavedUnitTable(const std::string& path, const TForm1Data& f, const std::string& wellName) {
    tables::WriteTableWhole(path, [&](const std::string& beside) {
        CreateSaveTable(beside, TSaveLayout::Units);
        db::TTable table;
        table.TableType = db::ttFoxPro;
        table.TableName = beside;
        table.Open();
        WriteSavedUnitRows(table, f, wellName);
    });
}

}  // namespace

void TForm1Data::N22Click() { SaveUnitTable(); }

// The new well's unit tops as a 196-row unit table: through SaveDialog1 (or, with no unit list
// loaded, the small-layer result table through N111Click), or to "D:\Tessmark\" + the new LA
// file's name + ".dbf".
void TForm1Data::SaveUnitTable() {
    SaveDialog1.Filter = kSaveFilter;
    SaveDialog1.Options |= ui::ofOverwritePrompt;
    if (!SaveDialog1.Execute()) return;
    // One file both created and copied to, whatever the case of its extension.
    const std::string path = tables::UnitSavePath(SaveDialog1.FileName);
    const std::string& group = SaveUnitList.Yczmc[0];
    const TSaveLayout layout = group.empty() || group == "0" ? TSaveLayout::SmallLayerResult : TSaveLayout::Units;
    if (layout == TSaveLayout::Units && SaveKind == 2) {
        WriteSavedUnitTable(path, *this, NewWellName);
        return;
    }
    // The small-layer road: N111Click makes the result table from the last small-layer table
    // read (which may be the chosen file itself), or from the vote's results when the vote
    // emptied the path; with none read the new table stays empty.
    SmallLayerTableCopyPath = path;
    if (SmallLayerTablePath.size() < 4 && !SmallLayerResultsFromVote()) {
        CreateSaveTable(path, layout);
        return;
    }
    N111Click();
}

void TForm1Data::AutoSaveNewWellUnits() { SaveUnitTableFixed(); }

void TForm1Data::SaveUnitTableFixed() {
    const std::string path = tables::FixedUnitSavePath(NewLaFileName);
    WriteSavedUnitTable(path, *this, rtl::UpperCase(rtl::ChangeFileExt(rtl::ExtractFileName(NewLaFileName), "")));
}

/*
 * Reads the unit tables for the picking and cuts the reference's units down to those from the
 * marker on. Both table reads try the path first, so a table that does not open yields nothing,
 * and hold it in a guard that closes it on every way out. SelectUnitsFromJC works on OldUnitRecord
 * alone, which must therefore be filled before the matcher asks for the selection.
 */
#include "unitcorr/neighbour_units.h"

#include <cstdio>
#include <utility>

#include "platform/core/db/table.h"
#include "platform/core/rtl/gbk.h"
#include "platform/core/rtl/paths.h"
#include "platform/core/rtl/strings.h"
#include "tables/table_numbers.h"
#include "tables/unit_table_layout.h"
#include "tables/unit_tables.h"
#include "unitcorr/neighbour_wells.h"

namespace unitcorr {

namespace {

constexpr std::size_t kShortestNeighbourName = 7;  // GBK bytes

bool CanOpen(const std::string& path) {
    std::string host;
    try {
        // A path that cannot be turned into a host path counts as one that does not open, so
        // callers need no handler of their own.
        host = rtl::HostPath(path);
    } catch (const rtl::EPathError&) {
        return false;
    }
    std::FILE* file = std::fopen(host.c_str(), "rb");
    if (!file) return false;
    std::fclose(file);
    return true;
}

// An open unit table, closed again however the read ends.
class TOpenUnitTable {
public:
    explicit TOpenUnitTable(const std::string& path) {
        table_.TableName = path;
        table_.Open();
        table_.First();
    }
    ~TOpenUnitTable() { table_.Close(); }
    TOpenUnitTable(const TOpenUnitTable&) = delete;
    TOpenUnitTable& operator=(const TOpenUnitTable&) = delete;

    db::TTable& operator*() { return table_; }
    db::TTable* operator->() { return &table_; }
    std::string Text(tables::TUnitFieldIndex k) { return tables::UnitTableField(table_, k)->AsString(); }

private:
    db::TTable table_;
};

struct TStoredRow {
    std::string yczmc, dymc, dyds;
};

}  // namespace

void ReadWellUnits(const std::string& path, std::string_view key, Unit& units) {
    if (!CanOpen(path)) return;
    // The rows are copied out and the table closed before any number is converted, so an error
    // from TableNumber leaves no table open.
    std::vector<TStoredRow> rows;
    {
        TOpenUnitTable table(path);
        while (!table->Eof() && !tables::UnitWellMatches(table.Text(tables::ufJh), key)) table->Next();
        while (!table->Eof() && static_cast<int>(rows.size()) < kUnitReadRows &&
               tables::UnitWellMatches(table.Text(tables::ufJh), key)) {
            rows.push_back({table.Text(tables::ufYczmc), table.Text(tables::ufDymc), table.Text(tables::ufDyds)});
            table->Next();
        }
        table->First();
    }
    std::string previousLabel;
    for (const TStoredRow& row : rows) {
        if (units.Count >= kUnitCapacity) break;
        std::string label = row.yczmc + row.dymc;
        // previousLabel changes only when a unit is kept. A skipped row therefore does not end a
        // run: A, then B with DYDS "0", then A again gives a single A. A row with both name fields
        // empty equals the initial label and is dropped as well.
        if (row.yczmc == "0" || label == previousLabel || row.dyds == "0" || row.dyds.empty()) continue;
        units.Names[units.Count] = label;
        units.Tops[units.Count] = tables::TableNumber(row.dyds, {path, key, tables::kUnitTableFields[tables::ufDyds].Name});
        // Counted only after the conversion, so a DYDS that raises an error leaves no half-filled
        // unit in the count.
        ++units.Count;
        previousLabel = std::move(label);
    }
}

std::vector<std::string> FindNeighbourNames(const std::string& path, std::string_view targetName) {
    std::vector<std::string> found;
    if (!CanOpen(path)) return found;
    const std::string target = rtl::LowerCase(targetName);
    TOpenUnitTable table(path);
    if (table->RecordCount() == 0) return found;
    table->Last();
    table->MoveBy(-200);
    // In a table of 1000 records this is the well of record 800; if its block starts at record
    // 790, the scan below ends there.
    const std::string endMark = rtl::LowerCase(table.Text(tables::ufJh));
    table->First();
    std::string remembered;
    while (!table->Eof()) {
        const std::string jhText = table.Text(tables::ufJh);
        const std::string jh = rtl::LowerCase(jhText);
        if (jh == endMark) break;
        if (jh != remembered && rtl::GbkLength(jh) >= kShortestNeighbourName) {
            // Each well's name is judged once; a listed well's later records are passed over.
            remembered = jh;
            if (jh != target && SharesNameParts(jh, target)) {
                const std::string laPath = NeighbourLaPath(jh);
                if (!laPath.empty() && CanOpen(laPath)) {
                    bool listed = false;
                    // A well can come back in a later block, when remembered already holds another
                    // name, so the list is searched too. The list is upper-cased, hence the
                    // lower-casing here.
                    for (const std::string& name : found) listed = listed || rtl::LowerCase(name) == jh;
                    if (!listed) {
                        // Leaves the record loop: a further neighbour beyond the twentieth ends
                        // the search.
                        if (static_cast<int>(found.size()) == kNeighbourCapacity) break;
                        found.push_back(rtl::UpperCase(jhText));
                    }
                }
            }
        }
        table->Next();
    }
    table->First();
    return found;
}

void SelectUnitsFromJC(TNeighbourPicking& picking) {
    int& count = picking.SelectedUnitCount;
    count = 0;
    const Unit& units = picking.OldUnitRecord;
    // Stays 0 when no marker is found, which selects all units. Names holds YCZMC and DYMC joined,
    // so "JCJC" is what a row with JC in both fields gives.
    int first = 0;
    for (int i = 0; i < units.Count; ++i) {
        const std::string name = rtl::UpperCase(units.Names[i]);
        if (name == "JC" || name == "JCJC") {
            first = i;
            break;
        }
    }
    for (int i = first; i < units.Count; ++i) {
        picking.SelectedUnitNames[count] = units.Names[i];
        picking.SelectedUnitTops[count] = units.Tops[i];
        ++count;
    }
}

}  // namespace unitcorr

/*
 * Turns the model's sand bodies into detail records and the well grid into pair rows, then writes
 * both out. WriteConnectivityFiles drives the run: DetailTableRecords derives the records from
 * sand intervals and the oil-water contact, WriteDetailTable stores them through db::TTable, and
 * ConnectivityPairRows supplies the rows that WriteWorkbook passes to libxlsxwriter. Random
 * choices come from a generator seeded by field, well and unit, so they do not depend on the order
 * in which wells are visited.
 */
#include "field/connectivity.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "field/output.h"
#include "field/random.h"
#include "platform/core/rtl/filenames.h"
#include "platform/core/rtl/paths.h"
#include "platform/core/rtl/strings.h"

namespace field {
namespace {

constexpr double kSplitThickness = 3.0;
constexpr double kContinuedThickness = 1.6;
constexpr double kContinuedShare = 0.6;

// Rounding after each subtraction or product drops the binary residue, so thicknesses stay on the
// 0.1 m grid and comparisons with bounds such as 1.6 behave as the decimals suggest.
double Decimetres(double metres) { return std::round(metres * 10.0) / 10.0; }
double Centimetres(double metres) { return std::round(metres * 100.0) / 100.0; }

// Each bound belongs to the thicker class: 2.0 m is 河道砂, 1.9 m and 1.0 m are 主体薄层砂, 0.9 m is
// 非主体薄层砂.
std::string Microfacies(double thickness) {
    if (thickness >= 2.0) return "河道砂";
    if (thickness >= 1.0) return "主体薄层砂";
    return "非主体薄层砂";
}

// The parts of a sand body of `total` m (0.1 m each): whole, or two or three sub-layers.
std::vector<double> Parts(double total, Random& r) {
    if (total < kSplitThickness) return {total};
    const int n = 2 + r.Below(2);
    std::vector<double> parts;
    double left = total;
    for (int i = 0; i < n - 1; ++i) {
        // Each cut takes 30 to 60 % of what is left, not of the total. With total 5.0 and shares
        // 0.4 and 0.5, the parts are 2.0, 1.5 and the remaining 1.5.
        const double part = std::max(0.1, Decimetres(left * r.Uniform(0.3, 0.6)));
        parts.push_back(part);
        left = Decimetres(left - part);
    }
    // The last part is the remainder, so the parts add up to the total and the sub-layers end at
    // the sand's base.
    parts.push_back(left);
    return parts;
}

void MakeFolderOf(const std::string& path) {
    const std::string folder = rtl::ExtractFilePath(path);
    if (!rtl::ForceDirectories(folder)) throw std::runtime_error("cannot create the folder " + rtl::HostPath(folder));
}

// Clears the shared flag at the first failed cell and stops there. Empty strings leave their cell
// unwritten but still count as a column, which lets callers pad a row.
void WriteRows(lxw_worksheet* sheet, const std::vector<std::vector<std::string>>& rows, bool& written) {
    for (std::size_t r = 0; written && r < rows.size(); ++r)
        for (std::size_t c = 0; written && c < rows[r].size(); ++c)
            if (!rows[r][c].empty())
                written = worksheet_write_string(sheet, static_cast<lxw_row_t>(r), static_cast<lxw_col_t>(c),
                                                 rows[r][c].c_str(), nullptr) == LXW_NO_ERROR;
}

// A workbook of named sheets, each with its rows from row 1.
void WriteWorkbook(const std::string& path,
                   const std::vector<std::pair<std::string, std::vector<std::vector<std::string>>>>& sheets) {
    MakeFolderOf(path);
    const std::string host = rtl::HostPath(path);
    lxw_workbook* workbook = workbook_new(host.c_str());
    if (!workbook) throw std::runtime_error("cannot create " + host);
    bool written = true;
    for (const auto& [name, rows] : sheets) {
        lxw_worksheet* sheet = workbook_add_worksheet(workbook, name.c_str());
        written = written && sheet != nullptr;
        if (written) WriteRows(sheet, rows, written);
    }
    // The close stands first in the condition so that it runs even after a failed write: it frees
    // the workbook, and it is also where libxlsxwriter assembles the file.
    if (workbook_close(workbook) != LXW_NO_ERROR || !written) throw std::runtime_error("cannot write " + host);
}

}  // namespace

std::vector<DetailRecord> DetailTableRecords(const Field& f) {
    std::vector<int> order(f.wells.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    // Sorts indices and leaves f.wells alone, because SandBody and the random seed below need a
    // well's position in the field. The comparison is by character, so "N8-10" would come before
    // "N8-2".
    std::sort(order.begin(), order.end(), [&](int a, int b) { return f.wells[a].name < f.wells[b].name; });
    std::vector<DetailRecord> records;
    for (const int well : order) {
        const std::string jh = rtl::UpperCase(f.wells[well].name);
        for (std::size_t u = 0; u < f.units.size(); ++u) {
            const Unit& unit = f.units[u];
            if (unit.facies == Facies::Marker) continue;
            const Field::Interval sand = f.SandBody(well, static_cast<int>(u));
            const double total = Decimetres(sand.base - sand.top);
            // The total is already rounded, so a sand thinner than 0.05 m has become 0.0 and is
            // recorded as mudstone too.
            if (total < 0.1) {
                records.push_back({jh, unit.group, unit.name, "", "泥岩", 0, 0, 0});
                continue;
            }
            // One generator per well and unit: a change in one unit's draws leaves the others as
            // they were. The seeds stay distinct while there are fewer than 1000 units.
            Random r(f.seed, "detail", static_cast<std::uint64_t>(well) * 1000 + u);
            const std::vector<double> parts = Parts(total, r);
            double top = Centimetres(sand.top);
            for (std::size_t p = 0; p < parts.size(); ++p) {
                const std::string sub = parts.size() > 1 ? std::to_string(p + 1) : "";
                auto pay = [&](double from, double thickness) {
                    // Thickness between the interval's top and the contact, limited to the
                    // interval. With the contact at 1000.0, a 2.0 m part from 998.5 gets 1.5, one
                    // from 997.0 gets the full 2.0, and one from 1001.0 gets 0.
                    return Decimetres(std::clamp(f.oilWaterContact - from, 0.0, thickness));
                };
                // The draw happens only for parts thick enough, so changing the threshold also
                // shifts the later draws of the same unit.
                const bool continued = parts[p] >= kContinuedThickness && r.Uniform() < 0.5;
                // A continued part of 2.0 m gives 1.2 m here and 0.8 m on the next record. The
                // microfacies is still judged by the whole 2.0 m.
                const double first = continued ? Decimetres(parts[p] * kContinuedShare) : parts[p];
                records.push_back({jh, unit.group, unit.name, sub, Microfacies(parts[p]), top, first, pay(top, first)});
                if (continued) {
                    const double rest = Decimetres(parts[p] - first), restTop = Centimetres(top + first);
                    // With unit and sub-layer empty, only its place directly after the first piece
                    // ties this record to its part, so the records must keep their order.
                    records.push_back({jh, "", "", "", "", restTop, rest, pay(restTop, rest)});
                }
                // Advances by the whole part, whether or not it was continued, so the next
                // sub-layer starts at this one's base.
                top = Centimetres(top + parts[p]);
            }
        }
    }
    return records;
}

void WriteDetailTable(const std::vector<DetailRecord>& records, const std::string& path) {
    MakeFolderOf(path);
    db::TTable table;
    CreateAndOpenTable(table, path, db::ttDBase, [](db::TFieldDefs& defs) {
        defs.Add("Jh", db::ftString, 16);
        defs.Add("Yczmc", db::ftString, 8);
        defs.Add("Dymc", db::ftString, 8);
        defs.Add("Bz", db::ftString, 8);
        defs.Add("Dynscxh", db::ftString, 4);
        defs.Add("Yx", db::ftString, 8);
        defs.Add("Elsyds", db::ftFloat);
        defs.Add("Elsyhd", db::ftFloat);
        defs.Add("Ylsyds", db::ftFloat);
        defs.Add("Wx", db::ftString, 20);
        defs.Add("Yxhd", db::ftFloat);
    });
    for (const DetailRecord& r : records) {
        table.Append();
        table.FieldByName("Jh")->SetAsString(r.jh);
        table.FieldByName("Yczmc")->SetAsString(r.yczmc);
        table.FieldByName("Dymc")->SetAsString(r.dymc);
        table.FieldByName("Dynscxh")->SetAsString(r.dynscxh);
        table.FieldByName("Wx")->SetAsString(r.wx);
        table.FieldByName("Elsyds")->SetAsFloat(r.elsyds);
        table.FieldByName("Elsyhd")->SetAsFloat(r.elsyhd);
        table.FieldByName("Ylsyds")->SetAsFloat(0);
        table.FieldByName("Yxhd")->SetAsFloat(r.yxhd);
        table.Post();
    }
    table.Close();
    // Works on the file by its path, hence only after the table has been closed.
    FixTableDate(path);
}

std::vector<std::vector<std::string>> ConnectivityPairRows(const Field& f) {
    const int middleRow = 3;
    std::vector<std::vector<std::string>> rows;
    for (const Well& w : f.wells) {
        if (w.row != middleRow) continue;
        // The two empty cells keep columns B and C free, so the first neighbour lands in column D,
        // under the heading 连通井.
        std::vector<std::string> row = {w.name, "", ""};
        for (const auto [dr, dc] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
            const std::string name = "N8-" + std::to_string(w.row + dr) + "-" + std::to_string(w.column + dc);
            // Neighbours outside the drilled grid are left out without a gap; those that follow
            // move one column to the left.
            if (f.FindWell(name) >= 0) row.push_back(name);
            // True at most once: the first neighbour found brings the second row to four cells,
            // and this push makes it five. The name skips the FindWell test on purpose of being
            // absent from the field.
            if (rows.size() == 1 && row.size() == 4) row.push_back(kUndrilledWell);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<std::string> WriteConnectivityFiles(const Field& f) {
    WriteDetailTable(DetailTableRecords(f), kDetailTablePath);
    std::vector<std::vector<std::string>> pairs = {{"主井", "", "", "连通井"}};
    for (std::vector<std::string>& row : ConnectivityPairRows(f)) pairs.push_back(std::move(row));
    WriteWorkbook(kConnectivityPairWorkbook, {{"井组", pairs}});
    // The first sheet gets no rows but is still created, and as the first one it is the sheet
    // active on opening.
    WriteWorkbook(kConnectivityWorkbook, {{"连通性", {}}, {"说明", {{"连通性(批量) 的井组见 连通井组.xlsx"}}}});
    return {rtl::HostPath(kDetailTablePath), rtl::HostPath(kConnectivityPairWorkbook),
            rtl::HostPath(kConnectivityWorkbook)};
}

}  // namespace field

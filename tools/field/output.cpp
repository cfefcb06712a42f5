/*
 * Turns a modelled field into files on disk. WriteField drives the whole set, from LA logs to
 * fault view files, while WriteLongPair writes only the logs and unit table of its wells. A log is
 * synthesised when its well's turn comes and passed through LaContent; unit table rows are first
 * built as text by UnitTableRecords and then appended to the table. WriteField copies the unit
 * table to two more places, so that step has to follow WriteUnitTable, which closes and dates the
 * file.
 */
#include "field/output.h"

#include "field/coordinates.h"
#include "field/fault_view.h"
#include "field/faults.h"
#include "field/s11_reference.h"
#include "field/small_layer_tables.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include "platform/core/db/table.h"
#include "platform/core/rtl/floatfmt.h"
#include "platform/core/rtl/paths.h"
#include "platform/core/rtl/strings.h"
#include "tables/unit_table_layout.h"

namespace field {

namespace {

// A geologist picks a top on the log's 0.05 m samples, so the table's tops lie on that grid.
double PickedTop(double top) { return std::round(top * 20.0) / 20.0; }

void MakeFolder(const std::string& folder) {
    if (!rtl::ForceDirectories(folder)) throw std::runtime_error("cannot create the folder " + rtl::HostPath(folder));
}

// Writes one well's LA file at each of the paths (Windows or host) and adds them to `written`.
void WriteLa(const Field& f, int well, const std::vector<std::string>& paths, std::vector<std::string>& written) {
    // Synthesised once for all the paths, so a well's files in the different folders get the same
    // content.
    const lawriter::LaFileContent content = LaContent(f, well, SynthesizeLog(f, well));
    for (const std::string& path : paths) {
        const std::string host = rtl::HostPath(path);
        lawriter::WriteLaFile(host, content);
        written.push_back(host);
    }
}

}  // namespace

lawriter::LaFileContent LaContent(const Field& f, int well, const WellLog& log) {
    const Well& w = f.wells[well];
    lawriter::LaFileContent c;
    c.Block0 = w.name;
    c.Block84 = "Varnholt sample field, seed " + std::to_string(f.seed);
    c.NameSlots = lawriter::NameSlots(
        {kCurveNames[0], kCurveNames[1], kCurveNames[2], kCurveNames[3], kCurveNames[4], kCurveNames[5],
         kCurveNames[6], kCurveNames[7], kCurveNames[8], kCurveNames[9], kCurveNames[10]});
    c.Words164 = {static_cast<std::int16_t>(kCurveNames.size()), lawriter::CurvePositions};
    // Depths come from the log rather than from the well, so the header describes the samples
    // stored below it.
    c.StartDepth = log.start;
    c.EndDepth = log.end;
    c.DepthStep = log.step;
    c.Words260 = {static_cast<std::int16_t>(lawriter::RecordsFor(log.count)), lawriter::SamplesPerRecord};
    // Positions in the LA file count from 1, the log's curves from 0: RMN, index 0, goes to
    // position 1 and R25, index 10, to position 11.
    for (std::size_t i = 0; i < log.curves.size(); ++i) c.SetCurve(static_cast<int>(i) + 1, log.curves[i]);
    c.Fill = 0.0f;
    return c;
}

bool DrivesRootIsEmpty() {
    std::error_code ec;
    const std::filesystem::path root = rtl::DrivesRoot();
    if (!std::filesystem::exists(root, ec)) return true;
    // The directory test comes first because is_empty also accepts a zero-length plain file. A
    // directory that cannot be read gives false, so it counts as occupied.
    return std::filesystem::is_directory(root, ec) && std::filesystem::is_empty(root, ec);
}

std::vector<UnitRecord> UnitTableRecords(const Field& f) {
    std::vector<const Well*> wells;
    for (const Well& w : f.wells) wells.push_back(&w);
    // Sorts pointers, which leaves the order of f.wells, and so the well indexes used elsewhere,
    // untouched.
    std::sort(wells.begin(), wells.end(), [](const Well* a, const Well* b) { return a->name < b->name; });
    std::vector<UnitRecord> records;
    for (const Well* w : wells) {
        const std::string jh = rtl::UpperCase(w->name);
        // Raised just before a record is added, so numbering restarts at 1 in each well and has no
        // gaps. After an "F" record the first unit gets 2.
        int xh = 0;
        // A shallow marker a saved table would carry, ahead of the well's units.
        if (w->name == kUnitTableFWell) records.push_back({++xh, jh, "QT", "", "15.00", "F"});
        // A unit cut by a fault gets no record and uses up no number. For the others the top is
        // moved to the 0.05 m grid: 972.37 * 20 = 19447.4 rounds to 19447, which is written as
        // 972.35.
        for (std::size_t u = 0; u < f.units.size(); ++u)
            if (!CutByFault(f, *w, static_cast<int>(u)))
                records.push_back({++xh, jh, f.units[u].group, f.units[u].name,
                                   rtl::FormatFloat("0.00", PickedTop(w->tops[u])), ""});
        // The closing record takes the next number: 57 in a well with all 56 units of the column
        // and no "F" record.
        if (w->name != kUnitTableOpenWell) records.push_back({++xh, jh, "", "", "", "W"});
    }
    return records;
}

std::string NeighbourSearchEndMark(const std::vector<UnitRecord>& records) {
    if (records.empty()) return {};
    // With 300 records this picks index 99, which is 200 before the last index, 299. The size is
    // compared before subtracting because it is unsigned and would wrap around in a short table.
    return records[records.size() > 201 ? records.size() - 201 : 0].jh;
}

// Name, type and fields must be set before CreateTable, which builds the file from them; only then
// can the table be opened.
void CreateAndOpenTable(db::TTable& table, const std::string& path, db::TTableType type,
                        const std::function<void(db::TFieldDefs&)>& define) {
    table.TableName = path;
    table.TableType = type;
    define(table.FieldDefs);
    table.CreateTable();
    table.Open();
}

void WriteUnitTable(const Field& f, const std::string& path) {
    db::TTable table;
    CreateAndOpenTable(table, path, db::ttFoxPro, tables::AddUnitTableFields);
    for (const UnitRecord& r : UnitTableRecords(f)) {
        table.Append();
        table.FieldByName("XH")->SetAsInteger(r.xh);
        table.FieldByName("JH")->SetAsString(r.jh);
        table.FieldByName("YCZMC")->SetAsString(r.yczmc);
        table.FieldByName("DYMC")->SetAsString(r.dymc);
        if (!r.dyds.empty()) table.FieldByName("DYDS")->SetAsString(r.dyds);
        table.FieldByName("BZ")->SetAsString(r.bz);
        table.Post();
    }
    // The table is closed before its date is patched, because FixTableDate opens the same file
    // through a stream of its own.
    table.Close();
    FixTableDate(path);
}

// Overwrites bytes 1 to 3 of the DBF header, which hold the year since 1900 (118 for 2018), the
// month and the day. Opening for both reading and writing keeps the rest of the file and fails if
// it does not exist. A failed open makes the later calls do nothing, so the one check at the end
// catches it.
void FixTableDate(const std::string& path) {
    std::fstream file(rtl::HostPath(path), std::ios::in | std::ios::out | std::ios::binary);
    const char date[3] = {118, 12, 31};  // 2018-12-31
    file.seekp(1);
    file.write(date, 3);
    if (!file) throw std::runtime_error("cannot write " + rtl::HostPath(path));
}

std::vector<std::string> WriteField(const Field& f) {
    for (const char* folder : {kBatchCurveFolder, kNeighbourCurveFolder}) MakeFolder(folder);
    std::vector<std::string> written;
    for (std::size_t i = 0; i < f.wells.size(); ++i) {
        const Well& w = f.wells[i];
        WriteLa(f, static_cast<int>(i),
                {std::string(kBatchCurveFolder) + rtl::SafePathComponent(w.name) + ".la",
                 std::string(kNeighbourCurveFolder) + rtl::SafePathComponent(w.FileStem()) + ".la"},
                written);
    }
    const std::string table = std::string(kBatchCurveFolder) + kUnitTableName;
    WriteUnitTable(f, table);
    written.push_back(rtl::HostPath(table));
    WriteCoordinateTable(f, kCoordinateTablePath);
    written.push_back(rtl::HostPath(kCoordinateTablePath));
    written.push_back(WriteS11Reference(f));
    for (const std::string& path : WriteSmallLayerTables(f)) written.push_back(path);
    for (const std::string& copy : {std::string(kBatchCurveFolder) + kFixedUnitTableName,
                                   std::string(kNeighbourCurveFolder) + kUnitTableName}) {
        if (!rtl::CopyFile(table, copy)) throw std::runtime_error("cannot write " + rtl::HostPath(copy));
        written.push_back(rtl::HostPath(copy));
    }
    for (const std::string& path : WriteFaultViewFiles(f)) written.push_back(path);
    return written;
}

// Pairs from BuildLongPair have neither of the two specially treated well names, so both blocks in
// their table start with a unit and end with a "W" record.
std::vector<std::string> WriteLongPair(const Field& pair, const std::string& folder) {
    MakeFolder(folder);
    std::vector<std::string> written;
    for (std::size_t i = 0; i < pair.wells.size(); ++i)
        WriteLa(pair, static_cast<int>(i), {folder + "/" + rtl::SafePathComponent(pair.wells[i].FileStem()) + ".la"},
                written);
    const std::string table = folder + "/" + kUnitTableName;
    WriteUnitTable(pair, table);
    written.push_back(table);
    return written;
}

}  // namespace field

// The fault-correlation view's LA reading and the names of its wells.
#include "multiwell/fault_view/view_la_reading.h"

#include <algorithm>

#include "multiwell/fault_view/view_layout.h"
#include "platform/core/rtl/filenames.h"
#include "platform/core/rtl/strings.h"

namespace multiwell {

namespace {

// A row of the pre-fill: 1.0 in the curve columns, 0 elsewhere.
void Prefill(wells::TLaLog::Row& row) {
    row.fill(0.0f);
    // Starting at begin() + 1 keeps column 0 at zero; the row needs at least LaCurvePositions + 1
    // entries.
    std::fill(row.begin() + 1, row.begin() + 1 + wells::LaCurvePositions, 1.0f);
}

}  // namespace

wells::TLaReadOptions ViewLaReadOptions() {
    wells::TLaReadOptions options;
    options.ClampAt999 = false;
    options.TrimInvalidRows = false;
    options.RecogniseR25 = false;
    options.RowCapacity = kViewRowCapacity;
    return options;
}

// An ELaFileError becomes the Note that the track drawing shows, over pre-filled rows with the
// other fields at their defaults; other exceptions pass through.
TViewLog ReadViewLog(const std::string& path) {
    TViewLog log;
    wells::TLaLog la;
    try {
        la = wells::ReadLaFile(path, ViewLaReadOptions());
    } catch (const wells::ELaFileError& e) {
        log.Note = e.what();
        log.Rows.resize(kViewPrefillRows);
        for (auto& row : log.Rows) Prefill(row);
        return log;
    }
    log.StartDepth = la.StartDepth;
    log.EndDepth = la.EndDepth;
    log.DepthStep = la.DepthStep;
    log.RowCount = la.SampleCount;
    log.TrackTable = la.TrackTable;
    log.Rows = std::move(la.Rows);
    // The reader's row past the log is the first row of the pre-fill.
    const int rows = std::max(log.RowCount, kViewPrefillRows);
    // Taken after the move, from the rows really held: with RowCount 100, 101 rows give 100 and
    // overwrite the extra one, while 90 rows give 90, so the rows that resize adds are filled too.
    const int prefillFrom = std::min(log.RowCount, static_cast<int>(log.Rows.size()));
    log.Rows.resize(static_cast<std::size_t>(rows));
    for (int j = prefillFrom; j < rows; ++j) Prefill(log.Rows[j]);
    return log;
}

// "w12.la" becomes "w12.DBF", then "w12"; a .dbf inside the name goes too, in either case.
std::string DeriveTableBaseName(std::string_view fileName) {
    return rtl::StringReplace(rtl::ChangeFileExt(fileName, ".DBF"), ".DBF", "", rtl::rfReplaceAll | rtl::rfIgnoreCase);
}

// Cuts two characters and keeps the dot: "w12.la" gives "w12.dbf". The min stops the subtraction
// wrapping on names shorter than two.
std::string SmallLayerTableNameOf(std::string_view fileName) {
    const std::string_view stem = fileName.substr(0, fileName.size() - std::min<std::size_t>(2, fileName.size()));
    return std::string(stem) + "dbf";
}

TViewWellNames ViewWellNamesOf(std::string_view path) {
    TViewWellNames names;
    names.FileName = rtl::ExtractFileName(path);
    names.Folder = rtl::ExtractFilePath(path);
    // Both table names come from FileName, so neither carries the folder.
    names.BaseName = DeriveTableBaseName(names.FileName);
    names.LayerTableName = SmallLayerTableNameOf(names.FileName);
    return names;
}

}  // namespace multiwell

#pragma once
// The fault-correlation view's LA reading: the shared reader without the clamp, the trimming
// and R25, onto 40,000 rows, and the view's pre-fill of 1.0; and the names a view well keeps of
// its LA file.

#include <array>
#include <string>
#include <string_view>

#include "wells/la_reader.h"

namespace multiwell {

inline constexpr int kViewPrefillRows = 5000;  // rows whose curve columns start at 1.0

// How the view differs from the main window's reader.
wells::TLaReadOptions ViewLaReadOptions();

// A well's log as the view holds it. Rows 0 to max(RowCount, 5000) − 1 are its table: rows
// of the log, then the pre-fill (1.0 in columns 1 to 40, 0 in column 0); rows outside it
// hold nothing.
struct TViewLog {
    float StartDepth = 0, EndDepth = 0, DepthStep = 0;
    int RowCount = 0;
    wells::TLaLog::RowList Rows;
    std::array<std::array<int, 4>, 3> TrackTable = {{{-1, -1, -1, -1}, {-1, -1, -1, -1}, {-1, -1, -1, -1}}};
    // Why the file gave no log (the shared reader's message), empty when it did.
    std::string Note;

    int TableRows() const { return static_cast<int>(Rows.size()); }
};

// Reads the LA file at path (a Windows or host path). A file that does not open or is refused
// gives an empty log with the reason in Note.
TViewLog ReadViewLog(const std::string& path);

// The names a well keeps of its LA file (the file name, its folder with the trailing
// separator, the base name the fault reports are named after, the small-layer table's name).
struct TViewWellNames {
    std::string FileName, Folder, BaseName, LayerTableName;
};
TViewWellNames ViewWellNamesOf(std::string_view path);

// The file name with its extension replaced by ".DBF", then every ".DBF" removed, letters of
// either case: w1-2.la → w1-2, a.dbf.la → a.
std::string DeriveTableBaseName(std::string_view fileName);

// The file name minus its last two characters, then "dbf": w1-2.la → w1-2.dbf, w1-2.las →
// w1-2.ldbf.
std::string SmallLayerTableNameOf(std::string_view fileName);

}  // namespace multiwell

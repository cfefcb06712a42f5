#pragma once
// The layer database: the folder tree of curve-window files, and the plain pieces of the two
// exports (window row counts, row search, the unit window and its repair, the file writer).

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/ui/controls.h"
#include "wells/log_tables.h"

namespace tables {

inline constexpr const char* kLayerDatabaseRoot = "D:\\Tessmark\\测井数据及分层数据库\\";
inline constexpr const char* kSmallLayerBranch = "D:\\Tessmark\\测井数据及分层数据库\\小层数据库\\";
inline constexpr const char* kUnitBranch = "D:\\Tessmark\\测井数据及分层数据库\\沉积单元数据库\\";

// A window's start is met by a row whose depth differs from it by less than this.
inline constexpr double kWindowStartTolerance = 0.001;
// The readers hold 1,500 rows and count one more than the file's data rows.
inline constexpr int kMaxWindowFileRows = 1499;

// n of a window of the given bounds: the integer part of (end - start) times 1 / 0.05 taken
// in extended precision, a factor just below 20 (a 2.0 m span gives 39).
long long WindowSpanRows(float start, float end);

// Log-table columns of a window row: depth, RMN, RLLD, DEN, HAC, MSFL, GR.
std::array<int, 7> WindowColumns(const std::array<int, 12>& oldCurveColumns);

// The first row of [from, rows) whose column-0 depth is within the start tolerance of depth,
// or -1.
int FirstRowAt(const wells::TLogTable& table, int rows, int from, float depth);

// A unit's window from the unit list's tops (a top past the list counts as 0), repaired while
// its end lies above its start. EndsShown holds the end before each repair step: one report
// per step, each row scanned.
struct TUnitWindow {
    float Start = 0;
    float End = 0;
    std::vector<float> EndsShown;
    bool Unrepairable = false;  // the repair did not reach the start within its step limit
};
TUnitWindow UnitWindow(const std::vector<float>& tops, int q, float above, float below);

// Short notes of an export on the message overlay, one under the other from its top-left;
// those that fall below the box are left out.
class TExportNotes {
public:
    explicit TExportNotes(ui::TPaintBox* box) : box_(box) {}
    void Add(const std::string& text);

private:
    ui::TPaintBox* box_;
    int count_ = 0;
};

// Where a layer's or unit's window file goes: the label's folder in its branch (with the closing
// "\") and the file in it, as Windows paths.
struct TWindowTarget {
    std::string Folder;
    std::string File;
};

// The target of `label`'s file `fileName` in `branch`; none, noted, when the label or the file
// name is no safe path component. `kind` names the boundaries in the note ("小层", "沉积单元").
std::optional<TWindowTarget> WindowTarget(std::string_view branch, const std::string& label,
                                          const std::string& fileName, std::string_view kind, TExportNotes& notes);

// Creates the target's folder when it is missing; false, noted, when it cannot.
bool MakeWindowFolder(const TWindowTarget& target, TExportNotes& notes);

// Writes the header line and rows first..last of the window (each "%8.2f" seven times) as the
// target's file. False, noted naming the file, when the file cannot be written; a file already
// there then stays as it was.
bool WriteWindowFile(const TWindowTarget& target, std::string_view header, const wells::TLogTable& table,
                     const std::array<int, 7>& columns, int first, int last, TExportNotes& notes);

// The most bytes a window file's reader takes: a header line and 1,500 rows, each of seven
// numbers of up to 24 characters with their spacing (an exported row takes 69).
inline constexpr std::size_t kMaxWindowFileBytes = 1501 * 7 * 24;

// The bytes of the window file at `path` (Windows or host path); false, bytes empty, when it
// does not open or holds more than kMaxWindowFileBytes, which a window file cannot: such a
// file is not read.
bool ReadWindowFileBytes(std::string_view path, std::string& bytes);

}  // namespace tables

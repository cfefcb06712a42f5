#pragma once
// The layer database: the folder tree of curve-window files, and the plain pieces of the two
// exports (window row counts, row search, the unit window and its repair, the file writer).

#include <array>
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

// Writes rows first..last of the window (each "%8.2f" seven times) after the header line;
// false when the file cannot be created.
bool WriteWindowFile(const std::string& path, std::string_view header, const wells::TLogTable& table,
                     const std::array<int, 7>& columns, int first, int last);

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

}  // namespace tables

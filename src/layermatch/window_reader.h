#pragma once
// The window-file reader of the single-layer methods, the S11 folder and its reference file.
// A window file is the layer or unit window layout: a top (or a unit window's five-number
// header), then rows of seven numbers: depth, RMN, RLLD, DEN, HAC, MSFL, GR.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace layermatch {

using TWindowRow = std::array<float, 7>;  // depth, RMN, RLLD, DEN, HAC, MSFL, GR

struct TWindowFile {
    float TopDepth = 0;             // rounded to 0.01; a unit window's unit top
    std::vector<TWindowRow> Rows;   // every complete row read, values rounded to 0.01
    // WindowRowCount: the rows read plus the row counted when a read finds no more numbers, so
    // it is one more than the data rows of a file that ends with a line break; rows
    // 0 .. RowCount - 2 are used.
    int RowCount = 0;
    bool UnitWindow = false;  // the first line held the unit window's five numbers
    int UsedRows() const { return RowCount > 0 ? RowCount - 1 : 0; }
};

enum class TWindowValues {
    Rounded,           // every value rounded to 0.01
    ReciprocalHacGr,   // HAC and GR raised to 1.0, rounded, then replaced by their reciprocals
};

// Reads until the end of the text or the first number that does not convert (text or a value
// that is not finite). A file counting more than `capacity` rows is refused (ECapacityError
// naming `what`).
TWindowFile ParseWindowText(const std::string& bytes, TWindowValues values, int capacity, std::string_view what);
// The file at a Windows path, its bytes read once; nullopt when it does not open (missing, a
// folder, not regular), is larger than a window file can be, or counts more than `capacity`
// rows: a folder's stray file is passed over like one that does not open.
std::optional<TWindowFile> ReadWindowFile(std::string_view path, TWindowValues values, int capacity);

// The same for a file a command cannot do without: one that does not open or is too large, or
// that has fewer than `minUsedRows` used rows, is refused (rtl::EFOpenError naming the path);
// one counting more than `capacity` rows as ParseWindowText refuses it.
TWindowFile ReadRequiredWindowFile(std::string_view path, TWindowValues values, int capacity, int minUsedRows);

// The S11 folder of the small-layer branch (with its closing "\") and the reference file in it.
inline constexpr const char* kS11Folder = "D:\\Tessmark\\测井数据及分层数据库\\小层数据库\\S11\\";
inline constexpr const char* kS11ReferenceFile = "D:\\Tessmark\\测井数据及分层数据库\\小层数据库\\S11\\S11";

// Paths of the S11 folder's entries ("*.*") that are not folders, in the directory scan's order.
std::vector<std::string> S11FolderFiles();

}  // namespace layermatch

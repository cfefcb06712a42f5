#pragma once
// The multi-well form's plain list rules: which cell names a well, reading a sheet of names
// into a list of fixed capacity, and choosing and deleting target wells.

#include <string>
#include <string_view>
#include <vector>

namespace excel {
class TWorksheet;
}

namespace multiwell {

inline constexpr int kWellListCapacity = 300;

// A cell's text names a well unless it is "0" or empty.
bool NamesWell(std::string_view cellText);

// Well names in listing order, at most kWellListCapacity; those past it are only counted.
struct WellNames {
    std::vector<std::string> names;
    int leftOut = 0;
    void Add(std::string name);
};

// The names of rows 1..rows, columns 1..columns, row by row, each lower-cased.
WellNames ReadWellNames(const excel::TWorksheet& sheet, int rows, int columns);

// The listed wells other than the reference (an exact, case-sensitive comparison), in order.
std::vector<std::string> TargetsBesides(const std::vector<std::string>& wells, const std::string& reference);

// Removes every entry equal to `name`: the last entry takes its place, the others keep theirs,
// and the entry moved into place is not tested again.
void DeleteTarget(std::vector<std::string>& targets, const std::string& name);

}  // namespace multiwell

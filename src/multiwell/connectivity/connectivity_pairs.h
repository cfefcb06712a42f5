#pragma once
// The (main well, connected well) pairs of a well-pair workbook as the connectivity batch reads
// them: each name of columns 1 to 3 with every other name of columns 2 to 9 of its row.

#include <string>
#include <utility>
#include <vector>

#include "multiwell/lists_and_map/well_list.h"

namespace excel {
class TWorksheet;
}

namespace multiwell {

struct TConnectivityPairs {
    std::vector<std::pair<std::string, std::string>> pairs;  // lower case, in sheet order
    int pairsLeftOut = 0;  // pairs past the capacity asked for
    WellNames wells;       // each name of columns 1 to columns, lower case
};

// Rows 2 to `rows`, columns 1 to `columns` row by row; a cell names a well unless it is "" or
// "0", and a name is never paired with itself (compared lower-cased).
TConnectivityPairs ReadConnectivityPairs(const excel::TWorksheet& sheet, int rows, int columns, int pairCapacity);

}  // namespace multiwell

#pragma once
// A connectivity block on a sheet: the main well's unit rows in the first eight columns and
// each connected well's rows of the same units beside them, eight columns per well, with the
// cells of a unit that spans several rows merged and centred.

#include <span>
#include <string>
#include <vector>

#include "multiwell/connectivity/connectivity_read.h"

namespace excel {
class TWorksheet;
}

namespace multiwell {

// The wells of a block: slot 0 the main well, slot k the connected well connectedNames[k - 1].
struct TConnectivityBlock {
    std::string mainWell;
    std::span<const std::string> connectedNames;
    std::span<const TSlotRows> slotRows;
};

// Extra rows below each main row: one less than the most sub-layers a connected well gives a
// main unit that has no sub-layer number, 0 when none does.
std::vector<int> ConnectivityExtraRows(const TConnectivityBlock& block);

// A connected well's unit whose sub-layers past the fifth are not written: only the first run
// of rows of a label is ever written, so only such runs are listed.
inline constexpr int kConnectivitySubLayerCapacity = 5;
struct TSubLayersLeftOut {
    std::string well, unit;
    int count = 0;
};
std::vector<TSubLayersLeftOut> ConnectivitySubLayersLeftOut(const TConnectivityBlock& block);

// Rows the block takes from its start row on, five empty rows after it included.
int ConnectivityBlockHeight(const TConnectivityBlock& block);

// The area from A1 that is centred already: rows 1..rows, columns 1..columns.
struct TCentredArea {
    int rows = 0, columns = 0;
};

// Writes the block with its unit rows from `startRow`: titles in row 1, headings in row 2, the
// rows, the centring of the whole area from A1 down to 20 rows below the last unit row (below
// startRow - 1 when there is none) and width 16 for each block's first column. Of that area,
// only the part outside `centred` is centred, and `centred` becomes the area.
void WriteConnectivityBlock(excel::TWorksheet& sheet, const TConnectivityBlock& block, int startRow,
                            TCentredArea& centred);

}  // namespace multiwell

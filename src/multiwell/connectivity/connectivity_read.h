#pragma once
// The rows of one well that a connectivity block shows: which detail rows are taken, their unit
// keys, microfacies and thicknesses summed over the continuation rows below them.

#include <string>
#include <string_view>
#include <vector>

#include "multiwell/connectivity/connectivity_detail_table.h"

namespace multiwell {

// Well slots of a block: the main well and at most 49 connected wells.
inline constexpr int kConnectivitySlotCount = 50;
// Taken rows kept per well.
inline constexpr int kConnectivityRowCapacity = 200;

// One slot's taken rows, index by index: the unit key (Yczmc#Dymc#Dynscxh), the Wx text and
// the summed Elsyhd and Yxhd as general 15-digit text of their single-precision sums.
struct TSlotRows {
    std::vector<std::string> keys, wx, sand, eff;
    int Count() const { return static_cast<int>(keys.size()); }
    void Clear();
};

struct TTakenRows {
    TSlotRows rows;
    int leftOut = 0;  // taken rows past kConnectivityRowCapacity
};

// The rows of a well (its own records, in table order) that its block shows: rows 0 to the
// last row from 1 on with a filled Elsyds; of them, for the main well those with a group
// (Yczmc neither "" nor "0"), for a connected well those with Elsyds neither "" nor "0". A row's
// sums add the positive thicknesses of the continuation rows below it, up to five, up to the
// first row that is no continuation. A thickness that is no usable number raises
// tables::TableNumber's error naming the detail table's `file`, the well and the field.
TTakenRows TakeConnectivityRows(const std::vector<TDetailRow>& rows, bool mainWell, std::string_view file,
                                std::string_view wellName);

}  // namespace multiwell

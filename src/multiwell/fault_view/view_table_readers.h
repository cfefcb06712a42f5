#pragma once
// The fault-correlation view's table readers: a well's small layers, its sedimentary units for
// a well opened by hand, and its units for a well picked on the map. Each gives the list of
// labels and depths the view keeps for the well.

#include <string>
#include <string_view>
#include <vector>

namespace multiwell {

inline constexpr int kViewListCapacity = 500;   // layers or units of a well
inline constexpr int kViewBlockCapacity = 300;  // records of one well's block in a unit table

struct TViewLayerList {
    std::vector<std::string> Names;
    std::vector<float> Depths;
    // Index of the last entry, −1 without entries.
    int LastIndex() const { return static_cast<int>(Names.size()) - 1; }
};

// Every record of the small-layer table at path: 井号外 and 小层界限外 as stored, up to 500.
// An unreadable table or a missing field raises the table layer's error.
TViewLayerList ReadViewSmallLayers(const std::string& path);

// The units of the well whose Jh is key (case ignored) in the unit table at path: its records
// from the first, up to 300, whose Dyds text is neither "0" nor empty, labelled Yczmc + Dymc.
// A Dyds that is no usable number raises tables::TableNumber's error.
TViewLayerList ReadViewUnitsOfKey(const std::string& path, std::string_view key);

// The units of the well named wellName (case ignored) in the unit table at path: from its first
// record with an empty Bz up to a "W" record, another well's record or the table's end.
TViewLayerList ReadViewUnitBlock(const std::string& path, const std::string& wellName);

}  // namespace multiwell

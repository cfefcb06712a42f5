#pragma once
// The well map's plain parts: where a well of the coordinate table lands on the map, reading
// the table, and the pick tests of the rubber band and the right button.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/rtl/fpcheck.h"

namespace multiwell {

inline constexpr int kMapWellCapacity = 20000;
inline constexpr int kMapPickCapacity = 300;  // rectangle and right-click picks together

struct MapWell {
    std::string name;      // Jh, also the label drawn beside the well
    float rawX = 0, rawY = 0;  // Zzbx, Hzby as read
    float x = 0, y = 0;        // pixels of the map
};

inline constexpr float kMapOriginX = 34500;  // Zzbx at the map's left edge

// What a well's Hzby loses on the map: 9000 for a name holding "N7", else 8500 for one holding
// "N8" (case-sensitive); nothing for a name holding neither, which is not a map well.
std::optional<float> MapOffsetY(std::string_view name);

struct CoordinateTable {
    std::vector<MapWell> wells;  // map wells in table order, at most kMapWellCapacity
    int leftOut = 0;             // map wells past the capacity
};

// Reads the map wells of a well coordinate table (fields Jh, Zzbx, Hzby; other records passed
// over). A missing field raises the table layer's error, a coordinate that is no usable number
// tables::TableNumber's.
CoordinateTable ReadCoordinateTable(const std::string& path);

// The corners of a band as drawn (any order).
struct BandCorners {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// Strictly between the corners on both axes, whichever corner is the smaller: a well on an
// edge is not inside.
bool InsideBand(const BandCorners& band, float x, float y);

// Pixels from left/top up to, not including, right/bottom.
struct PixelRect {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// Whether pixels of `extent` lie on the outline of the band drawn with a pen `penWidth` wide:
// the extent meets the band grown by the pen and is not wholly inside the band shrunk by it.
bool CrossesOutline(const BandCorners& band, int penWidth, const PixelRect& extent);

// Strictly within 5 pixels of the well on both axes.
bool NearWell(int pressX, int pressY, float x, float y);

// A pixel from a float sum: truncated toward zero; one that is no number or beyond an int
// raises the platform's invalid-operation error.
inline int MapPixel(float v) { return rtl::Trunc(v); }

}  // namespace multiwell

// Map positions, the coordinate table and the pick tests.
#include "multiwell/lists_and_map/well_map.h"

#include <algorithm>

#include "platform/core/db/table.h"
#include "platform/core/rtl/strings.h"
#include "tables/table_numbers.h"

namespace multiwell {

// Loads map wells from a coordinate table and answers the hit tests used for picking and
// redrawing. ReadCoordinateTable asks MapOffsetY whether a record belongs on the map and how far
// to shift it; the band tests accept their corners in either order.
std::optional<float> MapOffsetY(std::string_view name) {
    if (rtl::Pos("N7", name) > 0) return 9000.0f;
    if (rtl::Pos("N8", name) > 0) return 8500.0f;
    return std::nullopt;
}

CoordinateTable ReadCoordinateTable(const std::string& path) {
    CoordinateTable result;
    db::TTable table;
    table.TableName = path;
    table.Open();
    for (table.First(); !table.Eof(); table.Next()) {
        MapWell well;
        well.name = table.FieldByName("Jh")->AsString();
        const std::optional<float> offsetY = MapOffsetY(well.name);
        // Skipping comes before the coordinates are read, so a bad number in a record that is not
        // a map well raises no error.
        if (!offsetY) continue;
        well.rawX = tables::TableNumber(*table.FieldByName("Zzbx"), {path, well.name, "Zzbx"});
        well.rawY = tables::TableNumber(*table.FieldByName("Hzby"), {path, well.name, "Hzby"});
        // With "N7" in the name, Zzbx 35000 and Hzby 9600 land at x = 500, y = 600.
        well.x = well.rawX - kMapOriginX;
        well.y = well.rawY - *offsetY;
        if (static_cast<int>(result.wells.size()) < kMapWellCapacity)
            result.wells.push_back(std::move(well));
        else
            ++result.leftOut;
    }
    table.Close();
    return result;
}

bool InsideBand(const BandCorners& band, float x, float y) {
    const int left = std::min(band.x1, band.x2), right = std::max(band.x1, band.x2);
    const int top = std::min(band.y1, band.y2), bottom = std::max(band.y1, band.y2);
    return x > left && x < right && y > top && y < bottom;
}

bool CrossesOutline(const BandCorners& band, int penWidth, const PixelRect& extent) {
    const int left = std::min(band.x1, band.x2), right = std::max(band.x1, band.x2);
    const int top = std::min(band.y1, band.y2), bottom = std::max(band.y1, band.y2);
    const bool meetsOuter = extent.left < right + penWidth && extent.right > left - penWidth &&
                            extent.top < bottom + penWidth && extent.bottom > top - penWidth;
    // For left 10, right 50 and a pen of 3, an extent from 13 to 47 fits inside on that axis. A
    // band narrower than two pens has no inside, so any non-empty extent meeting it counts as
    // crossing.
    const bool insideInner = extent.left >= left + penWidth && extent.right <= right - penWidth &&
                             extent.top >= top + penWidth && extent.bottom <= bottom - penWidth;
    return meetsOuter && !insideInner;
}

bool NearWell(int pressX, int pressY, float x, float y) {
    // For a well at 100, presses from 96 to 104 pass, while 95 and 105 fail.
    return x - 5 < pressX && pressX < x + 5 && y - 5 < pressY && pressY < y + 5;
}

}  // namespace multiwell

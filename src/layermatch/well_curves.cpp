/*
 * Maps the six compared curves to log-table columns and throws at the first one missing, unless
 * there are no rows to read, when unset columns are returned unchanged.
 */
#include "layermatch/well_curves.h"

#include <string>

#include "platform/core/rtl/exceptions.h"

namespace layermatch {

std::array<int, kCurves> CurveColumnsOf(const std::array<int, 11>& newCurveColumns, int rows) {
    std::array<int, kCurves> columns{};
    for (int c = 0; c < kCurves; ++c) {
        columns[c] = newCurveColumns[kCurveKindEntries[c]];
        if (columns[c] <= 0 && rows > 0)
            throw rtl::Exception("The new well has no " + std::string(kCurveNames[c]) + " curve");
    }
    return columns;
}

}  // namespace layermatch

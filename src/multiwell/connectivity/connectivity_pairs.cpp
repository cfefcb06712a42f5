// Reading the pairs of a well-pair workbook.
#include "multiwell/connectivity/connectivity_pairs.h"

#include "platform/core/excel/excel.h"
#include "platform/core/rtl/strings.h"

namespace multiwell {

namespace {
// Scans the sheet from row 2 on, pairs each cell that names a well with the names in columns 2 to
// 9 of the same row, and counts the pairs that no longer fit the capacity.
constexpr int kFirstConnectedColumn = 2;
constexpr int kLastConnectedColumn = 9;
}  // namespace

TConnectivityPairs ReadConnectivityPairs(const excel::TWorksheet& sheet, int rows, int columns, int pairCapacity) {
    TConnectivityPairs read;
    for (int r = 2; r <= rows; ++r)
        for (int c = 1; c <= columns; ++c) {
            const std::string text = sheet.Cells(r, c).Value();
            if (!NamesWell(text)) continue;
            const std::string main = rtl::LowerCase(text);
            // The parameter columns limits only the main name. With a, b, c in columns 1 to 3 and
            // columns = 3, the pairs are a-b, a-c, b-c and c-b.
            for (int k = kFirstConnectedColumn; k <= kLastConnectedColumn; ++k) {
                const std::string other = rtl::LowerCase(sheet.Cells(r, k).Value());
                if (!NamesWell(other) || other == main) continue;
                if (static_cast<int>(read.pairs.size()) < pairCapacity)
                    read.pairs.emplace_back(main, other);
                else
                    ++read.pairsLeftOut;
            }
            read.wells.Add(main);
        }
    return read;
}

}  // namespace multiwell

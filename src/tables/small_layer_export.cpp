// The small-layer export (N9Click): one window file per old small layer, 2.8 m either side of
// its top, named by MakeWindowFileName.
#include <algorithm>
#include <cstdio>

#include "app/form1_data.h"
#include "platform/core/rtl/filenames.h"
#include "tables/layer_database.h"

// The table file name with its extension replaced by OldLayerNames[i] + ".dat".
std::string TForm1Data::MakeWindowFileName(const std::string& tableFileName, int i) const {
    return rtl::ChangeFileExt(tableFileName, OldLayerNames.at(static_cast<std::size_t>(i)) + ".dat");
}

void TForm1Data::N9Click() {
    tables::TExportNotes notes(PaintBox5);
    int count = OldBoundaryCount;
    if (count > BoundaryCapacity) {
        notes.Add("小层数超过" + std::to_string(BoundaryCapacity) + "个，只保存前" + std::to_string(BoundaryCapacity) +
                  "个小层的数据");
        count = BoundaryCapacity;
    }
    const int rows = std::clamp(OldSampleCount, 0, static_cast<int>(LogTableRows));
    const std::array<int, 7> columns = tables::WindowColumns(OldCurveColumns);

    // One pass down the rows, the layers met in list order; a layer whose window start no row
    // meets holds the pass, so it and the layers after it get no file.
    int from = 0;
    for (int i = 0; i < count;) {
        const float top = OldLayerTops[i][0];
        const float a = static_cast<float>(static_cast<double>(top) - 2.8);
        const float b = static_cast<float>(static_cast<double>(top) + 2.8);
        const int r = tables::FirstRowAt(OldLogTable, rows, from, a);
        if (r < 0) break;
        const long long n = tables::WindowSpanRows(a, b);

        const auto target = tables::WindowTarget(tables::kSmallLayerBranch, OldLayerNames[i],
                                                 MakeWindowFileName(SmallLayerTableName, i), "小层", notes);
        if (target && tables::MakeWindowFolder(*target, notes)) {
            // The window stops at the last loaded row.
            const int last = static_cast<int>(std::min<long long>(r + n, rows - 1));
            char header[64];
            std::snprintf(header, sizeof header, "%8.1f\n", static_cast<double>(top));
            if (last - r + 1 > tables::kMaxWindowFileRows)
                notes.Add("小层“" + OldLayerNames[i] + "”的窗口超过" + std::to_string(tables::kMaxWindowFileRows) +
                          "行，未保存");
            else if (tables::WriteWindowFile(*target, header, OldLogTable, columns, r, last, notes))
                LastWindowFilePath = target->File;
        }

        from = r + 1;
        ++i;
        while (i < count && static_cast<double>(OldLayerTops[i][0]) < 0.1) ++i;
    }
}

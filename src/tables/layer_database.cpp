// The layer database's shared pieces, the window-file name rule and the small-layer export
// (N9Click): one window file per old small layer, 2.8 m either side of its top.
#include "tables/layer_database.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/core/rtl/exceptions.h"
#include "platform/core/rtl/filenames.h"
#include "platform/core/rtl/fpcheck.h"
#include "platform/core/rtl/paths.h"
#include "platform/core/rtl/textfile.h"

namespace tables {

long long WindowSpanRows(float start, float end) {
    // 1 / 0.05 with 0.05 as a double, held in extended precision: 20 - 1.25 * 2^-50.
    constexpr long double kSpanFactor = 19.999999999999998889776975L;
    const long double rows =
        (static_cast<long double>(end) - static_cast<long double>(start)) * kSpanFactor;
    rtl::CheckFinite(static_cast<double>(rows));
    if (std::fabs(rows) >= 0x1p62L) throw rtl::EInvalidOp("Invalid floating point operation");
    return static_cast<long long>(rows);
}

std::array<int, 7> WindowColumns(const std::array<int, 12>& c) {
    // OldCurveColumns: HAC, RMN, RML, RLLD, RLLS, AC, GR, MSFL, R25, SP, (unused), DEN.
    std::array<int, 7> columns = {0, c[1], c[3], c[11], c[0], c[7], c[6]};
    for (const int column : columns) rtl::CheckIndex(column, TForm1Data::LogColumns, "the log table's columns");
    return columns;
}

int FirstRowAt(const TForm1Data::LogTable& table, int rows, int from, float depth) {
    rows = std::clamp(rows, 0, static_cast<int>(TForm1Data::LogTableRows));
    for (int r = std::max(from, 0); r < rows; ++r)
        if (std::fabs(static_cast<double>(table[r][0]) - static_cast<double>(depth)) < kWindowStartTolerance)
            return r;
    return -1;
}

bool WriteWindowFile(const std::string& path, std::string_view header, const TForm1Data::LogTable& table,
                     const std::array<int, 7>& c, int first, int last) {
    rtl::TextWriter out;
    if (!out.Open(path)) return false;
    // The rows are plain ASCII: formatted into one text and written (and converted) once.
    std::string text(header);
    text.reserve(text.size() + static_cast<std::size_t>(std::max(last - first + 1, 0)) * 72);
    for (int r = first; r <= last; ++r) {
        const auto& row = table[r];
        char line[160];
        const int n = std::snprintf(line, sizeof line, "%8.2f  %8.2f  %8.2f  %8.2f  %8.2f  %8.2f  %8.2f\n",
                                    row[c[0]], row[c[1]], row[c[2]], row[c[3]], row[c[4]], row[c[5]], row[c[6]]);
        // A huge value (an unfiltered 1e38) could make the line longer than the buffer.
        if (n >= static_cast<int>(sizeof line)) {
            std::vector<char> big(static_cast<std::size_t>(n) + 1);
            std::snprintf(big.data(), big.size(), "%8.2f  %8.2f  %8.2f  %8.2f  %8.2f  %8.2f  %8.2f\n", row[c[0]],
                          row[c[1]], row[c[2]], row[c[3]], row[c[4]], row[c[5]], row[c[6]]);
            text.append(big.data(), static_cast<std::size_t>(n));
        } else if (n > 0) {
            text.append(line, static_cast<std::size_t>(n));
        }
    }
    out.Write(text);
    out.Close();
    return true;
}

void TExportNotes::Add(const std::string& text) {
    const int y = 4 + 16 * count_++;
    if (box_ && y < box_->Height()) box_->Canvas()->TextOut(4, y, text);
}

}  // namespace tables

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

        std::string folder, name;
        try {
            folder = tables::kSmallLayerBranch + rtl::SafePathComponent(OldLayerNames[i]) + "\\";
            name = rtl::SafePathComponent(MakeWindowFileName(SmallLayerTableName, i));
        } catch (const rtl::EPathError&) {
            notes.Add("小层名“" + OldLayerNames[i] + "”不能作为文件夹或文件名，未保存该小层");
            folder.clear();
        }
        if (!folder.empty()) {
            rtl::ForceDirectories(folder);
            LastWindowFilePath = folder + name;
            // The window stops at the last loaded row.
            const int last = static_cast<int>(std::min<long long>(r + n, rows - 1));
            char header[64];
            std::snprintf(header, sizeof header, "%8.1f\n", static_cast<double>(top));
            if (last - r + 1 > tables::kMaxWindowFileRows)
                notes.Add("小层“" + OldLayerNames[i] + "”的窗口超过" + std::to_string(tables::kMaxWindowFileRows) +
                          "行，未保存");
            else
                tables::WriteWindowFile(LastWindowFilePath, header, OldLogTable, columns, r, last);
        }

        from = r + 1;
        ++i;
        while (i < count && static_cast<double>(OldLayerTops[i][0]) < 0.1) ++i;
    }
}

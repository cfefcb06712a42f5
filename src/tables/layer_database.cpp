// The layer database's shared pieces: window row counts, the row search and the file writer.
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

// The count is an offset, not a number of rows: N9Click writes rows r to r + n inclusive, so 39
// means up to 40 lines.
long long WindowSpanRows(float start, float end) {
    // 1 / 0.05 with 0.05 as a double, held in extended precision: 20 - 1.25 * 2^-50.
    constexpr long double kSpanFactor = 19.999999999999998889776975L;
    // Needs a long double wider than double. At 64 bits the factor would round to exactly 20, and
    // a 2.0 m span would give 40 instead of 39.
    const long double rows =
        (static_cast<long double>(end) - static_cast<long double>(start)) * kSpanFactor;
    rtl::CheckFinite(static_cast<double>(rows));
    // A NaN compares false here, so the finite check has to come first. The bound keeps the cast
    // in range and leaves callers room to add a row number.
    if (std::fabs(rows) >= 0x1p62L) throw rtl::EInvalidOp("Invalid floating point operation");
    return static_cast<long long>(rows);
}

std::array<int, 7> WindowColumns(const std::array<int, 12>& c) {
    // OldCurveColumns: HAC, RMN, RML, RLLD, RLLS, AC, GR, MSFL, R25, SP, (unused), DEN.
    std::array<int, 7> columns = {0, c[1], c[3], c[11], c[0], c[7], c[6]};
    // Checked once here because WriteWindowFile uses these numbers directly as subscripts for
    // every row.
    for (const int column : columns) rtl::CheckIndex(column, wells::kLogColumns, "the log table's columns");
    return columns;
}

int FirstRowAt(const wells::TLogTable& table, int rows, int from, float depth) {
    rows = std::clamp(rows, 0, static_cast<int>(wells::kLogTableRows));
    // A plain scan that assumes no depth order. Passing the last hit + 1 as from continues down
    // the table, and a NaN depth matches nothing.
    for (int r = std::max(from, 0); r < rows; ++r)
        if (std::fabs(static_cast<double>(table[r][0]) - static_cast<double>(depth)) < kWindowStartTolerance)
            return r;
    return -1;
}

std::optional<TWindowTarget> WindowTarget(std::string_view branch, const std::string& label,
                                          const std::string& fileName, std::string_view kind, TExportNotes& notes) {
    try {
        const std::string folder = std::string(branch) + rtl::SafePathComponent(label) + "\\";
        return TWindowTarget{folder, folder + rtl::SafePathComponent(fileName)};
    } catch (const rtl::EPathError&) {
        // The note quotes the label even when it was the file name that was refused.
        notes.Add(std::string(kind) + "名“" + label + "”不能作为文件夹或文件名，未写窗口文件");
        return std::nullopt;
    }
}

bool MakeWindowFolder(const TWindowTarget& target, TExportNotes& notes) {
    if (rtl::ForceDirectories(target.Folder)) return true;
    notes.Add("无法创建文件夹“" + target.Folder + "”，未写窗口文件");
    return false;
}

bool WriteWindowFile(const TWindowTarget& target, std::string_view header, const wells::TLogTable& table,
                     const std::array<int, 7>& c, int first, int last, TExportNotes& notes) {
    // The rows are plain ASCII: formatted into one text and written (and converted) once.
    std::string text(header);
    // A usual line takes 69 characters: seven fields of 8, six gaps of 2 and the newline. The max
    // stops an empty range from turning into a huge unsigned size.
    text.reserve(text.size() + static_cast<std::size_t>(std::max(last - first + 1, 0)) * 72);
    for (int r = first; r <= last; ++r) {
        const auto& row = table[r];
        char line[160];
        const int n = std::snprintf(line, sizeof line, "%8.2f  %8.2f  %8.2f  %8.2f  %8.2f  %8.2f  %8.2f\n",
                                    row[c[0]], row[c[1]], row[c[2]], row[c[3]], row[c[4]], row[c[5]], row[c[6]]);
        // A huge value (an unfiltered 1e38) could make the line longer than the buffer.
        if (n >= static_cast<int>(sizeof line)) {
            // snprintf returns the full length even when it cuts the text. Three values of 1e38,
            // 42 characters each, make a line of 171, so it is formatted again with room for the
            // terminator.
            std::vector<char> big(static_cast<std::size_t>(n) + 1);
            std::snprintf(big.data(), big.size(), "%8.2f  %8.2f  %8.2f  %8.2f  %8.2f  %8.2f  %8.2f\n", row[c[0]],
                          row[c[1]], row[c[2]], row[c[3]], row[c[4]], row[c[5]], row[c[6]]);
            text.append(big.data(), static_cast<std::size_t>(n));
        } else if (n > 0) {
            text.append(line, static_cast<std::size_t>(n));
        }
    }
    rtl::TextWriter out;
    if (out.Open(target.File)) {
        out.Write(text);
        if (out.Close()) return true;
    }
    notes.Add("窗口文件“" + target.File + "”写入失败");
    return false;
}

void TExportNotes::Add(const std::string& text) {
    // Notes start at y = 4, 20, 36 and so on. The count rises even without a box or below its
    // edge, so a dropped note still takes its slot.
    const int y = 4 + 16 * count_++;
    if (box_ && y < box_->Height()) box_->Canvas()->TextOut(4, y, text);
}

bool ReadWindowFileBytes(std::string_view path, std::string& bytes) {
    return rtl::ReadFileUpTo(path, kMaxWindowFileBytes, bytes);
}

}  // namespace tables

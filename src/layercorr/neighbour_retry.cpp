/*
 * Finds and reads stored reference windows of a layer from wells with similar names. The layer's
 * name gives a folder, whose entries are listed with the closest matches to the current well's
 * file name first. A listed path then goes to one of two readers, one for each file layout, and
 * both give the same kind of window. A file that cannot be opened or holds too few usable rows
 * gives no window instead of a partial one. Nothing is kept between calls.
 */
#include "layercorr/neighbour_retry.h"

#include <algorithm>
#include <cmath>

#include "platform/core/rtl/dirscan.h"
#include "platform/core/rtl/exceptions.h"
#include "platform/core/rtl/floatfmt.h"
#include "platform/core/rtl/gbk.h"
#include "platform/core/rtl/paths.h"
#include "platform/core/rtl/textfile.h"
#include "tables/layer_database.h"

namespace layercorr {

namespace {

constexpr std::size_t kExtension = 3;  // ".la"
constexpr std::array<int, 4> kPrefixCuts{1, 2, 4, 6};
constexpr std::string_view kLetterSearch = "n";
constexpr float kRowAtTop = 0.005f;

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; }

// Reads one number with "%f"; false at the end or at text that is no number.
bool ReadNumber(rtl::TextReader& reader, float& value) { return reader.Scanf("%f", &value) == 1; }

// Rows of seven numbers, each to two decimals, up to the first incomplete row, the end, or
// `limit` rows. `endMet`: the read of the last row's last number met the end of the file (no
// line break after it), so no later read counts a row.
std::vector<std::array<float, 7>> ReadRows(rtl::TextReader& reader, std::size_t limit, bool& endMet) {
    std::vector<std::array<float, 7>> rows;
    endMet = false;
    // Reaching the limit leaves endMet false, even if the last row also ended the file.
    while (rows.size() < limit) {
        if (reader.Eof()) {
            endMet = true;
            return rows;
        }
        std::array<float, 7> row{};
        for (float& v : row)
            if (!ReadNumber(reader, v)) return rows;
        for (float& v : row) v = rtl::RoundTo2(v);
        rows.push_back(row);
    }
    return rows;
}

}  // namespace

std::array<std::string, 4> WellNamePrefixes(std::string_view laFileName) {
    const std::string gbk = rtl::Utf8ToGbk(laFileName);
    const long long length = static_cast<long long>(gbk.size()) - static_cast<long long>(kExtension);
    std::array<std::string, 4> prefixes;
    for (std::size_t i = 0; i < prefixes.size(); ++i) {
        // The count is signed, so a short name gives zero or less instead of wrapping. A name of
        // 10 bytes before the extension gives prefixes of 9, 8, 6 and 4 bytes; one of 2 bytes
        // gives one byte and three empty prefixes, which HasNamePrefix finds in every name.
        const long long count = length - kPrefixCuts[i];
        if (count > 0) prefixes[i] = gbk.substr(0, static_cast<std::size_t>(count));
    }
    return prefixes;
}

bool HasNamePrefix(std::string_view name, std::string_view prefix) {
    const std::string gbk = rtl::Utf8ToGbk(name);
    if (gbk.size() < prefix.size()) return false;
    std::size_t i = 0;
    while (i < prefix.size()) {
        const auto lead = static_cast<unsigned char>(gbk[i]);
        // The second byte of a GBK character can equal an ASCII letter, so folding its case would
        // make different characters match. The prefix may end in the middle of a character, and
        // then only its first byte is compared.
        if (lead >= 0x81 && i + 1 < gbk.size()) {  // a double-byte character: its bytes as they are
            const std::size_t end = std::min(i + 2, prefix.size());
            if (gbk.compare(i, end - i, prefix, i, end - i) != 0) return false;
            i += 2;
            continue;
        }
        if (LowerAscii(gbk[i]) != LowerAscii(prefix[i])) return false;
        ++i;
    }
    return true;
}

std::optional<std::string> LayerFolder(int layerKind, const std::string& layerName) {
    const char* branch = layerKind == 2 ? tables::kUnitBranch : tables::kSmallLayerBranch;
    try {
        return std::string(branch) + rtl::SafePathComponent(layerName) + "\\";
    } catch (const rtl::EPathError&) {
        return std::nullopt;
    }
}

std::vector<std::string> CandidateList(const std::string& folder, std::string_view laFileName) {
    const std::vector<rtl::TSearchRec> entries = rtl::FindAll(folder + "*.*");
    const std::array<std::string, 4> p = WellNamePrefixes(laFileName);
    std::vector<std::string> list;
    std::vector<bool> foundEarly(entries.size(), false);
    // One pass per prefix, longest first, puts the closest names at the front. A file that meets
    // the longest prefix also meets the two shorter ones and is listed three times.
    for (std::size_t s = 0; s < 3; ++s)
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (HasNamePrefix(entries[i].Name, p[s])) {
                list.push_back(folder + entries[i].Name);
                foundEarly[i] = true;
            }
    for (const std::string_view prefix : {std::string_view(p[3]), kLetterSearch})
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (!foundEarly[i] && HasNamePrefix(entries[i].Name, prefix)) list.push_back(folder + entries[i].Name);
    return list;
}

std::optional<TRetryWindow> ReadLayerWindowFile(const std::string& path, int halfWindow) {
    rtl::TextReader reader;
    if (!reader.Open(path)) return std::nullopt;
    TRetryWindow w;
    if (!ReadNumber(reader, w.top)) return std::nullopt;
    w.top = rtl::RoundTo2(w.top);
    bool endMet = false;
    w.rows = ReadRows(reader, kMaxRetryWindowRows, endMet);
    // Row halfWindow faces the layer top and needs at least one row below it: a halfWindow of 10
    // takes 12 rows.
    if (static_cast<long long>(w.rows.size()) < static_cast<long long>(halfWindow) + 2) return std::nullopt;
    // The count can be one more than the rows held, so it is no bound for indexing them.
    w.rowCount = static_cast<int>(w.rows.size()) + (endMet ? 0 : 1);
    return w;
}

std::optional<TRetryWindow> ReadUnitWindowFile(const std::string& path, int halfWindow) {
    rtl::TextReader reader;
    if (!reader.Open(path)) return std::nullopt;
    std::array<float, 5> header{};
    for (float& v : header)
        if (!ReadNumber(reader, v)) return std::nullopt;
    TRetryWindow w;
    w.top = rtl::RoundTo2(header[2]);
    bool endMet = false;
    const auto rows = ReadRows(reader, tables::kMaxWindowFileRows, endMet);
    // Both depths are rounded to 0.01, so a tolerance of half that step accepts the same depth and
    // rejects the next.
    const auto atTop = std::find_if(rows.begin(), rows.end(),
                                    [&](const std::array<float, 7>& r) { return std::fabs(r[0] - w.top) < kRowAtTop; });
    const auto h = static_cast<std::ptrdiff_t>(halfWindow);
    // Keeps both ends of the cut inside the rows: with h = 10 and 60 rows, the top may lie at
    // index 10 to 49, and 21 rows are copied.
    if (atTop == rows.end() || atTop - rows.begin() < h || rows.end() - atTop <= h) return std::nullopt;
    w.rows.assign(atTop - h, atTop + h + 1);
    w.rowCount = static_cast<int>(w.rows.size()) + 1;
    return w;
}

}  // namespace layercorr

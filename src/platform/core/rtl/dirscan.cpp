/*
 * Lists the entries of a folder that match a wildcard mask. FindAll splits its argument into
 * folder and mask, maps the folder through HostPath, filters the names readdir yields with
 * MatchesMask and sorts the records. FindFirst stores that whole list in the caller's cursor and
 * FindNext copies out one record per call, so a scan is a snapshot that later changes to the
 * folder do not alter.
 */
#include "platform/core/rtl/dirscan.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <utility>

#include "platform/core/rtl/paths.h"
#include "platform/core/rtl/strings.h"

namespace rtl {
namespace {

// Returned by FindNext, and so by FindFirst, once the cursor is used up; 0 means a record was
// filled in.
constexpr int kNoMoreFiles = 18;

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; }

// Splits UTF-8 text into characters, each kept as its bytes with ASCII letters lowered; a byte
// that does not start a well-formed sequence is a character of its own.
std::vector<std::string_view> Characters(std::string_view s, std::string& folded) {
    // The returned views point into this buffer, so the caller must keep it alive and unchanged
    // while using them.
    folded.assign(s);
    for (char& c : folded) c = LowerAscii(c);
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < folded.size()) {
        const auto lead = static_cast<unsigned char>(folded[i]);
        // The lead byte gives the length: C3 A9 becomes one two-byte character, which a single '?'
        // then matches.
        std::size_t len = lead < 0x80 ? 1 : lead >= 0xF0 && lead < 0xF5 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 1;
        if (lead >= 0xF5) len = 1;
        if (i + len > folded.size()) len = 1;
        for (std::size_t k = 1; k < len; ++k)
            if ((static_cast<unsigned char>(folded[i + k]) & 0xC0) != 0x80) len = 1;
        out.emplace_back(folded.data() + i, len);
        i += len;
    }
    return out;
}

// '*' matches any run of characters, '?' exactly one; everything else itself.
bool WildcardMatch(std::string_view name, std::string_view mask) {
    std::string nameBuf, maskBuf;
    const auto n = Characters(name, nameBuf);
    const auto m = Characters(mask, maskBuf);
    std::size_t ni = 0, mi = 0;
    // Position of the last '*' in the mask and of the name character where matching after it was
    // last tried.
    std::size_t starMask = std::string::npos, starName = 0;
    while (ni < n.size()) {
        if (mi < m.size() && m[mi] == "*") {
            starMask = mi++;
            starName = ni;
        } else if (mi < m.size() && (m[mi] == "?" || m[mi] == n[ni])) {
            ++mi;
            ++ni;
        } else if (starMask != std::string::npos) {
            // On a mismatch the last '*' takes in one more character and the rest of the mask is
            // tried again. With "a*c" and "abcc", the first 'c' matches too early, so the star
            // widens to "bc" and the final 'c' fits.
            mi = starMask + 1;
            ni = ++starName;
        } else {
            return false;
        }
    }
    while (mi < m.size() && m[mi] == "*") ++mi;
    return mi == m.size();
}

// By ASCII-folded name, ties by the raw name, so the order never depends on the file system.
void SortByFoldedName(std::vector<TSearchRec>& recs) {
    std::vector<std::pair<std::string, TSearchRec>> keyed;
    keyed.reserve(recs.size());
    // std::move is only a cast here: LowerCase has read the name before the pair's constructor
    // takes the record.
    for (auto& rec : recs) keyed.emplace_back(LowerCase(rec.Name), std::move(rec));
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        if (a.first != b.first) return a.first < b.first;
        return a.second.Name < b.second.Name;
    });
    for (std::size_t i = 0; i < recs.size(); ++i) recs[i] = std::move(keyed[i].second);
}

}  // namespace

// Trailing dots of the mask are dropped first, so "abc." finds "abc". For "readme" and "*.*" the
// plain match fails for want of a dot, then the mask is cut to "*" and matches.
bool MatchesMask(std::string_view name, std::string_view mask) {
    while (!mask.empty() && mask.back() == '.') mask.remove_suffix(1);
    if (WildcardMatch(name, mask)) return true;
    // "x.*" also stands for "x" with no extension at all.
    if (mask.size() >= 2 && mask.substr(mask.size() - 2) == ".*" && name.find('.') == std::string_view::npos)
        return WildcardMatch(name, mask.substr(0, mask.size() - 2));
    return false;
}

std::vector<TSearchRec> FindAll(std::string_view pathAndMask) {
    std::size_t split = pathAndMask.size();
    while (split > 0 && !IsSeparator(pathAndMask[split - 1])) --split;
    std::string folder;
    std::string_view mask;
    if (split > 0) {
        folder = std::string(pathAndMask.substr(0, split));
        mask = pathAndMask.substr(split);
    } else if (pathAndMask.size() >= 2 && pathAndMask[1] == ':') {
        folder = std::string(pathAndMask.substr(0, 2)) + "\\";  // "D:*.dbf"
        mask = pathAndMask.substr(2);
    } else {
        folder = "./";
        mask = pathAndMask;
    }

    std::vector<TSearchRec> found;
    // A path that ends in a separator has no mask and finds nothing.
    if (mask.empty()) return found;
    std::string host = HostPath(folder);
    if (host.empty() || host.back() != '/') host += '/';

    DIR* dir = opendir(host.c_str());
    if (!dir) return found;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == ".." || !MatchesMask(name, mask)) continue;
        TSearchRec rec;
        rec.Name = name;
        struct stat st;
        const std::string full = host + name;
        // stat follows a link, so a link to a folder is listed as a folder. A dangling link falls
        // back to lstat and is still listed, with size 0.
        if (stat(full.c_str(), &st) == 0 || lstat(full.c_str(), &st) == 0) {
            rec.IsDirectory = S_ISDIR(st.st_mode);
            rec.Size = S_ISREG(st.st_mode) ? static_cast<long long>(st.st_size) : 0;
        }
        found.push_back(std::move(rec));
    }
    closedir(dir);
    SortByFoldedName(found);
    return found;
}

int FindFirst(std::string_view pathAndMask, TSearchCursor& cursor, TSearchRec& rec) {
    cursor.entries = FindAll(pathAndMask);
    cursor.next = 0;
    return FindNext(cursor, rec);
}

int FindNext(TSearchCursor& cursor, TSearchRec& rec) {
    if (cursor.next >= cursor.entries.size()) return kNoMoreFiles;
    rec = cursor.entries[cursor.next++];
    return 0;
}

void FindClose(TSearchCursor& cursor) {
    cursor.entries.clear();
    cursor.entries.shrink_to_fit();
    cursor.next = 0;
}

}  // namespace rtl

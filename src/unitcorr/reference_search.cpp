/*
 * Turns a layer label, a layer kind and a file name into an ordered list of candidate paths. Label
 * and kind select a folder, the file name yields prefixes, and the folder's cached entries are
 * tested against each prefix in turn. Entry names and prefixes pass through the same folding, so
 * matching is a plain byte comparison. ReferenceFileSearch chains the search with the list file's
 * write and waits for it.
 */
#include "unitcorr/reference_search.h"

#include <algorithm>

#include "platform/core/rtl/dirscan.h"
#include "platform/core/rtl/exceptions.h"
#include "platform/core/rtl/gbk.h"
#include "platform/core/rtl/paths.h"
#include "platform/core/rtl/stringlist.h"
#include "platform/core/rtl/strings.h"
#include "tables/layer_database.h"

namespace unitcorr {

namespace {

std::string FoldedGbk(const std::string& utf8) { return rtl::Utf8ToGbk(rtl::LowerCase(utf8)); }

}  // namespace

const std::vector<TFolderEntry>& TFolderListings::Listing(const std::string& folder) {
    const auto found = folders_.find(folder);
    if (found != folders_.end()) return found->second;
    std::vector<TFolderEntry> entries;
    for (rtl::TSearchRec& rec : rtl::FindAll(folder + "*.*")) {
        std::string key = FoldedGbk(rec.Name);
        entries.push_back({std::move(rec.Name), std::move(key)});
    }
    // Map nodes stay put when other folders are added, so the returned reference holds until
    // Clear.
    return folders_.emplace(folder, std::move(entries)).first->second;
}

std::string ReferenceFolder(const std::string& label, int kind) {
    if (kind != 1 && kind != 2) return {};
    try {
        rtl::SafePathComponent(label);
    } catch (const rtl::EPathError&) {
        // A rejected label ends as an empty folder, which gives the caller no paths instead of an
        // exception.
        return {};
    }
    return std::string(kind == 2 ? tables::kUnitBranch : tables::kSmallLayerBranch) + label + "\\";
}

std::vector<std::string> CandidatePrefixes(const std::string& fileName) {
    std::string name = FoldedGbk(fileName);
    if (name.size() <= 3) return {};
    name.resize(name.size() - 3);
    const auto length = static_cast<long long>(name.size());
    std::vector<std::string> prefixes;
    // For "ab12-3.la" the name is "ab12-3", L = 6, and the cuts 5, 4, 2, 0, 2 give "ab12-",
    // "ab12", "ab", "" and "ab". The clamp keeps short names from a negative or overlong cut.
    for (const long long cut : {length - 1, length - 2, length - 4, length - 6, 2LL})
        prefixes.push_back(name.substr(0, static_cast<std::size_t>(std::clamp(cut, 0LL, length))));
    return prefixes;
}

std::vector<std::string> CandidatePaths(const std::string& label, int kind, const std::string& fileName,
                                        TFolderListings& listings) {
    std::vector<std::string> paths;
    const std::string folder = ReferenceFolder(label, kind);
    const std::vector<std::string> prefixes = CandidatePrefixes(fileName);
    // Without the folder test an empty folder would scan "*.*" in the current directory.
    if (!folder.empty() && !prefixes.empty()) {
        const std::vector<TFolderEntry>& entries = listings.Listing(folder);
        // One folder, so a path is a copy of an earlier one exactly when its entry was taken.
        std::vector<bool> taken(entries.size(), false);
        for (const std::string& prefix : prefixes) {
            for (std::size_t k = 0; k < entries.size() && paths.size() < static_cast<std::size_t>(kMaxCandidatePaths); ++k) {
                // An empty prefix matches every entry, so it takes all those still left, in
                // listing order. A key shorter than the prefix compares unequal.
                if (taken[k] || entries[k].Key.compare(0, prefix.size(), prefix) != 0) continue;
                taken[k] = true;
                paths.push_back(folder + entries[k].Name);
            }
        }
    }
    return paths;
}

namespace {

std::string CandidateListBytes(const std::vector<std::string>& paths) {
    rtl::TStringList list;
    for (const std::string& path : paths) list.Add(path);
    return list.FileBytes();
}

}  // namespace

TCandidateListWrite::TCandidateListWrite(const std::vector<std::string>& paths)
    : write_(kCandidateListFile, CandidateListBytes(paths)) {}

void TCandidateListWrite::Finish() {
    if (!write_.Wait()) throw rtl::EFCreateError("Cannot create file \"" + std::string(kCandidateListFile) + "\"");
}

std::vector<std::string> ReferenceFileSearch(const std::string& label, int kind, const std::string& fileName,
                                             TFolderListings& listings) {
    std::vector<std::string> paths = CandidatePaths(label, kind, fileName, listings);
    TCandidateListWrite(paths).Finish();
    return paths;
}

}  // namespace unitcorr

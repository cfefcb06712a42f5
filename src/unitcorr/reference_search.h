#pragma once
// The search of the layer database for window files of wells named like the new well: one
// listing per unit folder, five name prefixes compared on lower-cased GBK bytes, and the
// candidate list file that records every search.

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/core/rtl/textfile.h"

namespace unitcorr {

inline constexpr const char* kCandidateListFile = "D:\\001.txt";
inline constexpr int kMaxCandidatePaths = 2000;
inline constexpr int kCountedCandidatePaths = 20;  // the paths a stage counts
inline constexpr int kPrefixCount = 5;

// A folder entry: its name as found and the lower-cased GBK bytes the prefixes are tested on.
struct TFolderEntry {
    std::string Name;
    std::string Key;
};

// The sorted listings of the folders searched, each folder scanned once until Clear.
class TFolderListings {
public:
    const std::vector<TFolderEntry>& Listing(const std::string& folder);
    void Clear() { folders_.clear(); }

private:
    std::map<std::string, std::vector<TFolderEntry>> folders_;
};

// The unit folder of a label in the branch of the layer kind (1 small layers, 2 units), with
// its closing "\"; empty for any other kind or a label that is no safe path component.
std::string ReferenceFolder(const std::string& label, int kind);

// The five prefixes of a file name as lower-cased GBK bytes: the name without its last three
// bytes cut to L − 1, L − 2, L − 4 and L − 6 bytes (empty when none are left) and to two bytes.
// Empty when nothing precedes the extension.
std::vector<std::string> CandidatePrefixes(const std::string& fileName);

// The folder's files that begin with each prefix in turn, each path (folder + name) listed
// once at its first match, at most kMaxCandidatePaths.
std::vector<std::string> CandidatePaths(const std::string& label, int kind, const std::string& fileName,
                                        TFolderListings& listings);

// The write of a search's paths to kCandidateListFile (GBK, CRLF; an empty list empties it),
// issued at once so that it may overlap the caller's work. Finish waits for it and raises
// EFCreateError when the file could not be created.
class TCandidateListWrite {
public:
    explicit TCandidateListWrite(const std::vector<std::string>& paths);
    void Finish();

private:
    rtl::PendingFileWrite write_;
};

// CandidatePaths, written to kCandidateListFile before it returns. A list file that cannot be
// created raises EFCreateError.
std::vector<std::string> ReferenceFileSearch(const std::string& label, int kind, const std::string& fileName,
                                             TFolderListings& listings);

// How a stage counts the candidate files it walks: every path tried, or only the files read.
enum class TFileCounting { EveryTry, FilesRead };

// Walks paths 0 .. count − 1 in order, never past the first kCountedCandidatePaths, while
// `counted` is below `limit`: open(k) gives path k's file or null, and use(file) takes each
// file read, after `counted` has counted it.
template <class Open, class Use>
void WalkCandidateFiles(std::size_t count, int limit, TFileCounting counting, int& counted, Open open, Use use) {
    const std::size_t walked = std::min(count, static_cast<std::size_t>(kCountedCandidatePaths));
    for (std::size_t k = 0; k < walked && counted < limit; ++k) {
        if (counting == TFileCounting::EveryTry) ++counted;
        const auto* file = open(k);
        if (!file) continue;
        if (counting == TFileCounting::FilesRead) ++counted;
        use(*file);
    }
}

}  // namespace unitcorr

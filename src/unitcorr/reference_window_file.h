#pragma once
// A unit window file of the layer database as the stages read it: the header (start, end, top,
// step, sample count n) and the rows of seven values, each to two decimals; files that do not
// hold a usable window are refused. Parsed files, refusals included, are kept: within one
// correlation as read, in later ones while the file's bytes stay the same.

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "unitcorr/reference_search.h"

namespace unitcorr {

using TWindowFileRow = std::array<float, 7>;  // depth, RMN, RLLD, DEN, HAC, MSFL, GR

struct TReferenceWindowFile {
    float Start = 0, End = 0, Top = 0, Step = 0;
    int SampleCount = 0;
    std::vector<TWindowFileRow> Rows;
    // trunc((top − start) / step) in single precision: the top's row inside the window.
    int TopRow() const;
};

// The file at `path` (a regular file; Windows or host path), or none when it does not open or
// is refused: larger than a window file can be (left unread), a header value that is not finite, step ≤ 0, n outside 1 .. 1,499, start ≤ top ≤
// end not holding, the top's row past the window capacity, or other than n + 1 to 1,500 whole
// rows of finite values.
std::optional<TReferenceWindowFile> ReadReferenceWindowFile(const std::string& path);

// The file that ReadReferenceWindowFile reads from these bytes, read in one go, when the bytes
// hold nothing but decimals (a sign, digits and at most one point) between white space and the
// decimal point is '.': true then, file set. False, file untouched, when they hold anything else.
bool ParsePlainWindowFile(std::string_view bytes, std::optional<TReferenceWindowFile>& file);

// The file that ReadReferenceWindowFile reads from these bytes (read with
// tables::ReadWindowFileBytes), plain decimals in one go.
std::optional<TReferenceWindowFile> ParseReferenceWindowFile(const std::string& bytes);

// The folder listings of one correlation and the parsed window files.
class TReferenceFileCache {
public:
    TFolderListings Listings;
    const std::optional<TReferenceWindowFile>& File(const std::string& path);
    // Reads the files of the first `count` paths that File has not given in this correlation
    // on the worker threads, as File would read them then. A path whose read fails in a way
    // File reports is left to File.
    void ReadAhead(const std::vector<std::string>& paths, std::size_t count);
    // Ends a correlation: the listings go, and each kept file is read again next time unless
    // it is unchanged.
    void Clear();

private:
    // What identifies a file's bytes between correlations: their length and hash.
    struct TStamp {
        bool read = false;
        std::size_t size = 0, hash = 0;
        bool operator==(const TStamp&) const = default;
    };
    struct TEntry {
        std::optional<TReferenceWindowFile> file;
        TStamp stamp;
        bool current = true;  // read or checked in this correlation
    };
    // A file's bytes as read now, with its window when they differ from those kept.
    struct TFetched {
        TStamp stamp;
        bool changed = false, parsed = false;
        std::string bytes;  // kept when changed but not parsed yet
        std::optional<TReferenceWindowFile> file;
    };
    // Reads path; parses plain decimals when `plain` says the decimal point is '.'.
    static TFetched Fetch(const std::string& path, const TEntry* kept, bool plain);
    const std::optional<TReferenceWindowFile>& Keep(const std::string& path, TFetched fetched);
    std::map<std::string, TEntry> files_;
};

}  // namespace unitcorr

#pragma once
// A unit window file of the layer database as the stages read it: the header (start, end, top,
// step, sample count n) and the rows of seven values, each to two decimals; files that do not
// hold a usable window are refused. Parsed files, refusals included, are kept until Clear.

#include <array>
#include <map>
#include <optional>
#include <string>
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
// is refused: a header value that is not finite, step ≤ 0, n outside 1 .. 1,499, start ≤ top ≤
// end not holding, the top's row past the window capacity, or other than n + 1 to 1,500 whole
// rows of finite values.
std::optional<TReferenceWindowFile> ReadReferenceWindowFile(const std::string& path);

// The folder listings and parsed window files of one correlation.
class TReferenceFileCache {
public:
    TFolderListings Listings;
    const std::optional<TReferenceWindowFile>& File(const std::string& path);
    void Clear();

private:
    std::map<std::string, std::optional<TReferenceWindowFile>> files_;
};

}  // namespace unitcorr

#pragma once
// The plain parts of the neighbour-well retry: which layer-database files it tries for a layer
// (by prefixes of the new well's name), and reading one of them as a reference window.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace layercorr {

// The four prefixes of the well name W (the LA file name less its last three bytes, ".la"):
// its first L - 1, L - 2, L - 4 and L - 6 bytes in GBK, L its GBK length; empty for a count of
// 0 or less. GBK bytes, so a prefix may end inside a character.
std::array<std::string, 4> WellNamePrefixes(std::string_view laFileName);

// Whether the entry name (UTF-8) begins with the GBK bytes of `prefix`, letters of single-byte
// characters compared without regard to ASCII case, everything else literally.
bool HasNamePrefix(std::string_view name, std::string_view prefix);

// The layer's folder in the branch of the loaded layer kind (1 small layers, 2 units), with
// the closing "\"; none for a name that is no safe path component (an empty one among them).
std::optional<std::string> LayerFolder(int layerKind, const std::string& layerName);

// The candidate list: full paths of the folder's entries (files and sub-folders, in the
// folder's sorted order), by five searches: names beginning with P1, P2, P3 (every entry found,
// so a file appears once per search that finds it), then P4 and "n" (only entries none of the
// first three found).
std::vector<std::string> CandidateList(const std::string& folder, std::string_view laFileName);

// A window as read from a database file: the first number and rows of depth and the six curves,
// each to two decimals.
struct TRetryWindow {
    float top = 0;
    std::vector<std::array<float, 7>> rows;
    // WindowRowCount as the read leaves it: the rows and the row counted by the read that
    // notices the end, which a layer window file without a final line break does not make.
    int rowCount = 0;
};

inline constexpr int kMaxRetryWindowRows = 1000;

// A layer window file (one number, then rows of seven): rows up to the first incomplete one or
// the end, at most kMaxRetryWindowRows. None when the path is no regular file or the file has
// fewer than halfWindow + 2 rows.
std::optional<TRetryWindow> ReadLayerWindowFile(const std::string& path, int halfWindow);

// A unit window file (five header numbers: start, end, unit top, step, row count; then rows of
// seven): the rows from halfWindow above the row at the unit top to halfWindow below it, so the
// top faces row halfWindow; rowCount counts one row past them. None when the file does not cover
// that span.
std::optional<TRetryWindow> ReadUnitWindowFile(const std::string& path, int halfWindow);

}  // namespace layercorr

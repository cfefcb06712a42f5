/*
 * Turns the bytes of a window file into a checked header and rounded rows, and keeps the results
 * from one correlation to the next. Two parsers share the same header and row rules: a quick one
 * over split tokens, and a scanf-style one that takes over when a token is not a plain decimal.
 * The cache splits its work in two: Fetch reads, stamps and perhaps parses without changing the
 * cache, so it can run on worker threads, and Keep stores the outcome on the calling thread. Clear
 * marks entries stale, and the next request compares stamps before parsing anew.
 */
#include "unitcorr/reference_window_file.h"

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <functional>
#include <string_view>
#include <unordered_set>

#include "platform/core/rtl/floatfmt.h"
#include "platform/core/rtl/parallel.h"
#include "platform/core/rtl/textfile.h"
#include "tables/layer_database.h"
#include "unitcorr/match_state.h"

namespace unitcorr {

namespace {

// Passing this makes TopRow safe to call: the step is above zero and the quotient fits an int. A
// step so tiny that the quotient overflows to infinity fails the last comparison.
bool ValidHeader(const TReferenceWindowFile& f) {
    for (const float v : {f.Start, f.End, f.Top, f.Step})
        if (!std::isfinite(v)) return false;
    if (!(f.Step > 0) || f.SampleCount < 1 || f.SampleCount >= kKernelWindowRows) return false;
    if (!(f.Start <= f.Top && f.Top <= f.End)) return false;
    return (f.Top - f.Start) / f.Step < static_cast<float>(kKernelWindowRows);
}

// White space as the C library's scanf skips it.
bool IsScanSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// The white-space separated tokens of the bytes.
std::vector<std::string_view> Tokens(std::string_view bytes) {
    // The tokens are views into the bytes, so the bytes must outlive them.
    std::vector<std::string_view> tokens;
    std::size_t k = 0;
    while (k < bytes.size()) {
        while (k < bytes.size() && IsScanSpace(bytes[k])) ++k;
        const std::size_t start = k;
        while (k < bytes.size() && !IsScanSpace(bytes[k])) ++k;
        if (k > start) tokens.push_back(bytes.substr(start, k - start));
    }
    return tokens;
}

// A token of an optional sign and digits with at most one point (none when `whole`), at least
// one digit; its value in `value` when it converts without going out of range.
template <class T>
bool PlainNumber(std::string_view t, bool whole, T& value) {
    // Skips one leading sign; a second one, as in "+-5", fails in the loop. Exponents, "nan" and
    // "inf" fail there too and so go to the scanf-style reader.
    std::size_t k = t.empty() || (t[0] != '+' && t[0] != '-') ? 0 : 1;
    bool digit = false, point = false;
    for (std::size_t q = k; q < t.size(); ++q) {
        if (t[q] >= '0' && t[q] <= '9') digit = true;
        else if (t[q] == '.' && !point && !whole) point = true;
        else return false;
    }
    if (!digit) return false;
    // std::from_chars takes a minus sign but not a plus.
    if (t[0] == '+') t.remove_prefix(1);
    const auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), value);
    return error == std::errc() && end == t.data() + t.size();
}

// The file the bytes hold, read row by row as the C library's scanf reads numbers.
std::optional<TReferenceWindowFile> ScanWindowFile(const std::string& bytes) {
    rtl::TextReader reader;
    if (!reader.OpenBytes(bytes)) return std::nullopt;
    TReferenceWindowFile f;
    if (reader.Scanf("%f%f%f%f%d", &f.Start, &f.End, &f.Top, &f.Step, &f.SampleCount) != 5 || !ValidHeader(f))
        return std::nullopt;
    TWindowFileRow row;
    // A short or unreadable row ends the reading without refusing the file; the row count below
    // decides whether enough was read.
    while (reader.Scanf("%f%f%f%f%f%f%f", &row[0], &row[1], &row[2], &row[3], &row[4], &row[5], &row[6]) == 7) {
        if (f.Rows.size() == static_cast<std::size_t>(kKernelWindowRows)) return std::nullopt;
        for (float& v : row) {
            if (!std::isfinite(v)) return std::nullopt;
            v = rtl::RoundTo2(v);
        }
        f.Rows.push_back(row);
    }
    // A sample count of 3 needs at least 4 rows.
    if (f.Rows.size() < static_cast<std::size_t>(f.SampleCount) + 1) return std::nullopt;
    return f;
}

}  // namespace

// With Start 1000, Top 1010.6 and Step 0.25 the quotient is 42.4, so row 42. A default-made file
// has Step 0; call this on a file whose header was accepted.
int TReferenceWindowFile::TopRow() const { return static_cast<int>((Top - Start) / Step); }

std::optional<TReferenceWindowFile> ReadReferenceWindowFile(const std::string& path) {
    std::string bytes;
    if (!tables::ReadWindowFileBytes(path, bytes)) return std::nullopt;
    return ScanWindowFile(bytes);
}

namespace {

// Whether the C library reads numbers with the decimal point '.'. It asks the locale, which is
// not safe beside another thread's change of it: only the window's thread asks.
bool PointIsDecimal() { return std::string_view(std::localeconv()->decimal_point) == "."; }

// ParsePlainWindowFile, the decimal point being '.'.
bool ParsePlainDecimals(std::string_view bytes, std::optional<TReferenceWindowFile>& file) {
    const std::vector<std::string_view> tokens = Tokens(bytes);
    const std::size_t header = tokens.size() < 5 ? tokens.size() : 5;
    std::vector<float> values(tokens.size());
    TReferenceWindowFile f;
    for (std::size_t k = 0; k < tokens.size(); ++k) {
        // The fifth token must be a whole number. "800.0" is left to the scanf-style reader, whose
        // %d stops at the point and leaves ".0" for the first row.
        const bool plain = k == 4 ? PlainNumber(tokens[k], true, f.SampleCount) : PlainNumber(tokens[k], false, values[k]);
        // Leaves before file is touched, as the caller then parses the bytes another way.
        if (!plain) return false;
    }
    // From here the answer is true, and an empty file means refused, so each early return below is
    // a refusal and not a call for the other parser.
    file.reset();
    if (header < 5) return true;
    f.Start = values[0];
    f.End = values[1];
    f.Top = values[2];
    f.Step = values[3];
    if (!ValidHeader(f)) return true;
    // Whole rows only, as the row-by-row read stops at a short one.
    for (std::size_t k = header; k + 7 <= tokens.size(); k += 7) {
        // Another whole row beyond the capacity refuses the file, as in ScanWindowFile.
        if (f.Rows.size() == static_cast<std::size_t>(kKernelWindowRows)) return true;
        TWindowFileRow& row = f.Rows.emplace_back();
        for (std::size_t q = 0; q < row.size(); ++q) {
            if (!std::isfinite(values[k + q])) return true;
            row[q] = rtl::RoundTo2(values[k + q]);
        }
    }
    if (f.Rows.size() >= static_cast<std::size_t>(f.SampleCount) + 1) file = std::move(f);
    return true;
}

}  // namespace

bool ParsePlainWindowFile(std::string_view bytes, std::optional<TReferenceWindowFile>& file) {
    return PointIsDecimal() && ParsePlainDecimals(bytes, file);
}

std::optional<TReferenceWindowFile> ParseReferenceWindowFile(const std::string& bytes) {
    std::optional<TReferenceWindowFile> file;
    // A refusal by the plain parser counts as an answer; the second parser runs just when the
    // first returns false.
    if (!ParsePlainWindowFile(bytes, file)) file = ScanWindowFile(bytes);
    return file;
}

// Works on its arguments alone and reads kept without changing it, so several calls can run at
// once while the cache stands still.
TReferenceFileCache::TFetched TReferenceFileCache::Fetch(const std::string& path, const TEntry* kept, bool plain) {
    TFetched f;
    if (tables::ReadWindowFileBytes(path, f.bytes)) f.stamp = {true, f.bytes.size(), std::hash<std::string>{}(f.bytes)};
    // A file that does not open, or is too large to be a window file, is tried again each
    // correlation.
    f.changed = !kept || !f.stamp.read || !(f.stamp == kept->stamp);
    if (f.changed && f.stamp.read && plain) f.parsed = ParsePlainDecimals(f.bytes, f.file);
    // Frees the bytes once nothing needs them; a changed file not yet parsed keeps them for Keep.
    if (!f.changed || f.parsed) std::string().swap(f.bytes);
    return f;
}

const std::optional<TReferenceWindowFile>& TReferenceFileCache::Keep(const std::string& path, TFetched fetched) {
    const auto found = files_.find(path);
    // Map entries stay in place when others are added, so a reference returned earlier remains
    // valid, though a later Keep of the same path can replace what it shows.
    TEntry& entry = found != files_.end() ? found->second : files_[path];
    if (fetched.changed) {
        if (!fetched.stamp.read)
            entry.file.reset();
        else
            entry.file = fetched.parsed ? std::move(fetched.file) : ParseReferenceWindowFile(fetched.bytes);
        entry.stamp = fetched.stamp;
    }
    // Set for unreadable files too, so one is not tried again until Clear.
    entry.current = true;
    return entry.file;
}

const std::optional<TReferenceWindowFile>& TReferenceFileCache::File(const std::string& path) {
    const auto found = files_.find(path);
    if (found != files_.end() && found->second.current) return found->second.file;
    // Passing false for plain leaves the parsing to Keep, which asks for the decimal point itself.
    return Keep(path, Fetch(path, found != files_.end() ? &found->second : nullptr, false));
}

void TReferenceFileCache::ReadAhead(const std::vector<std::string>& paths, std::size_t count) {
    std::vector<const std::string*> wanted;
    std::vector<const TEntry*> kept;
    std::unordered_set<std::string_view> listed;
    for (std::size_t k = 0; k < std::min(count, paths.size()); ++k) {
        const auto found = files_.find(paths[k]);
        if (found != files_.end() && found->second.current) continue;
        // A path listed twice is fetched once.
        if (!listed.insert(paths[k]).second) continue;
        wanted.push_back(&paths[k]);
        // The pointer stays good during the parallel run because files_ is not changed until that
        // run is over.
        kept.push_back(found != files_.end() ? &found->second : nullptr);
    }
    // Asked once here, before the workers start, because they must not query the locale.
    const bool plain = PointIsDecimal();
    std::vector<std::optional<TFetched>> fetched(wanted.size());
    rtl::ParallelFor(static_cast<int>(wanted.size()), [&](int k) {
        const auto u = static_cast<std::size_t>(k);
        try {
            // A throw leaves this slot empty, so the path gets no current entry here and File
            // reads it again, letting the error reach its caller.
            fetched[u] = Fetch(*wanted[u], kept[u], plain);
        } catch (...) {
        }
    });
    // Runs one by one on the calling thread, since Keep changes the map and may parse files that
    // were not plain decimals.
    for (std::size_t k = 0; k < wanted.size(); ++k)
        if (fetched[k]) Keep(*wanted[k], std::move(*fetched[k]));
}

void TReferenceFileCache::Clear() {
    Listings.Clear();
    // File and stamp stay. The next request still reads the bytes, but equal length and hash spare
    // the parsing.
    for (auto& [path, entry] : files_) entry.current = false;
}

}  // namespace unitcorr

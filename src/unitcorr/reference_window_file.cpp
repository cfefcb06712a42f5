#include "unitcorr/reference_window_file.h"

#include <cmath>

#include "platform/core/rtl/floatfmt.h"
#include "platform/core/rtl/textfile.h"
#include "unitcorr/match_state.h"

namespace unitcorr {

namespace {

bool ValidHeader(const TReferenceWindowFile& f) {
    for (const float v : {f.Start, f.End, f.Top, f.Step})
        if (!std::isfinite(v)) return false;
    if (!(f.Step > 0) || f.SampleCount < 1 || f.SampleCount >= kKernelWindowRows) return false;
    if (!(f.Start <= f.Top && f.Top <= f.End)) return false;
    return (f.Top - f.Start) / f.Step < static_cast<float>(kKernelWindowRows);
}

}  // namespace

int TReferenceWindowFile::TopRow() const { return static_cast<int>((Top - Start) / Step); }

std::optional<TReferenceWindowFile> ReadReferenceWindowFile(const std::string& path) {
    rtl::TextReader reader;
    if (!reader.Open(path)) return std::nullopt;
    TReferenceWindowFile f;
    if (reader.Scanf("%f%f%f%f%d", &f.Start, &f.End, &f.Top, &f.Step, &f.SampleCount) != 5 || !ValidHeader(f))
        return std::nullopt;
    TWindowFileRow row;
    while (reader.Scanf("%f%f%f%f%f%f%f", &row[0], &row[1], &row[2], &row[3], &row[4], &row[5], &row[6]) == 7) {
        if (f.Rows.size() == static_cast<std::size_t>(kKernelWindowRows)) return std::nullopt;
        for (float& v : row) {
            if (!std::isfinite(v)) return std::nullopt;
            v = rtl::RoundTo2(v);
        }
        f.Rows.push_back(row);
    }
    if (f.Rows.size() < static_cast<std::size_t>(f.SampleCount) + 1) return std::nullopt;
    return f;
}

const std::optional<TReferenceWindowFile>& TReferenceFileCache::File(const std::string& path) {
    const auto found = files_.find(path);
    if (found != files_.end()) return found->second;
    return files_.emplace(path, ReadReferenceWindowFile(path)).first->second;
}

void TReferenceFileCache::Clear() {
    Listings.Clear();
    files_.clear();
}

}  // namespace unitcorr

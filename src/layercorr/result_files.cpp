/*
 * Writes the text results of a small-layer run: one header line per measure file, then for each
 * layer a row in each measure file and a line in the summary. File 0 is the summary and files 1 to
 * 4 are the measures, so the order of kPaths, the index arithmetic and the order of the caller's
 * measures must agree. Each write passes over a file that did not open, so one failure does not
 * stop the others.
 */
#include "layercorr/result_files.h"

namespace layercorr {

namespace {

constexpr std::size_t kSummary = 0;

// The columns after the first: the six curves, each with its depth.
constexpr std::array<const char*, 12> kHeaderFields{"RMN", "RMNDP", "RD",  "RDDP",  "DEN", "DENDP",
                                                    "HAC", "HACDP", "RXO", "RXODP", "GR",  "GRDP"};

}  // namespace

TResultFiles::TResultFiles() {
    for (std::size_t i = 0; i < files_.size(); ++i) files_[i].Open(kPaths[i]);
}

void TResultFiles::WriteHeaders(const std::string& firstField) {
    const std::array<const char*, 12>& h = kHeaderFields;
    for (std::size_t i = kSummary + 1; i < files_.size(); ++i) {
        if (!files_[i].IsOpen()) continue;
        // Thirteen fields, matching the thirteen numbers of a measure row: the stored top, then
        // value and depth for six curves. A change to one format needs the same change in the
        // other.
        files_[i].Printf("%s      %s        %s   %s        %s    %s       %s   %s         %s   %s       %s   %s         %s\n",
                         firstField.c_str(), h[0], h[1], h[2], h[3], h[4], h[5], h[6], h[7], h[8], h[9], h[10], h[11]);
    }
}

void TResultFiles::WriteMeasureRows(float storedTop, const std::array<TMeasureColumns, 4>& measures) {
    for (std::size_t m = 0; m < measures.size(); ++m) {
        rtl::TextWriter& file = files_[kSummary + 1 + m];
        if (!file.IsOpen()) continue;
        const auto& b = measures[m].best;
        const auto& d = measures[m].depth;
        auto v = [](float x) { return static_cast<double>(x); };
        file.Printf("%7.1f  %7.4f  %7.1f  %7.4f  %7.1f  %7.4f  %7.1f  %7.4f  %7.1f  %7.4f  %7.1f  %7.4f  %7.1f\n",
                    v(storedTop), v(b[1]), v(d[1]), v(b[2]), v(d[2]), v(b[3]), v(d[3]), v(b[4]), v(d[4]), v(b[5]),
                    v(d[5]), v(b[6]), v(d[6]));
    }
}

void TResultFiles::WriteSummary(const std::string& name, float storedTop, float newDepth) {
    rtl::TextWriter& file = files_[kSummary];
    if (file.IsOpen())
        file.Printf("%s    %8.1f  %8.1f\n", name.c_str(), static_cast<double>(storedTop), static_cast<double>(newDepth));
}

void TResultFiles::Close() {
    for (std::size_t i = kSummary + 1; i < files_.size(); ++i)
        if (files_[i].IsOpen()) files_[i].Close();
    // The IsOpen tests let the destructor call Close again after an explicit call.
    if (files_[kSummary].IsOpen()) files_[kSummary].Close();
}

}  // namespace layercorr

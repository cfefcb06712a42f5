#pragma once
// The small-layer command's five text files on drive D: the summary "D:\sddb.dat", one line per
// layer, and per measure the best value and depth of each curve ("D:\Pearson.dat",
// "D:\DTGm.dat", "D:\DS.dat", "D:\SYTD.dat"). Each is made anew; one that cannot be created is
// left out. Whatever is written is put in place when the files close, on every path out.

#include <array>
#include <string>
#include <string_view>

#include "platform/core/rtl/textfile.h"

namespace layercorr {

// A measure's bests for curves 1 to 6 (entry 0 unused).
struct TMeasureColumns {
    const std::array<float, 7>& best;
    const std::array<float, 7>& depth;
};

class TResultFiles {
public:
    static constexpr std::array<std::string_view, 5> kPaths{"D:\\sddb.dat", "D:\\Pearson.dat", "D:\\DTGm.dat",
                                                            "D:\\DS.dat", "D:\\SYTD.dat"};

    // Opens the five in the order of kPaths.
    TResultFiles();
    ~TResultFiles() { Close(); }
    TResultFiles(const TResultFiles&) = delete;
    TResultFiles& operator=(const TResultFiles&) = delete;

    // The header line of each measure file; the first field above the new well's stored tops.
    void WriteHeaders(const std::string& firstField);
    // A layer's row in each measure file, the measures in the files' order: Pearson, DTGm, DS,
    // SYTD.
    void WriteMeasureRows(float storedTop, const std::array<TMeasureColumns, 4>& measures);
    void WriteSummary(const std::string& name, float storedTop, float newDepth);
    // The measure files, then the summary.
    void Close();

private:
    std::array<rtl::TextWriter, 5> files_;
};

}  // namespace layercorr

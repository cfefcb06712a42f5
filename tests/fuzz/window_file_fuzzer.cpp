// ParseWindowText on any text, the value variant and the capacity chosen by the first byte: the
// text is read or refused for its size, and what is read is counted as a stream counts it, fits
// the capacity and holds only finite values rounded to hundredths.
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "layermatch/window_reader.h"
#include "platform/core/rtl/exceptions.h"
#include "platform/core/rtl/floatfmt.h"

using fuzzsupport::Check;

namespace {
constexpr std::array<int, 4> kCapacities = {1500, 501, 9, 2};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto [options, text] = fuzzsupport::SplitOptions(data, size);
    const bool reciprocals = options & 0x01;
    const int capacity = kCapacities[(options >> 1) & 0x03];
    layermatch::TWindowFile file;
    try {
        file = layermatch::ParseWindowText(
            std::string(text), reciprocals ? layermatch::TWindowValues::ReciprocalHacGr : layermatch::TWindowValues::Rounded,
            capacity, "fuzz");
    } catch (const rtl::ECapacityError&) {
        return 0;
    }
    const int rows = static_cast<int>(file.Rows.size());
    Check(file.RowCount <= capacity, "the count fits the capacity");
    Check(rows == file.RowCount || rows == file.RowCount - 1, "one counted row past the data at most");
    Check(file.UsedRows() <= rows, "used rows are rows read");
    Check(std::isfinite(file.TopDepth) && rtl::RoundTo2(file.TopDepth) == file.TopDepth, "the top is rounded");
    for (const layermatch::TWindowRow& row : file.Rows)
        for (std::size_t c = 0; c < row.size(); ++c) {
            Check(std::isfinite(row[c]), "values are finite");
            if (reciprocals && (c == 4 || c == 6))
                Check(row[c] > 0 && row[c] <= 1, "HAC and GR reciprocals lie in (0, 1]");
            else
                Check(rtl::RoundTo2(row[c]) == row[c], "values are rounded to hundredths");
        }
    return 0;
}

// The retry's two window readers on any file, the reader and the half window chosen by the
// options byte: a layer file is refused or read to at most 1,000 rows and at least h + 2; a unit
// file is refused or cut to the 2h + 1 rows around the row at its unit top.
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "fuzz/fuzz_support.h"
#include "layercorr/neighbour_retry.h"
#include "platform/core/rtl/floatfmt.h"

using fuzzsupport::Check;

namespace {
constexpr std::array<int, 4> kHalfWindows = {0, 1, 2, 56};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto [options, text] = fuzzsupport::SplitOptions(data, size);
    const bool unitFile = options & 0x01;
    const int h = kHalfWindows[(options >> 1) & 0x03];
    const auto path = fuzzsupport::Drives().Root() / "retry_window.dat";
    testsupport::WriteBytes(path, text);
    const std::optional<layercorr::TRetryWindow> w =
        unitFile ? layercorr::ReadUnitWindowFile(path.string(), h) : layercorr::ReadLayerWindowFile(path.string(), h);
    if (!w) return 0;
    const auto rows = static_cast<long long>(w->rows.size());
    if (unitFile) {
        Check(rows == 2LL * h + 1, "a unit window holds 2h + 1 rows");
        Check(std::fabs(w->rows[static_cast<std::size_t>(h)][0] - w->top) < 0.005f, "row h faces the unit top");
    } else {
        Check(rows >= h + 2 && rows <= layercorr::kMaxRetryWindowRows, "h + 2 to 1,000 rows");
    }
    Check(rtl::RoundTo2(w->top) == w->top || !std::isfinite(w->top), "the top is on hundredths");
    return 0;
}

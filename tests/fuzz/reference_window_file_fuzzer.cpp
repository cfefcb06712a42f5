// ReadReferenceWindowFile on any file: it is refused (always when larger than a window file can
// be) or read whole, and what is read holds a
// usable window: a finite header with a positive step, 1 to 1,499 samples, the top inside the
// window, n + 1 to 1,500 rows of finite values on hundredths; the one-go read of plain decimals
// agrees with it.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>

#include "fuzz/fuzz_support.h"
#include "platform/core/rtl/floatfmt.h"
#include "tables/layer_database.h"
#include "unitcorr/reference_window_file.h"

using fuzzsupport::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto path = fuzzsupport::Drives().Root() / "reference_window.dat";
    testsupport::WriteBytes(path, fuzzsupport::Bytes(data, size));
    const auto file = unitcorr::ReadReferenceWindowFile(path.string());
    Check(size <= tables::kMaxWindowFileBytes || !file, "a file larger than a window file is refused");
    // The one-go read of plain decimals gives the same file, bit for bit.
    std::optional<unitcorr::TReferenceWindowFile> plain;
    if (size <= tables::kMaxWindowFileBytes && unitcorr::ParsePlainWindowFile(fuzzsupport::Bytes(data, size), plain)) {
        Check(plain.has_value() == file.has_value(), "the one-go read refuses the same files");
        if (plain)
            Check(std::memcmp(&plain->Start, &file->Start, 4 * sizeof(float)) == 0 &&
                      plain->SampleCount == file->SampleCount && plain->Rows.size() == file->Rows.size() &&
                      std::memcmp(plain->Rows.data(), file->Rows.data(), file->Rows.size() * sizeof(file->Rows[0])) == 0,
                  "the one-go read gives the same header and rows");
    }
    if (!file) return 0;
    Check(std::isfinite(file->Start) && std::isfinite(file->End) && std::isfinite(file->Top) &&
              std::isfinite(file->Step),
          "the header is finite");
    Check(file->Step > 0, "the step is positive");
    Check(file->SampleCount >= 1 && file->SampleCount <= 1499, "n fits the window");
    Check(file->Start <= file->Top && file->Top <= file->End, "the top lies in the window");
    Check(file->TopRow() >= 0 && file->TopRow() < 1500, "the top's row fits the window");
    const auto rows = static_cast<int>(file->Rows.size());
    Check(rows >= file->SampleCount + 1 && rows <= 1500, "n + 1 to 1,500 rows");
    for (const auto& row : file->Rows)
        for (const float v : row) Check(std::isfinite(v) && rtl::RoundTo2(v) == v, "values are finite hundredths");
    return 0;
}

#include "platform/core/ui/graphics.h"

#include <cstdint>
#include <cstdlib>

namespace ui {

namespace {

constexpr int kPixelsPerInch = 96;

// a * b / c, rounded half away from zero, as the original MulDiv.
int MulDiv(int a, int b, int c) {
    const std::int64_t num = static_cast<std::int64_t>(a) * b;
    const std::int64_t q = (std::llabs(num) + std::llabs(c) / 2) / std::llabs(c);
    return static_cast<int>((num < 0) != (c < 0) ? -q : q);
}

}  // namespace

int TFont::Size() const { return -MulDiv(Height, 72, kPixelsPerInch); }

void TFont::SetSize(int points) { Height = -MulDiv(points, kPixelsPerInch, 72); }

}  // namespace ui

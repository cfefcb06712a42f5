/*
 * Supplies the current time, which a pinned value can replace, and renders a time point as local
 * text cut to whole seconds.
 */
#include "platform/core/rtl/datetime.h"

#include <cstdio>
#include <ctime>

namespace rtl {
namespace {

std::optional<TDateTime>& PinnedClock() {
    static std::optional<TDateTime> pinned;
    return pinned;
}

}  // namespace

TDateTime Now() {
    if (const auto& pinned = PinnedClock()) return *pinned;
    return std::chrono::system_clock::now();
}

void SetClockForTests(std::optional<TDateTime> fixed) { PinnedClock() = fixed; }

std::string DateTimeToStr(TDateTime t) {
    // Whole seconds, rounded down also before 1970.
    const auto seconds = std::chrono::floor<std::chrono::seconds>(t.time_since_epoch()).count();
    const std::time_t when = static_cast<std::time_t>(seconds);
    std::tm local{};
    // localtime_r fills the struct given to it, so calls share no static buffer. A time it cannot
    // convert gives an empty string.
    if (!localtime_r(&when, &local)) return {};
    char text[64];
    std::snprintf(text, sizeof text, "%d/%d/%d %d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return text;
}

}  // namespace rtl

#pragma once
// Current date and time as text for file names, in one fixed format: "2024/1/5 9:05:03"
// (year/month/day without leading zeros, 24-hour time with two-digit minutes and seconds).

#include <chrono>
#include <optional>
#include <string>

namespace rtl {

using TDateTime = std::chrono::system_clock::time_point;

TDateTime Now();
std::string DateTimeToStr(TDateTime t);  // local time

// Tests pin the clock; std::nullopt returns to the system clock.
void SetClockForTests(std::optional<TDateTime> fixed);

}  // namespace rtl

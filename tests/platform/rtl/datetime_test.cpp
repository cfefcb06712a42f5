/*
 * Checks how a time point becomes local-time text and how the clock behind Now is pinned. Both
 * rest on process-wide state, the TZ variable and the test clock, so the fixture sets UTC before
 * each test and afterwards undoes both.
 */
#include "platform/core/rtl/datetime.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace {

using namespace std::chrono;

class DateTimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Copied, since setenv may invalidate the pointer; an empty optional means TZ was unset.
        if (const char* tz = std::getenv("TZ")) savedTz_ = tz;
        SetTz("UTC");
    }
    void TearDown() override {
        rtl::SetClockForTests(std::nullopt);
        if (savedTz_) setenv("TZ", savedTz_->c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }
    static void SetTz(const char* tz) {
        setenv("TZ", tz, 1);
        // The C library rereads TZ here.
        tzset();
    }

private:
    std::optional<std::string> savedTz_;
};

rtl::TDateTime At(year_month_day day, system_clock::duration time) { return sys_days{day} + time; }

// Fractions of a second are dropped towards the past. The 1969 case lies 500 ms before the epoch;
// cutting towards zero would give 1970/1/1 0:00:00.
TEST_F(DateTimeTest, FormatHasNoLeadingZerosInMonthDayAndHour) {
    const struct {
        rtl::TDateTime t;
        const char* text;
    } cases[] = {
        {At(2024y / 1 / 5, 9h + 5min + 3s), "2024/1/5 9:05:03"},
        {At(2024y / 12 / 25, 13h + 45min + 10s), "2024/12/25 13:45:10"},
        {At(2024y / 3 / 1, 0s), "2024/3/1 0:00:00"},
        {At(2023y / 12 / 31, 23h + 59min + 59s + 999ms), "2023/12/31 23:59:59"},
        {At(2024y / 2 / 29, 10h + 0min + 0s), "2024/2/29 10:00:00"},
        {At(1969y / 12 / 31, 23h + 59min + 59s + 500ms), "1969/12/31 23:59:59"},
    };
    for (const auto& c : cases) EXPECT_EQ(rtl::DateTimeToStr(c.t), c.text);
}

TEST_F(DateTimeTest, TextIsInLocalTime) {
    // POSIX counts the offset westwards, hence the minus: 20:05 plus eight hours is 4:05 the next
    // day.
    SetTz("CST-8");  // eight hours east of UTC
    EXPECT_EQ(rtl::DateTimeToStr(At(2024y / 1 / 5, 20h + 5min + 3s)), "2024/1/6 4:05:03");
}

TEST_F(DateTimeTest, NowFollowsThePinnedClock) {
    const auto pinned = At(2024y / 12 / 25, 13h + 45min + 10s);
    rtl::SetClockForTests(pinned);
    EXPECT_EQ(rtl::Now(), pinned);
    EXPECT_EQ(rtl::DateTimeToStr(rtl::Now()), "2024/12/25 13:45:10");

    const auto farFuture = At(2200y / 1 / 1, 0s);
    rtl::SetClockForTests(farFuture);
    rtl::SetClockForTests(std::nullopt);
    EXPECT_LT(rtl::Now(), farFuture) << "back on the system clock";
}

}  // namespace

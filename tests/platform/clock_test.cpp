/*
 * Checks the platform clock: a 32-bit millisecond tick count, a time written to the second or a
 * midnight written as the date alone, and tick and date sources a test sets until it passes
 * nullptr.
 */
#include "platform/clock.h"

#include <gtest/gtest.h>

#include <regex>

TEST(Clock, TickCounterIsMonotonicMilliseconds) {
    uint32_t a = gettickcount();
    timespec ts{0, 20 * 1000 * 1000};
    nanosleep(&ts, nullptr);
    uint32_t b = gettickcount();
    // The difference is taken in uint32_t, so a count that wraps between the two reads still gives
    // the time passed; one millisecond under the sleep is allowed.
    EXPECT_GE(static_cast<uint32_t>(b - a), 19u);
    EXPECT_LT(static_cast<uint32_t>(b - a), 2000u);
}

TEST(Clock, DateTimeTextToTheSecondAndDateAloneAtMidnight) {
    std::tm tm{};
    tm.tm_year = 2026 - 1900;
    tm.tm_mon = 11;
    tm.tm_mday = 15;
    tm.tm_hour = 8;
    tm.tm_min = 4;
    tm.tm_sec = 53;
    tm.tm_isdst = -1;
    EXPECT_EQ(datetimetext(mktime(&tm)), "2026/12/15 8:04:53");
    tm.tm_hour = tm.tm_min = tm.tm_sec = 0;
    tm.tm_isdst = -1;
    EXPECT_EQ(datetimetext(mktime(&tm)), "2026/12/15");
    EXPECT_TRUE(
        std::regex_match(datetimetext(), std::regex(R"(\d{4}/\d\d/\d\d( \d{1,2}:\d\d:\d\d)?)")));
}

TEST(Clock, SourcesSetByATestAnswerUntilTheyAreCleared) {
    uint32_t tick = 1000;
    // Each call adds 500 before it returns, so the reads give 1500, then 2000.
    setticksource([&] { return tick += 500; });
    setdatesource([] { return std::string("2026/01/02 3:04:05"); });
    EXPECT_EQ(1500u, gettickcount());
    EXPECT_EQ(2000u, gettickcount());
    EXPECT_EQ("2026/01/02 3:04:05", datetimetext());
    setticksource(nullptr);
    setdatesource(nullptr);
    EXPECT_NE("2026/01/02 3:04:05", datetimetext());
    const uint32_t a = gettickcount();
    EXPECT_LT(static_cast<uint32_t>(gettickcount() - a), 2000u);
}

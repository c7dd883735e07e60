// Durations written in configs, against the same texts read by Python's own
// arithmetic of the units (see the table's comments).
#include "sources/Tools/time_tools.h"

#include <gtest/gtest.h>

namespace time_tools_test {

TEST(Durations, UnitsInOrderWithTheNumberThatStartsTheText) {
    const struct {
        const char* text;
        double ms;
    } cases[] = {
        {"1d12h", 129600000},                  // 36 h
        {"90s", 90000},       {"2H", 7200000}, // upper case
        {"30m1h", 108000000},                  // the hours take the leading 30
        {"1w", 604800000},    {"1m500l", 60500}, {"1500l", 1500}, {"abc", 0}, {"5", 0}, {"", 0},
        {nullptr, 0},         {"-5s", 0}, // negative numbers count as nothing
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "null");
        EXPECT_EQ(tools::parseTimeIntervalMs(c.text), c.ms);
    }
    EXPECT_EQ(tools::parseTimeIntervalSec("1500l"), 1u);
    EXPECT_FLOAT_EQ(tools::parseTimeIntervalSecF("1500l"), 1.5f);
    EXPECT_EQ(tools::parseTimeIntervalSec(nullptr), 0u);
    EXPECT_EQ(tools::parseTimeIntervalSecF(""), 0.0f);
}

TEST(Durations, LongTotalsNeitherWrapNorOverflow) {
    // 50 days is past 2^32 ms: a 32-bit total would wrap to about 7 hours.
    EXPECT_EQ(tools::parseTimeIntervalMs("50d"), 4320000000.0);
    EXPECT_EQ(tools::parseTimeIntervalSec("50d"), 4320000u);
    // A number beyond 64 bits saturates instead of reading as garbage.
    EXPECT_EQ(tools::parseTimeIntervalSec("99999999999999999999999w"), 4294967295u);
    EXPECT_EQ(tools::parseTimeIntervalSec("8000000000s"), 4294967295u);
}

} // namespace time_tools_test

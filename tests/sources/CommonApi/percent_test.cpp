// Outside percentages held to 0..100, with a warning that names them when
// they were not.
#include "sources/CommonApi/percent.h"
#include "tests/support/base/log_capture.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(HeldPercent, ValuesOutsideTheWholeAreHeldToItsEndsWithAWarning) {
    const struct {
        int64_t value;
        uint32_t held;
        const char* warning;
    } cases[] = {
        {0, 0, nullptr},
        {37, 37, nullptr},
        {100, 100, nullptr},
        {101, 100, "A discount of 101 is held to 100"},
        {4294967295, 100, "A discount of 4294967295 is held to 100"},
        {-1, 0, "A discount of -1 is held to 0"},
        {INT64_MIN, 0, "A discount of -9223372036854775808 is held to 0"},
    };
    for (const auto& c : cases) {
        test_support::logs().clear();
        EXPECT_EQ(gameAPI::heldPercent(c.value, "A discount"), c.held) << c.value;
        if (c.warning)
            EXPECT_TRUE(test_support::logs().contains(c.warning)) << c.value;
        else
            EXPECT_TRUE(test_support::logs().texts().empty()) << c.value;
    }
}

} // namespace

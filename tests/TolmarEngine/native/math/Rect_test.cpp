#include "TolmarEngine/native/math/Rect.h"

#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"

#include <gtest/gtest.h>

#include <array>

using test_support::checkReport;
using test_support::logs;

namespace {

TEST(Rect, ExpandAndGrowReportANegativeSize) {
    Rect<int> r{10, 20, 4, 6};
    r.expand(2, 1);
    EXPECT_EQ((std::array{r.x, r.y, r.w, r.h}), (std::array{8, 19, 8, 8}));
    r.grow(-3, 2);
    EXPECT_EQ((std::array{r.x, r.y, r.w, r.h}), (std::array{8, 19, 5, 10}));
    EXPECT_TRUE(logs().lines().empty());

    logs().expectLog(checkReport("w + 2*dx >= 0 && h + 2*dy >= 0"));
    logs().expectLog(checkReport("w + dx >= 0 && h + dy >= 0"));
    Rect<float> f{0, 0, 1, 1};
    f.expand(-1, 0);
    EXPECT_TRUE(logs().contains(checkReport("w + 2*dx >= 0 && h + 2*dy >= 0")));
    EXPECT_FLOAT_EQ(f.w, -1.0f);
    f.grow(0, -2);
    EXPECT_TRUE(logs().contains(checkReport("w + dx >= 0 && h + dy >= 0")));
}

} // namespace

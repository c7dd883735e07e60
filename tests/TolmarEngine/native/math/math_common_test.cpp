#include "TolmarEngine/native/math/math_common.h"

#include "tests/support/base/check_text.h"

#include <gtest/gtest.h>

#include <climits>
#include <deque>

namespace {

std::deque<uint32_t> gScript;

uint32_t scripted() {
    const uint32_t r = gScript.front();
    gScript.pop_front();
    return r;
}

class Random : public testing::Test {
protected:
    void SetUp() override { math::setRandomSource(scripted); }
    void TearDown() override {
        math::setRandomSource(nullptr);
        gScript.clear();
    }
    static void next(std::initializer_list<uint32_t> values) { gScript.insert(gScript.end(), values); }
};

TEST_F(Random, UnitValueReachesOneExactlyOnceInEveryCycleAndNeverExceedsIt) {
    int ones = 0;
    for (uint32_t r = 0; r < 10001; ++r) {
        next({r});
        const float v = math::random();
        EXPECT_LE(v, 1.0f);
        EXPECT_GE(v, 0.0f);
        ones += v == 1.0f;
    }
    EXPECT_EQ(ones, 1);
    next({10000, 10001, 0xFFFFFFFFu});
    EXPECT_EQ(math::random(), 1.0f);
    EXPECT_EQ(math::random(), 0.0f);
    EXPECT_FLOAT_EQ(math::random(), float(0xFFFFFFFFu % 10001u) * 0.0001f);
}

TEST_F(Random, FloatIntAndBool) {
    next({5000, 10000, 0});
    EXPECT_FLOAT_EQ(math::randomFloat(2.0f, 4.0f), 3.0f);
    EXPECT_FLOAT_EQ(math::randomFloat(4.0f, 2.0f), 2.0f);
    EXPECT_FLOAT_EQ(math::randomFloat(-1.0f, 1.0f), -1.0f);

    next({0xFFFFFFFFu, 7, 5, 0xFFFFFFFFu});
    EXPECT_EQ(math::randomInt(3, 3), 3);
    EXPECT_EQ(math::randomInt(-2, 2), 0);
    // The whole int range wraps the span to 0: min + r.
    EXPECT_EQ(math::randomInt(INT_MIN, INT_MAX), INT_MIN + 5);
    EXPECT_EQ(math::randomInt(INT_MIN, INT_MAX), INT_MAX);

    next({6, 7});
    EXPECT_FALSE(math::randomBool());
    EXPECT_TRUE(math::randomBool());
    EXPECT_TRUE(gScript.empty());
}

TEST_F(Random, PlatformGeneratorIsTheDefault) {
    math::setRandomSource(nullptr);
    for (int i = 0; i < 100; ++i) {
        const int v = math::randomInt(-3, 3);
        EXPECT_GE(v, -3);
        EXPECT_LE(v, 3);
    }
}

using RandomDeathTest = Random;
TEST_F(RandomDeathTest, ReversedIntRangeStops) {
    next({1});
    EXPECT_DEATH(math::randomInt(5, 4), test_support::hardCheckStop("max >= min"));
}

} // namespace

#include "TolmarEngine/native/tools/anim/TimeRange.h"

#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"

#include <gtest/gtest.h>

#include <cmath>

using test_support::checkReport;
using test_support::logs;

namespace {

constexpr double k = 1.570795;

TEST(TimeRange, CurvesApplyStrictlyInsideTheWindow) {
    struct Case {
        int type;
        double atQuarter; // progress a quarter into the window
    };
    for (const Case& c : {
             Case{TimeRange::Linear, 0.25},
             Case{TimeRange::SineIn, 1.0 - std::cos(0.25 * k)},
             Case{TimeRange::SineOut, std::sin(0.25 * k)},
             Case{TimeRange::QuadIn, 0.0625},
             Case{TimeRange::QuadOut, 0.4375},
             Case{TimeRange::Step, 0.0},
         }) {
        TimeRange range(c.type, 1.0f, 3.0f);
        range.update(0.5f);
        EXPECT_EQ(range.getProgress(), 0.0f) << c.type;
        EXPECT_TRUE(range.isWaiting());
        range.update(1.0f);
        EXPECT_FLOAT_EQ(range.getProgress(), float(c.atQuarter)) << c.type;
        EXPECT_TRUE(range.isRunning());
        range.update(1.5f);
        EXPECT_EQ(range.getProgress(), 1.0f) << c.type;
        EXPECT_TRUE(range.isFinished());
        EXPECT_FALSE(range.isRunning());
    }

    // Ease-in sine itself stays just short of 1 at the end; the window's end
    // gives exactly 1.
    TimeRange sine(TimeRange::SineIn, 0.0f, 1.0f);
    sine.update(0.99999994f);
    EXPECT_LT(sine.getProgress(), 1.0f);
    sine.update(0.0000001f);
    EXPECT_EQ(sine.getProgress(), 1.0f);

    TimeRange quad(TimeRange::QuadIn, 1.0f, 3.0f);
    quad.update(2.0f);
    EXPECT_FLOAT_EQ(quad.getProgress(), 0.25f);
}

TEST(TimeRange, EmptyWindowAndReset) {
    TimeRange range(2.0f, 2.0f);
    range.update(1.9f);
    EXPECT_EQ(range.getProgress(), 0.0f);
    range.update(0.1f);
    EXPECT_EQ(range.getProgress(), 1.0f);
    EXPECT_EQ(range.getEnd(), 2.0f);

    TimeRange quad(TimeRange::QuadIn, 0.0f, 1.0f);
    quad.update(5.0f);
    quad.setRange(0.0f, 2.0f);
    EXPECT_TRUE(quad.isRunning());
    quad.update(1.0f);
    EXPECT_FLOAT_EQ(quad.getProgress(), 0.25f);
}

TEST(TimeRange, UnknownTypeIsReportedAndKeepsTheCurve) {
    logs().expectLog(checkReport("!\"Invalid interpolate type!\""));
    TimeRange range(6, 0.0f, 2.0f);
    EXPECT_EQ(logs().count(checkReport("!\"Invalid interpolate type!\"")), 1u);
    range.update(1.0f);
    EXPECT_FLOAT_EQ(range.getProgress(), 0.5f);
    range.setInterpolation(TimeRange::QuadIn);
    range.setInterpolation(-1);
    EXPECT_EQ(logs().count(checkReport("!\"Invalid interpolate type!\"")), 2u);
    EXPECT_FLOAT_EQ(range.getProgress(), 0.25f);
}

} // namespace

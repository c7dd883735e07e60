#include "TolmarEngine/native/core/prerequisites.h"

#include "TolmarEngine/native/platform.h"
#include "tests/support/base/log_capture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using test_support::logs;

namespace {

struct AssertCall {
    std::string file, expression, detail;
    int line;
};
std::vector<AssertCall> gAsserts;

bool recordAssert(const char* file, int line, const char* expression, const char* detail) {
    gAsserts.push_back({file, expression, detail, line});
    return true;
}

class AssertionReport : public testing::Test {
protected:
    void SetUp() override {
        gAsserts.clear();
        platform::install::onAssert(recordAssert);
        logs().expectLog("assertion fault");
    }
    void TearDown() override { platform::install::onAssert(nullptr); }
};

TEST_F(AssertionReport, CutsPathAndFormatsDetail) {
    struct Case {
        const char* path;
        const char* shortName;
    };
    for (const Case& c : {Case{"engine.cpp", "engine.cpp"}, Case{"a/b/engine.cpp", "engine.cpp"},
                          Case{"a/b\\c\\engine.cpp", "engine.cpp"}, Case{"/abs/x.cpp", "x.cpp"}}) {
        gAsserts.clear();
        _tolmar_log_assert(c.path, 7, "index < mNumElems", nullptr);
        ASSERT_EQ(gAsserts.size(), 1u);
        EXPECT_EQ(gAsserts[0].file, c.shortName) << c.path;
        EXPECT_EQ(gAsserts[0].line, 7);
        EXPECT_EQ(gAsserts[0].detail, "");
    }
    EXPECT_TRUE(logs().contains("!!!!!assertion fault in file a/b/engine.cpp at line 7 with expresion "
                                "'index < mNumElems'\n"));
    EXPECT_FALSE(logs().contains("Additional info"));

    gAsserts.clear();
    _tolmar_log_assert("x.cpp", 1, "v", "%s", "");
    EXPECT_EQ(gAsserts.at(0).detail, "");
    _tolmar_log_assert("x.cpp", 1, "v", "id %d", 9);
    EXPECT_EQ(gAsserts.at(1).detail, "id 9");
    EXPECT_TRUE(logs().contains("Additional info:\nid 9\n"));
}

TEST_F(AssertionReport, ReportInsideHookIsDropped) {
    platform::install::onAssert([](const char* file, int line, const char* expression, const char* detail) {
        recordAssert(file, line, expression, detail);
        _tolmar_log_assert("inner.cpp", 2, "inner", nullptr);
        return true;
    });
    _tolmar_log_assert("outer.cpp", 1, "outer", nullptr);
    ASSERT_EQ(gAsserts.size(), 1u);
    EXPECT_EQ(gAsserts[0].expression, "outer");
}

TEST_F(AssertionReport, SoftCheckReturnsConditionAndHardCheckStops) {
    int value = 0;
    EXPECT_FALSE(TOLMAR_SOFT_ASSERT(value == 1));
    EXPECT_TRUE(TOLMAR_SOFT_ASSERT(value == 0));
    ASSERT_EQ(gAsserts.size(), 1u);
    EXPECT_EQ(gAsserts[0].expression, "value == 1");

    EXPECT_DEATH(TOLMAR_ASSERT(!"this event already registered!"), "this event already registered");
}

TEST_F(AssertionReport, HardCheckMadeTrueByTheReportGoesOn) {
    static bool fixed;
    fixed = false;
    platform::install::onAssert([](const char*, int, const char*, const char*) { return fixed = true; });
    TOLMAR_ASSERT(fixed);
    EXPECT_TRUE(fixed);
}

// The default sink, as a plain run has it: every record on a line of its
// own, texts kept as written, information and its appends left out.
TEST(DefaultLogSink, WritesOneRecordALine) {
    const log_sink::Sink capture = log_sink::set(nullptr);
    testing::internal::CaptureStderr();
    LOG_ERROR("Couldn't create page by name '%s'", "ModeMapPage");
    LOG_WARNING("Do you forgot to unload pack?\n");
    LOG_INFO("Auto correct Main RT size... ");
    _tolmar_log_append("left out with its line");
    LOG_ERROR("GameCenter login failed with error: '%s'", "none");
    _tolmar_log_append(" (appended)");
    LOG_ERROR("%s", "");
    const std::string written = testing::internal::GetCapturedStderr();
    log_sink::set(capture);
    EXPECT_EQ(written, "Couldn't create page by name 'ModeMapPage'\n"
                       "Do you forgot to unload pack?\n"
                       "GameCenter login failed with error: 'none'\n"
                       " (appended)\n");
}

} // namespace

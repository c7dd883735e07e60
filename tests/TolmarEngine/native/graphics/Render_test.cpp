#include "TolmarEngine/native/graphics/Render.h"

#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/task.h"
#include "TolmarEngine/native/graphics/render/Texture.h"
#include "tests/TolmarEngine/native/graphics/render_fixture.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/engine/event_print.h"

#include <gtest/gtest.h>

#include <vector>

using graphics_test::RenderFixture;
using test_support::checkReport;
using test_support::logs;

namespace {

using event::Id;

std::vector<Id> gEvents;
void recordEvent(unsigned short id, void* param) {
    EXPECT_EQ(param, nullptr);
    gEvents.push_back(Id{id});
}

class RenderFrame : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        gEvents.clear();
        for (Id id : {Id::FrameBegin, Id::FrameEnd, Id::ScreenSizeChanged})
            event::regHandler(id, recordEvent);
    }
};

TEST_F(RenderFrame, EmptyFrameClearsThenPresentsOpaqueBlackAndIsCounted) {
    engineFrame();

    // The drawable starts transparent: only the present of the cleared main
    // target makes it opaque black.
    const auto frame = view->lastPresented();
    ASSERT_TRUE(frame);
    const png_io::Image image = frame->toImage(false);
    ASSERT_EQ(image.width, 64u);
    ASSERT_EQ(image.height, 32u);
    for (uint32_t y = 0; y < image.height; ++y)
        for (uint32_t x = 0; x < image.width; ++x) {
            const uint8_t* p = image.pixel(x, y);
            ASSERT_EQ((std::vector<int>{p[0], p[1], p[2], p[3]}), (std::vector<int>{0, 0, 0, 255}))
                << "at " << x << "," << y;
        }
    EXPECT_EQ(gEvents, (std::vector<Id>{Id::ScreenSizeChanged, Id::FrameBegin, Id::FrameEnd}))
        << "the first frame reports the size";
    EXPECT_EQ(r->getFrameStats().getFramesInWindow(), 1);
    EXPECT_TRUE(r->getMainRT()->isRTFilled());
    EXPECT_EQ(count(mtl::Stat::Presents), 1u);
    EXPECT_EQ(count(mtl::Stat::Commits), 1u);
    EXPECT_EQ(count(mtl::Stat::Faults), 0u);

    gEvents.clear();
    engineFrame();
    EXPECT_EQ(gEvents, (std::vector<Id>{Id::FrameBegin, Id::FrameEnd})) << "an unchanged size sends nothing";
    EXPECT_EQ(r->getFrameStats().getFramesInWindow(), 2);
}

TEST_F(RenderFrame, MainTargetFollowsScreenSizeAndCoefficient) {
    struct Case {
        int width, height;
        float coef;
        int rtWidth, rtHeight;
        bool capped;
    };
    const Case cases[] = {
        {2048, 1536, 0.5f, 2048, 1536, false},
        {5000, 2000, 1.0f, 4096, 1638, true},
        {1136, 640, 1.0f, 1136, 640, false},
    };
    for (const Case& c : cases) {
        logs().clear();
        r->setScreenSizeCoef(c.coef);
        r->setScreenSize(c.width, c.height);
        EXPECT_EQ(r->getMainRT()->getRTWidth(), c.rtWidth) << c.width;
        EXPECT_EQ(r->getMainRT()->getRTHeight(), c.rtHeight) << c.width;
        EXPECT_EQ(r->getOffscreenRT1()->getRTWidth(), c.rtWidth);
        EXPECT_EQ(r->getOffscreenRT2()->getRTHeight(), c.rtHeight);
        EXPECT_EQ(logs().contains(
                      "Auto correct Main RT size due to limit texture size... Texture::getMaxTextureSize(): "
                      "4096"),
                  c.capped);
        EXPECT_EQ(r->getScreenSize(), glm::vec2(float(c.width), float(c.height)) * c.coef);
    }
    EXPECT_EQ(gEvents, (std::vector<Id>(3, Id::ScreenSizeChanged)));
}

TEST_F(RenderFrame, UnchangedScreenSizeLeavesCameraAndSendsNothing) {
    r->setScreenSize(1024, 640);
    EXPECT_EQ(r->getCamera2D().getPosition(), glm::vec2(512, 320));
    r->getCamera2D().setPosition({10, 20});
    gEvents.clear();
    r->setScreenSize(1024, 640);
    EXPECT_TRUE(gEvents.empty());
    EXPECT_EQ(r->getCamera2D().getPosition(), glm::vec2(10, 20));
}

TEST_F(RenderFrame, CoefficientRefusesZeroAndIgnoresTinyChanges) {
    logs().expectLog(checkReport("coef > 0"));
    r->setScreenSizeCoef(0.0f);
    EXPECT_TRUE(logs().contains(checkReport("coef > 0")));
    EXPECT_EQ(r->getScreenSizeCoef(), 1.0f);
    r->setScreenSizeCoef(1.0005f);
    EXPECT_EQ(r->getScreenSizeCoef(), 1.0f);
    r->setScreenSizeCoef(1.5f);
    EXPECT_EQ(r->getScreenSizeCoef(), 1.5f);
}

TEST_F(RenderFrame, SecondInitFailsAndKeepsTheInstance) {
    logs().expectLog("Fail to initialize Render instance, because there it's already exist!");
    EXPECT_FALSE(render::init(kRenderBackendMetal));
    EXPECT_EQ(render::get(), r);
    EXPECT_TRUE(logs().contains("Fail to initialize Render instance, because there it's already exist!"));
}

TEST(RenderModule, UnknownBackendStartsNothing) {
    EXPECT_FALSE(render::init(0));
    EXPECT_EQ(render::get(), nullptr);
    render::shutdown();
}

// Frame statistics run on the engine clock; a virtual one makes windows exact.
uint64_t gTicks = 0;
uint64_t virtualTicks() {
    return gTicks;
}

TEST(FrameStatsTest, AveragesOverWindowsOfHalfASecond) {
    const auto previous = tools::setTickSource(virtualTicks);
    gTicks = 0;
    FrameStats stats;
    for (int frame = 0; frame < 40; ++frame) {
        gTicks += 16'000'000; // 16 ms
        stats.beginFrame();
        stats.add(FrameStats::DrawSprites, 3);
        stats.endFrame();
    }
    tools::setTickSource(previous);
    EXPECT_NEAR(stats.getAverage(FrameStats::FrameInterval), 16.0, 1e-9);
    EXPECT_NEAR(stats.getAverage(FrameStats::Fps), 62.5, 1e-9);
    EXPECT_NEAR(stats.getAverage(FrameStats::DrawSprites), 3.0, 1e-9);
    EXPECT_EQ(stats.getMax(FrameStats::DrawSprites), 3.0);
    EXPECT_LT(stats.getFramesInWindow(), 32) << "a window closed after more than 500 ms";

    test_support::logs().expectLog(checkReport("!\"Invalid stat type!\""));
    stats.add(6, 1.0);
    EXPECT_TRUE(test_support::logs().contains(checkReport("!\"Invalid stat type!\"")));
}

} // namespace

#include "TolmarEngine/native/game/shaker.h"

#include "TolmarEngine/native/graphics/render/Camera.h"
#include "TolmarEngine/native/math/math_common.h"
#include "tests/TolmarEngine/native/graphics/render_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace shaker_test {

constexpr int kQueue = 11;

// The same draw every time, so each offset is amplitude × fade × one factor.
uint32_t fixedDraw() {
    return 0xFFFFFFFFu;
}

class Shaker : public graphics_test::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        vary::createQueue(kQueue, {8, 0.01f, 0.05f, "BATTLE"});
        math::setRandomSource(fixedDraw);
        shaker::init(kQueue);
    }
    void TearDown() override {
        shaker::shutdown();
        vary::removeQueue(kQueue);
        math::setRandomSource(nullptr);
        RenderFixture::TearDown();
    }
    glm::vec2 offset() const { return r->getCamera2D().getOffset(); }
};

TEST_F(Shaker, AWeakerStartChangesNothingAndAStrongerOneAddsItsTime) {
    shaker::start(0.1f, 0.03f, 2.5f, 0.0f);
    EXPECT_TRUE(r->isScreenShaking());
    shaker::start(5.0f, 0.03f, 2.5f, 0.0f);
    // 0.1 s is gone after 0.1 s of frames.
    shaker::update(0.05f);
    shaker::update(0.06f);
    EXPECT_FALSE(r->isScreenShaking());

    shaker::start(0.1f, 0.03f, 2.5f, 0.0f);
    shaker::start(0.1f, 0.03f, 3.0f, 0.0f);
    shaker::update(0.15f);
    EXPECT_TRUE(r->isScreenShaking());
    EXPECT_FLOAT_EQ(offset().x, 3.0f * (2.0f * math::random() - 1.0f));
    shaker::update(0.06f);
    EXPECT_FALSE(r->isScreenShaking());
}

TEST_F(Shaker, TheOffsetFadesAndEndsExactlyAtZero) {
    shaker::start(0.2f, 0.03f, 2.0f, 0.3f);
    shaker::update(0.05f); // 0.15 s left afterwards
    shaker::update(0.04f); // drawn with 0.15 s left before it
    // Fade 0.5: half of the unfaded offset, within half the amplitude.
    EXPECT_FLOAT_EQ(offset().x, 0.5f * 2.0f * (2.0f * math::random() - 1.0f));
    EXPECT_LE(std::fabs(offset().y), 1.0f + 1e-5f);
    for (int i = 0; i < 10; ++i)
        vary::update(0.02f);
    EXPECT_EQ(offset(), glm::vec2(0.0f, 0.0f));
    EXPECT_FALSE(r->isScreenShaking());
}

TEST_F(Shaker, AFrameThatCrossesNoStepBoundaryKeepsTheOffset) {
    shaker::start(1.0f, 0.5f, 2.0f, 0.0f);
    shaker::update(0.6f);
    const glm::vec2 first = offset();
    math::setRandomSource(nullptr);
    shaker::update(0.1f);
    EXPECT_EQ(offset(), first);
}

using ShakerDeathTest = Shaker;

TEST_F(ShakerDeathTest, AZeroArgumentStops) {
    EXPECT_DEATH(shaker::start(0.0f, 0.03f, 2.5f, 0.3f), "time > 0");
    EXPECT_DEATH(shaker::start(1.0f, 0.0f, 2.5f, 0.3f), "step > 0");
    EXPECT_DEATH(shaker::start(1.0f, 0.03f, 0.0f, 0.3f), "amplitude > 0");
}

} // namespace shaker_test

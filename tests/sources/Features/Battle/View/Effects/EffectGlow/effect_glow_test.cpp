// The glow over the bundle's placeholder pictures: its fades, its pulse, the
// squad it follows and the reports it listens to.
#include "TolmarEngine/native/graphics/2d/Sprite.h"
#include "sources/Features/Battle/View/Effects/EffectGlow/EffectGlow.h"
#include "tests/sources/Features/Battle/View/Effects/effect_view.h"
#include "tests/support/battle/test_squad.h"

#include <algorithm>
#include <string>
#include <utility>

namespace battle_view_test {
namespace {

using battle::view::Effect;
using battle::view::EffectDescription;
using battle::view::EffectGlow;
namespace lists = battle::view::effects_testing;
using Type = Effect::Type;

class Glows : public EffectView {
protected:
    std::shared_ptr<Effect> start(const EffectGlow::Params& params, float time = 0.0f,
                                  battle::view::SquadHandle target = {}) {
        Effect::DynamicParams common({100.0f, 50.0f}, 300);
        common.scale = 2.0f;
        common.time = time;
        common.target = std::move(target);
        const EffectDescription description{Type::Glow, UniParam<128u>(params)};
        return Effect::createAndStart(&description, common);
    }
    static GameSprite* gameSpriteOf(const std::shared_ptr<Effect>& effect) {
        return std::static_pointer_cast<EffectGlow>(effect)->getGameSprite();
    }
    static const Sprite* spriteOf(const std::shared_ptr<Effect>& effect) {
        return gameSpriteOf(effect)->getSprite();
    }
    static float alphaOf(const std::shared_ptr<Effect>& effect) { return spriteOf(effect)->getColor().a; }
    static glm::vec2 centreOf(const std::shared_ptr<Effect>& effect) {
        return spriteOf(effect)->getPosition() + spriteOf(effect)->getSize() * 0.5f;
    }
};

EffectGlow::Params fade(float startAlpha, float peakAlpha, float fadeIn, float fadeOut) {
    EffectGlow::Params params;
    params.size = {20.0f, 10.0f};
    params.colour = 0x80FF8000u;
    params.startAlpha = startAlpha;
    params.peakAlpha = peakAlpha;
    params.fadeInTime = fadeIn;
    params.fadeOutTime = fadeOut;
    params.offset = {5.0f, -5.0f};
    return params;
}

TEST_F(Glows, AGlowIsAnAdditiveTintedImageCentredOnThePointPlusOffset) {
    const std::shared_ptr<Effect> effect = start(fade(0.0f, 1.0f, 0.1f, 0.5f));
    const Sprite* sprite = spriteOf(effect);
    EXPECT_EQ(sprite->getSize(), glm::vec2(40.0f, 20.0f));
    EXPECT_EQ(centreOf(effect), glm::vec2(105.0f, 45.0f));
    EXPECT_EQ(sprite->getBlendMode(), 1);
    EXPECT_EQ(glm::vec3(sprite->getColor()), glm::vec3(1.0f, 128.0f / 255.0f, 0.0f));
    EXPECT_EQ(sprite->getLayer(), 300);
    EXPECT_EQ(std::string(sprite->getMaterial()->getName().data()), "glow");
    EXPECT_EQ(alphaOf(effect), 0.0f) << "the start alpha from the first frame";
}

TEST_F(Glows, WithoutFadeInTheGlowStartsAtItsPeak) {
    const std::shared_ptr<Effect> effect = start(fade(0.0f, 1.0f, 0.0f, 0.5f));
    EXPECT_EQ(alphaOf(effect), 1.0f);
    runFor(0.25f);
    EXPECT_NEAR(alphaOf(effect), 0.5f, 1e-3f);
}

TEST_F(Glows, TheContusionGlowRisesFadesAndIsFinishedAtTheFirstUpdateAfterItsEnd) {
    const std::shared_ptr<Effect> effect = start(fade(0.0f, 0.6f, 0.1f, 1.5f));
    runFor(0.05f);
    EXPECT_NEAR(alphaOf(effect), 0.3f, 1e-3f);
    runFor(0.05f);
    EXPECT_NEAR(alphaOf(effect), 0.6f, 1e-3f);
    runFor(1.49f);
    EXPECT_TRUE(isRunning(effect));
    EXPECT_NEAR(alphaOf(effect), 0.004f, 1e-3f);
    runFor(0.02f);
    EXPECT_FALSE(isRunning(effect));
}

TEST_F(Glows, APulseOfTimeZeroSwingsBetweenItsAlphasUntilStopped) {
    EffectGlow::Params params = fade(0.2f, 0.8f, 0.25f, 0.25f);
    params.pulsing = true;
    const std::shared_ptr<Effect> effect = start(params);
    float lowest = 1.0f;
    float highest = 0.0f;
    for (int i = 0; i < 200; ++i) {
        runFor(kFineStep);
        if (i >= 100) { // past the pulse's fade-in
            lowest = std::min(lowest, alphaOf(effect));
            highest = std::max(highest, alphaOf(effect));
        }
    }
    EXPECT_NEAR(lowest, 0.2f, 0.01f);
    EXPECT_NEAR(highest, 0.8f, 0.01f);
    runFor(60.0f);
    ASSERT_TRUE(isRunning(effect));
    effect->stop();
    runFor(kFineStep);
    EXPECT_FALSE(isRunning(effect));
}

TEST_F(Glows, AGlowFollowsItsSquadUntilItsEnd) {
    TestSquad squad({200.0f, 100.0f});
    EffectGlow::Params params = fade(0.0f, 1.0f, 0.5f, 0.5f);
    const std::shared_ptr<Effect> effect = start(params, 0.0f, squad.handle());
    EXPECT_EQ(centreOf(effect), glm::vec2(205.0f, 95.0f));
    squad.moveTo({300.0f, 100.0f});
    runFor(0.5f);
    EXPECT_EQ(centreOf(effect), glm::vec2(305.0f, 95.0f));
    const std::shared_ptr<Effect> still = start(params);
    squad.moveTo({400.0f, 100.0f});
    runFor(0.49f);
    EXPECT_EQ(centreOf(effect), glm::vec2(405.0f, 95.0f));
    EXPECT_EQ(centreOf(still), glm::vec2(105.0f, 45.0f));
}

TEST_F(Glows, AnotherGameSpritesReportChangesNothing) {
    const std::shared_ptr<Effect> effect = start(fade(0.0f, 1.0f, 0.5f, 0.5f));
    GameSprite* own = gameSpriteOf(effect);
    Sprite* picture = Sprite::create(testMaterial(), 0);
    GameSprite* foreign =
        GameSprite::create(picture, GameSprite::FLAG_OWNS_SPRITE, nullptr, Effect::kViewQueue);
    std::static_pointer_cast<EffectGlow>(effect)->onFinished(foreign);
    GameSprite::destroy(foreign);
    EXPECT_EQ(gameSpriteOf(effect), own);
    runFor(kFineStep);
    EXPECT_TRUE(isRunning(effect));
}

} // namespace
} // namespace battle_view_test

// The ZUL spawn over the bundle's placeholder pictures: the three pictures'
// sizes and heights by the slot's scale, the ghosts' facing, moving the
// effect and its end.
#include "sources/Features/Battle/View/Effects/EffectZULSpawn/EffectZULSpawn.h"
#include "tests/sources/Features/Battle/View/Effects/effect_view.h"

namespace battle_view_test {
namespace {

using battle::view::Effect;
using battle::view::EffectZULSpawn;
using Type = Effect::Type;

class Spawn : public EffectView {
protected:
    static std::shared_ptr<EffectZULSpawn> launchAt(const glm::vec2& slot, bool flipped) {
        Effect::DynamicParams common(slot, 300);
        common.scale = 1.0f;
        common.flipped = flipped;
        return std::static_pointer_cast<EffectZULSpawn>(
            launchEffect(Type::ZULSpawn, EffectZULSpawn::Params{0.85f}, common));
    }
};

TEST_F(Spawn, ThePicturesScaleWithTheSlotAndStandAboveIt) {
    const std::shared_ptr<EffectZULSpawn> spawn = launchAt({500.0f, 400.0f}, false);
    ASSERT_NE(spawn->getGlow(), nullptr);
    ASSERT_NE(spawn->getShadow(), nullptr);
    ASSERT_NE(spawn->getParticles(), nullptr);
    const Sprite* glow = spawn->getGlow()->getSprite();
    EXPECT_FLOAT_EQ(glow->getScale().x, 1.19f);
    EXPECT_EQ(spriteCentre(spawn->getGlow()), glm::vec2(500.0f, 400.0f));
    EXPECT_EQ(glow->getLayer(), 11);
    const Sprite* ghosts = spawn->getShadow()->getSprite();
    EXPECT_FLOAT_EQ(ghosts->getScale().x, 0.85f);
    EXPECT_EQ(spriteCentre(spawn->getShadow()), glm::vec2(500.0f, 374.5f));
    EXPECT_TRUE(ghosts->hasFlag(SPRITE_FLAG_FLIP_X)) << "mirrored when not flipped";
    EXPECT_FALSE(ghosts->isVisible());
    const Sprite* particles = spawn->getParticles()->getSprite();
    EXPECT_FLOAT_EQ(particles->getScale().x, 3.06f);
    EXPECT_EQ(spriteCentre(spawn->getParticles()), glm::vec2(500.0f, 247.0f));

    runFor(0.12f);
    EXPECT_TRUE(ghosts->isVisible()) << "shown at 0.1 s";
    EXPECT_FALSE(particles->isVisible());
    runFor(0.2f);
    EXPECT_TRUE(particles->isVisible()) << "shown at 0.3 s";

    const std::shared_ptr<EffectZULSpawn> flipped = launchAt({500.0f, 400.0f}, true);
    EXPECT_FALSE(flipped->getShadow()->getSprite()->hasFlag(SPRITE_FLAG_FLIP_X));
}

TEST_F(Spawn, MovingTheEffectMovesAllThreePicturesOnTheNextUpdate) {
    const std::shared_ptr<EffectZULSpawn> spawn = launchAt({500.0f, 400.0f}, false);
    step(kFineStep);
    const GameSprite* pictures[] = {spawn->getGlow(), spawn->getShadow(), spawn->getParticles()};
    glm::vec2 before[3];
    for (int i = 0; i < 3; ++i)
        before[i] = spriteCentre(pictures[i]);
    spawn->setPosition({520.0f, 390.0f});
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(spriteCentre(pictures[i]), before[i]) << "not before the update";
    step(kFineStep);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(spriteCentre(pictures[i]) - before[i], glm::vec2(20.0f, -10.0f)) << i;
}

TEST_F(Spawn, TheSpawnEndsWithTheLastOfItsPictures) {
    const std::shared_ptr<EffectZULSpawn> spawn = launchAt({500.0f, 400.0f}, false);
    runFor(0.46f);
    EXPECT_EQ(spawn->getParticles(), nullptr) << "one pass of 9 frames at 64 a second from 0.3 s";
    EXPECT_NE(spawn->getShadow(), nullptr);
    runFor(0.06f);
    EXPECT_EQ(spawn->getShadow(), nullptr) << "over at 0.5 s";
    runFor(0.02f);
    EXPECT_TRUE(isRunning(spawn));
    runFor(0.03f);
    EXPECT_FALSE(isRunning(spawn)) << "the glow is gone at 0.55 s";
}

} // namespace
} // namespace battle_view_test

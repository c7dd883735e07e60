// The generic fire over the bundle's placeholder pictures, with the random
// source seeded: how many particles an update makes, where they start, how
// long it emits and when it ends.
#include "TolmarEngine/native/graphics/2d/AnimSprite.h"
#include "TolmarEngine/native/math/math_common.h"
#include "sources/Features/Battle/View/Effects/EffectGenericFire/EffectGenericFire.h"
#include "tests/sources/Features/Battle/View/Effects/effect_view.h"

#include <vector>

namespace battle_view_test {
namespace {

using battle::view::Effect;
using battle::view::EffectGenericFire;
using Type = Effect::Type;

class Fire : public EffectView {
protected:
    void SetUp() override {
        math::setRandomSource(&EffectView::scriptedRandom);
        EffectView::SetUp();
    }
    void TearDown() override {
        EffectView::TearDown();
        math::setRandomSource(nullptr);
    }
    static Effect::DynamicParams at(const glm::vec2& position, float time) {
        Effect::DynamicParams common(position, 300);
        common.time = time;
        return common;
    }
    static const std::vector<GameSprite*>& particlesOf(const std::shared_ptr<Effect>& effect) {
        return std::static_pointer_cast<EffectGenericFire>(effect)->getGameSprites();
    }
};

TEST_F(Fire, AnUpdateMakesAtMostOneFlameAndOnePuffWhateverItsStep) {
    const std::shared_ptr<Effect> fire =
        launchEffect(Type::GenericFire, EffectGenericFire::Params{{0.0f, -12.0f}, {80.0f, 55.0f}},
                     at({100.0f, 100.0f}, 5.0f));
    EXPECT_TRUE(particlesOf(fire).empty()) << "the action only arms it";
    step(kFineStep);
    ASSERT_EQ(particlesOf(fire).size(), 2u) << "the first flame and puff on the first update";
    const Sprite* flame = particlesOf(fire)[0]->getSprite();
    EXPECT_EQ(flame->getBlendMode(), 1);
    EXPECT_EQ(static_cast<const AnimSprite*>(flame)->getFrame() % 5, 0)
        << "starts on frame 0, 5, 10, 15 or 20";
    EXPECT_EQ(particlesOf(fire)[1]->getSprite()->getColor().r, 0.0f) << "black smoke";
    for (int i = 0; i < 20; ++i) {
        const size_t before = particlesOf(fire).size();
        step(0.05f);
        EXPECT_LE(particlesOf(fire).size(), before + 2) << i;
    }
}

TEST_F(Fire, WithoutAnAreaEveryParticleStartsAtTheAnchorPlusOffsetAndFollowsTheSquadsNewPlace) {
    const auto squad = squadAt({50.0f, 60.0f});
    Effect::DynamicParams common = at({0.0f, 0.0f}, 5.0f);
    common.target = squad;
    const std::shared_ptr<Effect> fire =
        launchEffect(Type::GenericFire, EffectGenericFire::Params{{0.0f, -12.0f}, {0.0f, 0.0f}}, common);
    const std::vector<GameSprite*>& made = particlesOf(fire);
    for (const glm::vec2& place : {glm::vec2(50.0f, 60.0f), glm::vec2(150.0f, 60.0f)}) {
        squad->position = place;
        for (int i = 0; i < 10; ++i) {
            const size_t before = made.size();
            step(kFineStep);
            for (size_t n = before; n < made.size(); ++n)
                EXPECT_EQ(spriteCentre(made[n]), place + glm::vec2(0.0f, -12.0f)) << i;
        }
    }
    EXPECT_LT(spriteCentre(made[0]).x, 60.0f) << "made particles keep their own paths";
}

TEST_F(Fire, AFireEmitsForItsTimeAndEndsAfterItsLastParticle) {
    const std::shared_ptr<Effect> fire = launchEffect(
        Type::GenericFire, EffectGenericFire::Params{{}, {80.0f, 55.0f}}, at({100.0f, 100.0f}, 5.0f));
    runFor(5.05f);
    const size_t emitted = particlesOf(fire).size();
    EXPECT_GT(emitted, 100u);
    runFor(0.5f);
    EXPECT_LT(particlesOf(fire).size(), emitted) << "nothing new after 5 s";
    EXPECT_TRUE(isRunning(fire));
    runFor(5.0f);
    EXPECT_FALSE(isRunning(fire)) << "the last puff lives at most 5 s";
    EXPECT_EQ(vary::getNumObjects(Effect::kViewQueue), 0u);

    const std::shared_ptr<Effect> brief = launchEffect(
        Type::GenericFire, EffectGenericFire::Params{{}, {80.0f, 55.0f}}, at({100.0f, 100.0f}, 0.0005f));
    step(kFineStep);
    EXPECT_FALSE(isRunning(brief));
    EXPECT_EQ(vary::getNumObjects(Effect::kViewQueue), 0u);
}

TEST_F(Fire, ParticlesOutliveTheirFire) {
    std::shared_ptr<Effect> fire = launchEffect(
        Type::GenericFire, EffectGenericFire::Params{{}, {80.0f, 55.0f}}, at({100.0f, 100.0f}, 5.0f));
    runFor(0.2f);
    const unsigned live = vary::getNumObjects(Effect::kViewQueue);
    fire->stop();
    fire.reset();
    runFor(kFineStep);
    EXPECT_GE(vary::getNumObjects(Effect::kViewQueue), live);
    runFor(5.0f);
    EXPECT_EQ(vary::getNumObjects(Effect::kViewQueue), 0u);
}

} // namespace
} // namespace battle_view_test

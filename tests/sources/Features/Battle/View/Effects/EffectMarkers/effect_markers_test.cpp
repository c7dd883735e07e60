// The squad markers over the bundle's placeholder pictures, with the random
// source seeded: the heal's bursts and end, the morale rings' fades and its
// sparks' life, the assist arrows with and without the spiral and the
// breaking weapon's halves.
#include "TolmarEngine/native/math/math_common.h"
#include "sources/Features/Battle/View/Effects/EffectMarkers/EffectMarkers.h"
#include "tests/sources/Features/Battle/View/Effects/effect_view.h"

#include <vector>

namespace battle_view_test {
namespace {

using battle::view::Effect;
using battle::view::EffectAssist;
using battle::view::EffectDamageWeapon;
using battle::view::EffectHeal;
using battle::view::EffectMorale;
using battle::view::SpriteListEffect;
using Type = Effect::Type;

class Markers : public EffectView {
protected:
    void SetUp() override {
        math::setRandomSource(&EffectView::scriptedRandom);
        EffectView::SetUp();
    }
    void TearDown() override {
        EffectView::TearDown();
        math::setRandomSource(nullptr);
    }
    // On the squad, for `time` seconds.
    Effect::DynamicParams onSquad(float time = 999999.0f) const {
        Effect::DynamicParams common({0.0f, 0.0f}, 300);
        common.time = time;
        common.target = squad;
        return common;
    }
    static const std::vector<GameSprite*>& spritesOf(const std::shared_ptr<Effect>& effect) {
        return std::static_pointer_cast<SpriteListEffect>(effect)->getGameSprites();
    }

    std::shared_ptr<battle::view::SquadAnchor> squad = squadAt({200.0f, 100.0f});
};

TEST_F(Markers, AHealPutsOutBurstsTwoSecondsApartUntilItsTimeEndsAndTakesItsParticlesAlong) {
    const EffectHeal::Params burst{7, 0.3f, 0.4f, 0.3f, {0.0f, 0.0f}};
    std::shared_ptr<Effect> heal = launchEffect(Type::Heal, burst, onSquad(3.0f));
    runFor(0.15f);
    EXPECT_EQ(spritesOf(heal).size(), 7u) << "a whole burst at once";
    runFor(1.05f);
    EXPECT_EQ(spritesOf(heal).size(), 0u) << "its particles live 1 s";
    runFor(0.8f);
    EXPECT_EQ(spritesOf(heal).size(), 0u) << "still pausing at 2 s";
    runFor(0.3f);
    EXPECT_EQ(spritesOf(heal).size(), 7u) << "the next burst about 2 s after the first";
    EXPECT_TRUE(isRunning(heal));

    const std::weak_ptr<Effect> watched = heal;
    heal.reset();
    runFor(0.71f);
    EXPECT_TRUE(watched.expired()) << "over at 3 s";
    EXPECT_EQ(vary::getNumObjects(Effect::kViewQueue), 0u) << "its live particles went with it";
}

TEST_F(Markers, AHealOfNoParticlesEndsAtOnceAndOneOfNoTimeOnlyWhenStopped) {
    const std::shared_ptr<Effect> empty =
        launchEffect(Type::Heal, EffectHeal::Params{0, 0.1f, 0.1f, 0.1f, {}}, onSquad(3.0f));
    const std::shared_ptr<Effect> endless =
        launchEffect(Type::Heal, EffectHeal::Params{7, 0.1f, 0.1f, 0.1f, {}}, onSquad(0.0f));
    runFor(kFineStep);
    EXPECT_FALSE(isRunning(empty));
    runFor(5.0f);
    EXPECT_TRUE(isRunning(endless));
    EXPECT_EQ(vary::getNumObjects(Effect::kViewQueue), 0u) << "it never spawns";
    endless->stop();
    runFor(kFineStep);
    EXPECT_FALSE(isRunning(endless));
}

TEST_F(Markers, MoraleRingsAndSparksFadeOnTheTempo) {
    const std::shared_ptr<Effect> morale =
        launchEffect(Type::Morale, EffectMorale::Params{{0.0f, -10.0f}, 1.0f}, onSquad());
    const std::vector<GameSprite*> made = spritesOf(morale);
    ASSERT_EQ(made.size(), 18u);
    const GameSprite* first = made[0];
    const GameSprite* second = made[1];
    runFor(0.5f);
    EXPECT_NEAR(spriteCentre(first).y, 90.0f, 1e-3f) << "risen into place on the squad";
    EXPECT_EQ(spriteCentre(first).x, 200.0f);
    EXPECT_EQ(spriteAlpha(made[2]), 0.0f) << "sparks wait for half the tempo";
    runFor(0.5f);
    EXPECT_NEAR(spriteAlpha(second), 0.5f, 1e-4f) << "the second ring starts fading at 1 s";
    EXPECT_NEAR(spriteAlpha(made[2]), 1.0f, 1e-4f);
    runFor(0.48f);
    EXPECT_NEAR(spriteAlpha(first), 1.0f, 1e-4f) << "the first ring starts fading at 1.5 s";
    EXPECT_EQ(spritesOf(morale).size(), 18u);
    runFor(0.04f);
    EXPECT_EQ(spritesOf(morale).size(), 2u) << "the sparks are gone at 1.5 s";
    runFor(0.48f);
    EXPECT_NEAR(spriteAlpha(first), 0.5f, 0.02f);
    EXPECT_NEAR(spriteAlpha(second), 0.5f * (2.8f - 2.0f) / 1.8f, 0.02f);
    runFor(0.51f);
    EXPECT_EQ(spritesOf(morale), std::vector<GameSprite*>{made[1]}) << "the first ring ends at 2.5 s";
    runFor(0.3f);
    EXPECT_FALSE(isRunning(morale)) << "the second ring ends at 2.8 s";
}

TEST_F(Markers, AssistShowsTheSpiralThenTheArrowsOrOnlyTheArrows) {
    struct Case {
        bool skip;
        size_t sprites;
        float arrowsAt;
        float endsAt;
    };
    for (const Case& c : {Case{true, 2, 0.7f, 1.1f}, Case{false, 3, 1.4f, 1.8f}}) {
        const std::shared_ptr<Effect> assist =
            launchEffect(Type::Assist, EffectAssist::Params{{}, c.skip}, onSquad());
        const std::vector<GameSprite*> made = spritesOf(assist);
        ASSERT_EQ(made.size(), c.sprites) << c.skip;
        const GameSprite* leftArrow = made[c.sprites - 2];
        runFor(c.arrowsAt - kFineStep);
        EXPECT_EQ(spriteAlpha(leftArrow), 0.0f) << c.skip;
        runFor(2 * kFineStep);
        EXPECT_NEAR(spriteAlpha(leftArrow), 1.0f, 1e-3f) << c.skip;
        runFor(c.endsAt - c.arrowsAt - 2 * kFineStep);
        EXPECT_TRUE(isRunning(assist)) << c.skip;
        runFor(2 * kFineStep);
        EXPECT_FALSE(isRunning(assist)) << c.skip;
    }
}

TEST_F(Markers, TheWeaponBreaksIntoHalvesTiltingApartWithRedSparks) {
    const std::shared_ptr<Effect> weapon =
        launchEffect(Type::DamageWeapon, EffectDamageWeapon::Params{}, onSquad());
    const std::vector<GameSprite*> made = spritesOf(weapon);
    ASSERT_EQ(made.size(), 19u);
    const Sprite* upper = made[1]->getSprite();
    const Sprite* lower = made[2]->getSprite();
    runFor(0.95f);
    EXPECT_EQ(upper->getRotation(), -6.0f);
    EXPECT_EQ(lower->getRotation(), 6.0f);
    EXPECT_LT(spriteCentre(made[1]).y, spriteCentre(made[2]).y) << "the upper half above the lower";
    EXPECT_EQ(made[5]->getSprite()->getColor(),
              glm::vec4(250.0f / 255.0f, 5.0f / 255.0f, 5.0f / 255.0f, made[5]->getSprite()->getColor().a));
    runFor(0.8f);
    EXPECT_FALSE(isRunning(weapon)) << "over at 1.7 s";
}

} // namespace
} // namespace battle_view_test

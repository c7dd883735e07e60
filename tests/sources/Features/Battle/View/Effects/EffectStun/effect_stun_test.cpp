// The stun over the bundle's placeholder pictures, with the random sources
// seeded: the stars' ellipse and fades, the squad carrying them, the trail
// template made once per battle, and what is missing.
#include "TolmarEngine/native/game/GameSprite/GameSpriteTemplate.h"
#include "TolmarEngine/native/math/math_common.h"
#include "sources/Features/Battle/View/Effects/EffectStun/EffectStun.h"
#include "sources/Tools/Affectors/SpriteAffectors.h"
#include "tests/sources/Features/Battle/View/Effects/effect_view.h"
#include "tests/support/base/paths.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <vector>

namespace battle_view_test {
namespace {

using battle::view::Effect;
using battle::view::EffectStun;
using test_support::logs;
using Type = Effect::Type;

constexpr glm::vec2 kOffset{0.0f, -50.0f};

class Stun : public EffectView {
protected:
    // The emitters' draws, from the same fixed walk.
    static int seededRand() { return int(scriptedRandom() >> 1); }

    void SetUp() override {
        math::setRandomSource(&EffectView::scriptedRandom);
        EmitterAffector::setRandomSource(&seededRand);
        EffectView::SetUp();
    }
    void TearDown() override {
        // The stars go before the templates their emitters stamp.
        Effect::clearEffects();
        GameSpriteTemplate::removeAll();
        tools_test::ToolsEngine::TearDown();
        EmitterAffector::setRandomSource(nullptr);
        math::setRandomSource(nullptr);
    }
    Effect::DynamicParams onSquad(float time) const {
        Effect::DynamicParams common({0.0f, 0.0f}, 300);
        common.time = time;
        common.target = squad;
        return common;
    }
    std::vector<GameSprite*> starsOf(const std::shared_ptr<Effect>& effect) const {
        return std::static_pointer_cast<EffectStun>(effect)->getGameSprites();
    }

    std::shared_ptr<battle::view::SquadAnchor> squad = squadAt({400.0f, 300.0f});
};

TEST_F(Stun, StarsCircleAThirdOfATurnApartOnTheSameEllipseAtAnyScale) {
    for (float scale : {1.0f, 2.5f}) {
        Effect::DynamicParams common = onSquad(3.0f);
        common.scale = scale;
        const std::shared_ptr<Effect> stun = launchEffect(Type::Stun, EffectStun::Params{kOffset}, common);
        const std::vector<GameSprite*> stars = starsOf(stun);
        ASSERT_EQ(stars.size(), 3u);
        EXPECT_EQ(stars[0]->getSprite()->getLayer(), 301);
        EXPECT_GE(stars[0]->getSprite()->getScale().x, 0.65f * scale);
        int done = 0;
        for (int updates : {50, 125, 250}) {
            runFor(float(updates - done) * kFineStep);
            done = updates;
            for (int i = 0; i < 3; ++i) {
                const float angle = float(i) * 2.0f * 3.14159265f / 3.0f + 2.51327f * float(done) * kFineStep;
                const glm::vec2 fromCentre = spriteCentre(stars[size_t(i)]) - (squad->position + kOffset);
                EXPECT_NEAR(fromCentre.x, 40.0f * std::cos(angle), 0.1f) << scale << " " << i << " " << done;
                EXPECT_NEAR(fromCentre.y, 20.0f * std::sin(angle), 0.1f) << scale << " " << i << " " << done;
            }
        }
        stun->stop();
        runFor(kFineStep);
    }
}

TEST_F(Stun, StarsFadeOutOneAfterAnotherAndTheStunEndsRightAfterItsTime) {
    const std::shared_ptr<Effect> stun = launchEffect(Type::Stun, EffectStun::Params{kOffset}, onSquad(3.0f));
    const std::vector<GameSprite*> stars = starsOf(stun);
    EXPECT_EQ(spriteAlpha(stars[0]), 1.0f) << "the first star at once";
    runFor(0.1f);
    EXPECT_NEAR(spriteAlpha(stars[1]), 0.5f, 1e-3f);
    EXPECT_NEAR(spriteAlpha(stars[2]), 0.25f, 1e-3f);
    runFor(2.3f);
    for (const GameSprite* star : stars)
        EXPECT_EQ(spriteAlpha(star), 1.0f);
    runFor(0.3f);
    EXPECT_NEAR(spriteAlpha(stars[0]), 0.5f, 0.02f) << "over 2.4-3.0 s";
    EXPECT_NEAR(spriteAlpha(stars[1]), 0.75f, 0.02f) << "over 2.6-3.0 s";
    EXPECT_EQ(spriteAlpha(stars[2]), 1.0f) << "from 2.8 s";
    runFor(0.28f);
    EXPECT_TRUE(isRunning(stun));
    runFor(0.04f);
    EXPECT_FALSE(isRunning(stun));
}

TEST_F(Stun, AMovingSquadCarriesTheStarsWhileTheirSparksStayBehind) {
    const std::shared_ptr<Effect> stun = launchEffect(Type::Stun, EffectStun::Params{kOffset}, onSquad(3.0f));
    runFor(0.5f);
    EXPECT_GT(vary::getNumObjects(Effect::kViewQueue), 3u + 4u) << "the stars drop sparks every 0.05-0.1 s";
    std::map<const Sprite*, glm::vec2> before;
    for (const Sprite* sprite = Sprite::getRoot(); sprite; sprite = sprite->getNext())
        before[sprite] = sprite->getPosition();
    squad->position += glm::vec2(100.0f, 0.0f);
    step(kFineStep);
    int carried = 0;
    int stayed = 0;
    for (const Sprite* sprite = Sprite::getRoot(); sprite; sprite = sprite->getNext())
        if (const auto found = before.find(sprite); found != before.end()) {
            const glm::vec2 moved = sprite->getPosition() - found->second;
            carried += std::abs(moved.x - 100.0f) < 2.0f && std::abs(moved.y) < 2.0f ? 1 : 0;
            stayed += moved == glm::vec2(0.0f) ? 1 : 0;
        }
    EXPECT_EQ(carried, 3) << "the three stars, and nothing else";
    EXPECT_GT(stayed, 4) << "the sparks already dropped";
}

TEST_F(Stun, TheStunsOfABattleShareOneSparkTemplateAndTheNextBattleMakesItAnew) {
    launchEffect(Type::Stun, EffectStun::Params{kOffset}, onSquad(1.0f));
    const GameSpriteTemplate* first = GameSpriteTemplate::find(EffectStun::kTemplateName);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getNumMaterials(), 1u) << "the stun_spark material";
    EXPECT_EQ(first->getBlendMode(), 1);
    launchEffect(Type::Stun, EffectStun::Params{kOffset}, onSquad(1.0f));
    EXPECT_EQ(GameSpriteTemplate::find(EffectStun::kTemplateName), first);
    EXPECT_EQ(GameSpriteTemplate::getNumTemplates(), 1u);

    // The battlefield view going: its effects, then every template.
    Effect::clearEffects();
    GameSpriteTemplate::removeAll();
    Effect::initEffects();
    EXPECT_EQ(GameSpriteTemplate::find(EffectStun::kTemplateName), nullptr);
    launchEffect(Type::Stun, EffectStun::Params{kOffset}, onSquad(1.0f));
    EXPECT_NE(GameSpriteTemplate::find(EffectStun::kTemplateName), nullptr);
}

TEST_F(Stun, AStunWithoutASquadIsReportedAndMakesNothing) {
    logs().expectLog("getDynamicParams().target != nullptr");
    Effect::DynamicParams nowhere({10.0f, 10.0f}, 300);
    nowhere.time = 3.0f;
    const std::shared_ptr<Effect> stun = launchEffect(Type::Stun, EffectStun::Params{kOffset}, nowhere);
    EXPECT_EQ(logs().count("getDynamicParams().target != nullptr"), 1u);
    EXPECT_TRUE(starsOf(stun).empty());
    runFor(kFineStep);
    EXPECT_FALSE(isRunning(stun));
}

// The bundle without the common battle pictures, the stars' and the sparks' among them.
class StunWithoutSparks : public Stun {
protected:
    void SetUp() override {
        ASSERT_TRUE(test_support::copyPlaceholderData(data.path()));
        std::filesystem::remove_all(data.path() + "/packs/features/effect_battle_common");
        dataPath = data.path();
        Stun::SetUp();
    }

    tools_test::DataFolder data;
};

TEST_F(StunWithoutSparks, AStunWithoutItsStarPicturesIsReportedAndMakesNothing) {
    expectMissingPack("effect_battle_common");
    logs().expectLog("!\"Invalid explosion anim!\"");
    const std::shared_ptr<Effect> stun = launchEffect(Type::Stun, EffectStun::Params{kOffset}, onSquad(3.0f));
    EXPECT_EQ(logs().count("!\"Invalid explosion anim!\""), 1u);
    EXPECT_EQ(vary::getNumObjects(Effect::kViewQueue), 0u);
    runFor(kFineStep);
    EXPECT_FALSE(isRunning(stun));
}

} // namespace
} // namespace battle_view_test

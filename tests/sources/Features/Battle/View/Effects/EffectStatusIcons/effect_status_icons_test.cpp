// The status icons over the bundle's placeholder pictures, with the random
// source seeded: the contusion's slide and sparks, the reload's turn, the
// falling demoralization arrows, the kinds of the icons that break in two and
// the sharpshooting and restoration bursts against the sprite queue's load.
#include "TolmarEngine/native/graphics/2d/AnimSprite.h"
#include "TolmarEngine/native/math/math_common.h"
#include "sources/Features/Battle/View/Anims/AnimDescription.h"
#include "sources/Features/Battle/View/Effects/EffectStatusIcons/EffectStatusIcons.h"
#include "tests/sources/Features/Battle/View/Effects/effect_view.h"

#include <algorithm>
#include <string>
#include <vector>

namespace battle_view_test {
namespace {

using battle::view::AnimDescription;
using battle::view::Effect;
using battle::view::EffectContusion;
using battle::view::EffectDemoralization;
using battle::view::EffectReload;
using battle::view::EffectSharpshootingAndRestoration;
using battle::view::EffectUnitAnim;
using battle::view::SpriteListEffect;
using test_support::logs;
using Type = Effect::Type;

constexpr const char* kNoTarget = "getDynamicParams().target != nullptr";

template <class Record> Record above() {
    Record record;
    record.offset = {0.0f, -70.0f};
    return record;
}

class StatusIcons : public EffectView {
protected:
    void SetUp() override {
        math::setRandomSource(&EffectView::scriptedRandom);
        EffectView::SetUp();
    }
    void TearDown() override {
        EffectView::TearDown();
        math::setRandomSource(nullptr);
    }
    Effect::DynamicParams onSquad() const {
        Effect::DynamicParams common({0.0f, 0.0f}, 300);
        common.target = squad;
        return common;
    }
    static const std::vector<GameSprite*>& spritesOf(const std::shared_ptr<Effect>& effect) {
        return std::static_pointer_cast<SpriteListEffect>(effect)->getGameSprites();
    }
    // Whether the sprite shows a variant of the named animation.
    static bool shows(const GameSprite* gameSprite, const char* anim) {
        const std::shared_ptr<AnimDescription> description = AnimDescription::get(anim);
        const auto& variants = description->getAnims();
        const int shown = static_cast<const AnimSprite*>(gameSprite->getSprite())->getAnim();
        return std::find(variants.begin(), variants.end(), unsigned(shown)) != variants.end();
    }

    std::shared_ptr<battle::view::SquadAnchor> squad = squadAt({300.0f, 200.0f});
};

TEST_F(StatusIcons, AContusionSlidesUpOverTheSquadGrowsFadesAndBurstsIntoRedSparks) {
    const std::shared_ptr<Effect> contusion =
        launchEffect(Type::Contusion, above<EffectContusion::Params>(), onSquad());
    const std::vector<GameSprite*> made = spritesOf(contusion);
    ASSERT_EQ(made.size(), 17u);
    const GameSprite* icon = made[0];
    const glm::vec2 place(300.0f, 130.0f);
    runFor(kFineStep);
    EXPECT_GT(spriteCentre(icon).y, place.y + 20.0f) << "starts about 25 below its place";
    EXPECT_NEAR(spriteCentre(icon).y, place.y + 25.0f, 3.0f);
    for (const GameSprite* spark : std::vector<GameSprite*>(made.begin() + 1, made.end())) {
        // Placed by its corner from the whole frame before it shrank.
        const glm::vec2 frameCentre = spark->getSprite()->getPosition() + glm::vec2(4.0f);
        EXPECT_LE(std::abs(frameCentre.x - place.x), 50.0f);
        EXPECT_LE(std::abs(frameCentre.y - place.y), 50.0f);
        EXPECT_EQ(spark->getSprite()->getBlendMode(), 1);
        EXPECT_EQ(spriteAlpha(spark), 0.0f);
    }
    runFor(0.19f);
    EXPECT_EQ(spriteCentre(icon), place);
    EXPECT_EQ(icon->getSprite()->getScale(), glm::vec2(0.25f));
    runFor(0.1f);
    EXPECT_NEAR(spriteAlpha(made[1]), 1.0f, 1e-4f) << "sparks in by 0.3 s";
    runFor(0.9f);
    EXPECT_NEAR(spriteAlpha(icon), 1.0f, 1e-4f) << "the icon holds until 1.2 s";
    runFor(0.41f);
    EXPECT_EQ(spritesOf(contusion), std::vector<GameSprite*>{made[0]}) << "the sparks are gone at 1.6 s";
    EXPECT_NEAR(spriteAlpha(icon), 0.6f, 0.02f);
    runFor(0.6f);
    EXPECT_FALSE(isRunning(contusion)) << "over at 2.2 s";
}

TEST_F(StatusIcons, AReloadIconTurnsOverBetweenATenthAndHalfASecond) {
    const std::shared_ptr<Effect> reload =
        launchEffect(Type::Reload, above<EffectReload::Params>(), onSquad());
    const Sprite* icon = spritesOf(reload).at(0)->getSprite();
    runFor(0.2f);
    EXPECT_NEAR(icon->getRotation(), 0.0f, 1e-3f);
    runFor(0.15f);
    EXPECT_GT(icon->getRotation(), 0.0f);
    EXPECT_LT(icon->getRotation(), 90.0f) << "slow first: quadratic";
    runFor(0.15f);
    EXPECT_NEAR(icon->getRotation(), 180.0f, 1e-3f);
    runFor(1.0f);
    EXPECT_NEAR(icon->getRotation(), 180.0f, 1e-3f);
}

TEST_F(StatusIcons, DemoralizationArrowsFallOneAfterAnotherUntilSixPointEightSeconds) {
    const std::shared_ptr<Effect> effect =
        launchEffect(Type::Demoralization, above<EffectDemoralization::Params>(), onSquad());
    const std::vector<GameSprite*> made = spritesOf(effect);
    ASSERT_EQ(made.size(), 21u);
    EXPECT_TRUE(made[1]->getSprite()->hasFlag(SPRITE_FLAG_FLIP_Y));
    runFor(2.0f + kFineStep / 2);
    EXPECT_EQ(spriteAlpha(made[1]), 1.0f);
    EXPECT_EQ(spriteAlpha(made[2]), 0.0f);
    const float before = spriteCentre(made[1]).y;
    runFor(0.2f);
    EXPECT_EQ(spriteAlpha(made[2]), 1.0f) << "the second at 2.2 s";
    EXPECT_GT(spriteCentre(made[1]).y, before) << "falling";
    runFor(3.58f);
    EXPECT_EQ(spriteAlpha(made[20]), 0.0f);
    runFor(0.04f);
    EXPECT_EQ(spriteAlpha(made[20]), 1.0f) << "the last at 5.8 s";
    runFor(0.95f);
    EXPECT_TRUE(isRunning(effect));
    runFor(0.04f);
    EXPECT_FALSE(isRunning(effect)) << "the last arrow ends at 6.8 s";
}

TEST_F(StatusIcons, WithoutASquadTheSparksAndArrowsAreNotMadeAndReported) {
    logs().expectLog(kNoTarget);
    Effect::DynamicParams nowhere({10.0f, 10.0f}, 300);
    const std::shared_ptr<Effect> contusion =
        launchEffect(Type::Contusion, above<EffectContusion::Params>(), nowhere);
    const std::shared_ptr<Effect> demoralization =
        launchEffect(Type::Demoralization, above<EffectDemoralization::Params>(), nowhere);
    EXPECT_EQ(spritesOf(contusion).size(), 1u) << "the icon only";
    EXPECT_EQ(spritesOf(demoralization).size(), 1u);
    EXPECT_EQ(logs().count(kNoTarget), 2u);
}

TEST_F(StatusIcons, TheIconsThatBreakInTwoTakeTheirKindsPictures) {
    const std::shared_ptr<Effect> sight =
        launchEffect(Type::DamageSight, above<EffectUnitAnim::Params>(), onSquad());
    const std::vector<GameSprite*> made = spritesOf(sight);
    ASSERT_EQ(made.size(), 3u);
    EXPECT_TRUE(shows(made[0], "damage_sight_anim_full"));
    EXPECT_TRUE(shows(made[1], "damage_sight_anim_left"));
    EXPECT_TRUE(shows(made[2], "damage_sight_anim_right"));
    runFor(0.85f);
    EXPECT_EQ(made[1]->getSprite()->getRotation(), -5.0f);
    EXPECT_EQ(made[2]->getSprite()->getRotation(), 5.0f);
    EXPECT_LT(spriteCentre(made[1]).x, spriteCentre(made[2]).x);
    runFor(1.7f);
    EXPECT_FALSE(isRunning(sight)) << "over at 2.5 s";

    logs().expectLog("!\"Wrong effect type.\"");
    EXPECT_EQ(EffectUnitAnim::getAnimKeys(Type::DamageSight).size(), 3u);
    EXPECT_EQ(EffectUnitAnim::getAnimKeys(Type::Glow).size(), 0u);
    EXPECT_EQ(logs().count("!\"Wrong effect type.\""), 1u);
}

// Restoration effects made during an order's pause burst on the pause queue (512).
class Bursts : public StatusIcons {
protected:
    // Fills the pause queue with idle game sprites up to `count` objects.
    static void load(unsigned count) {
        while (vary::getNumObjects(Effect::kPauseQueue) < count) {
            Sprite* sprite = Sprite::create(Material::get("battle_spark"), 0);
            ASSERT_NE(GameSprite::create(sprite, GameSprite::FLAG_OWNS_SPRITE, nullptr, Effect::kPauseQueue),
                      nullptr);
        }
    }
};

TEST_F(Bursts, ARestorationMakesFewerSparksTheBusierItsQueue) {
    for (const auto& [queued, sparks] : {std::pair{100u, 16u}, {300u, 8u}, {310u, 2u}}) {
        load(queued);
        Effect::DynamicParams common = onSquad();
        common.pauseTime = 5.0f;
        const std::shared_ptr<Effect> restoration =
            launchEffect(Type::Restoration, EffectSharpshootingAndRestoration::Params{}, common);
        const std::vector<GameSprite*>& made = spritesOf(restoration);
        EXPECT_EQ(made.size(), 2u + sparks) << queued;
        EXPECT_EQ(made.back()->getSprite()->getColor(), glm::vec4(0x3B / 255.0f, 1.0f, 0x4D / 255.0f, 0.0f))
            << "green sparks";
    }
}

TEST_F(StatusIcons, SharpshootingIgnoresStopAndEndsWithItsLastSprite) {
    std::shared_ptr<Effect> sharpshooting =
        launchEffect(Type::Sharpshooting, EffectSharpshootingAndRestoration::Params{}, onSquad());
    ASSERT_EQ(spritesOf(sharpshooting).size(), 18u);
    EXPECT_TRUE(shows(spritesOf(sharpshooting)[1], "sharpshooting"));
    runFor(0.5f);
    sharpshooting->stop();
    runFor(1.55f);
    EXPECT_TRUE(isRunning(sharpshooting));
    runFor(0.1f);
    EXPECT_FALSE(isRunning(sharpshooting)) << "over at 2.1 s";

    const std::string noTarget = "!\"Fail to \" \"getDynamicParams().target != nullptr\"\" !!!\"";
    logs().expectLog(noTarget);
    const std::shared_ptr<Effect> alone =
        launchEffect(Type::Sharpshooting, EffectSharpshootingAndRestoration::Params{},
                     Effect::DynamicParams({0.0f, 0.0f}, 300));
    EXPECT_EQ(logs().count(noTarget), 1u);
    EXPECT_TRUE(spritesOf(alone).empty());
    runFor(kFineStep);
    EXPECT_FALSE(isRunning(alone));
}

} // namespace
} // namespace battle_view_test

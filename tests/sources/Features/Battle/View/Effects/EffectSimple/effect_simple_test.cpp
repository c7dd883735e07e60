// The one-animation effects over the bundle's placeholder battle atlases:
// placement, lifetimes, fades, following a squad, the blinking, growing and
// shrinking kinds, and the fire's sound on the sound kit stand-in.
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/graphics/2d/Sprite.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/media/fmod/tolmar_fmod.h"
#include "platform/fmod/fmod.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/Battle/View/Effects/EffectSimple/EffectSimple.h"
#include "tests/sources/Features/Battle/View/Effects/effect_view.h"
#include "tests/support/base/paths.h"
#include "tests/support/battle/test_squad.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace battle_view_test {
namespace {

using battle::view::Effect;
using battle::view::EffectDescription;
using battle::view::EffectSimple;
namespace kit = audio::testing;
namespace lists = battle::view::effects_testing;
using test_support::logs;
using Type = Effect::Type;

EffectDescription simple(Type type, const EffectSimple::Params& params = {}) {
    return {type, UniParam<128u>(params)};
}

std::shared_ptr<Effect> launch(const EffectDescription& description, const Effect::DynamicParams& common) {
    return Effect::createAndStart(&description, common);
}

Effect::DynamicParams placement(float time) {
    Effect::DynamicParams params({100.0f, 50.0f}, 300);
    params.time = time;
    return params;
}

GameSprite* gameSpriteOf(const std::shared_ptr<Effect>& effect) {
    return std::static_pointer_cast<EffectSimple>(effect)->getGameSprite();
}

Sprite* spriteOf(const std::shared_ptr<Effect>& effect) {
    GameSprite* gameSprite = gameSpriteOf(effect);
    return gameSprite ? gameSprite->getSprite() : nullptr;
}

float alphaOf(const std::shared_ptr<Effect>& effect) {
    return spriteOf(effect)->getColor().a;
}

glm::vec2 centreOf(const std::shared_ptr<Effect>& effect) {
    const Sprite* sprite = spriteOf(effect);
    return sprite->getPosition() + sprite->getSize() * 0.5f;
}

class SimpleEffects : public EffectView {};

TEST_F(SimpleEffects, TheSpriteTakesThePlacementAndTheRecordsLook) {
    EffectSimple::Params params;
    params.scale = 0.5f;
    params.offset = {4.0f, -6.0f};
    params.additive = true;
    params.alpha = 0.7f;
    Effect::DynamicParams common = placement(0.0f);
    common.rotation = 30.0f;
    common.flipped = true;
    common.scale = 2.0f;
    const std::shared_ptr<Effect> effect = launch(simple(Type::BulletGroundHit, params), common);
    const Sprite* sprite = spriteOf(effect);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(centreOf(effect), glm::vec2(104.0f, 44.0f));
    EXPECT_EQ(sprite->getScale(), glm::vec2(1.0f));
    EXPECT_EQ(sprite->getRotation(), 30.0f);
    EXPECT_EQ(sprite->getFlags() & 0xF8u, unsigned(SPRITE_FLAG_FLIP_X | SPRITE_FLAG_ANIM_STOP_AT_END));
    EXPECT_EQ(sprite->getBlendMode(), 1);
    EXPECT_FLOAT_EQ(sprite->getColor().a, 0.7f);
    EXPECT_EQ(sprite->getLayer(), 300);

    const std::shared_ptr<Effect> plain = launch(simple(Type::Fire, {1.0f, true}), placement(0.0f));
    EXPECT_EQ(spriteOf(plain)->getFlags() & 0xF8u, unsigned(SPRITE_FLAG_ANIM_LOOP));
    EXPECT_EQ(spriteOf(plain)->getBlendMode(), 0);
}

TEST_F(SimpleEffects, ATimeOfZeroLastsTheAnimationOrUntilStoppedWhenLooped) {
    // The gun flash has three frames at 32 a second; the animated sprite counts
    // it over when its last frame shows, at 2/32 s.
    const std::shared_ptr<Effect> once = launch(simple(Type::MazzleGun), placement(0.0f));
    const std::shared_ptr<Effect> looped = launch(simple(Type::MazzleGun, {1.0f, true}), placement(0.0f));
    runFor(0.06f);
    ASSERT_TRUE(isRunning(once));
    EXPECT_EQ(gameSpriteOf(once)->getNumAffectors(), 0u);
    runFor(0.01f);
    EXPECT_FALSE(isRunning(once));
    EXPECT_EQ(gameSpriteOf(once), nullptr);
    runFor(10.0f);
    ASSERT_TRUE(isRunning(looped));
    looped->stop();
    runFor(kFineStep);
    EXPECT_FALSE(isRunning(looped));
}

TEST_F(SimpleEffects, ATimeFadesOutOverItsLastHalfSecondAndKeepsAShortAnimationUntilThen) {
    EffectSimple::Params params;
    params.alpha = 0.8f;
    const std::shared_ptr<Effect> effect = launch(simple(Type::MazzleGun, params), placement(2.0f));
    runFor(1.5f);
    EXPECT_FLOAT_EQ(alphaOf(effect), 0.8f);
    runFor(0.25f);
    EXPECT_NEAR(alphaOf(effect), 0.4f, 1e-3f);
    runFor(0.24f);
    EXPECT_TRUE(isRunning(effect)) << "the fade holds the sprite after its animation";
    EXPECT_NEAR(alphaOf(effect), 0.016f, 1e-3f);
    runFor(0.02f);
    EXPECT_FALSE(isRunning(effect));
}

TEST_F(SimpleEffects, ATargetIsFollowedForTheTimeOnlyAndPlacedOnceWithoutOne) {
    TestSquad squad({200.0f, 100.0f});
    EffectSimple::Params params{1.0f, true, {3.0f, 4.0f}};
    Effect::DynamicParams once = placement(0.0f);
    once.target = squad.handle();
    once.targetOffset = {10.0f, 0.0f};
    Effect::DynamicParams forASecond = once;
    forASecond.time = 1.0f;
    const std::shared_ptr<Effect> placed = launch(simple(Type::Fire, params), once);
    const std::shared_ptr<Effect> following = launch(simple(Type::Fire, params), forASecond);
    EXPECT_EQ(centreOf(placed), glm::vec2(213.0f, 104.0f));
    EXPECT_EQ(centreOf(following), glm::vec2(213.0f, 104.0f));
    squad.moveTo({300.0f, 100.0f});
    runFor(0.5f);
    EXPECT_EQ(centreOf(placed), glm::vec2(213.0f, 104.0f));
    EXPECT_EQ(centreOf(following), glm::vec2(313.0f, 104.0f));
    runFor(0.6f);
    squad.moveTo({400.0f, 100.0f});
    runFor(0.1f);
    ASSERT_TRUE(isRunning(following)) << "looped, it fades to 0 and stays until stopped";
    EXPECT_EQ(centreOf(following), glm::vec2(313.0f, 104.0f));
}

TEST_F(SimpleEffects, RadioInterferenceBlinksAtMostTwiceASecondAndTenTimesAndEndsInvisible) {
    struct Case {
        float time;
        unsigned blinks;
        float period;
    };
    for (const Case& c : {Case{3.1f, 6, 0.5f}, Case{10.0f, 10, 0.99f}, Case{0.5f, 0, 0.0f}}) {
        SCOPED_TRACE(c.time);
        const std::shared_ptr<Effect> effect = launch(simple(Type::RadioInterference), placement(c.time));
        ASSERT_NE(gameSpriteOf(effect), nullptr);
        EXPECT_EQ(gameSpriteOf(effect)->getNumAffectors(), 2 * c.blinks);
        EXPECT_EQ(alphaOf(effect), 0.0f);
        if (c.blinks == 0) {
            runFor(kFineStep);
            EXPECT_FALSE(isRunning(effect)) << "too short to blink: nothing shows";
            continue;
        }
        // To the step nearest `time` from the start: within half a step of the point.
        int done = 0;
        auto runTo = [&done](float time) {
            for (const int until = int(time / kFineStep + 0.5f); done < until; ++done)
                vary::update(kFineStep);
        };
        runTo(0.1f + 0.5f * c.period);
        EXPECT_NEAR(alphaOf(effect), 1.0f, 0.02f);
        runTo(0.1f + c.period);
        EXPECT_NEAR(alphaOf(effect), 0.2f, 0.02f);
        runTo(0.1f + (float(c.blinks) - 0.5f) * c.period);
        EXPECT_NEAR(alphaOf(effect), 1.0f, 0.02f);
        runTo(c.time - kFineStep);
        EXPECT_TRUE(isRunning(effect));
        EXPECT_LT(alphaOf(effect), 0.1f);
        runTo(c.time + kFineStep);
        EXPECT_FALSE(isRunning(effect));
        effect->stop();
    }
}

TEST_F(SimpleEffects, AMineCircleGrowsInToFullSizeAndVanishesAtItsEnd) {
    EffectSimple::Params params;
    params.scale = 3.0f;
    const std::shared_ptr<Effect> effect = launch(simple(Type::MineCircle, params), placement(0.1f));
    runFor(0.05f);
    EXPECT_NEAR(spriteOf(effect)->getScale().x, 0.5f, 1e-3f);
    EXPECT_NEAR(alphaOf(effect), 0.5f, 1e-3f);
    runFor(0.04f);
    EXPECT_TRUE(isRunning(effect));
    EXPECT_NEAR(spriteOf(effect)->getScale().x, 0.9f, 1e-3f);
    runFor(0.02f);
    EXPECT_FALSE(isRunning(effect));
}

TEST_F(SimpleEffects, FortificationShrinksAndFadesFromTwoSecondsAndEndsAtThree) {
    Effect::DynamicParams common = placement(0.0f);
    common.scale = 1.0f;
    const std::shared_ptr<Effect> effect = launch(simple(Type::Fortification), common);
    runFor(2.25f);
    EXPECT_NEAR(spriteOf(effect)->getScale().x, 0.9166667f, 1e-3f);
    EXPECT_NEAR(alphaOf(effect), 0.75f, 1e-3f);
    runFor(0.74f);
    EXPECT_TRUE(isRunning(effect));
    runFor(0.02f);
    EXPECT_FALSE(isRunning(effect));
}

TEST_F(SimpleEffects, ThePropagandaCentreAndFrontKindsShowEachOthersPictures) {
    for (const auto& [type, picture] : {std::pair{Type::PropagandaCenter, "front/frontl0000"},
                                        {Type::PropagandaFront, "center/center0000"},
                                        {Type::PropagandaBack, "back/back0000"}}) {
        const std::shared_ptr<Effect> effect = launch(simple(type), placement(0.0f));
        EXPECT_STREQ(spriteOf(effect)->getMaterial()->getName().data(), picture);
    }
}

TEST_F(SimpleEffects, ProjectileKindsRefuseTheSimpleRecord) {
    logs().expectLog("!\"Fail to create effect!\"");
    const EffectDescription rocket = simple(Type::RocketProjectile);
    EXPECT_EQ(Effect::create(&rocket, placement(0.0f)), nullptr);
}

int gBankTasksDone = 0;
void onBanksLoaded() {
    ++gBankTasksDone;
}

// The fire's crackle on the placeholder sound bank, with the fire's pictures
// left out when a test asks.
class IdleFire : public EffectView {
protected:
    void SetUp() override {
        kit::reset();
        gBankTasksDone = 0;
        ASSERT_TRUE(test_support::copyPlaceholderData(data.path()));
        dataPath = data.path();
    }
    void startWithSounds(bool withPictures) {
        if (!withPictures)
            std::filesystem::remove_all(data.path() + "/packs/features/effect_idle_fire");
        EffectView::SetUp();
        event::regHandler<event::Id::SoundBanksLoaded, onBanksLoaded>();
        const String folder("packs/features/sounds/media");
        ASSERT_TRUE(tolmar_fmod::loadBanks({{"Master.bank", folder}, {"Master.strings.bank", folder}}));
        ASSERT_GE(frames.pumpUntilReal([] { return gBankTasksDone == 1; }), 0);
    }
    void TearDown() override {
        event::unregHandler<event::Id::SoundBanksLoaded, onBanksLoaded>();
        EffectView::TearDown();
        kit::reset();
    }

    static std::vector<kit::InstanceRecord> crackles() {
        std::vector<kit::InstanceRecord> out;
        for (const kit::InstanceRecord& record : kit::instances())
            if (record.path == "event:/Ambience/Amb_Fire_Ground")
                out.push_back(record);
        return out;
    }

    tools_test::DataFolder data;
};

TEST_F(IdleFire, TheCrackleStartsWithTheSpriteAtThePositionAndStopsWithTheEffect) {
    startWithSounds(true);
    Effect::DynamicParams common = placement(0.0f);
    common.delay = common.delayLeft = 0.5f;
    std::shared_ptr<Effect> effect = launch(simple(Type::IdleFire, {1.0f, true}), common);
    ASSERT_EQ(crackles().size(), 1u);
    EXPECT_EQ(crackles()[0].state, kit::InstanceState::Created);
    runFor(0.49f);
    EXPECT_EQ(crackles()[0].state, kit::InstanceState::Created);
    runFor(0.02f);
    ASSERT_NE(gameSpriteOf(effect), nullptr);
    ASSERT_EQ(crackles().size(), 1u);
    EXPECT_EQ(crackles()[0].state, kit::InstanceState::Playing);
    EXPECT_EQ(crackles()[0].starts, 1);
    EXPECT_TRUE(crackles()[0].has3D);
    EXPECT_EQ(crackles()[0].attributes.position.x, 100.0f);
    EXPECT_EQ(crackles()[0].attributes.position.y, 50.0f);
    effect->stop();
    runFor(kFineStep);
    EXPECT_FALSE(crackles()[0].released) << "still held here";
    effect.reset();
    EXPECT_EQ(crackles()[0].state, kit::InstanceState::Stopped);
    EXPECT_TRUE(crackles()[0].released);
}

TEST_F(IdleFire, WithoutPicturesThereIsNoSpriteNoSoundAndTheEffectEndsAtOnce) {
    startWithSounds(false);
    expectMissingPack("effect_idle_fire");
    logs().expectLog("!\"Invalid explosion anim!\"");
    const std::shared_ptr<Effect> effect = launch(simple(Type::IdleFire, {1.0f, true}), placement(0.0f));
    EXPECT_EQ(gameSpriteOf(effect), nullptr);
    ASSERT_EQ(crackles().size(), 1u);
    EXPECT_EQ(crackles()[0].starts, 0);
    runFor(kFineStep);
    EXPECT_FALSE(isRunning(effect));
}

} // namespace
} // namespace battle_view_test

// The effect base: the factory's kinds and records, the run lists and the
// pause-layer rule, seen through a counting effect class joined under a kind
// for the length of a test.
#include "TolmarEngine/native/game/GameSprite/GameSprite.h"
#include "TolmarEngine/native/graphics/2d/Sprite.h"
#include "sources/Features/Battle/View/Anims/AnimDescription.h"
#include "sources/Features/Battle/View/Anims/AnimRegistrator.h"
#include "sources/Tools/Affectors/SpriteAffectors.h"
#include "tests/sources/Features/Battle/View/Effects/effect_view.h"

#include <functional>
#include <string>
#include <vector>

namespace battle_view_test {
namespace {

using battle::view::AnimDescription;
using battle::view::Effect;
using battle::view::EffectDescription;
namespace lists = battle::view::effects_testing;
using test_support::logs;
using Type = Effect::Type;

constexpr const char* kInvalidType = "!\"Invalid effect type!\"";
constexpr const char* kFailed = "!\"Fail to create effect!\"";

// Counts what the base asks of it; finishes when stopped or told to.
class CountingEffect : public Effect {
public:
    struct Params {
        int tag = 0;
        float animLength = 0.0f; // > 0: onAction makes a game sprite
    };

    CountingEffect(const Params& params, Type type) : Effect(type), mParams(params) { ++alive(); }
    ~CountingEffect() override { --alive(); }

    static std::shared_ptr<Effect> make(const UniParam<128u>& record, Type type) {
        return std::make_shared<CountingEffect>(record.getValue<Params>(), type);
    }
    static int& alive() {
        static int count = 0;
        return count;
    }
    // The tags in the order of their updates.
    static std::vector<int>& updates() {
        static std::vector<int> order;
        return order;
    }

    void onAction() override {
        ++actions;
        if (mParams.animLength > 0.0f)
            makeSprite();
    }
    void onUpdate(float) override {
        updates().push_back(mParams.tag);
        if (onUpdateHook)
            onUpdateHook();
    }
    bool isFinished() override {
        ++finishedAsks;
        return mStopped || finish;
    }

    using Effect::_getAnim;
    using Effect::_getQueue;
    using Effect::_getRandomAnim;

    int actions = 0;
    int finishedAsks = 0;
    bool finish = false;
    std::function<void()> onUpdateHook;
    GameSprite* sprite = nullptr;

private:
    // As the sprite classes do: on the effect's queue with the raw layer, then the rule.
    void makeSprite() {
        Sprite* picture = Sprite::create(Material::get("battle_spark"), getDynamicParams().layer);
        sprite = GameSprite::create(picture, GameSprite::FLAG_OWNS_SPRITE, nullptr, _getQueue());
        sprite->addAffector(new AnimUpdateAffector(0.0f, 1e6f));
        _applyPauseLayer(sprite, mParams.animLength);
    }

    Params mParams;
};

// The counting class in a kind's row for the test's length.
class JoinedKind {
public:
    explicit JoinedKind(Type type)
        : mType(type),
          mBefore(Effect::joinKind(type, {&uniParamTypeId<CountingEffect::Params>, &CountingEffect::make})) {}
    ~JoinedKind() { Effect::joinKind(mType, mBefore); }

private:
    Type mType;
    Effect::KindClass mBefore;
};

class Effects : public EffectView {
protected:
    void SetUp() override {
        EffectView::SetUp();
        CountingEffect::updates().clear();
        CountingEffect::alive() = 0;
    }

    static EffectDescription description(Type type, CountingEffect::Params params = {}) {
        return {type, UniParam<128u>(params)};
    }
    static Effect::DynamicParams placement(float delayLeft = 0.0f) {
        Effect::DynamicParams params({10.0f, 20.0f}, 300);
        params.delay = params.delayLeft = delayLeft;
        return params;
    }
    static std::shared_ptr<CountingEffect> counting(const std::shared_ptr<Effect>& effect) {
        return std::static_pointer_cast<CountingEffect>(effect);
    }
    static std::vector<const Effect*> normalList() {
        std::vector<const Effect*> effects;
        for (const lists::LiveEffect& live : lists::runList(false))
            effects.push_back(live.effect);
        return effects;
    }

    JoinedKind mazzleBig{Type::MazzleBig};
};

TEST_F(Effects, TheFactoryRefusesBadKindsUnjoinedKindsAndForeignRecords) {
    logs().expectLog(kInvalidType);
    logs().expectLog(kFailed);
    struct ForeignRecord {
        float value = 1.0f;
    };
    struct Case {
        Type type;
        UniParam<128u> record;
        size_t invalidReports;
    };
    const Case cases[] = {
        {Type(0), UniParam<128u>(CountingEffect::Params{}), 1},
        {Type(68), UniParam<128u>(CountingEffect::Params{}), 1},
        {Type(uint32_t(-1)), UniParam<128u>(CountingEffect::Params{}), 1},
        {Type::MazzleBig, UniParam<128u>(ForeignRecord{}), 0},
        {Type::MazzleBig, UniParam<128u>(), 0},
        {Type::ZULSpawn, UniParam<128u>(CountingEffect::Params{}), 0}, // its class has not joined
    };
    for (const Case& c : cases) {
        logs().clear();
        const EffectDescription refused{c.type, c.record};
        EXPECT_EQ(Effect::createAndStart(&refused, placement()), nullptr) << unsigned(c.type);
        EXPECT_EQ(logs().count("Invalid effect type!"), c.invalidReports) << unsigned(c.type);
        EXPECT_EQ(logs().count("Fail to create effect!"), 1u) << unsigned(c.type);
    }
    EXPECT_TRUE(lists::runList(false).empty());
    EXPECT_EQ(CountingEffect::alive(), 0);
    logs().clear();
    EXPECT_EQ(Effect::create(nullptr, placement()), nullptr);
    EXPECT_TRUE(logs().lines().empty());
}

TEST_F(Effects, MadeEffectsKeepTheirKindRecordAndPlacementAndWaitToBeStarted) {
    const JoinedKind unitAnims[] = {JoinedKind(Type::PierceArmor), JoinedKind(Type::InjuryCommander),
                                    JoinedKind(Type::DamageSight), JoinedKind(Type::Disorientation)};
    for (Type type : {Type::PierceArmor, Type::InjuryCommander, Type::DamageSight, Type::Disorientation}) {
        const EffectDescription made = description(type, {int(type)});
        const std::shared_ptr<Effect> effect = Effect::create(&made, placement(0.25f));
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(effect->getType(), type);
        EXPECT_EQ(effect->getRecord().getValue<CountingEffect::Params>().tag, int(type));
        EXPECT_EQ(effect->getDynamicParams().position, glm::vec2(10.0f, 20.0f));
        EXPECT_EQ(effect->getDynamicParams().delayLeft, 0.25f);
        EXPECT_FALSE(effect->isStarted());
    }
    EXPECT_TRUE(lists::runList(false).empty());
    const EffectDescription injury = description(Type::InjuryCommander);
    const std::shared_ptr<CountingEffect> effect = counting(Effect::create(&injury, placement()));
    EXPECT_EQ(effect->_getAnim(1), AnimDescription::get("injury_commander_anim_left"));
}

TEST_F(Effects, EveryKindListsItsRegisteredAnimationKeys) {
    auto keysOf = [](Type type) {
        std::vector<std::string> keys;
        for (const String& key : Effect::getAnimKeys(type))
            keys.push_back(key.data());
        return keys;
    };
    EXPECT_TRUE(keysOf(Type::Glow).empty());
    EXPECT_EQ(keysOf(Type::PropagandaCenter), std::vector<std::string>{"propaganda_front"});
    EXPECT_EQ(keysOf(Type::PropagandaFront), std::vector<std::string>{"propaganda_center"});
    EXPECT_EQ(keysOf(Type::MineDecal), std::vector<std::string>{"decals_qor"});
    EXPECT_EQ(keysOf(Type::FlashingWaveRadioInterference), std::vector<std::string>{"flashing_wave"});
    EXPECT_EQ(keysOf(Type::BurningFlag),
              (std::vector<std::string>{"burning", "flag_gb", "flag_germany", "flag_usa", "flag_ussr"}));
    EXPECT_EQ(keysOf(Type::ZULSpawn),
              (std::vector<std::string>{"zul_spawn_shadow_units", "zul_spawn_particles"}));
    size_t keys = 0;
    for (uint32_t kind = 1; kind < uint32_t(Type::Num); ++kind)
        for (const std::string& key : keysOf(Type(kind))) {
            EXPECT_NE(battle::view::AnimRegistrator::find(key.c_str()), nullptr) << kind << " " << key;
            ++keys;
        }
    EXPECT_EQ(keys, 98u);
    EXPECT_TRUE(logs().unexpectedErrors().empty());
    logs().expectLog("false");
    EXPECT_TRUE(keysOf(Type::None).empty());
    EXPECT_TRUE(keysOf(Type::Num).empty());
    EXPECT_EQ(logs().count("false"), 2u);
}

TEST_F(Effects, AnAnimationPastTheKindsListIsReportedAndHasNoVariant) {
    const JoinedKind tracer(Type::SmallBulletProjectile);
    const EffectDescription made = description(Type::SmallBulletProjectile);
    const std::shared_ptr<CountingEffect> effect = counting(Effect::create(&made, placement()));
    EXPECT_NE(effect->_getRandomAnim(0), AnimDescription::kNoAnim);
    logs().expectLog("anims.size() > (uint)animType");
    EXPECT_EQ(effect->_getAnim(1), nullptr);
    EXPECT_EQ(effect->_getRandomAnim(1), AnimDescription::kNoAnim);
    EXPECT_EQ(logs().count("anims.size() > (uint)animType"), 2u);
}

TEST_F(Effects, TheDelayCountsDownBeforeTheActionAndFinishingIsAskedOnlyAfterIt) {
    const EffectDescription made = description(Type::MazzleBig);
    const std::shared_ptr<CountingEffect> now = counting(Effect::createAndStart(&made, placement(0.0f)));
    EXPECT_EQ(now->actions, 1) << "acts inside start";
    const std::shared_ptr<CountingEffect> later = counting(Effect::createAndStart(&made, placement(0.1f)));
    EXPECT_EQ(later->actions, 0);
    const int expectedActions[] = {0, 1, 1};
    const int expectedAsks[] = {0, 0, 1};
    for (int update = 0; update < 3; ++update) {
        step(0.05f);
        EXPECT_EQ(later->actions, expectedActions[update]) << "update " << update + 1;
        EXPECT_EQ(later->finishedAsks, expectedAsks[update]) << "update " << update + 1;
    }
    EXPECT_EQ(now->actions, 1);
    EXPECT_EQ(now->finishedAsks, 3);
}

TEST_F(Effects, StartingTwiceOrStoppingBeforeTheStartChangesNothing) {
    const EffectDescription made = description(Type::MazzleBig);
    std::shared_ptr<Effect> effect = Effect::create(&made, placement());
    logs().expectLog("mStarted");
    effect->stop();
    EXPECT_EQ(logs().count("mStarted"), 1u);
    EXPECT_FALSE(effect->isStopped());
    Effect::start(effect);
    Effect::start(effect);
    EXPECT_EQ(counting(effect)->actions, 1);
    EXPECT_EQ(normalList(), std::vector<const Effect*>{effect.get()});
    effect->stop();
    step(0.05f);
    EXPECT_TRUE(normalList().empty()) << "a stopped effect leaves at the next update";
    // Held by its creator it lives on, unlisted; starting it again does nothing.
    Effect::start(effect);
    EXPECT_TRUE(normalList().empty());
    EXPECT_EQ(CountingEffect::alive(), 1);
}

TEST_F(Effects, AnUpdateErasesInPlaceDestroysUnheldEffectsAndReachesEffectsStartedMeanwhile) {
    const EffectDescription made[] = {description(Type::MazzleBig, {1}), description(Type::MazzleBig, {2}),
                                      description(Type::MazzleBig, {3})};
    std::vector<std::shared_ptr<CountingEffect>> held;
    for (const EffectDescription& d : made)
        held.push_back(counting(Effect::createAndStart(&d, placement())));
    held[1]->finish = true;
    const Effect* second = held[1].get();
    held[1].reset();
    int aliveWhenThirdUpdated = -1;
    held[2]->onUpdateHook = [&] { aliveWhenThirdUpdated = CountingEffect::alive(); };
    const EffectDescription late = description(Type::MazzleBig, {9});
    held[0]->onUpdateHook = [&] {
        held[0]->onUpdateHook = nullptr;
        Effect::createAndStart(&late, placement());
    };
    step(0.05f);
    EXPECT_EQ(CountingEffect::updates(), (std::vector<int>{1, 2, 3, 9}));
    EXPECT_EQ(aliveWhenThirdUpdated, 3) << "the unheld effect went at its erase";
    const std::vector<lists::LiveEffect> live = lists::runList(false);
    ASSERT_EQ(live.size(), 3u);
    EXPECT_EQ(live[0].effect, held[0].get());
    EXPECT_EQ(live[1].effect, held[2].get());
    EXPECT_NE(live[1].effect, second);
    EXPECT_EQ(live[2].record->getValue<CountingEffect::Params>().tag, 9);
    EXPECT_EQ(live[2].type, Type::MazzleBig);
    EXPECT_EQ(live[2].placement.layer, 300);
}

TEST_F(Effects, ClearingTheListsFromAnUpdateEndsThePassSafely) {
    const EffectDescription made[] = {description(Type::MazzleBig, {1}), description(Type::MazzleBig, {2}),
                                      description(Type::MazzleBig, {3})};
    std::vector<std::shared_ptr<CountingEffect>> held;
    for (const EffectDescription& d : made)
        held.push_back(counting(Effect::createAndStart(&d, placement())));
    held[0]->finish = true;
    size_t seenDuringPass = 0;
    held[1]->onUpdateHook = [&] {
        seenDuringPass = lists::runList(false).size();
        Effect::clearEffects();
        Effect::initEffects();
    };
    step(0.05f);
    EXPECT_EQ(seenDuringPass, 1u) << "the first has gone, the second is updating";
    EXPECT_EQ(CountingEffect::updates(), (std::vector<int>{1, 2}));
    EXPECT_TRUE(lists::runList(false).empty());
    step(0.05f);
    EXPECT_EQ(CountingEffect::updates().size(), 2u);
}

TEST_F(Effects, ClearingDropsBothListsAndInitRegistersEachUpdateOnce) {
    const EffectDescription made = description(Type::MazzleBig);
    Effect::createAndStart(&made, placement());
    Effect::DynamicParams paused = placement();
    paused.pauseTime = 1.0f;
    Effect::createAndStart(&made, paused);
    EXPECT_EQ(lists::runList(true).size(), 1u);
    EXPECT_EQ(CountingEffect::alive(), 2);
    Effect::clearEffects();
    EXPECT_EQ(CountingEffect::alive(), 0);
    EXPECT_TRUE(lists::runList(false).empty());
    EXPECT_TRUE(lists::runList(true).empty());
    EXPECT_FALSE(lists::isRegistered(false));
    EXPECT_FALSE(lists::isRegistered(true));
    Effect::initEffects();
    Effect::initEffects();
    EXPECT_TRUE(lists::isRegistered(false));
    EXPECT_TRUE(lists::isRegistered(true));
    // One update per step on each list: each handler is there once.
    Effect::createAndStart(&made, placement());
    Effect::createAndStart(&made, paused);
    CountingEffect::updates().clear();
    step(0.05f);
    EXPECT_EQ(CountingEffect::updates().size(), 2u);
}

TEST_F(Effects, EffectsMadeDuringAPauseDrawAboveItUntilItEnds) {
    struct Case {
        const char* name;
        float pauseTime, delay, time, animLength;
        int layer;
        bool pauseList;
        int queueAtStart, layerAtStart;
        float changeAfter; // seconds after the sprite's making; < 0: never
    };
    const Case cases[] = {
        {"pause over before the start", 2.0f, 3.0f, 1.0f, 0.8f, 10007, true, 19, 7, -1.0f},
        {"over before the pause ends", 2.0f, 0.5f, 1.0f, 0.8f, 10007, true, 27, 10007, -1.0f},
        {"outlives the pause", 2.0f, 0.5f, 3.0f, 0.8f, 10007, true, 27, 10007, 1.5f},
        {"the animation outlives it", 2.0f, 0.5f, 1.0f, 1.6f, 10007, true, 27, 10007, 1.5f},
        {"no pause, raised layer", 0.0f, 0.0f, 1.0f, 0.8f, 10007, false, 19, 7, -1.0f},
        {"no pause, high layer", 0.0f, 0.0f, 1.0f, 0.8f, 9999, false, 19, 9999, -1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Effect::clearEffects();
        Effect::initEffects();
        const EffectDescription made = description(Type::MazzleBig, {0, c.animLength});
        Effect::DynamicParams params({0.0f, 0.0f}, c.layer);
        params.delay = params.delayLeft = c.delay;
        params.time = c.time;
        params.pauseTime = c.pauseTime;
        const std::shared_ptr<CountingEffect> effect = counting(Effect::createAndStart(&made, params));
        EXPECT_EQ(lists::runList(true).size(), c.pauseList ? 1u : 0u);
        float elapsed = 0.0f;
        while (!effect->sprite && elapsed < 5.0f) {
            step(0.05f);
            elapsed += 0.05f;
        }
        ASSERT_NE(effect->sprite, nullptr);
        EXPECT_EQ(effect->sprite->_getQueue(), c.queueAtStart);
        EXPECT_EQ(effect->sprite->getSprite()->getLayer(), c.layerAtStart);
        // Step to just before the change, then past it.
        const float until = c.changeAfter < 0.0f ? 3.0f : c.changeAfter - 0.05f;
        for (float t = 0.0f; t + 0.025f < until; t += 0.05f)
            step(0.05f);
        EXPECT_EQ(effect->sprite->_getQueue(), c.queueAtStart);
        EXPECT_EQ(effect->sprite->getSprite()->getLayer(), c.layerAtStart);
        if (c.changeAfter >= 0.0f) {
            for (int i = 0; i < 3; ++i)
                step(0.05f);
            EXPECT_EQ(effect->sprite->_getQueue(), 19);
            EXPECT_EQ(effect->sprite->getSprite()->getLayer(), 7);
        }
        GameSprite::destroy(effect->sprite);
    }
}

} // namespace
} // namespace battle_view_test

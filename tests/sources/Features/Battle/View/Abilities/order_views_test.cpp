// The commander order views: what each order stages on the effect run lists,
// where and when, and the sounds it plays on the battle timers.
#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/math/math_common.h"
#include "TolmarEngine/native/media/fmod/tolmar_fmod.h"
#include "platform/fmod/fmod.h"
#include "sources/Features/Battle/View/Abilities/AbilityView.h"
#include "sources/Features/Battle/View/Abilities/BattleExcellenceView.h"
#include "sources/Features/Battle/View/Effects/Effect.h"
#include "sources/Features/Battle/View/Effects/EffectBurningFlag/EffectBurningFlag.h"
#include "sources/Features/Battle/View/battle_view_params.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/battle/battle_scene.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace order_views_test {
namespace {

namespace kit = audio::testing;
namespace params = battle::view::params;
using battle::BattleEvent;
using battle::view::AbilityView;
using battle::view::effects_testing::LiveEffect;
using gameAPI::AbilityType;
using Name = gameAPI::Unit::Name;
using Kind = battle::view::Effect::Type;
using test_support::logs;

constexpr float kStep = 1.0f / 64.0f;

int gBanksLoaded = 0;
void onBanksLoaded() {
    ++gBanksLoaded;
}
uint32_t middleDraw() {
    return 0x80000000u;
}

class OrderViews : public battle_test::BattleScene {
protected:
    void SetUp() override {
        BattleScene::SetUp();
        gBanksLoaded = 0;
        event::regHandler<event::Id::SoundBanksLoaded, onBanksLoaded>();
        const String folder("packs/features/sounds/media");
        ASSERT_TRUE(tolmar_fmod::loadBanks({{"Master.bank", folder}, {"Master.strings.bank", folder}}));
        ASSERT_GE(frames.pumpUntilReal([] { return gBanksLoaded == 1; }), 0);
        math::setRandomSource(&middleDraw);
        field = &install();
        vary::setQueuePaused(kLogicQueue, false);
    }
    void TearDown() override {
        views.clear();
        math::setRandomSource(nullptr);
        event::unregHandler<event::Id::SoundBanksLoaded, onBanksLoaded>();
        BattleScene::TearDown();
    }

    // A squad at a battle position; answers its view position.
    glm::vec2 squadAt(unsigned uid, glm::vec2 battle, Name name = Name::T34) {
        battle::view::SquadView& squad = field->addSquad(uid, name);
        BattleEvent move(BattleEvent::UnitMove, int32_t(uid), 0, 0.0f);
        move.set<float>(16, battle.x);
        move.set<float>(20, battle.y);
        squad.onBattleEvent(move);
        // The squad's own effects (a vehicle's exhaust) leave the run lists to the orders'.
        restartEffects();
        return squad.getPosition();
    }
    AbilityView& view(AbilityType type) {
        views.push_back(AbilityView::create(type, int(views.size()) + 1));
        return *views.back();
    }
    static BattleEvent singleTarget(int uid, bool teamFlag, float pauseTime = 0.0f, float actionTime = 3.0f) {
        BattleEvent event(BattleEvent::OrderSingleTarget, 0, 0, 0.0f);
        event.set<int32_t>(16, uid);
        event.set<float>(20, actionTime);
        event.set<uint8_t>(24, teamFlag);
        event.set<float>(28, pauseTime);
        return event;
    }
    static BattleEvent severalTargets(const std::vector<int32_t>& uids, bool teamFlag, float pauseTime = 0.0f,
                                      int32_t count = -1) {
        BattleEvent event(BattleEvent::OrderSeveralTargets, 0, 0, 0.0f);
        battle::TargetList list;
        for (int32_t uid : uids)
            list.ids[list.count++] = uid;
        if (count >= 0)
            list.count = count;
        event.set(16, list);
        event.set<float>(84, 3.0f);
        event.set<float>(88, pauseTime);
        event.set<uint8_t>(92, teamFlag);
        return event;
    }
    static BattleEvent lastOrder(int uid, float first, float last, uint32_t bombs) {
        BattleEvent event(BattleEvent::AbilityLastOrder, 0, 0, 0.0f);
        event.set<int32_t>(16, uid);
        event.set<float>(20, first);
        event.set<float>(24, last);
        event.set<uint32_t>(28, bombs);
        event.set<float>(32, 5.0f);
        return event;
    }
    static BattleEvent plainOrder(bool teamFlag, float pauseTime) {
        BattleEvent event(BattleEvent::OrderStart, 0, 0, 0.0f);
        event.set<uint8_t>(16, teamFlag);
        event.set<float>(20, 3.0f);
        event.set<float>(24, pauseTime);
        return event;
    }
    static BattleEvent dying(unsigned uid) {
        BattleEvent event(BattleEvent::UnitHealth, int32_t(uid), int32_t(uid), 1.0f);
        event.set<int32_t>(16, 0);
        event.set<uint8_t>(21, 1);
        return event;
    }
    static std::vector<LiveEffect> ofKind(const std::vector<LiveEffect>& effects, Kind kind) {
        std::vector<LiveEffect> out;
        std::copy_if(effects.begin(), effects.end(), std::back_inserter(out),
                     [kind](const LiveEffect& live) { return live.type == kind; });
        return out;
    }
    // Empties both run lists between cases.
    static void restartEffects() {
        battle::view::Effect::clearEffects();
        battle::view::Effect::initEffects();
    }
    static std::vector<LiveEffect> staged(bool pauseList = false) {
        return battle::view::effects_testing::runList(pauseList);
    }
    static std::vector<Kind> kinds(const std::vector<LiveEffect>& effects) {
        std::vector<Kind> out;
        for (const LiveEffect& live : effects)
            out.push_back(live.type);
        return out;
    }
    // The sounds started since the last call, by name.
    std::vector<std::string> soundsNow() {
        std::vector<std::string> out;
        const std::vector<kit::InstanceRecord> all = kit::instances();
        for (size_t i = mSoundsSeen; i < all.size(); ++i)
            if (all[i].starts > 0)
                out.push_back(all[i].path.substr(all[i].path.rfind('/') + 1));
        mSoundsSeen = all.size();
        return out;
    }
    // Runs the clock for `seconds` and answers each sound started with the
    // time it started, counted from the call.
    std::vector<std::pair<std::string, float>> soundsOver(float seconds) {
        std::vector<std::pair<std::string, float>> out;
        for (const std::string& name : soundsNow())
            out.emplace_back(name, 0.0f);
        for (int i = 1; float(i) * kStep <= seconds; ++i) {
            step(kStep);
            for (const std::string& name : soundsNow())
                out.emplace_back(name, float(i) * kStep);
        }
        return out;
    }
    static std::vector<float> timesOf(const std::vector<std::pair<std::string, float>>& sounds,
                                      const std::string& name) {
        std::vector<float> out;
        for (const auto& [sound, time] : sounds)
            if (sound == name)
                out.push_back(time);
        return out;
    }
    // Each time within one clock step after its expected moment.
    static void expectTimes(const std::vector<float>& got, const std::vector<float>& expected,
                            const std::string& what) {
        ASSERT_EQ(got.size(), expected.size()) << what;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_GE(got[i], expected[i] - 1e-4f) << what << " #" << i;
            EXPECT_LE(got[i], expected[i] + kStep + 1e-4f) << what << " #" << i;
        }
    }

    battle_test::TestModeView* field = nullptr;
    std::vector<std::unique_ptr<AbilityView>> views;
    size_t mSoundsSeen = 0;
};

TEST_F(OrderViews, TheFactoryServesEachOrderTypeItsView) {
    for (AbilityType type :
         {AbilityType::AimedFireArtillery, AbilityType::AimedFireInfantry, AbilityType::AimedFireTanks,
          AbilityType::PhosphorousBombTanks, AbilityType::PhosphorousBombInfantry,
          AbilityType::PhosphorousBombArtillery, AbilityType::DeadlyStrike, AbilityType::MortarRound,
          AbilityType::VyxAbilityRocketStrike, AbilityType::LastOrder}) {
        const std::unique_ptr<AbilityView> made = AbilityView::create(type, 9);
        ASSERT_NE(made, nullptr) << int(type);
        EXPECT_EQ(made->getAbilityType(), type);
        EXPECT_FALSE(AbilityView::getAnimNames(type).empty()) << int(type);
    }
}

TEST_F(OrderViews, ASingleShellLandsAtItsImpactWithItsBlastAndSound) {
    const struct Case {
        AbilityType type;
        std::vector<Kind> kinds;
        glm::vec2 from, to; // from the target, team flag set
        float release, impact, soundAt;
        const char* start;
        const char* blast;
    } cases[] = {
        {AbilityType::AimedFireTanks,
         {Kind::BigBulletProjectile, Kind::ExplosionGround, Kind::Glow},
         {-1000.0f, -390.0f},
         {0.0f, 10.0f},
         0.6f,
         1.0f,
         1.0f,
         "Order_Aimed_Fire_Start",
         "Order_Aimed_Fire_Explosion"},
        {AbilityType::PhosphorousBombInfantry,
         {Kind::BigBulletProjectile, Kind::PhosphorousBomb, Kind::GenericFire},
         {-1120.0f, -810.0f},
         {-120.0f, -210.0f},
         0.8f,
         1.4f,
         1.2f,
         "Order_Phosphorous_Bomb_Start",
         "Order_Battle_Excellence"},
        {AbilityType::DeadlyStrike,
         {Kind::BigBulletProjectile, Kind::ExplosionFinal},
         {-1100.0f, -600.0f},
         {0.0f, 0.0f},
         1.3f,
         2.0f,
         1.9f,
         "Order_Deadly_Strike_Start",
         "Order_Deadly_Strike_Explosion"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type));
        const glm::vec2 p = squadAt(unsigned(c.type), {100.0f, 40.0f});
        view(c.type).onBattleEvent(singleTarget(int(c.type), true));
        const std::vector<LiveEffect> effects = staged();
        ASSERT_EQ(kinds(effects), c.kinds);
        const battle::view::Effect::DynamicParams& shell = effects[0].placement;
        EXPECT_FLOAT_EQ(shell.delay, c.release);
        EXPECT_FLOAT_EQ(shell.delayLeft, c.release);
        EXPECT_FLOAT_EQ(shell.delay + shell.time, c.impact) << "the shell lands on the impact";
        EXPECT_EQ(shell.position, p + c.from);
        EXPECT_EQ(shell.targetPosition, p + c.to);
        EXPECT_EQ(shell.layer, params::getLayer(p, 1000));
        for (size_t i = 1; i < effects.size(); ++i) {
            EXPECT_FLOAT_EQ(effects[i].placement.delay, c.impact) << i;
            EXPECT_EQ(effects[i].placement.position, p) << i;
            EXPECT_EQ(effects[i].placement.layer, params::getLayer(p, 7)) << i;
        }
        EXPECT_FALSE(effects[1].placement.flipped) << "mirrored only with the flag clear";
        const auto sounds = soundsOver(2.5f);
        ASSERT_FALSE(sounds.empty());
        EXPECT_EQ(sounds.front(), std::pair(std::string(c.start), 0.0f));
        expectTimes(timesOf(sounds, c.blast), {c.soundAt}, c.blast);
        restartEffects();
    }
}

TEST_F(OrderViews, AimedFireFromTheOtherSideIsMirroredAndWithoutTargetOnlyStarts) {
    const glm::vec2 p = squadAt(4, {50.0f, 60.0f});
    view(AbilityType::AimedFireArtillery).onBattleEvent(singleTarget(4, false));
    const std::vector<LiveEffect> effects = staged();
    ASSERT_EQ(effects.size(), 3u);
    EXPECT_EQ(effects[0].placement.position, p + glm::vec2(1000.0f, -390.0f));
    EXPECT_FALSE(effects[0].placement.flipped);
    EXPECT_TRUE(effects[1].placement.flipped);
    EXPECT_FLOAT_EQ(effects[1].placement.scale, 1.3f);
    restartEffects();
    views.clear();
    soundsNow();

    logs().expectLog("targetSquadView");
    view(AbilityType::AimedFireArtillery).onBattleEvent(singleTarget(77, true));
    EXPECT_TRUE(staged().empty());
    const auto sounds = soundsOver(2.0f);
    EXPECT_EQ(sounds, (std::vector<std::pair<std::string, float>>{{"Order_Aimed_Fire_Start", 0.0f}}));
}

TEST_F(OrderViews, ASecondSingleShotOrderCancelsTheFirstsPendingBlastSound) {
    squadAt(5, {100.0f, 50.0f});
    AbilityView& aimed = view(AbilityType::AimedFireTanks);
    aimed.onBattleEvent(singleTarget(5, true));
    auto sounds = soundsOver(0.5f);
    aimed.onBattleEvent(singleTarget(5, true));
    const auto later = soundsOver(2.0f);
    sounds.insert(sounds.end(), later.begin(), later.end());
    expectTimes(timesOf(sounds, "Order_Aimed_Fire_Start"), {0.0f, 0.0f}, "starts");
    expectTimes(timesOf(sounds, "Order_Aimed_Fire_Explosion"), {1.0f}, "only the second's blast");
}

TEST_F(OrderViews, AnOrderThatPausesTheBattleLiftsItsShowAboveTheFade) {
    const glm::vec2 p = squadAt(6, {100.0f, 50.0f});
    view(AbilityType::PhosphorousBombTanks).onBattleEvent(singleTarget(6, true, 2.0f));
    view(AbilityType::AimedFireTanks).onBattleEvent(singleTarget(6, true, 2.0f));
    const std::vector<LiveEffect> paused = staged(true);
    EXPECT_EQ(kinds(paused),
              (std::vector<Kind>{Kind::BigBulletProjectile, Kind::PhosphorousBomb, Kind::GenericFire,
                                 Kind::BigBulletProjectile, Kind::ExplosionGround, Kind::Glow}));
    for (const LiveEffect& live : paused) {
        EXPECT_FLOAT_EQ(live.placement.pauseTime, 2.0f) << int(live.type);
        if (live.type == Kind::GenericFire) {
            EXPECT_EQ(live.placement.layer, params::getLayer(p, 7)) << "the fire stays below the fade";
            EXPECT_FLOAT_EQ(live.placement.time, 3.0f) << "it burns for the order's action time";
        } else {
            EXPECT_GT(live.placement.layer, 10000) << int(live.type);
        }
    }
    EXPECT_TRUE(staged(false).empty()) << "nothing of a pausing order waits for the show to end";

    // The blast sounds keep time in the pause queue while the battle waits.
    vary::setQueuePaused(kLogicQueue, true);
    const auto sounds = soundsOver(1.5f);
    expectTimes(timesOf(sounds, "Order_Battle_Excellence"), {1.2f}, "bomb");
    expectTimes(timesOf(sounds, "Order_Aimed_Fire_Explosion"), {1.0f}, "aimed fire");
}

TEST_F(OrderViews, MortarRoundsHitLaterTargetsSoonerWithASoundJustBeforeEach) {
    std::vector<int32_t> uids;
    for (unsigned uid = 1; uid <= 5; ++uid) {
        squadAt(uid, {50.0f * float(uid), 30.0f});
        uids.push_back(int32_t(uid));
    }
    view(AbilityType::MortarRound).onBattleEvent(severalTargets(uids, true));
    const std::vector<LiveEffect> effects = staged();
    ASSERT_EQ(effects.size(), 15u);
    const std::vector<float> impacts = {1.0f, 0.8f, 0.6f, 0.5f, 0.5f};
    for (size_t i = 0; i < impacts.size(); ++i) {
        const LiveEffect* shot = &effects[3 * i];
        EXPECT_EQ(shot[0].type, Kind::MortarRoundProjectile);
        EXPECT_NEAR(shot[0].placement.delay + shot[0].placement.time, impacts[i], 1e-5f) << i;
        EXPECT_NEAR(shot[1].placement.delay, impacts[i], 1e-5f) << i;
        EXPECT_NEAR(shot[2].placement.delay, impacts[i], 1e-5f) << i;
    }
    const auto sounds = soundsOver(1.5f);
    expectTimes(timesOf(sounds, "Order_Mortar_Round"), {0.45f, 0.45f, 0.55f, 0.75f, 0.95f}, "mortar");
}

TEST_F(OrderViews, MortarOrdersKeepEverySoundAndAnEmptyListStagesNothing) {
    squadAt(1, {100.0f, 30.0f});
    AbilityView& mortar = view(AbilityType::MortarRound);
    mortar.onBattleEvent(severalTargets({1}, true));
    auto sounds = soundsOver(0.5f);
    mortar.onBattleEvent(severalTargets({1}, false));
    const auto later = soundsOver(1.5f);
    sounds.insert(sounds.end(), later.begin(), later.end());
    EXPECT_EQ(timesOf(sounds, "Order_Mortar_Round").size(), 2u) << "the second order keeps the first's sound";

    restartEffects();
    logs().expectLog("!info.onStartOrderSeveralTargets.targetsUIDs.empty()");
    mortar.onBattleEvent(severalTargets({}, true));
    EXPECT_TRUE(staged().empty());
    EXPECT_TRUE(soundsOver(1.5f).empty());

    // A view that goes takes its pending sounds with it.
    mortar.onBattleEvent(severalTargets({1}, true));
    views.clear();
    EXPECT_TRUE(soundsOver(1.5f).empty());
}

TEST_F(OrderViews, TheRocketStrikeFiresThreeShellsHalfASecondApart) {
    const glm::vec2 p = squadAt(3, {100.0f, 30.0f});
    view(AbilityType::VyxAbilityRocketStrike).onBattleEvent(severalTargets({3}, true, 0.0f, 1));
    const std::vector<LiveEffect> effects = staged();
    ASSERT_EQ(effects.size(), 9u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(effects[size_t(3 * i + 1)].placement.delay, 0.5f * float(i + 1)) << i;
        EXPECT_EQ(effects[size_t(3 * i + 1)].placement.position, p) << i;
    }
    const auto sounds = soundsOver(2.0f);
    expectTimes(timesOf(sounds, "Order_Mortar_Round"), {0.45f, 0.95f, 1.45f}, "rockets");
}

TEST_F(OrderViews, ATargetCountBeyondTheListIsHeldToItsSixteen) {
    std::vector<int32_t> uids;
    for (unsigned uid = 1; uid <= 16; ++uid) {
        squadAt(uid, {10.0f * float(uid), 30.0f});
        uids.push_back(int32_t(uid));
    }
    view(AbilityType::MortarRound).onBattleEvent(severalTargets(uids, true, 0.0f, 1000));
    EXPECT_EQ(staged().size(), 48u);
}

TEST_F(OrderViews, TheLastOrderDropsItsBombsOverItsImpactTimesUnliftedAndSilent) {
    const glm::vec2 p = squadAt(8, {100.0f, 40.0f});
    const struct Case {
        uint32_t bombs;
        size_t effects;
        float firstImpact, lastImpact;
    } cases[] = {{0, 1, 0.0f, 0.0f}, {1, 4, 0.5f, 0.5f}, {3, 10, 0.5f, 1.5f}, {1000, 1 + 3 * 64, 0.5f, 1.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bombs);
        view(AbilityType::LastOrder).onBattleEvent(lastOrder(8, 0.5f, 1.5f, c.bombs));
        const std::vector<LiveEffect> effects = staged();
        EXPECT_TRUE(staged(true).empty());
        ASSERT_EQ(effects.size(), c.effects);
        EXPECT_EQ(effects[0].type, Kind::Smoke);
        EXPECT_EQ(effects[0].placement.layer, params::getLayer(p, 1000));
        EXPECT_FLOAT_EQ(effects[0].placement.time, 1.5f);
        for (const LiveEffect& live : effects)
            EXPECT_LT(live.placement.layer, 10000);
        if (c.bombs > 0) {
            EXPECT_EQ(kinds({effects.begin() + 1, effects.begin() + 4}),
                      (std::vector<Kind>{Kind::RocketProjectile, Kind::ExplosionGround, Kind::Glow}));
            EXPECT_FLOAT_EQ(effects[2].placement.delayLeft, c.firstImpact);
            EXPECT_FLOAT_EQ(effects.back().placement.delayLeft, c.lastImpact);
            EXPECT_FLOAT_EQ(effects[1].placement.delayLeft + effects[1].placement.time, c.firstImpact);
            EXPECT_EQ(effects[3].placement.layer, params::getLayer(p, 4));
        }
        EXPECT_TRUE(soundsOver(0.0f).empty());
        restartEffects();
    }
    logs().expectLog("targetSquadView");
    view(AbilityType::LastOrder).onBattleEvent(lastOrder(99, 0.5f, 1.5f, 3));
    EXPECT_TRUE(staged().empty());
}

TEST_F(OrderViews, RestorationPutsAurasOnAtOnceAndHealsFromEachSquadsQueue) {
    squadAt(1, {50.0f, 30.0f}, Name::ArmoredTroops);
    squadAt(2, {100.0f, 30.0f}, Name::T34);
    squadAt(3, {150.0f, 30.0f}, Name::T34);
    battle::view::SquadView& infantry = *field->getSquadViews()[0];
    battle::view::SquadView& tank = *field->getSquadViews()[1];
    battle::view::SquadView& doomed = *field->getSquadViews()[2];
    // The tank's queue is busy: its heal waits for the action before it.
    int earlier = 0;
    tank.addAction([&earlier] { ++earlier; });
    tank.update(0.1f);
    ASSERT_EQ(earlier, 1);
    view(AbilityType::Restoration).onBattleEvent(severalTargets({1, 2, 3}, true));
    std::vector<LiveEffect> effects = staged();
    EXPECT_EQ(kinds(effects), (std::vector<Kind>{Kind::Restoration, Kind::Glow, Kind::Restoration, Kind::Glow,
                                                 Kind::Restoration, Kind::Glow}));
    for (size_t i = 0; i < effects.size(); i += 2) {
        EXPECT_EQ(effects[i].placement.layer, 9022);
        EXPECT_FLOAT_EQ(effects[i].placement.time, 3.0f);
        EXPECT_FLOAT_EQ(effects[i].placement.delay, 0.0f);
        EXPECT_EQ(effects[i + 1].placement.layer, 9023);
        EXPECT_FLOAT_EQ(effects[i + 1].placement.delay, 0.5f);
    }
    EXPECT_EQ(soundsNow(), std::vector<std::string>{"Order_Restoration"});

    doomed.onBattleEvent(dying(3));
    soundsNow();
    infantry.update(0.1f);
    tank.update(0.1f);
    doomed.update(0.1f);
    effects = staged();
    ASSERT_EQ(ofKind(effects, Kind::Heal).size(), 1u) << "the tank's heal waits its turn, the dead get none";
    EXPECT_EQ(ofKind(effects, Kind::Repair).size(), 0u) << "infantry shows no repair sign";
    EXPECT_EQ(ofKind(effects, Kind::Heal)[0].placement.layer, 9024);
    EXPECT_FLOAT_EQ(ofKind(effects, Kind::Heal)[0].placement.time, 3.0f);
    tank.update(1.0f);
    tank.update(0.1f);
    doomed.update(1.0f);
    effects = staged();
    EXPECT_EQ(ofKind(effects, Kind::Heal).size(), 2u);
    ASSERT_EQ(ofKind(effects, Kind::Repair).size(), 1u);
    EXPECT_EQ(ofKind(effects, Kind::Repair)[0].placement.layer, 9023);

    restartEffects();
    logs().expectLog("!info.onStartOrderSeveralTargets.targetsUIDs.empty()");
    view(AbilityType::VyxAbilityHeal).onBattleEvent(severalTargets({}, true));
    EXPECT_TRUE(staged().empty());
    EXPECT_EQ(soundsNow(), std::vector<std::string>{"Order_Restoration"});
}

TEST_F(OrderViews, RadioInterferenceMarksEachTargetFourTimes) {
    squadAt(1, {50.0f, 30.0f});
    squadAt(2, {100.0f, 30.0f});
    view(AbilityType::RadioInterference).onBattleEvent(severalTargets({1, 2}, true, 2.0f));
    const std::vector<LiveEffect> effects = staged(true);
    ASSERT_EQ(effects.size(), 8u);
    for (size_t i = 0; i < effects.size(); i += 4) {
        EXPECT_EQ(kinds({effects.begin() + long(i), effects.begin() + long(i) + 4}),
                  (std::vector<Kind>{Kind::RadioInterferenceDmg, Kind::RadioInterferenceHit,
                                     Kind::RadioInterference, Kind::FlashingWaveRadioInterference}));
        const std::vector<int> layers = {effects[i].placement.layer, effects[i + 1].placement.layer,
                                         effects[i + 2].placement.layer, effects[i + 3].placement.layer};
        EXPECT_EQ(layers, (std::vector<int>{19022, 19023, 19024, 10011}));
        EXPECT_FLOAT_EQ(effects[i + 2].placement.time, 3.0f);
    }
    EXPECT_EQ(soundsNow(), std::vector<std::string>{"Order_Radio_Interference"});

    restartEffects();
    logs().expectLog("!info.onStartOrderSeveralTargets.targetsUIDs.empty()");
    view(AbilityType::RadioInterference).onBattleEvent(severalTargets({}, true));
    EXPECT_TRUE(staged().empty());
    EXPECT_EQ(soundsNow(), std::vector<std::string>{"Order_Radio_Interference"});
}

TEST_F(OrderViews, BattleExcellenceRaisesItsNationsFlagAndSoundsEvenWithoutTargets) {
    squadAt(1, {50.0f, 30.0f});
    squadAt(2, {100.0f, 30.0f});
    view(AbilityType::BattleExcellenceGermany).onBattleEvent(severalTargets({1, 2}, true));
    const std::vector<LiveEffect> flags = staged();
    ASSERT_EQ(kinds(flags), (std::vector<Kind>{Kind::BurningFlag, Kind::BurningFlag}));
    for (const LiveEffect& flag : flags) {
        EXPECT_EQ(flag.record->getValue<battle::view::EffectBurningFlag::Params>().modifierType, 30);
        EXPECT_EQ(flag.placement.layer, 9022);
        EXPECT_FLOAT_EQ(flag.placement.time, 3.0f);
    }
    expectTimes(timesOf(soundsOver(1.0f), "Order_Battle_Excellence"), {0.4f}, "with targets");

    restartEffects();
    logs().expectLog("targetSquadView");
    view(AbilityType::BattleExcellenceUssr).onBattleEvent(severalTargets({42}, true));
    EXPECT_TRUE(staged().empty());
    expectTimes(timesOf(soundsOver(1.0f), "Order_Battle_Excellence"), {0.4f}, "none found");

    logs().expectLog("modifierType != ModifierType::Num");
    logs().expectLog("abilityType: '42'");
    battle::view::BattleExcellenceView outside(AbilityType(42), 5);
    outside.onBattleEvent(severalTargets({1}, true));
    EXPECT_TRUE(staged().empty());
}

TEST_F(OrderViews, TheBomberCrossesTheFieldDroppingTwentyBombs) {
    for (const bool teamFlag : {true, false}) {
        SCOPED_TRACE(teamFlag);
        const float d = teamFlag ? 1.0f : -1.0f;
        view(AbilityType::Bomber).onBattleEvent(plainOrder(teamFlag, 0.0f));
        const std::vector<LiveEffect> effects = staged();
        ASSERT_EQ(effects.size(), 61u);
        EXPECT_EQ(effects[0].type, Kind::BomberProjectile);
        EXPECT_EQ(effects[0].placement.position, glm::vec2(-600.0f * d, 0.0f));
        EXPECT_EQ(effects[0].placement.targetPosition, glm::vec2(600.0f * d, 0.0f));
        EXPECT_FLOAT_EQ(effects[0].placement.time, 1.0f);
        const std::vector<LiveEffect> bombs = ofKind(effects, Kind::BomberBombProjectile);
        const std::vector<LiveEffect> blasts = ofKind(effects, Kind::ExplosionGround);
        ASSERT_EQ(bombs.size(), 20u);
        ASSERT_EQ(blasts.size(), 20u);
        EXPECT_NEAR(blasts.front().placement.delay, 0.7f, 1e-5f);
        EXPECT_NEAR(blasts.back().placement.delay, 1.65f, 1e-5f);
        EXPECT_LT(d * bombs.front().placement.targetPosition.x, d * bombs.back().placement.targetPosition.x)
            << "the bombs fall along the plane's way";
        expectTimes(timesOf(soundsOver(2.0f), "Order_Aimed_Fire_Explosion"), {0.5f, 0.7f, 0.9f, 1.1f, 1.3f},
                    "explosions");
        restartEffects();
    }
}

TEST_F(OrderViews, SuppressiveFireSplitsItsWavesAtTheEndOfThePause) {
    view(AbilityType::SupressiveFire).onBattleEvent(plainOrder(true, 0.0f));
    std::vector<LiveEffect> planes = ofKind(staged(), Kind::BomberProjectile);
    ASSERT_EQ(planes.size(), 6u);
    EXPECT_FLOAT_EQ(planes[3].placement.delay, 3.1f) << "the second wave's first plane";
    EXPECT_EQ(staged().size(), 6u + 6u * 18u * 3u);
    expectTimes(timesOf(soundsOver(0.7f), "Order_Suppressive_Fire"), {0.6f}, "the first strafe");
    restartEffects();

    // A five-second pause holds every plane and bullet; only hits and scorches
    // due after it are left to the ordinary lists.
    view(AbilityType::SupressiveFire).onBattleEvent(plainOrder(true, 5.0f));
    EXPECT_EQ(ofKind(staged(true), Kind::BomberProjectile).size(), 6u);
    EXPECT_EQ(ofKind(staged(true), Kind::BigBulletProjectile).size(), 6u * 18u);
    for (const LiveEffect& live : staged()) {
        EXPECT_TRUE(live.type == Kind::BulletGroundHit || live.type == Kind::DecalsQOR) << int(live.type);
        EXPECT_LE(live.placement.delay, 6.7f - 5.0f);
    }
    restartEffects();

    view(AbilityType::SupressiveFire).onBattleEvent(plainOrder(true, 1.0f));
    const std::vector<LiveEffect> normal = staged();
    const std::vector<LiveEffect> paused = staged(true);
    planes = ofKind(normal, Kind::BomberProjectile);
    ASSERT_EQ(planes.size(), 3u) << "the second wave starts after the pause";
    EXPECT_FLOAT_EQ(planes[0].placement.delay, 2.1f);
    EXPECT_FLOAT_EQ(planes[0].placement.pauseTime, 0.0f);
    EXPECT_LT(planes[0].placement.layer, 10000);
    EXPECT_EQ(ofKind(paused, Kind::BomberProjectile).size(), 3u);
    EXPECT_TRUE(ofKind(normal, Kind::BigBulletProjectile).empty()) << "bullets keep the pause";
    const std::vector<LiveEffect> bullets = ofKind(paused, Kind::BigBulletProjectile);
    ASSERT_EQ(bullets.size(), 6u * 18u);
    EXPECT_FLOAT_EQ(bullets[3 * 18].placement.delay, 3.1f);
    EXPECT_FLOAT_EQ(bullets[3 * 18].placement.pauseTime, 1.0f);
    // Hits and scorches within the pause wait in it; the later ones start on
    // the ordinary lists when they would have, counted from the pause's end.
    for (const Kind kind : {Kind::BulletGroundHit, Kind::DecalsQOR}) {
        const std::vector<LiveEffect> later = ofKind(normal, kind);
        const std::vector<LiveEffect> within = ofKind(paused, kind);
        EXPECT_EQ(later.size() + within.size(), 6u * 18u) << int(kind);
        EXPECT_GE(later.size(), 3u * 18u) << int(kind);
        for (const LiveEffect& live : within)
            EXPECT_LE(live.placement.delay, 1.0f) << int(kind);
        for (const LiveEffect& live : later)
            EXPECT_FLOAT_EQ(live.placement.pauseTime, 0.0f) << int(kind);
        ASSERT_FALSE(later.empty());
        EXPECT_NEAR(later.back().placement.delay, 3.1f + 0.6f + 1.2f * 17.0f / 9.0f + 0.7f - 1.0f, 1e-4f);
    }
}

} // namespace
} // namespace order_views_test

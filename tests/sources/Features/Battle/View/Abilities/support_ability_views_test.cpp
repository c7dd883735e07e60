// The support ability views on a battle scene: which effects each event
// starts, on which squads, layers and delays, what they attach, and the
// sounds they play at once or on battle timers.
#include "sources/CommonApi/Battle/battle_records.h"
#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Features/Battle/View/Abilities/SupportAbilityViews.h"
#include "sources/Features/Battle/View/Effects/Effect.h"
#include "sources/Features/Battle/View/Effects/EffectClouds/EffectBarricadeDust.h"
#include "tests/sources/Features/Battle/View/Abilities/ability_scene.h"
#include "tests/support/base/log_capture.h"

#include <memory>
#include <string>
#include <tuple>
#include <typeindex>
#include <vector>

namespace support_ability_views_test {
namespace {

using battle::BattleEvent;
using battle::view::AbilityView;
using battle::view::Effect;
using battle::view::effects_testing::LiveEffect;
using gameAPI::AbilityType;
using test_support::logs;
using Name = gameAPI::Unit::Name;
using Kind = Effect::Type;
namespace params = battle::view::params;

// What one started effect shows: its kind, layer, delays, duration, scale,
// pause time and the squad it follows.
struct Staged {
    Kind kind;
    int layer;
    float highlightFrom;
    float delay;
    float time;
    float pauseTime;
    bool following;
    bool operator==(const Staged&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Staged& s) {
    return out << "{" << int(s.kind) << ", " << s.layer << ", " << s.highlightFrom << ", " << s.delay << ", "
               << s.time << ", " << s.pauseTime << ", " << s.following << "}";
}

class SupportViews : public ability_views_test::AbilityScene {
protected:
    void SetUp() override {
        AbilityScene::SetUp();
        // No battle loaded: the context names no country.
        battle::api::BattleContext::get()->reset();
    }

    std::unique_ptr<AbilityView> view(AbilityType type) { return AbilityView::create(type, 1); }

    static BattleEvent onUnit(int type, int uid, float time = 0.0f) {
        BattleEvent event(type, 0, 1, 0.0f);
        event.set<int32_t>(16, uid);
        event.set<float>(20, time);
        return event;
    }
    static BattleEvent order(const std::vector<int>& uids, float actionTime, float pauseTime) {
        BattleEvent event(BattleEvent::OrderSeveralTargets, 0, 1, 0.0f);
        battle::TargetList list;
        for (int uid : uids)
            list.ids[list.count++] = uid;
        event.set(16, list);
        event.set<float>(84, actionTime);
        event.set<float>(88, pauseTime);
        return event;
    }
    static BattleEvent death(int uid) {
        BattleEvent event(BattleEvent::UnitHealth, uid, uid, 1.0f);
        event.set<int32_t>(16, 0);
        event.set<uint8_t>(21, 1);
        return event;
    }
    static std::vector<Staged> staged(bool pauseList = false) {
        std::vector<Staged> out;
        for (const LiveEffect& live : following(pauseList)) {
            const Effect::DynamicParams& p = live.placement;
            out.push_back({live.type, p.layer, p.delay, p.delayLeft, p.time, p.pauseTime, true});
        }
        return out;
    }
};

TEST_F(SupportViews, MoraleWavesAtOnceAndGlowsGoldHalfASecondLaterOnTheSquad) {
    field->addSquad(7, Name::ArmoredTroops);
    const auto morale = view(AbilityType::Morale);
    ASSERT_EQ(morale->getAbilityType(), AbilityType::Morale);
    morale->onBattleEvent(onUnit(BattleEvent::AbilityStart, 7));
    EXPECT_EQ(staged(), (std::vector<Staged>{{Kind::Morale, 9023, 0.0f, 0.0f, 0.0f, 0.0f, true},
                                             {Kind::Glow, 9022, 0.0f, 0.5f, 0.0f, 0.0f, true}}));
    EXPECT_EQ(sounds(), std::vector<std::string>{"Ability_Morale_Boost"});

    // Both are the squad's: its death stops them.
    field->findSquadView(7)->onBattleEvent(death(7));
    for (const LiveEffect& live : following())
        EXPECT_TRUE(live.effect->isStopped()) << int(live.type);
}

TEST_F(SupportViews, VYXMoraleShowsOnEveryFoundSquadAndReportsTheMissingOne) {
    field->addSquad(1, Name::ArmoredTroops);
    field->addSquad(3, Name::T34);
    const auto morale = view(AbilityType::VyxAbilityMorale);
    logs().expectLog("targetSquadView");
    morale->onBattleEvent(order({1, 2, 3}, 1.0f, 0.0f));
    EXPECT_EQ(logs().count("targetSquadView"), 1u);
    EXPECT_EQ(staged().size(), 4u);
    EXPECT_EQ(sounds(), (std::vector<std::string>{"Ability_Morale_Boost", "Ability_Morale_Boost"}));
}

TEST_F(SupportViews, AnEmptyOrderShowsNothingButInspirationAndFrenzyStillSound) {
    const char* const kEmpty = "!info.onStartOrderSeveralTargets.targetsUIDs.empty()";
    const std::vector<std::pair<AbilityType, std::vector<std::string>>> cases = {
        {AbilityType::VyxAbilityMorale, {}},
        {AbilityType::InspirationTanks, {"Ability_Repair"}},
        {AbilityType::FrenzyInfantry, {"Ability_Annihilation"}},
    };
    field->addSquad(1, Name::ArmoredTroops);
    for (const auto& [type, expected] : cases) {
        logs().clear();
        logs().expectLog(kEmpty);
        const auto order_view = view(type);
        order_view->onBattleEvent(order({}, 1.0f, 0.0f));
        // A count a replay may carry below zero reads as no target at all.
        BattleEvent negative = order({1}, 1.0f, 0.0f);
        negative.set<int32_t>(80, -3);
        order_view->onBattleEvent(negative);
        EXPECT_EQ(logs().count(kEmpty), 2u) << int(type);
        EXPECT_TRUE(staged().empty()) << int(type);
        runBattle(0.3f);
        EXPECT_EQ(sounds(), expected) << int(type);
    }
}

TEST_F(SupportViews, InspirationGlowsHealsAndSignsTanksOnlyAndLiftsDuringAPause) {
    field->addSquad(1, Name::ArmoredTroops);
    field->addSquad(2, Name::T34);
    const auto inspiration = view(AbilityType::InspirationTanks);
    const auto expected = [](int c, float a, float p) {
        std::vector<Staged> infantry{{Kind::Glow, c, 0.5f, 0.5f, a, p, true},
                                     {Kind::Heal, c + 2, 0.5f, 0.5f, a, p, true},
                                     {Kind::Morale, c + 1, 0.0f, 0.0f, 0.0f, p, true},
                                     {Kind::Glow, c, 0.5f, 0.5f, 0.0f, p, true}};
        std::vector<Staged> all = infantry;
        all.insert(all.end(), {{Kind::Glow, c, 0.5f, 0.5f, a, p, true},
                               {Kind::Heal, c + 2, 0.5f, 0.5f, a, p, true},
                               {Kind::Repair, c + 1, 0.5f, 0.5f, a, p, true},
                               {Kind::Morale, c + 1, 0.0f, 0.0f, 0.0f, p, true},
                               {Kind::Glow, c, 0.5f, 0.5f, 0.0f, p, true}});
        return all;
    };
    inspiration->onBattleEvent(order({1, 2}, 3.0f, 0.0f));
    EXPECT_EQ(staged(false), expected(9022, 3.0f, 0.0f));
    EXPECT_TRUE(staged(true).empty());

    Effect::clearEffects();
    Effect::initEffects();
    inspiration->onBattleEvent(order({1, 2}, 3.0f, 1.5f));
    EXPECT_EQ(staged(true), expected(19022, 3.0f, 1.5f));
    EXPECT_TRUE(staged(false).empty());
}

TEST_F(SupportViews, InspirationSoundsByItsTypeAndANewerOrderReplacesThePendingSound) {
    const std::vector<std::tuple<AbilityType, const char*, float>> cases = {
        {AbilityType::InspirationInfantry, "Battle_Navy_Unit_Heal", 0.1f},
        {AbilityType::InspirationArtillery, "Ability_Repair", 0.2f},
        {AbilityType::InspirationTanks, "Ability_Repair", 0.2f},
    };
    field->addSquad(1, Name::ArmoredTroops);
    for (const auto& [type, sound, delay] : cases) {
        const auto inspiration = view(type);
        inspiration->onBattleEvent(order({1}, 1.0f, 0.0f));
        runBattle(delay - 0.03f);
        inspiration->onBattleEvent(order({1}, 1.0f, 0.0f));
        runBattle(delay - 0.03f);
        EXPECT_TRUE(sounds().empty()) << int(type);
        runBattle(0.05f);
        EXPECT_EQ(sounds(), std::vector<std::string>{sound}) << int(type);
        runBattle(1.0f);
        EXPECT_TRUE(sounds().empty()) << int(type);
    }
}

TEST_F(SupportViews, RepairSoundsAtOnceAndShowsItsEffectsOnlyWhenTheSquadsActionRuns) {
    field->addSquad(1, Name::T34);
    field->addSquad(2, Name::T34);
    const auto repair = view(AbilityType::Repair);
    repair->onBattleEvent(onUnit(BattleEvent::AbilityStartWithDuration, 1, 4.0f));
    repair->onBattleEvent(onUnit(BattleEvent::AbilityStartWithDuration, 2, 4.0f));
    EXPECT_EQ(sounds(), (std::vector<std::string>{"Ability_Repair", "Ability_Repair"}));
    EXPECT_TRUE(staged().empty());

    field->findSquadView(2)->onBattleEvent(death(2));
    step();
    EXPECT_EQ(staged(), (std::vector<Staged>{{Kind::Glow, 9022, 0.0f, 0.0f, 0.0f, 0.0f, true},
                                             {Kind::Heal, 9024, 0.0f, 0.0f, 4.0f, 0.0f, true},
                                             {Kind::Repair, 9023, 0.0f, 0.0f, 4.0f, 0.0f, true}}));
}

TEST_F(SupportViews, DoubleAttackQueuesItsReloadAndGlowOnTheSquad) {
    field->addSquad(1, Name::T34);
    const auto doubleAttack = view(AbilityType::DoubleAttack);
    doubleAttack->onBattleEvent(onUnit(BattleEvent::AbilityStart, 1));
    EXPECT_EQ(sounds(), std::vector<std::string>{"Ability_Double_Shot"});
    EXPECT_TRUE(staged().empty());
    step();
    EXPECT_EQ(staged(), (std::vector<Staged>{{Kind::Reload, 9023, 0.0f, 0.0f, 0.0f, 0.0f, true},
                                             {Kind::Glow, 9022, 0.0f, 0.0f, 0.0f, 0.0f, true}}));

    logs().expectLog("targetSquadView");
    doubleAttack->onBattleEvent(onUnit(BattleEvent::AbilityStart, 9));
    EXPECT_TRUE(sounds().empty());
}

TEST_F(SupportViews, FrenzyStartsItsFiveEffectsInOrderAndLiftsThemDuringAPause) {
    field->addSquad(1, Name::T34);
    const auto frenzy = view(AbilityType::FrenzyTanks);
    for (const float pause : {0.0f, 2.0f}) {
        Effect::clearEffects();
        Effect::initEffects();
        frenzy->onBattleEvent(order({1}, 5.0f, pause));
        const int d = pause > 0.0f ? 10010 : 10;
        EXPECT_EQ(staged(pause > 0.0f),
                  (std::vector<Staged>{{Kind::Frenzy, d + 3, 0.0f, 0.0f, 2.0f, pause, true},
                                       {Kind::Glow, d + 4, 0.5f, 0.5f, 0.0f, pause, true},
                                       {Kind::FrenzyBuff, d + 2, 0.5f, 0.5f, 5.0f, pause, true},
                                       {Kind::Glow, d + 4, 0.5f, 0.5f, 5.0f, pause, true},
                                       {Kind::ExplosionWave, d + 4, 0.0f, 0.0f, 0.0f, pause, true}}));
    }
    runBattle(0.25f);
    EXPECT_EQ(sounds(), std::vector<std::string>{"Ability_Annihilation"});
}

TEST_F(SupportViews, BarricadeDustTakesTheBattleCountrysTintAndItsDepth) {
    field->addSquad(1, Name::Barricade);
    const auto barricade = view(AbilityType::Barricade);
    barricade->onBattleEvent(onUnit(BattleEvent::AbilityBarricade, 1));
    const glm::vec2 squadAt = field->findSquadView(1)->getPosition();

    const auto vyx = view(AbilityType::VyxAbilityBarricade);
    BattleEvent vyxEvent(BattleEvent::VyxBarricade, 0, 1, 0.0f);
    const glm::vec2 fieldAt{120.0f, 30.0f};
    vyxEvent.set(16, battle::EventPoint{fieldAt.x, fieldAt.y});
    vyx->onBattleEvent(vyxEvent);

    const std::vector<LiveEffect> dust = battle::view::effects_testing::runList(false);
    ASSERT_EQ(dust.size(), 2u);
    const uint32_t france = gameAPI::getCountryColor(gameAPI::Country::France);
    for (const LiveEffect& live : dust) {
        EXPECT_EQ(live.type, Kind::BarricadeDust);
        EXPECT_EQ(live.record->getValue<battle::view::EffectBarricadeDust::Params>().colour, france);
        EXPECT_FLOAT_EQ(live.placement.scale, params::getScale());
        EXPECT_TRUE(live.placement.target.expired());
    }
    EXPECT_EQ(dust[0].placement.position, squadAt);
    EXPECT_EQ(dust[0].placement.layer, params::getLayer(squadAt, 6));
    EXPECT_EQ(dust[1].placement.position, params::toView(fieldAt));
    EXPECT_EQ(dust[1].placement.layer, params::getLayer(fieldAt, 6));
    EXPECT_NE(params::getLayer(fieldAt, 6), params::getLayer(params::toView(fieldAt), 6));
}

TEST_F(SupportViews, TheFactoryGivesEachSupportTypeItsClass) {
    using namespace battle::view;
    const std::vector<std::pair<AbilityType, std::type_index>> rows = {
        {AbilityType::Morale, typeid(MoraleView)},
        {AbilityType::VyxAbilityMorale, typeid(VYXMoraleView)},
        {AbilityType::InspirationArtillery, typeid(InspirationView)},
        {AbilityType::InspirationInfantry, typeid(InspirationView)},
        {AbilityType::InspirationTanks, typeid(InspirationView)},
        {AbilityType::Repair, typeid(RepairView)},
        {AbilityType::DoubleAttack, typeid(DoubleAttackView)},
        {AbilityType::FrenzyArtillery, typeid(FrenzyView)},
        {AbilityType::FrenzyInfantry, typeid(FrenzyView)},
        {AbilityType::FrenzyTanks, typeid(FrenzyView)},
        {AbilityType::Barricade, typeid(BarricadeView)},
        {AbilityType::VyxAbilityBarricade, typeid(VYXBarricadeView)},
    };
    for (const auto& [type, expected] : rows) {
        const auto made = view(type);
        ASSERT_NE(made, nullptr) << int(type);
        const AbilityView& madeView = *made;
        EXPECT_EQ(std::type_index(typeid(madeView)), expected) << int(type);
        EXPECT_EQ(made->getAbilityType(), type);
    }
}

} // namespace
} // namespace support_ability_views_test

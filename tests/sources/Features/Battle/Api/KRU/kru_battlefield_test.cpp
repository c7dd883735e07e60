// The squad battle on the harness's squads and clock: its end rules, the
// teams' health status, health sums, battle-wide auras, and its formation
// slots with the road length the context took.
#include "sources/Context/Protocol/Proto/alien_profile.pb.h"
#include "sources/Context/Protocol/Proto/event.pb.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/Battle/Api/KRU/BattleUnitSlots/KRUBattleUnitSlots.h"
#include "sources/Features/Battle/Api/KRU/KRUBattlefield.h"
#include "sources/Features/Battle/Api/Replay/LogReplayWriter.h"
#include "sources/Features/Battle/Api/Replay/last_replay.h"
#include "sources/Features/Battle/Api/VYX/vyx_current_battle_context.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/battle/unit_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace kru_battlefield_test {

using namespace battle_test;
using battle::api::KRUBattlefield;
using battle::api::KRUBattleUnitSlots;
using gameAPI::BattleFinishReason;
using gameAPI::BattleResult;
using test_support::checkReport;
using test_support::logs;

using KRUBattle = BattleOf<KRUBattlefield>;

// The steps at which status events (type 45) arrive, and their fields.
struct StatusSteps : battle::BattleEventListener {
    const int* step = nullptr;
    std::vector<int> steps;
    std::vector<std::string> fields;
    void onBattleEvent(const battle::BattleEvent& event) override {
        if (event.type != battle::BattleEvent::TeamPower)
            return;
        steps.push_back(*step);
        fields.push_back(
            std::to_string(event.get<uint32_t>(16)) + "/" + std::to_string(event.get<uint32_t>(20)) + " " +
            std::to_string(event.get<uint32_t>(24)) + "/" + std::to_string(event.get<uint32_t>(28)));
    }
};

class KRU : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        // Units weigh their health, so squads have the power a replay needs.
        setPowerCoef(1);
        battle::api::testing::forgetLastReplay();
        kru = std::make_unique<KRUBattle>(1);
        kru->field->getBattleLog().addListener(&status);
        status.step = &steps;
    }
    void TearDown() override {
        kru.reset();
        battle::api::vyx_current_battle_context::testing::reset();
        battle::api::testing::forgetLastReplay();
        setPowerCoef(0);
        BattleTest::TearDown();
    }

    KRUBattlefield& field() { return *kru->field; }
    KRUBattleUnitSlots& slots() { return static_cast<KRUBattleUnitSlots&>(*field().getUnitSlots()); }

    // Loads the sides into the KRU battle's context and inits it.
    void load(const gameAPI::Squad& owner, const gameAPI::Squad& enemy, bool record = false,
              float duration = 90) {
        AttackContext context;
        context.ownerSquad = owner;
        context.enemySquad = enemy;
        context.writeReplay = record;
        // What a replay's information needs: a country and known players.
        context.country = gameAPI::Country(5);
        proto_vantor::AlienProfile player;
        player.set_account_id("acc-1");
        player.set_name("Owl");
        player.set_level(12);
        ASSERT_TRUE(context.ownerProfile.load(player));
        player.set_is_bot(true);
        ASSERT_TRUE(context.enemyProfile.load(player));
        ASSERT_TRUE(kru->context.load(&feature, context));
        ASSERT_TRUE(field().init(&kru->context, &kru->manager, duration));
    }
    void begin(const gameAPI::Squad& owner, const gameAPI::Squad& enemy, bool record = false,
               float duration = 90) {
        ASSERT_NO_FATAL_FAILURE(load(owner, enemy, record, duration));
        field().start();
    }
    void step(float dt = kStep) {
        ++steps;
        kru->manager.update(dt);
    }
    // Steps until the battle finishes, at most `limit` steps; the step count.
    int runToFinish(int limit) {
        while (steps < limit && !field().isFinished())
            step();
        return steps;
    }
    // Units of these kinds neither move nor reach anybody.
    static void standStill(std::initializer_list<Name> names) {
        for (Name name : names)
            setStatsOf(name, {{"dist_min", 0}, {"dist_max", 0}, {"speed", 0}});
    }
    static void setStatsOf(Name name, std::initializer_list<std::pair<const char*, float>> values) {
        const std::string path = std::string("stats.") + gameAPI::Unit::nameToString(name);
        for (const auto& [key, value] : values)
            game_test::setConfigFloat(65, path, key, value);
    }
    // No game context runs here: the upload of a kept replay is refused.
    static void expectNoUpload() {
        logs().expectLog(checkReport("!\"Fail to make request! Context is not ready!\""));
    }
    static gameAPI::Squad owner() { return squad("ussr_squad.textproto"); }
    static gameAPI::Squad enemy() { return squad("enemy_squad.textproto"); }
    static gameAPI::Squad nobody() { return {}; }
    std::vector<std::string> finishes() const { return kru->listener.of("onBattleFinish"); }

    std::unique_ptr<KRUBattle> kru;
    StatusSteps status;
    int steps = 0;
};

TEST_F(KRU, AnEmptySideEndsTheBattleOnTheFirstStep) {
    struct Case {
        bool ownerUnits;
        bool enemyUnits;
        BattleResult result;
    };
    for (const Case& c : {Case{true, false, BattleResult::Win}, Case{false, false, BattleResult::Lose},
                          Case{false, true, BattleResult::Lose}}) {
        SCOPED_TRACE(std::to_string(c.ownerUnits) + std::to_string(c.enemyUnits));
        kru = std::make_unique<KRUBattle>(1);
        steps = 0;
        begin(c.ownerUnits ? owner() : nobody(), c.enemyUnits ? enemy() : nobody());
        EXPECT_FALSE(field().isFinished());
        EXPECT_EQ(1, runToFinish(5));
        ASSERT_EQ(1u, finishes().size());
        EXPECT_EQ(0u,
                  finishes()[0].find("onBattleFinish result " + std::to_string(int(c.result)) + " reason 0"))
            << finishes()[0];
    }
}

TEST_F(KRU, AVictoryTellsTheFeatureAndTheListenersStillReadIt) {
    begin(owner(), enemy());
    field().killUnits(Team::Right);
    step();
    // The feature was told: the core's record reads no result any more.
    EXPECT_EQ(BattleResult::Num, field().getFinishInfo().result);
    ASSERT_EQ(1u, finishes().size());
    EXPECT_EQ(0u, finishes()[0].find("onBattleFinish result 0 reason 0"));
    EXPECT_EQ(1u, std::count_if(feature.calls.begin(), feature.calls.end(), [](const std::string& call) {
                  return call.rfind("onBattleFinished", 0) == 0;
              }));

    logs().expectLog(checkReport("!\"Fail to \" \"!isFinished()\"\" !!!\""));
    field()._finish(BattleResult::Lose, BattleFinishReason::TimeOut);
    EXPECT_TRUE(logs().contains(checkReport("!\"Fail to \" \"!isFinished()\"\" !!!\"")));
    EXPECT_EQ(1u, finishes().size());
}

TEST_F(KRU, BothLastUnitsDyingInOneStepIsADefeat) {
    begin(owner(), enemy());
    field().killUnits(Team::Left);
    field().killUnits(Team::Right);
    step();
    EXPECT_EQ(BattleResult::Lose, field().getFinishInfo().result);
    EXPECT_EQ(BattleFinishReason::Destroyed, field().getFinishInfo().reason);
}

TEST_F(KRU, TheClockEndsARecordedBattleAndItsReplayIsKept) {
    standStill({Name::T34, Name::Kv1, Name::UssrInfantry, Name::PanzerIv, Name::Stg44Soldiers});
    expectNoUpload();
    begin(owner(), enemy(), true, 1);
    EXPECT_EQ(61, runToFinish(200));
    EXPECT_EQ(BattleResult::Lose, field().getFinishInfo().result);
    EXPECT_EQ(BattleFinishReason::TimeOut, field().getFinishInfo().reason);
    ASSERT_TRUE(field().getReplayWriter()->isFinished());
    EXPECT_FALSE(field().getFinishInfo().replayId.empty());
    EXPECT_EQ(field().getFinishInfo().replayId, battle::api::getLastReplayId());
}

TEST_F(KRU, SurrenderEndsWithoutAReplayAndTellsTheFeatureAtOnce) {
    begin(owner(), enemy(), true);
    step();
    field().surrender();
    ASSERT_EQ(1u, finishes().size());
    EXPECT_EQ(0u, finishes()[0].find("onBattleFinish result 1 reason 2"));
    EXPECT_EQ("onBattleFinished result 1 reason 2",
              feature.calls.back().substr(0, std::string("onBattleFinished result 1 reason 2").size()));
    EXPECT_FALSE(field().getReplayWriter()->isFinished());
    EXPECT_TRUE(battle::api::getLastReplayId().empty());
}

TEST_F(KRU, StatusEventsComeAtTheFirstStepPastHalfASecondAndGoOnAfterTheFinish) {
    struct Case {
        float dt;
        std::vector<int> steps;
    };
    for (const Case& c : {Case{0.1f, {6, 12, 18}}, Case{0.05f, {10, 20}}, Case{kStep, {30, 60, 90}}}) {
        SCOPED_TRACE(c.dt);
        kru = std::make_unique<KRUBattle>(1);
        kru->field->getBattleLog().addListener(&status);
        status.steps.clear();
        steps = 0;
        begin(owner(), nobody());
        // The battlefield's own update: its queue would split the long steps.
        while (steps < c.steps.back()) {
            ++steps;
            field().update(c.dt);
        }
        ASSERT_TRUE(field().isFinished());
        // The finish sends one at step 1.
        std::vector<int> expected = {1};
        expected.insert(expected.end(), c.steps.begin(), c.steps.end());
        EXPECT_EQ(expected, status.steps);
    }
}

TEST_F(KRU, ARecordedStandOffEndsAtTheClockWithItsStatusEvents) {
    standStill({Name::T34, Name::Kv1, Name::UssrInfantry, Name::PanzerIv, Name::Stg44Soldiers});
    expectNoUpload();
    begin(owner(), enemy(), true, 60);
    EXPECT_EQ(3601, runToFinish(4000));
    EXPECT_EQ(BattleFinishReason::TimeOut, field().getFinishInfo().reason);
    EXPECT_EQ(60u, field().getFinishInfo().battleSeconds);
    EXPECT_EQ(122u, kru->events.countByType[battle::BattleEvent::TeamPower]);
    EXPECT_EQ(0, status.steps.front());
    EXPECT_EQ(3601, status.steps.back());
}

TEST_F(KRU, TeamHealthTruncatesEachUnitAndCountsTheDead) {
    begin(owner(), enemy());
    const auto right = field().getUnits(Team::Right, -1, false);
    ASSERT_EQ(2u, right.size());
    for (BattleUnit* unit : right) {
        unit->setMaxHealth(999);
        unit->setHealth(50);
    }
    int current = 0, total = 0;
    field().getPower(Team::Right, current, total);
    EXPECT_EQ(998, current);
    EXPECT_EQ(1998, total);
    right[0]->setHealth(0);
    field().getPower(Team::Right, current, total);
    EXPECT_EQ(499, current);
    EXPECT_EQ(1998, total);
}

TEST_F(KRU, KillingBlowsAreBoundedForUnitsThatAbsorbThem) {
    begin(owner(), enemy());
    BattleUnit* unit = field().getUnits(Team::Right, -1, false)[0];
    // Every hit is taken by an armour that leaves nothing.
    unit->addAura(battle::api::ModifierType::AuraArmor, 1e9f);
    logs().expectLog(checkReport("!\"Unit survives killing blows\""));
    field().killUnits(Team::Right);
    EXPECT_EQ(0.0f, unit->getHealth());
}

TEST_F(KRU, AUnitWhoseHealthWasNeverSetIsKilledWithoutABlow) {
    begin(owner(), enemy());
    BattleUnit* unit = field().getUnits(Team::Right, -1, false)[0];
    unit->setMaxHealth(0);
    field().killUnits(Team::Right);
    EXPECT_EQ(0.0f, unit->getHealth());
    EXPECT_EQ(0u, logs().count("mInitialHealth")) << "no report for each blow";
}

TEST_F(KRU, FormationsPlaceUnitsInTheirSlotsAndSkipWhatIsMissing) {
    gameAPI::Squad left = owner();
    // Slot 2 twice (the second entry replaces the first unit), a unit at
    // health 0 in slot 3, and a slot past the five configured.
    left.setFormationPositions({{2, 31}, {2, 32}, {3, 33}, {9, 31}}, {});
    left.equippedUnits()[2].getState().health = 0;
    load(left, enemy());
    const auto created = kru->listener.of("onCreateUnit");
    ASSERT_EQ(4u, created.size());
    EXPECT_EQ(1u, kru->listener.of("onRemoveUnit").size());
    EXPECT_EQ(std::vector<uint64_t>{uint64_t(32) << 32 | 2}, slots().getFormation());
    EXPECT_EQ(nullptr, slots().findSlot(Team::Left, 3)->getBattleUnit());
    EXPECT_TRUE(slots().isComplete(Team::Left));
    EXPECT_TRUE(slots().hasEmptySlot(Team::Left));
}

TEST_F(KRU, RightSlotsMirrorAlongTheRoadTheContextTook) {
    load(owner(), enemy());
    EXPECT_EQ(100.0f, slots().findSlot(Team::Right, 1)->x);
    EXPECT_EQ(140.0f, slots().findSlot(Team::Right, 3)->x);

    // A VYX player inside the defense-buildings window: 600 unless configured.
    battle::api::vyx_current_battle_context::testing::setLayout(false, true);
    kru = std::make_unique<KRUBattle>(1);
    load(owner(), enemy());
    EXPECT_EQ(540.0f, slots().findSlot(Team::Right, 3)->x);
    EXPECT_EQ(60.0f, slots().findSlot(Team::Left, 3)->x);
}

TEST_F(KRU, WithoutSlotsNothingCanBePlaced) {
    plist::Elem(config::get(10)).removeElem("slots_left");
    load(owner(), enemy());
    gameAPI::Unit unit;
    ASSERT_TRUE(unit.init(Name::T34, gameAPI::Unit::Tier::Rare, 1, true));
    for (Team team : {Team::Left, Team::Right}) {
        EXPECT_FALSE(slots().isComplete(team));
        EXPECT_FALSE(slots().hasEmptySlot(team));
        EXPECT_FALSE(slots().addUnit(team, &unit));
    }
    EXPECT_TRUE(kru->listener.of("onCreateUnit").empty());
}

TEST_F(KRU, SwappingMovesOrRecreatesUnitsAndTellsTheGame) {
    load(owner(), enemy());
    int swaps = 0;
    event::SmartListener counter;
    counter.regEvent(event::number(game_event::Id::BattleUnitsSwapped), [&swaps](void*) { ++swaps; });
    BattleUnitSlot& first = *slots().findSlot(Team::Left, 1);
    BattleUnitSlot& fourth = *slots().findSlot(Team::Left, 4);
    slots().swapUnits(first, fourth);
    EXPECT_EQ(nullptr, first.getBattleUnit());
    ASSERT_NE(nullptr, fourth.getBattleUnit());
    EXPECT_EQ(31u, fourth.getBattleUnit()->getUnit().getUID());
    EXPECT_EQ(100.0f, fourth.getBattleUnit()->getX() + 60.0f);

    BattleUnitSlot& second = *slots().findSlot(Team::Left, 2);
    const int before[] = {fourth.getBattleUnit()->getUID(), second.getBattleUnit()->getUID()};
    slots().swapUnits(second, fourth);
    EXPECT_EQ(31u, second.getBattleUnit()->getUnit().getUID());
    EXPECT_EQ(32u, fourth.getBattleUnit()->getUnit().getUID());
    for (int uid : before) {
        EXPECT_NE(uid, second.getBattleUnit()->getUID());
        EXPECT_NE(uid, fourth.getBattleUnit()->getUID());
    }
    EXPECT_EQ(2, swaps);
}

TEST_F(KRU, ATeamOutOfRangeIsReportedWithItsValue) {
    load(owner(), enemy());
    const std::string report = checkReport("!\"Invalid \" \"Team\" \" enum value!!!\"");
    logs().expectLog(report);
    logs().expectLog("value '2'");
    logs().expectLog("value '5'");
    for (int team : {2, 5}) {
        EXPECT_FALSE(slots().isComplete(Team(team)));
        EXPECT_EQ(0u, slots().getPower(Team(team)));
        EXPECT_TRUE(logs().contains("value '" + std::to_string(team) + "'"));
    }
}

TEST_F(KRU, AurasComeAtStartAndAtOnceToAUnitMadeLater) {
    load(owner(), enemy());
    BattleUnit* unit = field().getUnits(Team::Left, -1, false)[0];
    // The formation's own auras are not applied before the battle starts.
    const size_t before = unit->getParamsLogic().getModifiers().size();
    field().start();
    EXPECT_GE(unit->getParamsLogic().getModifiers().size(), before);
    gameAPI::Unit model;
    ASSERT_TRUE(model.init(Name::T34, gameAPI::Unit::Tier::Rare, 1, true));
    BattleUnit* made = field().createUnit(Team::Left, model, {10, 10}, {}, -1, 1);
    EXPECT_EQ(1u, kru->listener.of("onCreateUnit " + std::to_string(made->getUID()) + " -1").size());
    EXPECT_EQ(field().getAuras(Team::Left).size(), made->getParamsLogic().getModifiers().size());
}

TEST_F(KRU, SeededCombatGivesItsGoldenOutcome) {
    std::string text;
    for (uint64_t seed : {1, 2, 3}) {
        kru = std::make_unique<KRUBattle>(seed);
        begin(owner(), squad("squad.textproto"));
        runToFinish(90 * 60 + 1);
        ASSERT_TRUE(field().isFinished()) << seed;
        // The listener's lines as their count and digest, the rest whole.
        std::string joined;
        for (const std::string& line : kru->listener.lines)
            joined += line + "\n";
        String md5;
        const std::string summary = kru->summary();
        std::string kept;
        for (size_t at = 0; at < summary.size();) {
            const size_t end = summary.find('\n', at) + 1;
            if (summary.compare(at, 9, "listener ") != 0)
                kept += summary.substr(at, end - at);
            at = end;
        }
        text += "seed " + std::to_string(seed) + "\nlistener lines " +
                std::to_string(kru->listener.lines.size()) + " md5 " +
                tools::md5Hex(joined.data(), joined.size(), md5) + "\n" + kept;
    }
    expectGoldenText("kru_combat", text);
}

TEST_F(KRU, AuraGainsBecomeBattleWideAurasOfTheirSide) {
    // Armour raised by level "3" (9 by the aura config), dodge lowered by
    // level "0" (a value of 0: no aura), and a parameter gain.
    for (const auto& [aura, level] :
         {std::pair{"auras.aura_add_armor.rare", "3"}, {"auras.aura_dec_dodge.rare", "0"}}) {
        plist::Elem purposes = game_test::configDict(35, aura);
        purposes.removeElem("all");
        purposes.addString("all", level);
    }
    AttackContext context;
    context.ownerSquad = owner();
    context.enemySquad = enemy();
    for (int aura : {2, 10, 0}) {
        proto_vantor::event::Gain message;
        message.set_gain_bonus_type(proto_vantor::event::GainBonusType(aura ? 2 : 1));
        message.set_gain_tier(proto_vantor::event::GainTier(1));
        message.set_gain_purpose(proto_vantor::event::GainPurpose(1));
        if (aura)
            message.set_aura(proto_vantor::Aura(aura));
        else
            message.set_parameter(proto_vantor::Parameter(1));
        gameAPI::Gain gain;
        ASSERT_TRUE(gain.load(message)) << aura;
        context.gains.push_back(gain);
    }
    ASSERT_TRUE(kru->context.load(&feature, context));
    logs().expectLog(checkReport("!F_EQUAL(mValue, .0f)"));
    ASSERT_TRUE(field().init(&kru->context, &kru->manager, 90));
    ASSERT_EQ(1u, field().getBattleAuras().size());
    const battle::api::Aura& armour = field().getBattleAuras()[0];
    EXPECT_EQ(int(gameAPI::Unit::Attribute::Armor), armour.attribute);
    EXPECT_TRUE(armour.positive);
    EXPECT_EQ(3, armour.level);
    EXPECT_EQ(9.0f, armour.mValue);
    const auto armourModifiers = [](const BattleUnit* unit) {
        const auto& modifiers = unit->getParamsLogic().getModifiers();
        return std::count_if(modifiers.begin(), modifiers.end(), [](const battle::api::Modifier* modifier) {
            return modifier->getType() == battle::api::ModifierType::AuraArmor;
        });
    };
    BattleUnit* left = field().getUnits(Team::Left, -1, false)[0];
    BattleUnit* right = field().getUnits(Team::Right, -1, false)[0];
    EXPECT_EQ(0, armourModifiers(left));
    field().start();
    EXPECT_EQ(1, armourModifiers(left));
    EXPECT_EQ(0, armourModifiers(right));
    const auto leftAuras = field().getAuras(Team::Left);
    EXPECT_TRUE(std::any_of(leftAuras.begin(), leftAuras.end(), [](const battle::api::Aura& aura) {
        return aura.level == 3 && aura.mValue == 9.0f;
    }));
}

TEST_F(KRU, AuraListsHoldThirtyTwoAndReportTheRest) {
    load(owner(), enemy());
    battle::api::Aura armour;
    ASSERT_TRUE(armour.init({gameAPI::Unit::Attribute::Armor, true}, 1));
    const auto left = field().getUnits(Team::Left, -1, false);
    const size_t own = field().getAuras(Team::Left).size();
    for (int i = 0; i < 33 - int(own); ++i)
        left[size_t(i) % 2]->addRadiatedAura(armour);
    logs().expectLog(checkReport("ret.canAdd()"));
    EXPECT_EQ(32u, field().getAuras(Team::Left).size());
    EXPECT_EQ(1u, logs().count(checkReport("ret.canAdd()")));
}

} // namespace kru_battlefield_test

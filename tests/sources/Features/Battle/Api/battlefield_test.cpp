// The battlefield on the test mode: clock, pause and speed, the result
// report and its quests, commander places, and the battle's own manager.
#include "sources/Features/Battle/Api/CommanderOrders/CommanderOrdersManager.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/battle/battle_harness.h"
#include "tests/support/battle/test_ability.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace battlefield_test {

using namespace battle_test;
using gameAPI::BattleFinishReason;
using gameAPI::BattleResult;
using test_support::checkReport;
using test_support::logs;

// Counts the steps its queue gives it.
struct StepProbe : Vary {
    int steps = 0;
    bool update(float) override {
        ++steps;
        return true;
    }
};

class Battlefield : public BattleTest {
protected:
    LineBattlefield& field() { return *battle->field; }
    size_t finishes() const { return battle->listener.of("onBattleFinish").size(); }
    std::vector<std::string> featureCalls(const std::string& call) const {
        std::vector<std::string> found;
        for (const std::string& line : feature.calls)
            if (line.rfind(call, 0) == 0)
                found.push_back(line);
        return found;
    }
};

TEST_F(Battlefield, TheClockCountsBattleTimeAndTimesOutOnceAsADefeat) {
    // Units that stand and reach nothing: only the clock ends the battle.
    for (const char* name :
         {"t_34", "kv_1", "panzer_iv", "panther", "stg_44_soldiers", "bison_ii", "ussr_infantry"})
        for (const char* key : {"speed", "dist_min", "dist_max"})
            game_test::setConfigFloat(65, std::string("stats.") + name, key, 0);
    startBattle();
    EXPECT_EQ(field().getBattleTime(), 0.0f);
    battle->runFor(10);
    // The clock counts in single precision, as the modes' timers do.
    EXPECT_NEAR(field().getBattleTime(), 10.0f, 0.01f);
    EXPECT_NEAR(field().getTimeLeft(), 80.0f, 0.01f);
    EXPECT_EQ(field().getBattleSeconds(), 10u);

    battle->runFor(81);
    ASSERT_TRUE(field().isFinished());
    battle->runFor(2);
    ASSERT_EQ(finishes(), 1u);
    EXPECT_EQ(field().getFinishInfo().result, BattleResult::Lose);
    EXPECT_EQ(field().getFinishInfo().reason, BattleFinishReason::TimeOut);
    EXPECT_EQ(field().getFinishInfo().battleSeconds, 90u);
    // A defeat waits for the player to leave the debriefing.
    EXPECT_TRUE(featureCalls("onBattleFinished").empty());
    EXPECT_EQ(featureCalls("getBattleReward").size(), 1u);
}

TEST_F(Battlefield, ALossTheFeatureCountsAsWonIsReportedAndShownAsAVictory) {
    feature.countsLossesAsWins = true;
    startBattle();
    field().killUnits(Team::Left);
    battle->step();
    ASSERT_TRUE(field().isFinished());
    ASSERT_EQ(finishes(), 1u);
    EXPECT_EQ(battle->listener.of("onBattleFinish").front().rfind("onBattleFinish result 0 ", 0), 0u)
        << battle->listener.of("onBattleFinish").front();
    EXPECT_EQ(featureCalls("onBattleFinished").size(), 1u) << "reported at once, as a victory is";
}

TEST_F(Battlefield, UnitsSummonedFromOneRecordAreReportedOnceWithTheBestHealthKept) {
    startBattle();
    const BattleUnit* original = nullptr;
    for (const BattleUnit* unit : field().getBattleUnitList())
        if (unit->getTeam() == Team::Left && !original)
            original = unit;
    ASSERT_NE(original, nullptr);
    const uint32_t uid = original->getUnit().getUID();
    const gameAPI::EquippedUnitWithState record(original->getUnit());
    BattleUnit* hurt = field().createUnit(Team::Left, record, 10, 0, -1);
    BattleUnit* fresh = field().createUnit(Team::Left, record, 20, 0, -1);
    ASSERT_TRUE(hurt && fresh);
    hurt->receiveDamage(2, nullptr, false, false, false, false, hurt->getHealth() / 2);
    const_cast<BattleUnit*>(original)->receiveDamage(2, nullptr, false, false, false, false,
                                                     original->getHealth() / 4);
    field().surrender();
    const auto& states = field().getFinishInfo().ownerUnitStates;
    EXPECT_EQ(
        std::count_if(states.begin(), states.end(), [uid](const auto& state) { return state.first == uid; }),
        1);
    const auto it =
        std::find_if(states.begin(), states.end(), [uid](const auto& state) { return state.first == uid; });
    ASSERT_NE(it, states.end());
    EXPECT_DOUBLE_EQ(it->second, double(fresh->getHealth()));
}

TEST_F(Battlefield, ABattleWithoutTimeFinishesOnlyWhenItsClockGoesBelowZero) {
    startBattle("ussr_squad.textproto", "enemy_squad.textproto", 0);
    field()._updateTime(0);
    EXPECT_FALSE(field().isFinished());
    field()._updateTime(kStep);
    EXPECT_TRUE(field().isFinished());
    EXPECT_EQ(field().getBattleSeconds(), 0u);
}

TEST_F(Battlefield, PauseActsOnlyBetweenStartAndFinish) {
    StepProbe logic, pause;
    battle->manager.add(&logic, 18);
    battle->manager.add(&pause, 26);
    ASSERT_TRUE(battle->context.load(&feature, attack("ussr_squad.textproto", "enemy_squad.textproto")));
    ASSERT_TRUE(field().init(&battle->context, &battle->manager, 90));
    field().setPaused(true);
    EXPECT_EQ(field().getState(), BattleState::Inited);
    battle->step();
    EXPECT_EQ(logic.steps, 1);

    field().start();
    field().setPaused(true);
    EXPECT_EQ(field().getState(), BattleState::Paused);
    battle->runFor(5);
    EXPECT_EQ(logic.steps + pause.steps, 2);
    EXPECT_EQ(field().getBattleTime(), 0.0f);
    field().setPaused(false);
    EXPECT_EQ(field().getState(), BattleState::Running);
    battle->step();
    EXPECT_EQ(logic.steps, 2);

    field().surrender();
    ASSERT_TRUE(field().isFinished());
    for (bool paused : {false, true, false}) {
        field().setPaused(paused);
        battle->runFor(1);
    }
    EXPECT_EQ(field().getState(), BattleState::Finished);
    EXPECT_EQ(finishes(), 1u);
    // A surrender reports its defeat at once, and only once.
    EXPECT_EQ(featureCalls("onBattleFinished").size(), 1u);
    EXPECT_EQ(field().getFinishInfo().reason, BattleFinishReason::Surrender);
    field().surrender();
    EXPECT_EQ(finishes(), 1u);
}

// The time scale of a mode whose battles run faster.
struct ScaledBattlefield : LineBattlefield {
    float getTimeScale() const override { return 1.5f; }
};

TEST_F(Battlefield, SpeedIsTheBattleQueuesSpeedOverTheModesTimeScale) {
    EXPECT_EQ(field().getSpeed(), 1.0f);
    logs().expectLog(checkReport("mBFVaryManager"));
    field().setSpeed(true, true, 2);
    EXPECT_EQ(field().getSpeedSetting(), 2.0f);

    startBattle();
    field().setSpeed(false, true, 2);
    EXPECT_EQ(battle->manager.getQueueSpeed(18), 2.0f);
    EXPECT_EQ(battle->manager.getQueueSpeed(26), 1.0f);
    EXPECT_EQ(field().getSpeed(), 2.0f);

    ScaledBattlefield scaled;
    ASSERT_TRUE(scaled.init(&battle->context, &battle->manager, 90));
    scaled.setSpeed(true, true, 2);
    EXPECT_EQ(battle->manager.getQueueSpeed(18), 3.0f);
    EXPECT_EQ(battle->manager.getQueueSpeed(26), 3.0f);
    EXPECT_EQ(scaled.getSpeed(), 2.0f);
    EXPECT_EQ(battle->listener.of("onChangeSpeed"), (std::vector<std::string>{"onChangeSpeed 0 2"}));
}

TEST_F(Battlefield, AnOrdersPauseStopsTheLogicQueueButNotThePauseQueue) {
    startBattle();
    field().setSpeed(true, true, 1);
    battle::api::OrderPositions positions;
    positions.add({10, 20});
    field().setPausedByOrder(positions, 0, 3);
    EXPECT_EQ(battle->manager.getQueueSpeed(18), 0.0f);
    EXPECT_EQ(battle->manager.getQueueSpeed(26), 1.0f);
    field().setPausedByOrder(positions, 0.0001f, 3);
    field().setPausedByOrder(positions, 1, 0);
    EXPECT_EQ(battle->manager.getQueueSpeed(18), 1.0f);
    EXPECT_EQ(battle->listener.of("onSetPausedByOrder"),
              (std::vector<std::string>{"onSetPausedByOrder 1 1 3", "onSetPausedByOrder 0 1 0"}));
}

TEST_F(Battlefield, AnOrdersShowEndsAtNormalSpeedWhenNoSpeedWasStored) {
    startBattle();
    EXPECT_EQ(field().getSpeedSetting(), 1.0f);
    field().setPausedByOrder({}, 0, 3);
    ASSERT_EQ(battle->manager.getQueueSpeed(18), 0.0f);
    // As the order's show timer ends it.
    field().setPausedByOrder({}, field().getSpeedSetting(), 0);
    EXPECT_EQ(battle->manager.getQueueSpeed(18), 1.0f);
    const float before = field().getBattleTime();
    battle->runFor(1);
    EXPECT_GT(field().getBattleTime(), before) << "the battle runs on";
}

TEST_F(Battlefield, AVictoryIsReportedOnceWithTheOneFactionQuest) {
    QuestRecorder quests;
    startBattle();
    field().killUnits(Team::Right);
    battle->step();
    ASSERT_TRUE(field().isFinished());
    EXPECT_EQ(field().getFinishInfo().reason, BattleFinishReason::Destroyed);
    // The listeners keep the result that reporting clears.
    EXPECT_EQ(
        battle->listener.of("onBattleFinish"),
        (std::vector<std::string>{"onBattleFinish result 0 reason 0 seconds 0 owner [31:100 32:100 33:90] "
                                  "enemy [41:0 42:0] commanders [201:0]"}));
    EXPECT_EQ(field().getFinishInfo().result, BattleResult::Num);
    EXPECT_EQ(featureCalls("onBattleFinished").size(), 1u);

    const std::string twice = checkReport(
        "!\"Fail to \" \"isFinished() && mFinishInfo.result < gameAPI::BattleResult::Num\"\" !!!\"");
    logs().expectLog(twice);
    field().sendBattleResult();
    EXPECT_EQ(logs().count(twice), 1u);
    EXPECT_EQ(featureCalls("onBattleFinished").size(), 1u);
    // Two German kills (tank, infantry), then the USSR-only victory.
    EXPECT_EQ(quests.lines, (std::vector<std::string>{"61 1 0", "65 1 0", "59 1 0", "65 1 0", "48 1 0"}));
}

TEST_F(Battlefield, AVictoryOfTwoFactionsAndKillsThatDoNotCountSendNoQuest) {
    QuestRecorder quests;
    startBattle("squad.textproto", "enemy_squad.textproto");
    const auto left = field().getUnits(Team::Left, -1, false);
    const auto right = field().getUnits(Team::Right, -1, false);
    right[0]->mNotCounted = true;
    right[0]->setHealth(0);
    left[0]->setHealth(0);
    EXPECT_TRUE(quests.lines.empty());
    right[1]->setHealth(0);
    EXPECT_EQ(quests.lines, (std::vector<std::string>{"59 1 0", "65 1 0"}));
    battle->step();
    ASSERT_EQ(field().getFinishInfo().result, BattleResult::Num);
    EXPECT_EQ(
        featureCalls("onBattleFinished"),
        (std::vector<std::string>{"onBattleFinished result 0 reason 0 seconds 0 owner [11:0 12:100 13:0.25] "
                                  "enemy [42:0] commanders [201:0 203:0]"}));
    // A USSR tank beside German units: no one-faction quest.
    EXPECT_EQ(quests.lines.size(), 2u);
}

TEST_F(Battlefield, SimulatedBattlesSendNoQuestAndNoResult) {
    QuestRecorder quests;
    battle->context.loadAsync({squad("ussr_squad.textproto"), squad("enemy_squad.textproto"), {}});
    ASSERT_TRUE(battle->begin(90));
    field().killUnits(Team::Right);
    battle->step();
    ASSERT_TRUE(field().isFinished());
    EXPECT_TRUE(quests.lines.empty());
    EXPECT_TRUE(feature.calls.empty());
    EXPECT_EQ(field().getFinishInfo().result, BattleResult::Win);
}

TEST_F(Battlefield, AurasSpreadAtStartAndLeaveWithTheirDeadUnitWhoseDeathEveryAbilityHears) {
    ASSERT_TRUE(battle->context.load(&feature, attack("ussr_squad.textproto", "enemy_squad.textproto")));
    ASSERT_TRUE(field().init(&battle->context, &battle->manager, 90));
    const auto left = field().getUnits(Team::Left, -1, false);
    const auto right = field().getUnits(Team::Right, -1, false);
    ASSERT_EQ(right.size(), 2u);
    // An armour aura for its own team and a crit malus for the other.
    left[0]->addRadiatedAura({int32_t(gameAPI::Unit::Attribute::Armor), true, 1, 5});
    left[0]->addRadiatedAura({int32_t(gameAPI::Unit::Attribute::CritChance), false, 1, 5});
    const Aura* own = &left[0]->getAuras()[0];
    const Aura* other = &left[0]->getAuras()[1];
    auto* listening = new TestAbility(*right[0], 8);
    right[0]->addAbility(listening);
    const auto fromAura = [](const BattleUnit* unit, const Aura* aura) {
        std::vector<std::pair<int, float>> found;
        for (const Modifier* modifier : unit->getParamsLogic().getModifiers())
            if (modifier->getSource() == aura)
                found.emplace_back(int(modifier->getType()), modifier->getValue());
        return found;
    };
    field().start();
    using Found = std::vector<std::pair<int, float>>;
    for (BattleUnit* unit : left) {
        EXPECT_EQ(fromAura(unit, own), (Found{{int(ModifierType::AuraArmor), 5.0f}})) << unit->getUID();
        EXPECT_TRUE(fromAura(unit, other).empty());
    }
    for (BattleUnit* unit : right) {
        EXPECT_EQ(fromAura(unit, other), (Found{{int(ModifierType::AuraCritChance), -5.0f}}))
            << unit->getUID();
        EXPECT_TRUE(fromAura(unit, own).empty());
    }

    // A unit joining the running battle takes the auras that reach its team.
    gameAPI::Unit model;
    ASSERT_TRUE(model.init(gameAPI::Unit::Name::Kv1, gameAPI::Unit::Tier::Rare, 1, true));
    BattleUnit* late = field().createUnit(Team::Right, gameAPI::EquippedUnitWithState(model), 100, 0, -1);
    EXPECT_EQ(fromAura(late, other), (Found{{int(ModifierType::AuraCritChance), -5.0f}}));
    EXPECT_TRUE(fromAura(late, own).empty());

    left[0]->setHealth(0);
    for (BattleUnit* unit : field().getUnits(Team::Both, -1, false)) {
        EXPECT_TRUE(fromAura(unit, own).empty()) << unit->getUID();
        EXPECT_TRUE(fromAura(unit, other).empty()) << unit->getUID();
    }
    EXPECT_EQ(listening->changedUids, std::vector<int>{left[0]->getUID()});
    EXPECT_EQ(battle->listener.of("onUnitDeath").size(), 1u);
}

TEST_F(Battlefield, UnitsListenersAndBullets) {
    startBattle();
    logs().expectLog(checkReport("it != mBattleUnits.end()"));
    EXPECT_EQ(field().getBattleUnit(999), nullptr);
    BattleUnit* first = field().getUnits(Team::Left, -1, false)[0];
    EXPECT_EQ(field().getBattleUnit(first->getUID()), first);
    EXPECT_TRUE(field().hasLiveUnitOfType(Team::Right, gameAPI::Unit::Type::Tank, true, -1));
    EXPECT_FALSE(field().hasLiveUnitOfType(Team::Right, gameAPI::Unit::Type::Artillery, false, -1));
    // Every unit's listeners are told of state changes.
    struct States : BattleUnit::Listener {
        std::vector<std::pair<int, int>> changes;
        void onBattleStateChanged(BattleState now, BattleState old) override {
            changes.emplace_back(int(now), int(old));
        }
    } states;
    first->addListener(&states);
    field().setPaused(true);
    EXPECT_EQ(states.changes,
              (std::vector<std::pair<int, int>>{{int(BattleState::Paused), int(BattleState::Running)}}));
    field().setPaused(false);

    auto* a = reinterpret_cast<Bullet*>(0x10);
    auto* b = reinterpret_cast<Bullet*>(0x20);
    field().addBullet(a);
    field().addBullet(b);
    field().addBullet(a);
    field().removeBullet(reinterpret_cast<Bullet*>(0x30));
    field().removeBullet(a);
    EXPECT_EQ(field().getBullets(), (std::vector<Bullet*>{b, a}));
    field().removeBullet(a);
    field().removeBullet(b);

    ListenerRecorder more[4];
    for (ListenerRecorder& listener : more)
        field().addListener(&listener);
    EXPECT_TRUE(logs().contains("canAdd()"));
    logs().expectLog("canAdd()");
    field().notifyOrderEvent(1, 2, 3);
    EXPECT_EQ(more[2].lines, (std::vector<std::string>{"onOrderEvent 1 2 3"}));
    EXPECT_TRUE(more[3].lines.empty());
}

TEST_F(Battlefield, CommanderPlacesHoldFourAndRebuildTheOrdersInventories) {
    startBattle();
    EXPECT_EQ(field().getCommanders(Team::Left).size(), 1u);
    EXPECT_TRUE(field().hasCommander(Team::Left, gameAPI::Commander::Name(0)));
    std::vector<std::shared_ptr<gameAPI::Commander>> commanders;
    for (int i = 0; i < 4; ++i) {
        commanders.push_back(std::make_shared<gameAPI::Commander>());
        ASSERT_TRUE(
            commanders.back()->init(gameAPI::Commander::Name(2), gameAPI::Commander::Tier::Common, 1, false));
    }
    const size_t told = battle->listener.of("onUpdateCommanders").size();
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(field().addCommander(Team::Left, commanders[i]));
    EXPECT_FALSE(field().addCommander(Team::Left, commanders[3]));
    EXPECT_EQ(battle->listener.of("onUpdateCommanders").size(), told + 3);
    // The left team's orders follow its places, one per commander.
    const auto orderUids = [this](Team team) {
        std::vector<uint32_t> uids;
        for (const auto* info : field().getCommanderOrdersManager()->getOrders(team).getInfos())
            uids.push_back(info->commander.getUID());
        return uids;
    };
    EXPECT_EQ(orderUids(Team::Left).size(), 4u);
    EXPECT_EQ(orderUids(Team::Left).back(), commanders[2]->getUID());

    EXPECT_TRUE(field().removeCommander(Team::Left, *commanders[0]));
    EXPECT_FALSE(field().removeCommander(Team::Left, *commanders[0]));
    EXPECT_EQ(field().findCommanderSlot(Team::Left, *commanders[1])->index, 3);
    field().clearCommanders(Team::Left);
    EXPECT_FALSE(field().hasCommanders(Team::Left));
    EXPECT_TRUE(orderUids(Team::Left).empty());

    logs().expectLog("Invalid \" \"Team\" \" enum value!!!");
    EXPECT_FALSE(field().addCommander(Team::Both, commanders[3]));
    EXPECT_TRUE(field().getCommanderSlots(Team::Both).empty());
}

TEST_F(Battlefield, CommandersTakeTheirPlacesInPlaceOrderWhateverOrderTheFormationListsThem) {
    // The type of every order ability the places' rebuilds make.
    struct OrderTypes : ListenerRecorder {
        std::vector<int> types;
        void onStartAbility(battle::api::Ability* ability) override {
            types.push_back(int(ability->getType()));
        }
    };
    std::vector<int> made[2];
    for (const bool reversed : {false, true}) {
        Battle other(1);
        OrderTypes orders;
        other.field->addListener(&orders);
        AttackContext sides = attack("squad.textproto", "enemy_squad.textproto");
        gameAPI::Squad& owner = sides.ownerSquad;
        gameAPI::Formation::Pairs commanders = owner.getFormation().getCommanders();
        std::sort(commanders.begin(), commanders.end(), [reversed](const auto& a, const auto& b) {
            return reversed ? a.first > b.first : a.first < b.first;
        });
        owner.set(owner.equippedUnits(), gameAPI::Formation(owner.getFormation().getUnits(), commanders),
                  owner.getCommanders());
        ASSERT_TRUE(other.context.load(&feature, sides));
        ASSERT_TRUE(other.field->init(&other.context, &other.manager, 90));
        made[reversed] = orders.types;
    }
    ASSERT_FALSE(made[0].empty());
    EXPECT_EQ(made[0], made[1]);
    // The first rebuild holds the first place's commander alone.
    const gameAPI::Squad fixture = squad("squad.textproto");
    EXPECT_EQ(made[0].front(),
              int(fixture.getCommander(fixture.getFormation().getCommanderAt(1))->getAbility()));
}

TEST_F(Battlefield, WithoutAbilityCarriersTheInventoriesAreNotRebuilt) {
    LineBattlefield unset;
    battle::api::Battlefield::CommanderSlot slot(1, Team::Left);
    logs().expectLog(checkReport("u"));
    logs().expectLog(checkReport("leftUnit && rightUnit"));
    unset.setCommander(Team::Left, slot, nullptr);
    EXPECT_EQ(logs().count(checkReport("u")), 2u);
    EXPECT_EQ(logs().count(checkReport("leftUnit && rightUnit")), 1u);
    EXPECT_TRUE(unset.getCommanderOrdersManager()->getOrders(Team::Left).getInfos().empty());
}

TEST_F(Battlefield, StartSavesTheFormationAndGivesTheCommandersTheirBonuses) {
    field().getRandom().seed(18446744073709551615ull);
    startBattle();
    EXPECT_EQ(logs().count("battle seed 18446744073709551615"), 1u) << "the log names what plays it again";
    EXPECT_EQ(featureCalls("saveFormation"),
              (std::vector<std::string>{"saveFormation 1:31 2:32 3:33 | 1:201"}));
    EXPECT_EQ(battle->listener.of("onCommanderBonus"), (std::vector<std::string>{"onCommanderBonus 201 1"}));
    EXPECT_EQ(battle->context.getSquad(Team::Left).getFormation().getCommanders(),
              (gameAPI::Formation::Pairs{{1, 201}}));
}

TEST_F(Battlefield, BattleTimersRunInTheBattlesOwnManager) {
    startBattle();
    int logicTicks = 0, pauseTicks = 0;
    field().createTimer([&] { ++logicTicks; }, true, 0.5f, false);
    field().createTimer([&] { ++pauseTicks; }, true, 0.5f, true);
    battle->runFor(2);
    EXPECT_EQ(logicTicks, 4);
    EXPECT_EQ(pauseTicks, 4);
    // The default manager runs none of them.
    vary::update(kStep);
    EXPECT_EQ(logicTicks, 4);
}

TEST_F(Battlefield, TheDefaultInstanceIsTheBattleOfThePage) {
    EXPECT_EQ(battle::api::Battlefield::getDefaultInstance(), battle->field.get());
    logs().expectLog(checkReport("msDefaultInstance == nullptr"));
    LineBattlefield* second = new LineBattlefield();
    battle::api::Battlefield::setDefaultInstance(second);
    battle::api::Battlefield::destroy(second);
    logs().expectLog(checkReport("msDefaultInstance != nullptr"));
    EXPECT_EQ(battle::api::Battlefield::getDefaultInstance(), nullptr);
    battle::api::Battlefield::setDefaultInstance(battle->field.get());
    battle::api::Battlefield::destroy(nullptr);
}

} // namespace battlefield_test

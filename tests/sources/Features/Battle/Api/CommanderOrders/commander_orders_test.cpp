// Commanders' orders: energy from the battle log, readiness, target choice,
// the show pause and automatic use; the order abilities' actions and mines.
#include "sources/Features/Battle/Api/Abilities/MinesDeploymentAbility.h"
#include "sources/Features/Battle/Api/Abilities/vyx_barricade.h"
#include "sources/Features/Battle/Api/CommanderOrders/CommanderOrdersManager.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/battle/unit_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace commander_orders_test {

using namespace battle_test;
using test_support::checkReport;
using test_support::logs;
using CName = gameAPI::Commander::Name;
using T = gameAPI::AbilityType;
using State = CommanderOrders::OrderState;

// An order ability whose actions a test can look at.
class OpenOrder : public SimpleAbility {
public:
    using SimpleAbility::SimpleAbility;
    std::vector<Action*> make(const AbilityCoefs& coefs, float delay, float& actionTime) {
        Actions actions;
        _makeOrderActions(actions, coefs, delay, actionTime);
        return {actions.begin(), actions.end()};
    }
};

// What the order abilities tell the view side.
class OrderEvents : public Ability::Listener {
public:
    std::vector<std::string> lines;
    Ability::Mines mines;
    void onStartOrderSingleTarget(BattleUnit* target, bool left, float time, float show) override {
        lines.push_back("single " + std::to_string(target->getUID()) + " " + std::to_string(left) + " " +
                        std::to_string(time) + " " + std::to_string(show));
    }
    void onStartOrderMinesDeployment(const Ability::Mines& laid, int team, float show) override {
        mines = laid;
        lines.push_back("mines " + std::to_string(team) + " " + std::to_string(show));
    }
    void onMineExplosion(int uid) override { lines.push_back("boom " + std::to_string(uid)); }
    void onVyxBarricade(battle::EventPoint at) override {
        lines.push_back("barricade " + std::to_string(int(at.x)) + " " + std::to_string(int(at.y)));
    }
};

class Orders : public UnitTest {
protected:
    // The page's speed, which a show's end resumes.
    void SetUp() override {
        UnitTest::SetUp();
        battle->field->setSpeed(true, true, 1);
    }
    void TearDown() override {
        for (Action* action : made)
            delete action;
        UnitTest::TearDown();
    }
    CommanderOrdersManager& manager() { return *battle->field->getCommanderOrdersManager(); }
    // A commander of `level` lending `order` to `team`.
    std::shared_ptr<gameAPI::Commander> lend(Team team, CName name, const char* order, uint32_t level = 1) {
        plist::Elem stats =
            game_test::configDict(16, std::string("stats.") + gameAPI::Commander::nameToString(name));
        stats.removeElem("ability");
        stats.addString("ability", order);
        auto commander = std::make_shared<gameAPI::Commander>();
        EXPECT_TRUE(commander->init(name, gameAPI::Commander::Tier::Common, level, false));
        EXPECT_TRUE(battle->field->addCommander(team, commander));
        return commander;
    }
    BattleUnit* still(Name name, Team team, float x, float y = 0) {
        setStats(name, {{"speed", 0}, {"dist_min", 0}, {"dist_max", 0}, {"hp_restore", 0}});
        BattleUnit* unit = makeUnit(name, team, x);
        unit->setPosition(x, y);
        return unit;
    }
    // An order ability of `type` on the team's carrier.
    template <class A> std::unique_ptr<A> order(T type, Team team = Team::Left) {
        auto ability = std::make_unique<A>(battle->field->getAbilityCarrier(team));
        ability->setup(type, 1, gameAPI::AbilityCommon::getConfigElem(type).getElem("base_stats"),
                       gameAPI::AbilityCommon::getLevelElem(type, 1));
        EXPECT_TRUE(ability->init());
        return ability;
    }
    static void setOrderStat(T type, const char* key, float value) {
        game_test::setConfigFloat(
            15, std::string("abilities.") + gameAPI::AbilityCommon::abilityTypeToString(type) + ".base_stats",
            key, value);
    }

    std::vector<Action*> made;
};

TEST_F(Orders, EnergyComesWithTheFactionAndTypeBonusesAndStaysWithinAHundred) {
    game_test::setConfigFloat(16, "", "faction_bonus", 20);
    game_test::setConfigFloat(16, "", "type_bonus", 10);
    // A Soviet infantry commander and a Soviet infantry unit.
    const auto commander = lend(Team::Left, CName::KRokossovsky, "aimed_fire_tanks");
    const uint32_t uid = commander->getUID();
    BattleUnit* unit = still(Name::UssrInfantry, Team::Left, 0);
    battle::BattleEvent hit(battle::BattleEvent::UnitHitTarget, unit->getUID(), 0, 0);
    hit.set<int32_t>(16, int32_t(Team::Left));
    hit.set<int32_t>(20, int32_t(Name::UssrInfantry));
    hit.set<float>(24, 2.0f);
    hit.set<int32_t>(28, int32_t(Name::T34));
    battle->field->getBattleLog().onEvent(hit);
    // 1.3 x the infantry's outcome-hit coefficient 1.5 x amount 3 / rate 2.
    EXPECT_FLOAT_EQ(manager().getEnergy(Team::Left, uid), 1.3f * 1.5f * 3 / 2);
    EXPECT_EQ(battle->events.countByType[battle::BattleEvent::OrderEnergyGain], 1u);

    CommanderOrders& orders = manager().getOrders(Team::Left);
    orders.addEnergy(*orders.getInfos()[0], 0, 500);
    EXPECT_EQ(manager().getEnergy(Team::Left, uid), 100);
    orders.addEnergy(*orders.getInfos()[0], 0, -500);
    EXPECT_EQ(manager().getEnergy(Team::Left, uid), 0);

    // A kill credits the killer's team and reaches the battle log.
    BattleUnit* victim = still(Name::T34, Team::Right, 50);
    battle::BattleEvent death(battle::BattleEvent::UnitDeath, victim->getUID(), 0, 0);
    death.set<int32_t>(16, int32_t(Team::Right));
    death.set<int32_t>(20, int32_t(Name::T34));
    death.set<int32_t>(24, unit->getUID());
    battle->field->getBattleLog().onEvent(death);
    EXPECT_GT(manager().getEnergy(Team::Left, uid), 0);
    EXPECT_EQ(battle->events.countByType[battle::BattleEvent::OrderKill], 1u);
}

TEST_F(Orders, AnOrderIsUsedOnlyWhenFullAndWithSomethingToAimAt) {
    const uint32_t uid = lend(Team::Left, CName::KRokossovsky, "aimed_fire_tanks")->getUID();
    manager().setEnergy(Team::Left, uid, 99.9f);
    logs().expectLog("isReady(commanderUID)");
    EXPECT_FALSE(manager().useOrder(Team::Left, uid));
    EXPECT_FLOAT_EQ(manager().getEnergy(Team::Left, uid), 99.9f);

    manager().setEnergy(Team::Left, uid, 100);
    EXPECT_FALSE(manager().useOrder(Team::Left, uid));
    EXPECT_EQ(manager().getEnergy(Team::Left, uid), 100);

    BattleUnit* enemy = still(Name::T34, Team::Right, 50);
    EXPECT_TRUE(manager().useOrder(Team::Left, uid));
    EXPECT_EQ(manager().getEnergy(Team::Left, uid), 0);
    EXPECT_EQ(battle->events.countByType[battle::BattleEvent::OrderApplied], 1u);
    battle->runFor(2);
    EXPECT_LT(enemy->getHealth(), 100);
}

// Orders rise at the commander levels 10, 30 and 60; the server sends any
// level up to the tier's highest, and the order's numbers end at its last
// level.
TEST_F(Orders, AnOrderFightsAtItsCommandersOrderLevel) {
    struct Case {
        uint32_t commanderLevel;
        uint32_t orderLevel;
        float heal;
    };
    const auto fightsAt = [this](const Case& c) {
        SCOPED_TRACE(c.commanderLevel);
        battle->field->clearCommanders(Team::Left);
        lend(Team::Left, CName::AVasilevsky, "restoration", c.commanderLevel);
        const Ability* order = manager().getOrders(Team::Left).getInfos()[0]->ability.get();
        ASSERT_NE(order, nullptr);
        EXPECT_EQ(order->getLevel(), c.orderLevel);
        EXPECT_FLOAT_EQ(order->getParam("heal"), c.heal);
    };
    for (const Case& c : {Case{1, 0, 19.6f}, Case{9, 0, 19.6f}, Case{10, 1, 20}, Case{59, 2, 20.4f}, Case{60, 3, 20.8f},
                          Case{99, 3, 20.8f}})
        fightsAt(c);

    game_test::setConfigJson(15, "abilities.restoration", "levels", R"([{}, {"heal": 20.0}, {"heal": 20.4}])");
    fightsAt({99, 2, 20.4f});
}

TEST_F(Orders, TargetsFollowTheTypeAndRuleAndAFallBackTakesItsTypesModificators) {
    CommanderOrders& orders = manager().getOrders(Team::Left);
    lend(Team::Left, CName::KRokossovsky, "aimed_fire_tanks");
    BattleUnit* tank = still(Name::T34, Team::Right, 50);
    BattleUnit* infantry = still(Name::UssrInfantry, Team::Right, 40);
    still(Name::Headquarters, Team::Right, 90);
    for (uint64_t seed = 1; seed <= 8; ++seed) {
        battle->field->getRandom().seed(seed);
        AbilityCoefs coefs;
        const Ability::Targets picked = orders._selectTargets(T::PhosphorousBombTanks, Team::Left, coefs);
        ASSERT_EQ(picked.size(), 1u);
        EXPECT_EQ(picked[0], tank) << seed;
    }

    // Artillery wanted, only infantry (and a tank) there: every infantry,
    // with the infantry's modificators.
    std::vector<BattleUnit*> squad{infantry};
    for (int i = 0; i < 17; ++i)
        squad.push_back(still(Name::UssrInfantry, Team::Right, 60 + float(i)));
    // More units than an order's list holds fill it, without a report.
    AbilityCoefs coefs;
    const Ability::Targets all = orders._selectTargets(T::StunningBlowArtillery, Team::Left, coefs);
    EXPECT_EQ(all.size(), 1u);
    const Ability::Targets several = orders._selectTargets(T::MortarRound, Team::Left, coefs);
    EXPECT_EQ(several.size(), 3u);
    AbilityCoefs fallBack;
    const Ability::Targets group = orders._selectTargets(T::SupressiveFire, Team::Left, fallBack);
    EXPECT_EQ(group.size(), 16u);
    AbilityCoefs infantryCoefs;
    const Ability::Targets own = orders._selectTargets(T::InspirationArtillery, Team::Right, infantryCoefs);
    ASSERT_EQ(own.size(), 16u);
    EXPECT_EQ(own[0], infantry);
    EXPECT_TRUE(std::none_of(own.begin(), own.end(), [&](const BattleUnit* unit) { return unit == tank; }));
    EXPECT_FLOAT_EQ(infantryCoefs.dmg, 0.8f);
    EXPECT_FLOAT_EQ(infantryCoefs.time, 0.9f);
    EXPECT_FLOAT_EQ(infantryCoefs.buff, 1.1f);
    EXPECT_FLOAT_EQ(infantryCoefs.heal, 1.2f);
}

TEST_F(Orders, AMortarRoundFillsItsBombsFromOneCandidate) {
    CommanderOrders& orders = manager().getOrders(Team::Left);
    BattleUnit* only = still(Name::T34, Team::Right, 50);
    AbilityCoefs coefs;
    const Ability::Targets bombs = orders._selectTargets(T::MortarRound, Team::Left, coefs);
    EXPECT_EQ(std::vector<BattleUnit*>(bombs.begin(), bombs.end()),
              (std::vector<BattleUnit*>{only, only, only}));
}

TEST_F(Orders, TheLeftTeamsOrderStopsTheBattleForItsShowAndTheRightTeamsNever) {
    const uint32_t left = lend(Team::Left, CName::KRokossovsky, "aimed_fire_tanks")->getUID();
    const uint32_t right = lend(Team::Right, CName::WKeitel, "aimed_fire_tanks")->getUID();
    EXPECT_TRUE(manager().getOrders(Team::Left).pausesForShow());
    EXPECT_FALSE(manager().getOrders(Team::Right).pausesForShow());
    still(Name::T34, Team::Right, 50);
    still(Name::T34, Team::Left, 0);
    battle->field->start();
    std::vector<std::string> told;
    const auto record = [&told](State state, const gameAPI::Commander* commander,
                                const CommanderOrders::Positions* positions) {
        told.push_back(std::to_string(int(state)) + (commander ? " c" : "") +
                       (positions ? " " + std::to_string(positions->size()) : ""));
    };
    manager().addOrderListener(Team::Left, record);
    manager().addOrderListener(Team::Right, record);
    manager().setEnergy(Team::Right, right, 100);
    ASSERT_TRUE(manager().useOrder(Team::Right, right));
    EXPECT_FALSE(battle->field->isPausedByOrder());
    EXPECT_EQ(told, (std::vector<std::string>{"0 c"}));

    told.clear();
    manager().setEnergy(Team::Left, left, 100);
    ASSERT_TRUE(manager().useOrder(Team::Left, left));
    EXPECT_TRUE(battle->field->isPausedByOrder());
    EXPECT_EQ(told, (std::vector<std::string>{"0 c", "1 c 1"}));
    // The aimed fire's show lasts a second of the pause queue.
    battle->runFor(0.9f);
    EXPECT_EQ(told.size(), 2u);
    battle->runFor(0.2f);
    EXPECT_EQ(told.back(), "2");
    EXPECT_FALSE(battle->field->isPausedByOrder());
}

TEST_F(Orders, ASimulatedBattlesOrdersNeverStopItForAShow) {
    const uint32_t left = lend(Team::Left, CName::KRokossovsky, "aimed_fire_tanks")->getUID();
    still(Name::T34, Team::Right, 50);
    battle->context.loadAsync({});
    manager().setEnergy(Team::Left, left, 100);
    ASSERT_TRUE(manager().useOrder(Team::Left, left));
    EXPECT_FALSE(battle->field->isPausedByOrder());
}

TEST_F(Orders, AutomaticUseTakesOneReadyOrderEveryThreeTenthsOfASecond) {
    const uint32_t first = lend(Team::Right, CName::WKeitel, "aimed_fire_tanks")->getUID();
    const uint32_t second = lend(Team::Right, CName::AJodl, "aimed_fire_tanks")->getUID();
    still(Name::T34, Team::Left, 50);
    EXPECT_TRUE(manager().getOrders(Team::Right).isAutoUse());
    manager().setEnergy(Team::Right, first, 100);
    manager().setEnergy(Team::Right, second, 100);
    manager().update(kStep);
    EXPECT_EQ(manager().getEnergy(Team::Right, first), 0);
    EXPECT_EQ(manager().getEnergy(Team::Right, second), 100);
    for (int i = 0; i < 17; ++i)
        manager().update(kStep);
    EXPECT_EQ(manager().getEnergy(Team::Right, second), 100);
    manager().update(kStep);
    manager().update(kStep);
    EXPECT_EQ(manager().getEnergy(Team::Right, second), 0);
}

TEST_F(Orders, OrdersReadNoCooldownAndTheVYXBarricadeStandsWhereItIsPut) {
    setOrderStat(T::AimedFireTanks, "cooldown", 5);
    setOrderStat(T::AimedFireTanks, "start_cooldown", 5);
    auto aimed = order<SimpleAbility>(T::AimedFireTanks);
    EXPECT_EQ(aimed->getCooldown(), 0);
    EXPECT_EQ(aimed->getStartCooldownLeft(), 0);

    OrderEvents events;
    auto spell = order<SimpleAbility>(T::VyxAbilityBarricade);
    spell->setListener(&events);
    const size_t units = battle->field->getBattleUnitList().size();
    vyx_deployBarricade(*spell, {70, 20});
    ASSERT_EQ(battle->field->getBattleUnitList().size(), units + 1);
    const BattleUnit* barricade = battle->field->getBattleUnitList().back();
    EXPECT_EQ(barricade->getUnit().getName(), Name::Barricade);
    EXPECT_EQ(barricade->getTeam(), Team::Left);
    // 3 x the mode's base health 1, as the test mode has no base of its own.
    EXPECT_EQ(barricade->getMaxHealth(), 3);
    EXPECT_EQ(events.lines, (std::vector<std::string>{"barricade 70 20", "barricade 70 20"}));
}

TEST_F(Orders, PhosphorousTicksOverItsStretchedDurationAfterTheShow) {
    setOrderStat(T::PhosphorousBombTanks, "duration_sec", 2);
    auto bombs = order<OpenOrder>(T::PhosphorousBombTanks);
    float actionTime = 0;
    AbilityCoefs coefs;
    coefs.time = 1.5f;
    const std::vector<Action*> ticks = bombs->make(coefs, 0.001f, actionTime);
    made = ticks;
    EXPECT_FLOAT_EQ(actionTime, 3);
    ASSERT_EQ(ticks.size(), 6u);
    const float damage = bombs->getParam("damage");
    for (size_t i = 0; i < ticks.size(); ++i) {
        EXPECT_FLOAT_EQ(ticks[i]->getDelay(), 0.001f + 0.5f * float(i + 1));
        EXPECT_FLOAT_EQ(ticks[i]->getValue(), damage / 6);
    }
}

TEST_F(Orders, APausedOrderActsAtOnceAndReportsItsShowAnUnpausedOneActsAfterIt) {
    BattleUnit* enemy = still(Name::T34, Team::Right, 50);
    OrderEvents events;
    auto aimed = order<SimpleAbility>(T::AimedFireTanks);
    aimed->setListener(&events);
    for (bool pauses : {true, false}) {
        enemy->setHealth(100);
        Ability::Targets targets;
        targets.add(enemy);
        Ability::Positions positions;
        aimed->applyOrder(targets, {}, pauses, positions);
        ASSERT_EQ(positions.size(), 1u);
        EXPECT_EQ(positions[0].x, 50);
        battle->runFor(0.1f);
        EXPECT_EQ(enemy->getHealth() < 100, pauses) << pauses;
        battle->runFor(1.0f);
        EXPECT_LT(enemy->getHealth(), 100) << pauses;
    }
    const std::string uid = std::to_string(enemy->getUID());
    EXPECT_EQ(events.lines, (std::vector<std::string>{"single " + uid + " 1 0.000000 1.000000",
                                                      "single " + uid + " 1 0.000000 0.000000"}));
}

TEST_F(Orders, MinesShareTheirCellsAndMirrorForTheRightTeam) {
    // The abilities outlive their mines' steps.
    std::vector<std::unique_ptr<MinesDeploymentAbility>> kept;
    struct Case {
        int bombs;
        Team team;
        size_t distinctCells;
    };
    for (const Case& c : {Case{10, Team::Left, 9}, Case{5, Team::Left, 5}, Case{10, Team::Right, 9}}) {
        setOrderStat(T::MinesDeployment, "bomb_count", float(c.bombs));
        kept.push_back(order<MinesDeploymentAbility>(T::MinesDeployment, c.team));
        MinesDeploymentAbility* mines = kept.back().get();
        OrderEvents events;
        mines->setListener(&events);
        Ability::Positions positions;
        mines->deploy(c.team, true, positions);
        EXPECT_TRUE(positions.empty());
        ASSERT_EQ(events.mines.size(), unsigned(c.bombs));
        // Road 200, area 30 % to 60 %, mirrored for the right team.
        const float low = c.team == Team::Left ? 60 : 80, high = c.team == Team::Left ? 120 : 140;
        std::map<std::pair<int, int>, int> cells;
        for (const MinePlace& mine : events.mines) {
            EXPECT_GE(mine.position.x, low);
            EXPECT_LE(mine.position.x, high);
            const float width = (c.team == Team::Left ? 60.0f : -60.0f) / 3;
            const float from = c.team == Team::Left ? 60.0f : 140.0f;
            ++cells[{int((mine.position.x - from) / width), int(mine.position.y / (100.0f / 3))}];
        }
        EXPECT_EQ(cells.size(), c.distinctCells) << c.bombs;
        for (const auto& [cell, count] : cells)
            EXPECT_LE(count, 2);
        mines->setListener(nullptr);
    }
}

TEST_F(Orders, AMineGoesOffOnceUnderEnemiesAndSparesHeadquarters) {
    setOrderStat(T::MinesDeployment, "bomb_count", 1);
    setOrderStat(T::MinesDeployment, "bomb_places_YxY", 1);
    // Listeners outlive the abilities that tell them.
    OrderEvents events;
    OrderEvents none;
    auto one = order<MinesDeploymentAbility>(T::MinesDeployment);
    one->setListener(&events);
    Ability::Positions positions;
    one->deploy(Team::Left, true, positions);
    ASSERT_EQ(events.mines.size(), 1u);
    const battle::EventPoint at = events.mines[0].position;
    BattleUnit* hq = still(Name::Headquarters, Team::Right, at.x, at.y);
    battle->runFor(0.5f);
    EXPECT_EQ(hq->getHealth(), 100);
    BattleUnit* first = still(Name::T34, Team::Right, at.x + 1, at.y);
    BattleUnit* second = still(Name::T34, Team::Right, at.x - 1, at.y);
    battle->runFor(0.5f);
    EXPECT_LT(first->getHealth(), 100);
    const float after = second->getHealth();
    EXPECT_LT(after, 100);
    EXPECT_EQ(hq->getHealth(), 100);
    battle->runFor(0.5f);
    EXPECT_EQ(second->getHealth(), after);
    EXPECT_EQ(std::count_if(events.lines.begin(), events.lines.end(),
                            [](const std::string& line) { return line.rfind("boom", 0) == 0; }),
              1);

    logs().expectLog(checkReport("mGridY >= 1 && mGridY <= kMaxGrid"));
    setOrderStat(T::MinesDeployment, "bomb_places_YxY", 33);
    auto tooWide = order<MinesDeploymentAbility>(T::MinesDeployment);
    tooWide->setListener(&none);
    tooWide->deploy(Team::Left, true, positions);
    EXPECT_TRUE(none.lines.empty());
}

} // namespace commander_orders_test

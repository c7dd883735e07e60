// Gears of a VYX battle (the enemy headquarters' losses, kills, the
// consolation of a long defeat), the upgrades they buy, and the
// headquarters' health from the formations.
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/battle/vyx_battle.h"

#include <gtest/gtest.h>

namespace vyx_gears_test {

using namespace battle_test;
using battle::Team;
using battle::api::BattleUnit;
using Result = VYXBattlefield::UpgradeBonusResult;
using gameAPI::Unit;
using Name = Unit::Name;
using Tier = Unit::Tier;
using Type = Unit::Type;
using test_support::checkReport;
using test_support::logs;
namespace vyx = battle::api::vyx_current_battle_context;

class VYXGears : public VyxBattleTest {
protected:
    void begin(const std::vector<SquadRow>& enemy = {{Name::PanzerIv, Tier::Rare, 10, 41}}) {
        gameAPI::Formation::Pairs formation;
        for (size_t i = 0; i < enemy.size(); ++i)
            formation.emplace_back(uint32_t(i + 1), enemy[i].uid);
        ASSERT_TRUE(load(squadOf({{Name::T34, Tier::Rare, 10, 31}}), squadOf(enemy, formation)));
        start();
    }
    // Event `type` about `unit`, as the view side's translators post it.
    void post(battle::BattleEvent::Type type, const BattleUnit& unit) {
        battle::BattleEvent event(type, unit.getUID(), 0, field().getBattleTime());
        event.set<int32_t>(16, int32_t(unit.getCurrentTeam()));
        event.set<int32_t>(20, int32_t(unit.getUnit().getName()));
        field().getBattleLog().onEvent(event);
    }
    VYXBattleUnitHQ& enemyHQ() { return *headquarters(Team::Right)[0]; }
};

TEST_F(VYXGears, TheEnemyHeadquartersPaysForEachPercentItLosesOnce) {
    begin();
    modeLines.lines.clear();
    struct Case {
        float health;
        unsigned earned;
    };
    // 3 % at once, health regained, then one more percent below the lowest.
    for (const Case& c : {Case{97, 3}, Case{100, 3}, Case{97.5f, 3}, Case{96.5f, 4}, Case{0, 100}}) {
        enemyHQ().setHealth(c.health);
        post(battle::BattleEvent::UnitHit, enemyHQ());
        EXPECT_EQ(c.earned, field().getEarnedGears()) << c.health;
    }
    EXPECT_EQ(100u, field().getGears());
    EXPECT_EQ((std::vector<std::string>{"point 3 220 68.5", "point 1 220 68.5", "point 96 220 68.5"}),
              modeLines.lines);
}

TEST_F(VYXGears, KillsPayByTypeOnlyForOrdinaryEnemies) {
    begin();
    struct Case {
        Team team;
        Name kind;
        unsigned gears;
    };
    for (const Case& c : {Case{Team::Right, Name::HqSniper, 0}, Case{Team::Right, Name::Barricade, 0},
                          Case{Team::Left, Name::T34, 0}, Case{Team::Right, Name::UssrInfantry, 1},
                          Case{Team::Right, Name::T34, 2}, Case{Team::Right, Name::Su76, 3}}) {
        const unsigned before = field().getEarnedGears();
        BattleUnit* unit = place(c.team, c.kind, {100, 48.5f});
        unit->setHealth(0);
        post(battle::BattleEvent::UnitDeath, *unit);
        EXPECT_EQ(c.gears, field().getEarnedGears() - before) << Unit::nameToString(c.kind);
    }
    // Headquarters have no type to pay for.
    const unsigned before = field().getEarnedGears();
    post(battle::BattleEvent::UnitDeath, *headquarters(Team::Right)[1]);
    EXPECT_EQ(before, field().getEarnedGears());
}

TEST_F(VYXGears, ALongDefeatWithoutGearsPaysTheMinimumReward) {
    struct Case {
        float seconds;
        bool win;
        bool earnedBefore;
        unsigned earned;
    };
    // 31.2 s of steps make 31 whole seconds whatever the float sum's last bits.
    for (const Case& c : {Case{31.2f, false, false, 2}, Case{30, false, false, 0},
                          Case{31.2f, true, false, 0}, Case{31.2f, false, true, 1}}) {
        vyx::testing::reset();
        vyx::testing::setLayout(true, false);
        renew();
        begin();
        if (c.earnedBefore) {
            BattleUnit* unit = place(Team::Right, Name::UssrInfantry, {100, 48.5f});
            unit->setHealth(0);
            post(battle::BattleEvent::UnitDeath, *unit);
        }
        vyx->runFor(c.seconds);
        if (c.win)
            enemyHQ().setHealth(0);
        else
            headquarters(Team::Left)[0]->setHealth(0);
        vyx->step();
        ASSERT_TRUE(field().isFinished());
        EXPECT_EQ(c.earned, field().getEarnedGears()) << c.seconds << " " << c.win;
        EXPECT_EQ(c.win ? 0u : c.earned, vyx::getGears()) << c.seconds << " " << c.win;
        // Nothing is added once the battle is over.
        post(battle::BattleEvent::UnitHit, enemyHQ());
        EXPECT_EQ(c.earned, field().getEarnedGears());
    }
}

TEST_F(VYXGears, UpgradesAndArmiesCostTheirGears) {
    begin();
    EXPECT_EQ(Result::NotAvailable, field().canUnlockArmy(Type::Infantry));
    EXPECT_EQ(Result::Ok, field().canUnlockArmy(Type::Artillery));
    EXPECT_EQ(Result::NotEnoughGears, field().canUnlockArmy(Type::Tank));
    logs().expectLog(checkReport("!\"Invalid \" \"gameAPI::Unit::Type\" \" enum value!!!\""));
    EXPECT_EQ(Result::InvalidType, field().canUnlockArmy(Type::Num));
    field().unlockArmy(Type::Artillery);
    EXPECT_TRUE(field().isArmyUnlocked(Type::Artillery));
    logs().expectLog(checkReport("canUnlockArmy(unitType) == UpgradeBonusResult::Ok"));
    field().unlockArmy(Type::Tank);
    EXPECT_FALSE(field().isArmyUnlocked(Type::Tank));

    // Levels 0 to 2; level 2 costs 5 gears and gives 1.5 times the base health.
    EXPECT_EQ(2u, field().getMaxBaseHpLevel());
    EXPECT_EQ(5u, field().getNextBaseHpLevelCost());
    EXPECT_EQ(Result::NotEnoughGears, field().canUpgradeBaseHpLevel());
    const unsigned health = field().updatePlayerHeadquartersHealth();
    vyx::setGears(9);
    field().upgradeBaseHpLevel();
    EXPECT_EQ(2u, vyx::getHpLevel());
    EXPECT_EQ(4u, vyx::getGears());
    EXPECT_EQ(Result::NotAvailable, field().canUpgradeBaseHpLevel());
    EXPECT_GT(field().updatePlayerHeadquartersHealth(), health);

    EXPECT_FLOAT_EQ(1.0f, field().getEnergyProduction());
    field().upgradeEnergyProductionLevel();
    EXPECT_FLOAT_EQ(1.5f, field().getEnergyProduction());
    EXPECT_EQ(1u, vyx::getGears());
    logs().expectLog(checkReport("canUpgradeEnergyProductionLevel() == UpgradeBonusResult::Ok"));
    field().upgradeEnergyProductionLevel();
    EXPECT_EQ(2u, vyx::getEnergyLevel());
}

TEST_F(VYXGears, WithoutLevelTablesUpgradesAreFreeAndNeverTop) {
    game_test::configDict(27, "vyx.bonus").removeElem("base_hp_coeff");
    renew();
    begin();
    EXPECT_EQ(4294967295u, field().getMaxBaseHpLevel());
    EXPECT_EQ(0u, field().getNextBaseHpLevelCost());
    EXPECT_EQ(Result::Ok, field().canUpgradeBaseHpLevel());
    // No coefficient: the player's headquarters has no health.
    EXPECT_EQ(0u, field().updatePlayerHeadquartersHealth());
}

TEST_F(VYXGears, HeadquartersHealthComesFromTheFormations) {
    // armored_troops has 500 hp: 24.69 times that is the formation sum 12345.
    game_test::setConfigFloat(27, "vyx.bonus", "enemy_hq_health_coef", 24.69f);
    begin({{Name::ArmoredTroops, Tier::Common, 1, 41}});
    ASSERT_DOUBLE_EQ(
        500.0, slots().getSlots(Team::Right)[0].getUnitName().getAttribute(Unit::Attribute::Hp, 0, false));
    EXPECT_EQ(12300u, field().updateHeadquartersHealth(Team::Right));
    EXPECT_FLOAT_EQ(12300.0f, enemyHQ().getMaxHealth());

    // The player's: seven times the slots' mean hp at coefficient 1.
    const double hp =
        slots().getSlots(Team::Left)[0].getUnitName().getAttribute(Unit::Attribute::Hp, 0, false);
    EXPECT_EQ(unsigned(hp * 7) / 100 * 100, field().updateHeadquartersHealth(Team::Left));
}

TEST_F(VYXGears, DefenseBuildingsTakeOneShareOfTheHeadquartersHealthEach) {
    battle::api::vyx_current_battle_context::testing::setLayout(false, true);
    game_test::installConfigText(
        27, "<key>vyx</key><dict>"
            "<key>bonus</key><dict><key>enemy_hq_health_coef</key><real>24.69</real></dict>"
            "<key>defense_buildings</key><dict><key>buildings</key>"
            "<array><dict/><dict/></array></dict></dict>");
    begin({{Name::ArmoredTroops, Tier::Common, 1, 41}});
    EXPECT_EQ(7400u, field().updateHeadquartersHealth(Team::Right));
    std::vector<float> buildings;
    for (BattleUnit* unit : field().getUnits(Team::Right, -1, true))
        buildings.push_back(unit->getMaxHealth());
    EXPECT_EQ((std::vector<float>{2469, 2469}), buildings);
}

TEST_F(VYXGears, AnEmptyFormationGivesNoHealthRatherThanNoNumber) {
    ASSERT_TRUE(load(squadOf({}), squadOf({{Name::PanzerIv, Tier::Rare, 10, 41}}, {{1, 41}})));
    EXPECT_EQ(0u, field().updateHeadquartersHealth(Team::Left));
    EXPECT_FLOAT_EQ(0.0f, headquarters(Team::Left)[0]->getMaxHealth());
}

} // namespace vyx_gears_test

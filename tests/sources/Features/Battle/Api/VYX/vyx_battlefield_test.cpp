// The VYX lane battle on the harness's clock: headquarters and proxies,
// defense buildings, the end rules, the player's automatic army, the
// retarget check and the enemy headquarters' kill timer.
#include "sources/Features/Battle/Api/Units/TargetFinder.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/battle/unit_event_poster.h"
#include "tests/support/battle/vyx_battle.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vyx_battlefield_test {

using namespace battle_test;
using gameAPI::BattleResult;
using gameAPI::Unit;
using Name = Unit::Name;
using Tier = Unit::Tier;
using test_support::checkReport;
using test_support::logs;
namespace vyx = battle::api::vyx_current_battle_context;

// Three units of each type, nine kinds in all.
std::vector<SquadRow> allKinds() {
    return {{Name::UssrInfantry, Tier::Rare, 10, 61},
            {Name::UssrInfantry, Tier::Common, 9, 62},
            {Name::Stg44Soldiers, Tier::Common, 1, 63},
            {Name::T34, Tier::Rare, 10, 64},
            {Name::Kv1, Tier::Rare, 10, 65},
            {Name::PanzerIv, Tier::Common, 1, 66},
            {Name::Su76, Tier::Rare, 10, 67},
            {Name::Lefh18, Tier::Rare, 10, 68},
            {Name::BisonIi, Tier::Common, 1, 69}};
}

gameAPI::Squad enemySquad() {
    return vyxSquad({{Name::PanzerIv, Tier::Rare, 10, 41}, {Name::Stg44Soldiers, Tier::Common, 6, 42}},
                    {{1, 41}, {2, 42}});
}

class VYX : public VyxBattleTest {};

TEST_F(VYX, EachTeamHasARealHeadquartersAndTwoProxiesAtItsEndOfTheRoads) {
    ASSERT_TRUE(load(squadOf({{Name::T34, Tier::Rare, 10, 31}}), enemySquad()));
    for (battle::Team team : {battle::Team::Left, battle::Team::Right}) {
        const std::vector<VYXBattleUnitHQ*> hqs = headquarters(team);
        ASSERT_EQ(3u, hqs.size());
        EXPECT_FALSE(hqs[0]->isProxy());
        const float distance = team == battle::Team::Left ? 0.0f : 200.0f;
        // Lanes 4, 1 and 7: the middles of roads 1, 0 and 2.
        const float across[] = {48.5f, 13.5f, 84.0f};
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_FLOAT_EQ(distance, hqs[i]->getX());
            EXPECT_FLOAT_EQ(across[i], hqs[i]->getY());
            EXPECT_EQ(i == 0 ? nullptr : hqs[0], hqs[i]->getRealHQ());
        }
    }
    // Units of the headquarters' kind on a road, on every road, and without them.
    EXPECT_EQ(1u, field().getUnits(battle::Team::Right, 2, false).size());
    EXPECT_EQ(3u, field().getUnits(battle::Team::Right, -1, false).size());
    EXPECT_TRUE(field().getUnits(battle::Team::Right, -1, true).empty());
    EXPECT_EQ(6u, field().getUnits(battle::Team::Both, -1, false).size());
    logs().expectLog(checkReport("line < 3"));
    EXPECT_TRUE(field().getUnits(battle::Team::Right, 3, false).empty());
    // The enemy's formation and the player's automatic army stand in their slots.
    EXPECT_TRUE(field().hasUnitWithName(Name::PanzerIv, 1));
    EXPECT_FALSE(field().hasUnitWithName(Name::PanzerIv, 0));
    EXPECT_TRUE(field().hasUnitWithName(Name::T34, 0));
    EXPECT_EQ(2u, vyx->listener.of("onUpdateUnits").size() - modeLines.lines.size());
}

TEST_F(VYX, DefenseBuildingKindsFollowTheirSeed) {
    struct Case {
        uint32_t index;
        uint32_t mission;
        Name kind;
    };
    for (const Case& c : {Case{0, 0, Name::HqSniper}, Case{0, 1, Name::HqSniper}, Case{0, 2, Name::HqSniper},
                          Case{0, 3, Name::HqMachinegun}, Case{2, 0, Name::HqMachinegun},
                          Case{1, 4294967295u, Name::HqSniper}})
        EXPECT_EQ(c.kind, VYXBattlefield::getDefenseBuildingKind(c.index, c.mission))
            << c.index << " " << c.mission;
}

TEST_F(VYX, DefenseBuildingsStandWhereTheConfigPutsThem) {
    vyx::testing::setLayout(false, true);
    game_test::installConfigText(
        27, "<key>vyx</key><dict><key>defense_buildings</key><dict><key>buildings</key><array>"
            "<dict><key>distance_from_player_base</key><real>300</real></dict>"
            "<dict><key>distance_from_top_of_the_battlefield</key><real>20</real></dict>"
            "</array></dict></dict>");
    ASSERT_TRUE(load(squadOf({{Name::T34, Tier::Rare, 10, 31}}), enemySquad()));
    EXPECT_EQ(2, field().getDefenseBuildingsCount());
    std::vector<std::string> buildings;
    for (battle::api::BattleUnit* unit : field().getUnits(battle::Team::Right, -1, true))
        buildings.push_back(std::string(Unit::nameToString(unit->getUnit().getName())) + " " +
                            number(unit->getX()) + " " + number(unit->getY()));
    EXPECT_EQ((std::vector<std::string>{"hq_sniper 300 50", "hq_sniper 200 20"}), buildings);
    // The road is the defense buildings' length; the headquarters stand at its end.
    EXPECT_FLOAT_EQ(600.0f, headquarters(battle::Team::Right)[0]->getX());
}

TEST_F(VYX, TheBattleEndsWhenAHeadquartersFalls) {
    struct Case {
        float left;
        float right;
        BattleResult result;
    };
    // Both at once is a defeat; a health that rounds to under one point counts as none.
    for (const Case& c : {Case{0, 0, BattleResult::Lose}, Case{50, 0, BattleResult::Win},
                          Case{0, 50, BattleResult::Lose}, Case{80, 0.001f, BattleResult::Win}}) {
        renew();
        ASSERT_TRUE(load(squadOf({{Name::T34, Tier::Rare, 10, 31}}), enemySquad()));
        start();
        vyx->step();
        ASSERT_FALSE(field().isFinished());
        headquarters(battle::Team::Left)[0]->setHealth(c.left);
        headquarters(battle::Team::Right)[0]->setHealth(c.right);
        vyx->step();
        ASSERT_TRUE(field().isFinished());
        const std::vector<std::string> finishes = vyx->listener.of("onBattleFinish");
        ASSERT_EQ(1u, finishes.size());
        EXPECT_EQ(0u,
                  finishes[0].find("onBattleFinish result " + std::to_string(int(c.result)) + " reason 0"))
            << c.left << " " << c.right;
    }
}

TEST_F(VYX, TheAutomaticArmyTakesTwoOfEachTypeOneKindAPassSixInAll) {
    ASSERT_TRUE(load(squadOf(allKinds()), enemySquad()));
    std::vector<uint32_t> placed;
    for (const battle::api::BattleUnitSlot& slot : slots().getSlots(battle::Team::Left))
        placed.push_back(slot.getUnitName().getUID());
    // Infantry: the stronger ussr_infantry, then the other kind; tanks and
    // artillery: the two strongest.
    ASSERT_EQ(6u, placed.size());
    EXPECT_EQ(61u, placed[0]);
    EXPECT_EQ(63u, placed[1]);
    std::vector<uint32_t> rest(placed.begin() + 2, placed.end());
    std::sort(rest.begin(), rest.end());
    EXPECT_EQ((std::vector<uint32_t>{64, 65, 67, 68}), rest);
    // The enemy's two, then the player's six.
    EXPECT_EQ(8u, modeLines.lines.size());
    // Six stand: nothing more goes in. A freed slot takes the strongest of its type again.
    field().selectUnitsForBattle();
    EXPECT_EQ(8u, modeLines.lines.size());
    const uint32_t freed = slots().getSlots(battle::Team::Left)[5].getUnitName().getUID();
    slots().removeUnit(battle::Team::Left, slots().getSlots(battle::Team::Left)[5].getUnitName());
    field().selectUnitsForBattle();
    EXPECT_EQ(freed, slots().getSlots(battle::Team::Left)[5].getUnitName().getUID());
    EXPECT_EQ(10u, modeLines.lines.size());
}

TEST_F(VYX, FirstBattlePrioritiesComeBeforePower) {
    game_test::setConfigInt(27, "vyx.units_first_battle_selection_priority", "panzer_iv", 1);
    renew();
    ASSERT_TRUE(load(squadOf(allKinds()), enemySquad()));
    EXPECT_EQ(66u, slots().getSlots(battle::Team::Left)[2].getUnitName().getUID());
}

TEST_F(VYX, ThePlayersUnitsDropHeadquartersTargetsOnceASecond) {
    ASSERT_TRUE(load(squadOf({{Name::T34, Tier::Rare, 10, 31}}), enemySquad()));
    start();
    VYXBattleUnit* tank = place(battle::Team::Left, Name::T34, {20, 48.5f});
    // Artillery in the tank's reach, firing at it, is no attacker it would turn to.
    VYXBattleUnit* artillery = place(battle::Team::Right, Name::BisonIi, {80, 48.5f});
    tank->setTarget(headquarters(battle::Team::Right)[0]);
    // The clock of the check started with the battle; the tank acts a second
    // after it came and keeps its target until then.
    vyx->step(58);
    EXPECT_EQ(headquarters(battle::Team::Right)[0], tank->getTarget());
    vyx->step(30);
    EXPECT_EQ(artillery, tank->getTarget());
}

TEST_F(VYX, TheEnemyHeadquartersFallsOnlyWithAKillTimer) {
    for (float seconds : {0.0f, 2.0f}) {
        renew();
        game_test::setConfigFloat(27, "vyx", "time_to_kill_enemy_hq", seconds);
        ASSERT_TRUE(load(squadOf({{Name::T34, Tier::Rare, 10, 31}}), enemySquad()));
        start();
        VYXBattleUnit* enemy = place(battle::Team::Right, Name::Stg44Soldiers, {190, 48.5f});
        UnitEventPoster poster(*enemy);
        enemy->addListener(&poster);
        field().killUnits(battle::Team::Right);
        EXPECT_FALSE(headquarters(battle::Team::Right)[0]->isDead());
        EXPECT_FLOAT_EQ(seconds, field().getEnemyHQKillTimer());
        vyx->runFor(2.1f);
        EXPECT_EQ(seconds > 0, field().isFinished()) << seconds;
        enemy->removeListener(&poster);
    }
    EXPECT_EQ(0u, vyx->listener.of("onBattleFinish")[0].find("onBattleFinish result 0"));
    // Proxies are never struck; their real headquarters fell.
    EXPECT_FALSE(headquarters(battle::Team::Right)[1]->isDead());
}

} // namespace vyx_battlefield_test

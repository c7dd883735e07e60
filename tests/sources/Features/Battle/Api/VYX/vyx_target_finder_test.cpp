// The smart army's target choice: the preferred type before an attacker,
// the reach held short of the enemy's defense buildings, the search within
// the detection radius first, debuff units passing over their own debuff,
// and an attacker kept as the target.
#include "sources/Features/Battle/Api/Abilities/AbilitiesFactory.h"
#include "sources/Features/Battle/Api/Abilities/Ability.h"
#include "sources/Features/Battle/Api/Modifiers/Modifier.h"
#include "sources/Features/Battle/Api/VYX/Units/VYXTargetFinder.h"
#include "sources/Features/Battle/Api/VYX/vyx_battle_params.h"
#include "tests/support/battle/target_trace.h"
#include "tests/support/battle/vyx_battle.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vyx_target_finder_test {

using namespace battle_test;
using battle::Team;
using battle::api::BattleUnit;
using battle::api::VYXTargetFinder;
using gameAPI::Unit;
using Name = Unit::Name;
using Tier = Unit::Tier;

constexpr float kRoad1 = 48.5f;

class VYXTargets : public VyxBattleTest {
protected:
    void SetUp() override {
        VyxBattleTest::SetUp();
        game_test::configDict(27, "vyx").addBool("smart_army", true);
    }
    void begin() {
        ASSERT_TRUE(load(squadOf({{Name::T34, Tier::Rare, 10, 31}}),
                         squadOf({{Name::PanzerIv, Tier::Rare, 10, 41}}, {{1, 41}})));
        start();
    }
    static VYXTargetFinder& finderOf(VYXBattleUnit* unit) {
        return dynamic_cast<VYXTargetFinder&>(unit->getTargetFinder());
    }
    static float firstDistance(VYXBattleUnit* unit) {
        return float(unit->getParamsLogic().getParams().mDistMin);
    }
};

TEST_F(VYXTargets, ThePreferredTypeInReachComesBeforeAnAttacker) {
    begin();
    // t_34 prefers artillery.
    VYXBattleUnit* tank = place(Team::Left, Name::T34, {50, kRoad1});
    VYXBattleUnit* attacker = place(Team::Right, Name::UssrInfantry, {80, kRoad1});
    VYXBattleUnit* artillery = place(Team::Right, Name::BisonIi, {50 + firstDistance(tank) - 5, kRoad1});
    finderOf(tank).addAttacker(attacker);
    EXPECT_EQ(artillery, finderOf(tank).findTarget(tank));
    artillery->setHealth(0);
    EXPECT_EQ(attacker, finderOf(tank).findTarget(tank));
    // A recorded attacker is kept; another target is given up for it.
    EXPECT_FALSE(finderOf(tank).needsNewTarget(attacker));
    VYXBattleUnit* other = place(Team::Right, Name::Stg44Soldiers, {90, kRoad1});
    EXPECT_TRUE(finderOf(tank).needsNewTarget(other));
    // Artillery is no attacker to record.
    VYXBattleUnit* gun = place(Team::Right, Name::Lefh18, {120, kRoad1});
    finderOf(tank).addAttacker(gun);
    EXPECT_FALSE(finderOf(tank).isAttacker(gun));
}

TEST_F(VYXTargets, ThePlayersUnitsReachNoFurtherThanTheFirstDistancePastADefenseBuilding) {
    // A field with defense buildings: the road is 600 long.
    battle::api::vyx_current_battle_context::testing::setLayout(false, true);
    begin();
    VYXBattleUnit* tank = place(Team::Left, Name::Kv1, {0, 50});
    const float reach = 300 + firstDistance(tank);
    tank->setPosition(reach - 50, 50);
    VYXBattleUnit* building = place(Team::Right, Name::HqSniper, {300, 50});
    VYXBattleUnit* within = place(Team::Right, Name::Stg44Soldiers, {reach, 50});
    VYXBattleUnit* beyond = place(Team::Right, Name::Stg44Soldiers, {reach + 10, 50});
    // Beyond the detection radius the limit does not apply.
    VYXBattleUnit* far = place(Team::Right, Name::Stg44Soldiers, {reach + 200, 50});
    const std::vector<BattleUnit*> candidates = finderOf(tank).getVYXCandidates();
    const auto has = [&](BattleUnit* unit) {
        return std::find(candidates.begin(), candidates.end(), unit) != candidates.end();
    };
    EXPECT_TRUE(has(building));
    EXPECT_TRUE(has(within));
    EXPECT_FALSE(has(beyond));
    EXPECT_TRUE(has(far));
    // Once the building falls, the whole road is in reach.
    building->setHealth(0);
    const std::vector<BattleUnit*> open = finderOf(tank).getVYXCandidates();
    for (BattleUnit* unit : {building, within, beyond, far})
        EXPECT_NE(std::find(open.begin(), open.end(), unit), open.end());
}

TEST_F(VYXTargets, TheFirstSearchKeepsToTheDetectionRadius) {
    begin();
    // kv_1 prefers infantry; its radius is the tanks' 100.
    VYXBattleUnit* tank = place(Team::Left, Name::Kv1, {20, kRoad1});
    VYXBattleUnit* near = place(Team::Right, Name::BisonIi, {110, kRoad1});
    VYXBattleUnit* preferred = place(Team::Right, Name::UssrInfantry, {170, kRoad1});
    EXPECT_EQ(near, finderOf(tank).findTarget(tank));
    near->setHealth(0);
    EXPECT_EQ(preferred, finderOf(tank).findTarget(tank));
    // A unit on another road is no candidate at all.
    preferred->setPosition(170, 13.5f);
    EXPECT_NE(preferred, finderOf(tank).findTarget(tank));
}

TEST_F(VYXTargets, ADebuffUnitPassesOverEnemiesUnderItsOwnDebuff) {
    begin();
    // t_34 is a debuff unit preferring artillery.
    VYXBattleUnit* tank = place(Team::Left, Name::T34, {20, kRoad1});
    ASSERT_TRUE(tank->isDebuffUnit());
    battle::api::Ability* ability =
        battle::api::AbilitiesFactory::create(gameAPI::AbilityType::Demoralization, 1, tank);
    ASSERT_NE(ability, nullptr);
    tank->addAbility(ability);
    VYXBattleUnit* debuffed = place(Team::Right, Name::BisonIi, {50, kRoad1});
    VYXBattleUnit* infantry = place(Team::Right, Name::UssrInfantry, {40, kRoad1});
    VYXBattleUnit* next = place(Team::Right, Name::Lefh18, {80, kRoad1});
    EXPECT_EQ(debuffed, finderOf(tank).findTarget(tank));
    debuffed->addModifier({tank, Team::Left, ability},
                          battle::api::ModifierType::DemoralizationIncreaseIncomeDamage, 10, 5);
    EXPECT_EQ(next, finderOf(tank).findTarget(tank));
    EXPECT_TRUE(finderOf(tank).needsNewTarget(debuffed));
    EXPECT_FALSE(finderOf(tank).needsNewTarget(next));
    EXPECT_NE(infantry, finderOf(tank).findTarget(tank));
}

// Mixed units of both sides over the three roads, the smart army's tanks
// and artillery among them: the trace is that of searches scanning every
// unit of the road, which the indexed searches must choose alike.
TEST_F(VYXTargets, ABattleOnThreeRoadsFightsAsBefore) {
    begin();
    constexpr Name kKinds[] = {Name::T34,    Name::UssrInfantry, Name::Su76,          Name::PanzerIv,
                               Name::Lefh18, Name::Panther,      Name::ArmoredTroops, Name::BisonIi,
                               Name::Kv1,    Name::Stg44Soldiers};
    for (int i = 0; i < 36; ++i) {
        for (Team team : {Team::Left, Team::Right}) {
            const float across =
                battle::vyx_getLinePosition(unsigned(3 * (i % 3) + i / 3 % 3), true, nullptr);
            const float distance = 40 + float(i / 9) * 6;
            place(team, kKinds[(i + (team == Team::Right ? 3 : 0)) % std::size(kKinds)],
                  {team == Team::Left ? distance : 200 - distance, across});
        }
    }
    EXPECT_EQ(targetTrace(field(), 15 * 60, [&] { vyx->step(); }),
              "900 steps, 56 dead, 8bc32c01a42fba1d61b810ec81bd8a79");
}

} // namespace vyx_target_finder_test

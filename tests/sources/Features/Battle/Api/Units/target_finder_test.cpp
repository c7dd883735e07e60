// Which enemy a unit takes as its target.
#include "sources/Features/Battle/Api/Units/TargetFinder.h"
#include "tests/support/battle/unit_fixture.h"

#include <gtest/gtest.h>

namespace target_finder_test {

using namespace battle_test;
using Type = gameAPI::Unit::Type;

class Targets : public UnitTest {};

TEST_F(Targets, AnInfantryAttackerIsKeptOverANearerEnemyUnlessTheUnitIgnoresManipulation) {
    BattleUnit* unit = makeUnit(Name::T34, Team::Left, 0);
    BattleUnit* attacker = makeUnit(Name::UssrInfantry, Team::Right, 100);
    BattleUnit* nearer = makeUnit(Name::Kv1, Team::Right, 50);
    EXPECT_EQ(unit->getTargetFinder().findTarget(unit), nearer);

    attacker->setTarget(unit);
    EXPECT_EQ(unit->getTargetFinder().findTarget(unit), attacker);
    EXPECT_TRUE(unit->getTargetFinder().needsNewTarget(nearer));
    EXPECT_FALSE(unit->getTargetFinder().needsNewTarget(attacker));

    unit->addModifier({}, ModifierType::IgnoreTargetManipulatingAssist, 5, 0);
    unit->getParamsLogic().recompute();
    EXPECT_FALSE(unit->getTargetFinder().needsNewTarget(nearer));

    // A dead attacker or one gone over to the unit's side leaves the lists.
    attacker->setHealth(0);
    unit->getTargetFinder().update(0);
    EXPECT_TRUE(unit->getTargetFinder().getAllAttackers().empty());
}

TEST_F(Targets, InfantryAvoidingEngagedEnemiesTakesAFreeOneWhileOneExists) {
    BattleUnit* unit = makeUnit(Name::UssrInfantry, Team::Left, 0);
    BattleUnit* other = makeUnit(Name::UssrInfantry, Team::Left, 10);
    unit->getTargetFinder().init(unit, &unit->getParamsLogic(), Type::Infantry, Type::Artillery, true);
    BattleUnit* engaged = makeUnit(Name::UssrInfantry, Team::Right, 50);
    BattleUnit* free = makeUnit(Name::UssrInfantry, Team::Right, 150);
    other->setTarget(engaged);
    EXPECT_EQ(unit->getTargetFinder().findTarget(unit), free);

    other->setTarget(free);
    BattleUnit* third = makeUnit(Name::UssrInfantry, Team::Left, 20);
    third->setTarget(engaged);
    // Both engaged: the nearer again.
    EXPECT_EQ(unit->getTargetFinder().findTarget(unit), engaged);
}

TEST_F(Targets, PreferredTypesFirstHeadquartersLastAndTiesKeepTheEarlierUnit) {
    BattleUnit* unit = makeUnit(Name::T34, Team::Left, 0);
    BattleUnit* infantry = makeUnit(Name::UssrInfantry, Team::Right, 20);
    BattleUnit* first = makeUnit(Name::Kv1, Team::Right, 80);
    makeUnit(Name::PanzerIv, Team::Right, 80);
    EXPECT_EQ(unit->getTargetFinder().findTarget(unit), first);

    first->setHealth(0);
    BattleUnit* artillery = makeUnit(Name::Su76, Team::Right, 120);
    EXPECT_NE(unit->getTargetFinder().findTarget(unit), infantry);
    for (BattleUnit* enemy : battle->field->getUnits(Team::Right, -1, false))
        if (enemy->getType() == Type::Tank)
            enemy->setHealth(0);
    EXPECT_EQ(unit->getTargetFinder().findTarget(unit), artillery);
}

TEST_F(Targets, ARandomTargetIsALiveEnemyWithinTheFarDistance) {
    setStats(Name::T34, {{"dist_min", 10}, {"dist_max", 100}});
    BattleUnit* unit = makeUnit(Name::T34, Team::Left, 0);
    makeUnit(Name::Kv1, Team::Right, 150);
    EXPECT_EQ(unit->getTargetFinder().findRandomTarget(unit), nullptr);
    BattleUnit* near = makeUnit(Name::Kv1, Team::Right, 60);
    EXPECT_EQ(unit->getTargetFinder().findRandomTarget(unit), near);
}

} // namespace target_finder_test

// Which enemy a unit takes as its target.
#include "sources/Features/Battle/Api/Units/TargetFinder.h"
#include "tests/support/battle/target_trace.h"
#include "tests/support/battle/unit_fixture.h"

#include <gtest/gtest.h>

#include <string>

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

TEST_F(Targets, AnEnemyMovedPlacedRevivedOrSwitchedIsSeenByTheNextSearch) {
    BattleUnit* unit = makeUnit(Name::T34, Team::Left, 0);
    BattleUnit* far = makeUnit(Name::Kv1, Team::Right, 150);
    BattleUnit* near = makeUnit(Name::PanzerIv, Team::Right, 50);
    TargetFinder& finder = unit->getTargetFinder();
    EXPECT_EQ(finder.findTarget(unit), near);

    // Walking past the other in small steps, then placed back at a jump.
    for (int i = 0; i < 60; ++i) {
        near->setPosition(near->getX() + 2, 0);
        EXPECT_EQ(finder.findTarget(unit), near->getX() < 150 ? near : far) << near->getX();
    }
    near->setPosition(20, 0);
    EXPECT_EQ(finder.findTarget(unit), near);
    far->setPosition(10, 3);
    EXPECT_EQ(finder.findTarget(unit), far);

    // Dead, then back.
    far->setHealth(0);
    EXPECT_EQ(finder.findTarget(unit), near);
    far->setHealth(50);
    EXPECT_EQ(finder.findTarget(unit), far);

    // An ally gone over to the enemy becomes a target; one taken off the
    // field stops being one.
    BattleUnit* ally = makeUnit(Name::Panther, Team::Left, 5);
    ally->addModifier({}, ModifierType::ChangeTeam, 5, 0);
    ally->getParamsLogic().recompute();
    EXPECT_EQ(finder.findTarget(unit), ally);
    ally->markRemoved();
    EXPECT_EQ(finder.findTarget(unit), far);
}

// A seeded battle of mixed units, `perSide` a side over a few rows, on a
// test line of the given battle kind, traced for 20 s.
std::string battleTrace(int kind, int perSide) {
    constexpr Name kKinds[] = {Name::T34,     Name::UssrInfantry,  Name::Su76, Name::PanzerIv,
                               Name::Lefh18,  Name::ArmoredTroops, Name::Kv1,  Name::BisonIi,
                               Name::Panther, Name::Stg44Soldiers};
    BattleOf<> fight(7, kind);
    if (!fight.field->init(&fight.context, &fight.manager, 30))
        return "no init";
    for (int i = 0; i < perSide; ++i) {
        for (Team team : {Team::Left, Team::Right}) {
            gameAPI::Unit model;
            model.init(kKinds[(i + (team == Team::Right ? 4 : 0)) % std::size(kKinds)],
                       gameAPI::Unit::Tier::Rare, 5, true);
            const float x = team == Team::Left ? float(i % 7) * 9 : 260 - float(i % 5) * 11;
            BattleUnit* unit =
                fight.field->createUnit(team, gameAPI::EquippedUnitWithState(model), x, float(i / 7) * 5, -1);
            unit->start(nullptr, false);
        }
    }
    fight.field->start();
    return targetTrace(*fight.field, 20 * 60, [&] { fight.step(); });
}

// The traces are those of searches scanning every unit of the line, which
// the indexed searches must choose alike.
TEST_F(Targets, BattlesFightAsWhenEverySearchScannedTheLine) {
    const struct {
        int kind;
        int perSide;
        const char* trace;
    } cases[] = {
        {0, 6, "1200 steps, 6 dead, 027f5bd0f3a69481341de1609fdec1b7"},
        {0, 30, "1200 steps, 26 dead, 020640c8a3c8fcd1ecf8fde9eecde24a"},
        {2, 30, "1200 steps, 25 dead, 04b87b3773a51fd7ec011f31ec122ff7"},
        {3, 30, "1200 steps, 32 dead, 3777c74d826590fd83ffa5389fec4e9b"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(battleTrace(c.kind, c.perSide), c.trace)
            << "kind " << c.kind << ", " << c.perSide << " a side";
}

} // namespace target_finder_test

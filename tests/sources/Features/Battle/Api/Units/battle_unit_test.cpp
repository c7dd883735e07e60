// A battle unit's health, damage and steps on the battle's clock.
#include "sources/CommonApi/Gains/GainsCollection.h"
#include "sources/CommonApi/Units/power_calc.h"
#include "sources/Context/Protocol/Proto/event.pb.h"
#include "sources/Features/Battle/Api/Abilities/AbilitiesFactory.h"
#include "sources/Features/Battle/Api/Bullet/Bullet.h"
#include "sources/Features/Battle/Api/Units/BattleUnit.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/battle/test_ability.h"
#include "tests/support/battle/unit_fixture.h"
#include "tests/support/game/owner_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace battle_unit_test {

using namespace battle_test;
using test_support::checkReport;
using test_support::logs;

class Units : public UnitTest {
protected:
    static int countOf(const UnitListenerRecorder& listener, const std::string& prefix) {
        return int(std::count_if(listener.lines.begin(), listener.lines.end(),
                                 [&](const std::string& line) { return line.rfind(prefix, 0) == 0; }));
    }
};

TEST_F(Units, HealthReadsWholeAndADeadUnitHearsNoDamage) {
    BattleUnit* unit = makeUnit(Name::Kv1);
    UnitListenerRecorder listener;
    unit->addListener(&listener);
    unit->setHealth(0.4f);
    EXPECT_EQ(unit->getHealthPercentInt(), 1);
    unit->setHealth(100);
    EXPECT_EQ(unit->getHealthPercentInt(), 100);
    unit->setHealth(0);
    EXPECT_EQ(unit->getHealthPercentInt(), 0);
    unit->receiveDamage(0, nullptr, false, false, false, false, 100);
    EXPECT_TRUE(listener.lines.empty());
}

TEST_F(Units, ArmourReducesWeaponDamageOnly) {
    BattleUnit* unit = makeUnit(Name::Kv1);
    const float maxHealth = unit->getMaxHealth();
    const float armor = float(unit->getParamsLogic().getParams().mArmor);
    ASSERT_GT(armor, 0);
    struct Case {
        int kind;
        bool ignoreArmor;
        float kept;
    };
    const Case cases[] = {{0, false, 1 - ParamsLogic::armorReduction(armor)},
                          {1, false, 1 - ParamsLogic::armorReduction(armor)},
                          {0, true, 1},
                          {2, false, 1}};
    for (const Case& c : cases) {
        unit->setHealth(100);
        unit->receiveDamage(c.kind, nullptr, false, false, false, c.ignoreArmor, maxHealth / 10);
        EXPECT_FLOAT_EQ(100 - unit->getHealth(), 10 * c.kept) << c.kind << " " << c.ignoreArmor;
    }
}

TEST_F(Units, AttackDistanceIsDrawnBetweenTheBoundsOrIsTheLowerOneWhenTheyCross) {
    setStats(Name::Kv1, {{"dist_min", 50}, {"dist_max", 60}});
    for (int i = 0; i < 10; ++i) {
        const uint32_t distance = makeUnit(Name::Kv1)->getAttackDistance();
        EXPECT_GE(distance, 50u);
        EXPECT_LE(distance, 60u);
    }
    setStats(Name::Kv1, {{"dist_max", 40}});
    logs().expectLog(checkReport("distMax >= distMin"));
    BattleUnit* crossed = makeUnit(Name::Kv1);
    EXPECT_EQ(crossed->getAttackDistance(), 50u);
    EXPECT_TRUE(logs().contains(crossed->getDescription()));
}

TEST_F(Units, AUnitWithoutSpeedStaysWhereItIsWhileOthersCloseIn) {
    setStats(Name::Kv1, {{"speed", 0}});
    BattleUnit* still = makeUnit(Name::Kv1, Team::Left, 0);
    BattleUnit* mover = makeUnit(Name::T34, Team::Right, 180);
    battle->runFor(3);
    EXPECT_EQ(still->getX(), 0.0f);
    EXPECT_LT(mover->getX(), 180.0f);
}

TEST_F(Units, AStunnedUnitTicksButNeitherHealsTargetsNorFires) {
    setStats(Name::Kv1, {{"speed", 0}, {"hp_restore", 10}});
    // A target that never shoots back.
    setStats(Name::UssrInfantry, {{"speed", 0}, {"dist_min", 0}, {"dist_max", 0}});
    BattleUnit* unit = makeUnit(Name::Kv1, Team::Left, 0);
    makeUnit(Name::UssrInfantry, Team::Right, 30);
    UnitListenerRecorder listener;
    unit->addListener(&listener);
    unit->setHealth(50);
    unit->addModifier({}, ModifierType::Stun, 3, 0);
    battle->runFor(2);
    EXPECT_EQ(unit->getHealth(), 50.0f);
    EXPECT_EQ(unit->getTarget(), nullptr);
    EXPECT_EQ(countOf(listener, "onFire"), 0);
    EXPECT_GT(countOf(listener, "onUpdate 1"), 60);
    EXPECT_EQ(countOf(listener, "onUpdate 0"), 0);
    EXPECT_LT(unit->getParamsLogic().getModifiers()[0]->getDuration(), 1.2f);

    // Once the stun is over it heals, targets and fires.
    battle->runFor(4);
    EXPECT_GT(unit->getHealth(), 50.0f);
    EXPECT_NE(unit->getTarget(), nullptr);
    EXPECT_GT(countOf(listener, "onFire"), 0);
}

TEST_F(Units, AnOrderedShotFiresWithoutTurning) {
    setStats(Name::Kv1, {{"speed", 0}, {"dist_min", 0}, {"dist_max", 0}});
    setStats(Name::T34, {{"speed", 0}, {"dist_min", 0}, {"dist_max", 0}});
    BattleUnit* unit = makeUnit(Name::Kv1, Team::Left, 0);
    gameAPI::Unit model;
    ASSERT_TRUE(model.init(Name::T34, gameAPI::Unit::Tier::Rare, 1, true));
    BattleUnit* enemy =
        battle->field->createUnit(Team::Right, gameAPI::EquippedUnitWithState(model), 10, 80, -1);
    UnitListenerRecorder listener;
    unit->addListener(&listener);
    unit->setTarget(enemy);
    unit->setOrderedTarget(0.2f);
    EXPECT_EQ(unit->getOrderedTarget(), enemy);
    battle->runFor(1);
    EXPECT_GT(countOf(listener, "onFire"), 0);
    EXPECT_EQ(unit->getTurning().getAngle(false), 270.0f);
    EXPECT_EQ(unit->getOrderedTarget(), nullptr);
}

} // namespace battle_unit_test

namespace battle_unit_test {

class UnitAbilities : public Units {
protected:
    void TearDown() override {
        AbilitiesFactory::testing::setHook({});
        Units::TearDown();
    }
    // Every type the factory is asked for; each becomes a test ability.
    std::vector<int> asked;
    void recordFactory() {
        AbilitiesFactory::testing::setHook(
            [this](gameAPI::AbilityType type, uint32_t, const char*, BattleUnit* owner) -> Ability* {
                asked.push_back(int(type));
                return new TestAbility(*owner, int(type));
            });
    }
};

TEST_F(UnitAbilities, TheZULModeAsksTheFactoryForNoneOfItsLeftOutTypes) {
    plist::Elem stats = game_test::configDict(65, "stats.t_34");
    stats.removeElem("abilities");
    plist::Elem slots = stats.addArray("abilities");
    for (const char* name : {"ricochet", "stun", "battle_rage"})
        slots.addString(nullptr, name);
    recordFactory();
    makeUnit(*battle->field, Name::T34, Team::Left, 0, 200);
    std::sort(asked.begin(), asked.end());
    EXPECT_EQ(asked, (std::vector<int>{1, 13, 19}));

    asked.clear();
    Battle zul(1, 2);
    ASSERT_TRUE(zul.field->init(&zul.context, &zul.manager, 90));
    BattleUnit* unit = makeUnit(*zul.field, Name::T34, Team::Left, 0, 200);
    EXPECT_EQ(asked, (std::vector<int>{19}));
    EXPECT_EQ(unit->getAbilities().size(), 1u);
}

TEST_F(UnitAbilities, AbilitiesRideOnShotsButNotOnOrderedOnes) {
    setStats(Name::Kv1, {{"speed", 0}, {"dist_min", 100}, {"dist_max", 100}});
    setStats(Name::UssrInfantry, {{"speed", 0}, {"dist_min", 0}, {"dist_max", 0}});
    BattleUnit* unit = makeUnit(Name::Kv1, Team::Left, 0);
    BattleUnit* enemy = makeUnit(Name::UssrInfantry, Team::Right, 50);
    auto* ability = new TestAbility(*unit, 19, [](BattleUnit& owner) {
        auto* stun = new Action(owner.getBattlefield(), {&owner, Team::Left, nullptr}, Action::Type::Stun,
                                Action::AreaType::SingleTarget);
        stun->setDuration(1);
        return stun;
    });
    unit->addAbility(ability);
    unit->setTarget(enemy);
    unit->setOrderedTarget(0.2f);
    battle->runFor(0.5f);
    EXPECT_EQ(ability->shots, 0);

    battle->runFor(3);
    EXPECT_GT(ability->shots, 0);
    EXPECT_GT(ability->hits, 0);
    bool stunned = false;
    for (const Modifier* modifier : enemy->getParamsLogic().getModifiers())
        stunned = stunned || modifier->getType() == ModifierType::Stun;
    EXPECT_TRUE(stunned);
}

} // namespace battle_unit_test

namespace battle_unit_test {

// What the first shot of a unit looked like.
class ShotRecorder : public BattleUnit::Listener {
public:
    void onFire(Bullet* bullet, float) override {
        if (fired)
            return;
        fired = true;
        speed = bullet->getSpeed();
        area = bullet->peekMainAction()->getAreaType();
    }
    bool fired = false;
    float speed = 0;
    Action::AreaType area = Action::AreaType::SingleTarget;
};

TEST_F(Units, ModesShapeTheShotTheVYXTankHitsAnAreaAndZULSoldiersShootFaster) {
    struct Case {
        int kind;
        Name shooter;
        Action::AreaType area;
        float speedFactor;
    };
    const Case cases[] = {{0, Name::T34, Action::AreaType::SingleTarget, 1},
                          {3, Name::T34, Action::AreaType::Circle, 1},
                          {0, Name::Stg44Soldiers, Action::AreaType::SingleTarget, 1},
                          {2, Name::Stg44Soldiers, Action::AreaType::SingleTarget, 2},
                          {2, Name::UssrInfantry, Action::AreaType::SingleTarget, 1}};
    for (const Case& c : cases) {
        setStats(c.shooter, {{"speed", 0}, {"dist_min", 100}, {"dist_max", 100}, {"bullet_speed", 400}});
        setStats(Name::Kv1, {{"speed", 0}, {"dist_min", 0}, {"dist_max", 0}});
        Battle mode(1, c.kind);
        ASSERT_TRUE(mode.field->init(&mode.context, &mode.manager, 90));
        BattleUnit* unit = makeUnit(*mode.field, c.shooter, Team::Left, 0);
        makeUnit(*mode.field, Name::Kv1, Team::Right, 50);
        ShotRecorder shot;
        unit->addListener(&shot);
        mode.runFor(2);
        ASSERT_TRUE(shot.fired) << c.kind;
        EXPECT_EQ(shot.area, c.area) << c.kind;
        EXPECT_EQ(shot.speed, 400 * c.speedFactor) << c.kind;
    }
}

} // namespace battle_unit_test

namespace battle_unit_test {

TEST_F(Units, AUnitTakenOffAStartedBattleStopsAndIsSkippedButOutlivesItsBullets) {
    setStats(Name::Kv1, {{"speed", 0}, {"dist_min", 0}, {"dist_max", 0}});
    BattleUnit* shooter = makeUnit(Name::T34, Team::Left, 0);
    BattleUnit* target = makeUnit(Name::Kv1, Team::Right, 100);
    makeUnit(Name::Kv1, Team::Right, 150);
    battle->field->start();
    UnitListenerRecorder listener;
    target->addListener(&listener);
    auto* bullet = new Bullet(target, shooter, 0, 0, 0, 100);
    bullet->setMainAction(new Action(battle->field.get(), {shooter, Team::Left, nullptr},
                                     Action::Type::SimpleDamage, Action::AreaType::SingleTarget));
    ASSERT_TRUE(battle->field->addVary(bullet, Battlefield::kBattleQueue));

    battle->field->removeUnit(target);
    const auto right = battle->field->getUnits(Team::Right, -1, false);
    EXPECT_EQ(std::count(right.begin(), right.end(), target), 0);
    battle->runFor(2);
    EXPECT_EQ(countOf(listener, "onUpdate"), 0);
    EXPECT_TRUE(battle->field->getBullets().empty());
}

} // namespace battle_unit_test

namespace battle_unit_test {

TEST_F(UnitAbilities, AnAbilityCarrierHoldsOneOfEachLentTypeSortedWithFullHealth) {
    recordFactory();
    BattleUnit carrier(battle->field.get(), Team::Right);
    EXPECT_EQ(asked, (std::vector<int>{5, 6, 8, 10, 11, 15, 17, 18, 19, 22, 25, 26, 9, 20, 4, 12}));
    std::vector<int> held;
    for (const Ability* ability : carrier.getAbilities())
        held.push_back(int(ability->getType()));
    EXPECT_EQ(held, (std::vector<int>{4, 5, 6, 8, 9, 10, 11, 12, 15, 17, 18, 19, 20, 22, 25, 26}));
    EXPECT_EQ(carrier.getHealth(), 100.0f);
    EXPECT_EQ(carrier.getType(), gameAPI::Unit::Type::Infantry);
    EXPECT_EQ(carrier.getAttackDistance(), 1u);
    EXPECT_EQ(carrier.getCurrentTeam(), Team::Right);
}

TEST_F(Units, PowerRisesByTheBattlesHpGainsForTheUnitsItsGainsAreFor) {
    gameAPI::power_calc::init();
    game_test::installBundleConfig(35, "modes_gains");
    logs().expectLog(checkReport("res"));
    logs().expectLog(checkReport("!\"Invalid \" \"Tier\" \" enum value!!!\""));
    gameAPI::GainsCollection gains;
    ASSERT_TRUE(gains.load(game_test::textFixture<proto_vantor::event::Gains>("event/gains.textproto")));
    // An hp gain for all units and a damage gain for German ones: both
    // count with their hp values, the second only for German units.
    const gameAPI::Gain all = gains.at(0), german = gains.at(1);
    ASSERT_GT(all.getHpPercent(), 0);
    Battle gained(1);
    AttackContext context;
    context.gains = {all, german};
    ASSERT_TRUE(gained.context.load(&feature, context));
    ASSERT_TRUE(gained.field->init(&gained.context, &gained.manager, 90));
    for (Name name : {Name::Kv1, Name::PanzerIv}) {
        BattleUnit* plain = makeUnit(name);
        BattleUnit* raised = makeUnit(*gained.field, name, Team::Left);
        ASSERT_GT(plain->getPower(), 0u);
        const bool isGerman = gameAPI::Unit::getFactionByName(name) == gameAPI::Unit::Faction::Germany;
        const float sum = all.getHpPercent() + (isGerman ? german.getHpPercent() : 0.0f);
        EXPECT_EQ(raised->getPower(), unsigned((1 + double(sum) * 0.01) * plain->getPower())) << int(name);
    }
}

TEST_F(Units, OutsideChangesRecomputeAndOnlyTheMaximumHealthIsAnnounced) {
    BattleUnit* unit = makeUnit(Name::Kv1);
    struct Changes : BattleUnit::Listener {
        int params = 0;
        std::vector<std::string> told;
        void onParamsChanged() override { ++params; }
        void onCommanderEnergy(float value) override {
            told.push_back("energy " + std::to_string(int(value)));
        }
        void onModeFlags(int a, int b) override { told.push_back("flags " + std::to_string(a + 10 * b)); }
        void onRemoved() override { told.push_back("removed"); }
    } changes;
    unit->addListener(&changes);
    const Params base = unit->getParamsLogic().getParams();
    unit->scaleParams(2, 3, 1);
    EXPECT_EQ(int(unit->getParamsLogic().getParams().mInitialHealth), 2 * int(base.mInitialHealth));
    EXPECT_FLOAT_EQ(unit->getParamsLogic().getParams().mDamage, 3 * float(base.mDamage));
    unit->setDps(60);
    EXPECT_FLOAT_EQ(unit->getParamsLogic().getParams().mDamage, 60 / float(base.mFireRate));
    EXPECT_EQ(changes.params, 0);
    unit->setMaxHealth(777);
    EXPECT_EQ(unit->getMaxHealth(), 777.0f);
    EXPECT_EQ(changes.params, 1);
    unit->notifyCommanderEnergy(40);
    unit->notifyModeFlags(1, 2);
    unit->notifyRemoved();
    EXPECT_EQ(changes.told, (std::vector<std::string>{"energy 40", "flags 21", "removed"}));
}

TEST_F(Units, AssistTargetsTheNearestWeakEnemyOnItsLineUnlessStunnedOrIgnoring) {
    for (Name name : {Name::Kv1, Name::T34, Name::UssrInfantry})
        setStats(name, {{"speed", 0}, {"dist_min", 0}, {"dist_max", 0}});
    BattleUnit* unit = makeUnit(Name::Kv1, Team::Left, 0);
    BattleUnit* healthy = makeUnit(Name::T34, Team::Right, 10);
    BattleUnit* farWeak = makeUnit(Name::T34, Team::Right, 80);
    BattleUnit* nearWeak = makeUnit(Name::UssrInfantry, Team::Right, 40);
    BattleUnit* deadWeak = makeUnit(Name::UssrInfantry, Team::Right, 5);
    healthy->setHealth(60);
    farWeak->setHealth(20);
    nearWeak->setHealth(29);
    deadWeak->setHealth(0);
    TypedAbility ability(25);
    BattleUnit* target = nullptr;
    ASSERT_TRUE(unit->assist(target, &ability, 30, 2, 0.5f));
    EXPECT_EQ(target, nearWeak);
    EXPECT_EQ(unit->getTarget(), nearWeak);
    EXPECT_TRUE(nearWeak->getTargetFinder().isAttacker(unit));
    unit->getParamsLogic().recompute();
    EXPECT_FLOAT_EQ(unit->getParamsLogic().getParams().mCritCoef,
                    float(unit->getParamsLogic().getBaseParams().mCritCoef) + 0.5f);
    // It now ignores disorientation: dropping its target does nothing.
    unit->dropTarget();
    EXPECT_EQ(unit->getTarget(), nearWeak);

    // Ignoring assist manipulation: the bonus, but no new target.
    BattleUnit* ignoring = makeUnit(Name::Kv1, Team::Left, 0);
    ignoring->addModifier({}, ModifierType::IgnoreTargetManipulatingAssist, 5, 0);
    ignoring->getParamsLogic().recompute();
    target = nullptr;
    EXPECT_TRUE(ignoring->assist(target, &ability, 30, 2, 0.5f));
    EXPECT_EQ(target, nullptr);
    EXPECT_EQ(ignoring->getTarget(), nullptr);

    BattleUnit* stunned = makeUnit(Name::Kv1, Team::Left, 0);
    stunned->addModifier({}, ModifierType::Stun, 5, 0);
    stunned->getParamsLogic().recompute();
    EXPECT_FALSE(stunned->assist(target, &ability, 30, 2, 0.5f));
    EXPECT_EQ(stunned->getParamsLogic().getModifiers().size(), 1u);
}

TEST_F(Units, DroppingATargetLeavesItsFinderAndTheHQFormDropsOnlyHeadquartersGuns) {
    for (Name name : {Name::Kv1, Name::T34, Name::HqSniper})
        setStats(name, {{"speed", 0}, {"dist_min", 0}, {"dist_max", 0}});
    BattleUnit* unit = makeUnit(Name::Kv1, Team::Left, 0);
    BattleUnit* tank = makeUnit(Name::T34, Team::Right, 10);
    BattleUnit* gun = makeUnit(Name::HqSniper, Team::Right, 20);
    unit->setTarget(tank);
    unit->dropHQTarget();
    EXPECT_EQ(unit->getTarget(), tank);
    unit->dropTarget();
    EXPECT_EQ(unit->getTarget(), nullptr);
    EXPECT_FALSE(tank->getTargetFinder().isAttacker(unit));
    unit->setTarget(gun);
    unit->dropHQTarget();
    EXPECT_EQ(unit->getTarget(), nullptr);
}

} // namespace battle_unit_test

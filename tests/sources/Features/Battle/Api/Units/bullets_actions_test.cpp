// Bullets in flight and the actions they and abilities deliver.
#include "sources/Features/Battle/Api/Abilities/Ability.h"
#include "sources/Features/Battle/Api/Actions/Action.h"
#include "sources/Features/Battle/Api/Bullet/Bullet.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/battle/test_ability.h"
#include "tests/support/battle/unit_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace bullets_actions_test {

using namespace battle_test;
using test_support::checkReport;
using test_support::logs;
using AT = Action::Type;
using Area = Action::AreaType;

// An ability that records the shots it rode on.
class RecordingAbility : public Ability {
public:
    explicit RecordingAbility(std::vector<std::string>& calls) : Ability(nullptr), mCalls(calls) {}
    void onBulletHit(Bullet& bullet, bool missed) override {
        mCalls.push_back(missed ? "miss" : "hit " + std::to_string(bullet.getTarget()->getUID()));
    }

private:
    std::vector<std::string>& mCalls;
};

// Units that neither move nor reach anyone, so only the test acts.
class Delivery : public UnitTest {
protected:
    void SetUp() override {
        UnitTest::SetUp();
        for (Name name : {Name::T34, Name::Kv1, Name::UssrInfantry, Name::HqSniper})
            setStats(name, {{"speed", 0}, {"dist_min", 0}, {"dist_max", 0}});
        shooter = makeUnit(Name::T34, Team::Left, 0);
    }
    Action* action(AT type, Area area, float value, float duration = 0) {
        Action* made = new Action(battle->field.get(), {shooter, Team::Left, &ability}, type, area);
        made->setValue(value, true);
        made->setDuration(duration);
        return made;
    }
    Bullet* bullet(BattleUnit* target, float speed = 600) {
        Bullet* made = new Bullet(target, shooter, 0, 0, 0, speed);
        made->setMainAction(action(AT::SimpleDamage, Area::SingleTarget, 100));
        return made;
    }
    // Updates the bullet until it leaves; the steps it took.
    static int fly(Bullet* flying) {
        int steps = 1;
        while (flying->update(kStep) && steps < 1000)
            ++steps;
        flying->onRemoveFromVary();
        return steps;
    }
    static float lost(const BattleUnit* unit) { return 100 - unit->getHealth(); }
    const Modifier* modifierOf(BattleUnit* unit, ModifierType type) {
        for (const Modifier* modifier : unit->getParamsLogic().getModifiers())
            if (modifier->getType() == type)
                return modifier;
        return nullptr;
    }

    BattleUnit* shooter = nullptr;
    TypedAbility ability{17};
    std::vector<std::string> calls;
};

TEST_F(Delivery, ABulletHitsInTheStepItsFlightTimeRunsOutAndAZeroFlightAtOnce) {
    BattleUnit* target = makeUnit(Name::Kv1, Team::Right, 300);
    Bullet* flying = bullet(target);
    EXPECT_FLOAT_EQ(flying->getFlightDuration(), 0.5f);
    EXPECT_EQ(battle->field->getBullets().size(), 1u);
    EXPECT_EQ(fly(flying), 30);
    EXPECT_GT(lost(target), 0);
    EXPECT_TRUE(battle->field->getBullets().empty());

    BattleUnit* beside = makeUnit(Name::Kv1, Team::Right, 0);
    EXPECT_EQ(fly(bullet(beside)), 1);
    EXPECT_GT(lost(beside), 0);

    // A bullet without speed flies at 300.
    logs().expectLog(checkReport("mSpeed > .0f"));
    Bullet* slow = bullet(target, 0);
    EXPECT_FLOAT_EQ(slow->getFlightDuration(), 1.0f);
    slow->onRemoveFromVary();
}

TEST_F(Delivery, SixtyFourExtraActionsRunAndTheNextIsRefused) {
    BattleUnit* target = makeUnit(Name::Kv1, Team::Right, 60);
    UnitListenerRecorder listener;
    target->addListener(&listener);
    Bullet* flying = bullet(target);
    for (int i = 0; i < 64; ++i)
        EXPECT_TRUE(flying->addAction(action(AT::AreaDamage, Area::SingleTarget, 1)));
    logs().expectLog(checkReport("!\"Bullet actions limit is reached, change it to std::vector\""));
    EXPECT_FALSE(flying->addAction(action(AT::AreaDamage, Area::SingleTarget, 1)));
    fly(flying);
    EXPECT_EQ(std::count_if(listener.lines.begin(), listener.lines.end(),
                            [](const std::string& line) { return line.rfind("onDamage 1", 0) == 0; }),
              64);
    EXPECT_EQ(std::count_if(listener.lines.begin(), listener.lines.end(),
                            [](const std::string& line) { return line.rfind("onDamage 0", 0) == 0; }),
              1);
}

TEST_F(Delivery, AHeadquartersGunTakesTheActionsButNoAbilityActs) {
    RecordingAbility riding(calls);
    BattleUnit* sniper = makeUnit(Name::HqSniper, Team::Right, 60);
    BattleUnit* tank = makeUnit(Name::Kv1, Team::Right, 60);
    for (BattleUnit* target : {sniper, tank}) {
        Bullet* flying = bullet(target);
        flying->addAbility(&riding);
        flying->addAction(action(AT::Stun, Area::SingleTarget, 0, 2));
        fly(flying);
        EXPECT_GT(lost(target), 0);
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"hit " + std::to_string(tank->getUID())}));
    // Only damage reaches a headquarters gun.
    EXPECT_EQ(modifierOf(sniper, ModifierType::Stun), nullptr);
    EXPECT_NE(modifierOf(tank, ModifierType::Stun), nullptr);
}

// Tells what its ability's listener heard of bombs.
struct BombsHeard : Ability::Listener {
    std::vector<int> targets;
    void onBombsDropped(Bullet* bullet) override { targets.push_back(bullet->getTarget()->getUID()); }
};

TEST_F(Delivery, BombsThatGoOffOnAHeadquartersGunAreToldAsDropped) {
    BattleUnit* sniper = makeUnit(Name::HqSniper, Team::Right, 60);
    BattleUnit* tank = makeUnit(Name::Kv1, Team::Right, 60);
    TestAbility strike(*shooter, int32_t(gameAPI::AbilityType::AirStrike));
    TestAbility cloud(*shooter, int32_t(gameAPI::AbilityType::PoisonCloud));
    TestAbility stun(*shooter, int32_t(gameAPI::AbilityType::Stun));
    BombsHeard strikes, clouds, stuns;
    strike.setListener(&strikes);
    cloud.setListener(&clouds);
    stun.setListener(&stuns);
    for (BattleUnit* target : {sniper, tank}) {
        Bullet* flying = bullet(target);
        for (Ability* riding : std::initializer_list<Ability*>{&strike, &cloud, &stun})
            flying->addAbility(riding);
        fly(flying);
    }
    EXPECT_EQ(strikes.targets, std::vector<int>{sniper->getUID()}) << "a hit elsewhere is the ability's own";
    EXPECT_EQ(clouds.targets, std::vector<int>{sniper->getUID()});
    EXPECT_TRUE(stuns.targets.empty()) << "only bombs go off without the ability";
}

TEST_F(Delivery, ADodgedBulletRunsNoActionAndTellsTheTarget) {
    setStats(Name::Kv1, {{"dodge", 100000}});
    BattleUnit* target = makeUnit(Name::Kv1, Team::Right, 60);
    UnitListenerRecorder listener;
    target->addListener(&listener);
    RecordingAbility riding(calls);
    Bullet* dodged = nullptr;
    for (int i = 0; i < 50 && !dodged; ++i) {
        Bullet* flying = bullet(target);
        flying->rollDodge();
        if (flying->isDodged())
            dodged = flying;
        else
            flying->onRemoveFromVary();
    }
    ASSERT_NE(dodged, nullptr);
    dodged->addAbility(&riding);
    dodged->addAction(action(AT::Stun, Area::SingleTarget, 0, 2));
    fly(dodged);
    EXPECT_EQ(target->getHealth(), 100.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"miss"}));
    EXPECT_EQ(modifierOf(target, ModifierType::Stun), nullptr);

    // An accuracy at or above the dodge leaves nothing to dodge.
    Bullet* sure = new Bullet(target, shooter, 100000, 0, 0, 600);
    sure->setMainAction(action(AT::SimpleDamage, Area::SingleTarget, 100));
    for (int i = 0; i < 20; ++i) {
        sure->rollDodge();
        EXPECT_FALSE(sure->isDodged());
    }
    sure->onRemoveFromVary();
}

TEST_F(Delivery, ACircleReachesTheNearestUpToItsMaximumAndNothingOnItsEdge) {
    BattleUnit* centre = makeUnit(Name::Kv1, Team::Left, 100);
    BattleUnit* at10 = makeUnit(Name::Kv1, Team::Right, 110);
    BattleUnit* at5 = makeUnit(Name::Kv1, Team::Right, 105);
    BattleUnit* at7 = makeUnit(Name::Kv1, Team::Right, 93);
    Action* circle = action(AT::AreaDamage, Area::Circle, 100);
    circle->setRadius(20);
    circle->setMaxTargets(2);
    circle->start(centre, false);
    EXPECT_EQ(lost(at10), 0);
    EXPECT_GT(lost(at5), 0);
    EXPECT_GT(lost(at7), 0);
    EXPECT_EQ(lost(centre), 0);

    Action* edge = action(AT::AreaDamage, Area::Circle, 100);
    edge->setRadius(10);
    const float before = lost(at10);
    edge->start(centre, false);
    EXPECT_EQ(lost(at10), before);
}

TEST_F(Delivery, ADelayedActionSkipsADeadTargetWhileACircleKeepsItsCentre) {
    BattleUnit* dying = makeUnit(Name::Kv1, Team::Right, 100);
    BattleUnit* near = makeUnit(Name::Kv1, Team::Right, 104);
    UnitListenerRecorder listener;
    dying->addListener(&listener);
    Action* single = action(AT::AreaDamage, Area::SingleTarget, 100);
    single->setDelay(0.5f);
    single->start(dying, false);
    Action* circle = action(AT::AreaDamage, Area::Circle, 100);
    circle->setDelay(0.5f);
    circle->setRadius(10);
    circle->start(dying, false);
    dying->setHealth(0);
    dying->setPosition(0, 0);
    battle->runFor(1);
    EXPECT_TRUE(listener.lines.empty());
    EXPECT_GT(lost(near), 0);
}

TEST_F(Delivery, DebuffsLastLongerWithDebuffTimeAndHealsDoNot) {
    struct Case {
        AT type;
        float value;
        ModifierType modifier;
        float lasts;
    };
    const Case cases[] = {{AT::Stun, 0, ModifierType::Stun, 6},
                          {AT::ArmorChange, -10, ModifierType::DecreaseAttributeArmor, 6},
                          {AT::ArmorChange, 10, ModifierType::DecreaseAttributeArmor, 4},
                          {AT::DpsIncrease, 10, ModifierType::MoraleIncreaseDPS, 4}};
    for (const Case& c : cases) {
        BattleUnit* target = makeUnit(Name::Kv1, Team::Right, 50);
        // Debuff time 0.5: the aura lowers the attribute by -50 %.
        target->getParamsLogic().addAuraModifier(ModifierType::AuraDebuffTime, -50, 0);
        target->getParamsLogic().recompute();
        action(c.type, Area::SingleTarget, c.value, 4)->start(target, false);
        const Modifier* modifier = modifierOf(target, c.modifier);
        ASSERT_NE(modifier, nullptr) << int(c.type);
        EXPECT_FLOAT_EQ(modifier->getDuration(), c.lasts) << int(c.type) << " " << c.value;
    }
    BattleUnit* healed = makeUnit(Name::Kv1, Team::Right, 50);
    healed->getParamsLogic().addAuraModifier(ModifierType::AuraDebuffTime, -50, 0);
    healed->getParamsLogic().recompute();
    action(AT::SimpleHeal, Area::SingleTarget, 40, 4)->start(healed, false);
    const auto* heal = dynamic_cast<const ModifierOverTime*>(modifierOf(healed, ModifierType::SimpleHeal));
    ASSERT_NE(heal, nullptr);
    EXPECT_EQ(heal->getTicks(), 8);
}

TEST_F(Delivery, KillsNoticesAndWhatAHeadquartersGunTakes) {
    BattleUnit* target = makeUnit(Name::Kv1, Team::Right, 50);
    action(AT::InstantKill, Area::SingleTarget, 0)->start(target, false);
    EXPECT_TRUE(target->isDead());
    EXPECT_EQ(target->getHealthPercentInt(), 0);

    UnitListenerRecorder casterListener;
    shooter->addListener(&casterListener);
    action(AT::AbilityUsed, Area::SingleTarget, 0)->start(target, false);
    EXPECT_EQ(std::count_if(casterListener.lines.begin(), casterListener.lines.end(),
                            [](const std::string& line) { return line.rfind("onAbilityUsed", 0) == 0; }),
              1);

    BattleUnit* sniper = makeUnit(Name::HqSniper, Team::Right, 50);
    action(AT::Stun, Area::SingleTarget, 0, 3)->start(sniper, false);
    EXPECT_EQ(modifierOf(sniper, ModifierType::Stun), nullptr);
    action(AT::SimpleDamage, Area::SingleTarget, 100)->start(sniper, false);
    EXPECT_GT(lost(sniper), 0);

    logs().expectLog(checkReport("!\"Wrong AreaType.\""));
    action(AT::Stun, Area::WholeSide, 0, 3)->start(sniper, false);
}

TEST_F(Delivery, InstantFireDamageBlocksHealingOnlyForAbilitiesWhoseFireStuns) {
    TypedAbility poison{int(gameAPI::AbilityType::PoisonCloud)};
    BattleUnit* burnt = makeUnit(Name::Kv1, Team::Right, 50);
    Action* fire =
        new Action(battle->field.get(), {shooter, Team::Left, &poison}, AT::FireDamage, Area::SingleTarget);
    fire->setValue(10, true);
    fire->start(burnt, false);
    EXPECT_GT(lost(burnt), 0);
    const Modifier* blocked = modifierOf(burnt, ModifierType::BlockHeal);
    ASSERT_NE(blocked, nullptr);
    EXPECT_FLOAT_EQ(blocked->getDuration(), 0.5f);

    // The fixture's ability (repair) has no such flag.
    BattleUnit* other = makeUnit(Name::Kv1, Team::Right, 50);
    logs().expectLog(checkReport("ok"));
    action(AT::FireDamage, Area::SingleTarget, 10)->start(other, false);
    EXPECT_GT(lost(other), 0);
    EXPECT_EQ(modifierOf(other, ModifierType::BlockHeal), nullptr);
}

} // namespace bullets_actions_test

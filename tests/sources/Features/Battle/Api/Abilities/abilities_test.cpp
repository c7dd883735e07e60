// Abilities: the lookup of their numbers, the factory and its medal check,
// the chance roll, and what each unit ability does on a shot or an event.
#include "sources/CommonApi/Gains/GainsCollection.h"
#include "sources/Context/Protocol/Proto/event.pb.h"
#include "sources/Features/Battle/Api/Abilities/AbilitiesFactory.h"
#include "sources/Features/Battle/Api/Abilities/UnitAbilities.h"
#include "sources/Features/Battle/Api/Bullet/Bullet.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/battle/unit_fixture.h"
#include "tests/support/game/owner_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace abilities_test {

using namespace battle_test;
using test_support::checkReport;
using test_support::logs;
using T = gameAPI::AbilityType;
using AT = Action::Type;

// A simple ability whose actions a test can look at.
class OpenSimpleAbility : public SimpleAbility {
public:
    using SimpleAbility::SimpleAbility;
    std::vector<Action*> make() {
        Actions actions;
        _makeActions(actions);
        return {actions.begin(), actions.end()};
    }
};

class Abilities : public UnitTest {
protected:
    void TearDown() override {
        for (Action* action : made)
            delete action;
        UnitTest::TearDown();
    }
    // A number of the type's "base_stats".
    static void setStat(T type, const char* key, float value) {
        game_test::setConfigFloat(
            3, std::string(gameAPI::AbilityCommon::abilityTypeToString(type)) + ".base_stats", key, value);
    }
    template <class A> std::unique_ptr<A> make(T type, BattleUnit* owner, uint32_t level = 1) {
        auto ability = std::make_unique<A>(owner);
        ability->setup(type, level, gameAPI::AbilityCommon::getConfigElem(type).getElem("base_stats"),
                       gameAPI::AbilityCommon::getLevelElem(type, level));
        EXPECT_TRUE(ability->init());
        return ability;
    }
    std::vector<Action*> actionsOf(T type, BattleUnit* owner) {
        const std::vector<Action*> actions = make<OpenSimpleAbility>(type, owner)->make();
        made.insert(made.end(), actions.begin(), actions.end());
        return actions;
    }
    // A shot of `shooter` at `target` with a main action of `damage`; the
    // battlefield deletes it with itself.
    Bullet* shot(BattleUnit* shooter, BattleUnit* target, float damage = 100) {
        auto* bullet = new Bullet(target, shooter, 0, 0, 0, 600);
        auto* main = new Action(battle->field.get(), {shooter, shooter->getCurrentTeam(), nullptr},
                                AT::SimpleDamage, Action::AreaType::SingleTarget);
        main->setValue(damage, true);
        bullet->setMainAction(main);
        return bullet;
    }
    BattleUnit* still(Name name, Team team, float x, float y = 0) {
        setStats(name, {{"speed", 0}, {"dist_min", 0}, {"dist_max", 0}});
        BattleUnit* unit = makeUnit(name, team, x);
        unit->setPosition(x, y);
        return unit;
    }

    std::vector<Action*> made;
};

TEST_F(Abilities, TheMainParameterComesFromTheLevelTimesTheMultiplierAndOthersFromTheBase) {
    setStat(T::Stun, "duration_sec", 0);
    BattleUnit* owner = still(Name::Kv1, Team::Left, 0);
    std::unique_ptr<Ability> stun(AbilitiesFactory::create(T::Stun, 2, owner));
    ASSERT_NE(stun, nullptr);
    EXPECT_FLOAT_EQ(stun->getParam("duration_sec"), 1.5f);
    EXPECT_FLOAT_EQ(stun->getParam("cooldown"), 6);
    stun->setMultiplier(2);
    EXPECT_FLOAT_EQ(stun->getParam("duration_sec"), 3);
    EXPECT_FLOAT_EQ(stun->getParam("cooldown"), 6);
    EXPECT_FLOAT_EQ(stun->getMainParam(), 1.5f);

    logs().expectLog(checkReport("param.isValid()"));
    EXPECT_EQ(stun->getParam("no_such_number"), 0);
    // Booleans read as numbers.
    EXPECT_TRUE(std::unique_ptr<Ability>(AbilitiesFactory::create(T::PoisonCloud, 1, owner))
                    ->getBoolParam("ignore_dodge"));
}

TEST_F(Abilities, TheFactoryChecksMedalTiersAndMakesNoThroughShot) {
    BattleUnit* owner = still(Name::Kv1, Team::Left, 0);
    // Morale's first medal tier with a value is rare_plus.
    EXPECT_EQ(AbilitiesFactory::create(T::Morale, 0, nullptr, "rare", owner), nullptr);
    logs().expectLog(checkReport("!\"Invalid \" \"Tier\" \" name!\""));
    EXPECT_EQ(AbilitiesFactory::create(T::Morale, 0, nullptr, "no_such_tier", owner), nullptr);
    std::unique_ptr<Ability> medal(AbilitiesFactory::create(T::Morale, 0, nullptr, "rare_plus", owner));
    ASSERT_NE(medal, nullptr);
    EXPECT_FLOAT_EQ(medal->getMainParam(), 0.5f);
    std::unique_ptr<Ability> special(AbilitiesFactory::create(T::AirStrike, 1, "10", nullptr, owner));
    ASSERT_NE(special, nullptr);
    EXPECT_FLOAT_EQ(special->getMainParam(), 7);

    EXPECT_EQ(AbilitiesFactory::create(T::ThroughShot, 1, owner), nullptr);
    logs().expectLog(checkReport(
        "(abilitySpecialLevel && *abilitySpecialLevel) || (abilityMedalLevel && *abilityMedalLevel)"));
    EXPECT_EQ(AbilitiesFactory::create(T::Morale, 0, "", nullptr, owner), nullptr);
    logs().expectLog(checkReport("abilityConfigLevel.isValid()"));
    EXPECT_EQ(AbilitiesFactory::create(T::Stun, 500, owner), nullptr);
}

TEST_F(Abilities, TheChanceRollCountsLuckAndACooldownOfNoneTriggersOnEveryShot) {
    BattleUnit* owner = still(Name::Kv1, Team::Left, 0);
    battle::Random& rolls = battle->field->getRandom();
    setStat(T::Stun, "proc_chance_%", 20);
    setStat(T::Stun, "start_cooldown", 0);
    auto stun = make<SimpleAbility>(T::Stun, owner);
    owner->addAura(ModifierType::AuraLuck, 50);
    owner->getParamsLogic().recompute();
    // r = (draw mod 10001) / 10000 against (1 + 0.5) x 20 %.
    rolls.script({2999, 3001});
    EXPECT_TRUE(stun->canTrigger());
    EXPECT_FALSE(stun->canTrigger());

    setStat(T::Stun, "proc_chance_%", 100);
    setStat(T::Stun, "cooldown", 0);
    auto sure = make<SimpleAbility>(T::Stun, owner);
    for (int shotIndex = 0; shotIndex < 5; ++shotIndex) {
        rolls.script({10000});
        ASSERT_TRUE(sure->canTrigger());
        sure->onShot(*shot(owner, owner));
        sure->update(kStep);
    }
    // A cooldown holds the next trigger off until it runs out.
    setStat(T::Stun, "cooldown", 1);
    auto cooled = make<SimpleAbility>(T::Stun, owner);
    rolls.script({0});
    ASSERT_TRUE(cooled->canTrigger());
    cooled->onShot(*shot(owner, owner));
    EXPECT_FALSE(cooled->canTrigger());
    cooled->update(1.01f);
    rolls.script({0});
    EXPECT_TRUE(cooled->canTrigger());
}

TEST_F(Abilities, TwoAbilitiesOfOneTypeOnAUnitAreOneWithTheirSum) {
    game_test::installBundleConfig(35, "modes_gains");
    logs().expectLog(checkReport("res"));
    logs().expectLog(checkReport("!\"Invalid \" \"Tier\" \" enum value!!!\""));
    gameAPI::GainsCollection gains;
    ASSERT_TRUE(gains.load(game_test::textFixture<proto_vantor::event::Gains>("event/gains.textproto")));
    const gameAPI::Gain experience = gains.at(3);
    ASSERT_EQ(experience.getAbility(), T::CombatExperience);
    plist::Elem stats = game_test::configDict(65, "stats.t_34");
    stats.removeElem("abilities");
    stats.addArray("abilities").addString(nullptr, "combat_experience");

    Battle gained(1);
    AttackContext context;
    context.gains = {experience};
    ASSERT_TRUE(gained.context.load(&feature, context));
    ASSERT_TRUE(gained.field->init(&gained.context, &gained.manager, 90));
    BattleUnit* plain = makeUnit(*battle->field, Name::T34, Team::Left, 0, 200);
    BattleUnit* unit = makeUnit(*gained.field, Name::T34, Team::Left, 0, 200);
    ASSERT_EQ(plain->getAbilities().size(), 1u);
    ASSERT_EQ(unit->getAbilities().size(), 1u);
    // The gain's level text names no level: it reads "base_stats".
    EXPECT_FLOAT_EQ(unit->getAbilities()[0]->getMainParam(), plain->getAbilities()[0]->getMainParam() + 1.0f);
}

TEST_F(Abilities, PoisonCloudsTickOverTheirDurationAndAirStrikesRoundTheirBombs) {
    BattleUnit* owner = still(Name::Kv1, Team::Left, 0);
    const float damage = owner->getParamsLogic().getParams().mDamage;
    struct Case {
        float duration;
        std::vector<float> delays;
    };
    const Case clouds[] = {{0.7f, {0.7f}}, {3, {0.5f, 1, 1.5f, 2, 2.5f, 3}}};
    for (const Case& c : clouds) {
        setStat(T::PoisonCloud, "duration_sec", c.duration);
        const std::vector<Action*> ticks = actionsOf(T::PoisonCloud, owner);
        ASSERT_EQ(ticks.size(), c.delays.size()) << c.duration;
        // Level 1: 20 % of the caster's damage per second.
        const float total = c.duration * 20 * 0.01f * damage;
        for (size_t i = 0; i < ticks.size(); ++i) {
            EXPECT_EQ(ticks[i]->getType(), AT::FireDamage);
            EXPECT_EQ(ticks[i]->getAreaType(), Action::AreaType::Circle);
            EXPECT_FLOAT_EQ(ticks[i]->getDelay(), c.delays[i]);
            EXPECT_FLOAT_EQ(ticks[i]->getValue(), total / float(ticks.size()));
        }
    }
    setStat(T::AirStrike, "bomb_count", 2.5f);
    const std::vector<Action*> bombs = actionsOf(T::AirStrike, owner);
    ASSERT_EQ(bombs.size(), 3u);
    for (size_t i = 0; i < bombs.size(); ++i)
        EXPECT_FLOAT_EQ(bombs[i]->getDelay(), 0.4f * float(i));
}

TEST_F(Abilities, ShotAbilitiesRideOnTheShotAndSelfAbilitiesActOnTheirUnitAtOnce) {
    BattleUnit* owner = still(Name::Kv1, Team::Left, 0);
    BattleUnit* enemy = still(Name::T34, Team::Right, 50);
    auto stun = make<SimpleAbility>(T::Stun, owner);
    Bullet* bullet = shot(owner, enemy);
    stun->onShot(*bullet);
    // The stun and the notice of the ability's use.
    EXPECT_EQ(bullet->getActionCount(), 2u);
    EXPECT_EQ(bullet->getAbilities().size(), 1u);
    EXPECT_FLOAT_EQ(stun->getCooldownLeft(), 6);
    EXPECT_FALSE(bullet->isIgnoringDodge());
    make<SimpleAbility>(T::PoisonCloud, owner)->onShot(*bullet);
    EXPECT_TRUE(bullet->isIgnoringDodge());

    UnitListenerRecorder listener;
    owner->addListener(&listener);
    auto morale = make<SimpleAbility>(T::Morale, owner);
    EXPECT_EQ(morale->getMode(), SimpleAbility::Mode::Self);
    morale->onShot(*shot(owner, enemy));
    owner->getParamsLogic().recompute();
    bool buffed = false;
    for (const Modifier* modifier : owner->getParamsLogic().getModifiers())
        buffed = buffed || modifier->getType() == ModifierType::MoraleIncreaseDPS;
    EXPECT_TRUE(buffed);
    EXPECT_EQ(std::count(listener.lines.begin(), listener.lines.end(), "onAbilityUsed"), 1);
}

TEST_F(Abilities, CombatExperienceFollowsTheEnemysMissingHealthOfUnitsWithServerIds) {
    BattleUnit* owner = still(Name::Kv1, Team::Left, 0);
    auto experience = make<ModifyAttackAbility>(T::CombatExperience, owner);
    // Units without a server uid count for nothing.
    gameAPI::Unit local;
    ASSERT_TRUE(local.init(Name::T34, gameAPI::Unit::Tier::Rare, 1, true));
    local.setUID(0);
    BattleUnit* unserved =
        battle->field->createUnit(Team::Right, gameAPI::EquippedUnitWithState(local), 50, 0, -1);
    unserved->setHealth(40);
    experience->onUnitChanged(*unserved);
    EXPECT_EQ(experience->getBonus(), 0);

    BattleUnit* served = still(Name::T34, Team::Right, 60);
    ASSERT_NE(served->getUnit().getUID(), 0u);
    served->setHealth(70);
    experience->onUnitChanged(*served);
    // 1 % of damage per missing percent, 30 % missing.
    EXPECT_NEAR(experience->getBonus(), 0.3f, 1e-4f);
    Bullet* bullet = shot(owner, served, 100);
    experience->onShot(*bullet);
    EXPECT_NEAR(bullet->peekMainAction()->getValue(), 130, 0.01f);
}

TEST_F(Abilities, BattleRageGrowsOnTheOwnersKillsAndPreciseShotOnlyOnCriticalMainShots) {
    BattleUnit* owner = still(Name::Kv1, Team::Left, 0);
    BattleUnit* other = still(Name::Kv1, Team::Left, 10);
    BattleUnit* victim = still(Name::T34, Team::Right, 50);
    BattleUnit* second = still(Name::T34, Team::Right, 60);
    auto rage = make<ModifyAttackAbility>(T::BattleRage, owner);
    const ActionParams byOwner{owner, Team::Left, nullptr}, byOther{other, Team::Left, nullptr};
    victim->receiveDamage(2, &byOther, false, false, false, true, 1e6f);
    rage->onUnitChanged(*victim);
    EXPECT_EQ(rage->getBonus(), 0);
    second->receiveDamage(2, &byOwner, false, false, false, true, 1e6f);
    rage->onUnitChanged(*second);
    EXPECT_FLOAT_EQ(rage->getBonus(), 0.1f);

    auto precise = make<ModifyAttackAbility>(T::PreciseShot, owner);
    Bullet* plain = shot(owner, other);
    EXPECT_FALSE(precise->applyToMainShot(*plain));
    Bullet* critical = shot(owner, other);
    critical->setCritCoef(2);
    EXPECT_TRUE(precise->applyToMainShot(*critical));
    EXPECT_FLOAT_EQ(critical->getCritCoef(), 2.5f);
    Bullet* secondWeapon = shot(owner, other);
    secondWeapon->setCritCoef(2);
    EXPECT_FALSE(precise->applyToSecondShot(*secondWeapon));
}

TEST_F(Abilities, FinishingKillsAtItsThresholdAndNeverRestartsItsCooldown) {
    setStat(T::Finishing, "cooldown", 3);
    BattleUnit* owner = still(Name::Kv1, Team::Left, 0);
    BattleUnit* target = still(Name::T34, Team::Right, 50);
    setStat(T::Finishing, "start_cooldown", 0);
    auto finishing = make<FinishingAbility>(T::Finishing, owner, 3);
    ASSERT_FLOAT_EQ(finishing->getParam("instant_kill_hp_threshold_%_from_enemy_max_hp"), 20);
    for (const auto& [health, kills] : std::vector<std::pair<float, bool>>{{20.5f, false}, {20, true}}) {
        target->setHealth(health);
        Bullet* bullet = shot(owner, target);
        finishing->onShot(*bullet);
        EXPECT_EQ(bullet->getActionCount(), kills ? 2u : 0u) << health;
        EXPECT_EQ(bullet->isIgnoringDodge(), kills);
        EXPECT_TRUE(bullet->getAbilities().empty());
        EXPECT_LE(finishing->getCooldownLeft(), 0);
    }
}

TEST_F(Abilities, ARicochetAfterADodgeOnlyRestartsItsCooldownElseGoesOnBeyondTheTarget) {
    BattleUnit* owner = still(Name::Kv1, Team::Left, 0);
    BattleUnit* target = still(Name::T34, Team::Right, 50, 10);
    still(Name::T34, Team::Right, 40, 10); // before the target
    BattleUnit* far = still(Name::T34, Team::Right, 90, 40);
    BattleUnit* nearInY = still(Name::T34, Team::Right, 120, 15);
    auto ricochet = make<RicochetAbility>(T::Ricochet, owner);

    Bullet* dodged = shot(owner, target);
    battle->field->getRandom().script({10000});
    target->getParamsLogic().changeAttribute(gameAPI::Unit::Attribute::Dodge, 100000);
    dodged->rollDodge();
    ASSERT_TRUE(dodged->isDodged());
    const size_t bullets = battle->field->getBullets().size();
    ricochet->onShot(*dodged);
    EXPECT_EQ(battle->field->getBullets().size(), bullets);
    EXPECT_FLOAT_EQ(ricochet->getCooldownLeft(), ricochet->getCooldown());

    Bullet* hit = shot(owner, target, 80);
    ricochet->onShot(*hit);
    ASSERT_EQ(battle->field->getBullets().size(), bullets + 2);
    const Bullet* bounced = battle->field->getBullets().back();
    EXPECT_EQ(bounced->getTarget(), nearInY);
    EXPECT_NE(bounced->getTarget(), far);
    EXPECT_EQ(bounced->getActionCount(), 1u);
    // The first shot's damage went over to the new one.
    EXPECT_EQ(hit->peekMainAction()->getValue(), 0);
}

TEST_F(Abilities, ABarricadeIsBuiltThenRepairedOnlyAboveItsHealthAndRebuiltWhenDead) {
    BattleUnit* owner = still(Name::Kv1, Team::Left, 100);
    BattleUnit* enemy = still(Name::T34, Team::Right, 150);
    enemy->setTarget(owner);
    auto barricade = make<BarricadeAbility>(T::Barricade, owner);
    EXPECT_TRUE(barricade->applyToMainShot(*shot(owner, enemy)));
    BattleUnit* built = owner->getBarricade();
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->getX(), 115);
    EXPECT_EQ(built->getMaxHealth(),
              float(int(0.5f * float(owner->getParamsLogic().getBaseParams().mInitialHealth))));
    EXPECT_EQ(enemy->getTarget(), nullptr);
    // At full health with the same maximum: no repair.
    EXPECT_FALSE(barricade->applyToMainShot(*shot(owner, enemy)));
    built->setHealth(50);
    EXPECT_TRUE(barricade->applyToMainShot(*shot(owner, enemy)));
    EXPECT_EQ(built->getHealth(), 100);
    built->setHealth(0);
    EXPECT_TRUE(barricade->applyToMainShot(*shot(owner, enemy)));
    EXPECT_NE(owner->getBarricade(), built);
}

TEST_F(Abilities, LastOrderBombsTheOwnersPlaceWithoutAKillerAndLandingWaitsForNoFinishedBattle) {
    BattleUnit* owner = still(Name::Kv1, Team::Left, 100);
    BattleUnit* beside = still(Name::T34, Team::Right, 110);
    owner->addAbility(make<LastOrderAbility>(T::LastOrder, owner).release());
    owner->receiveDamage(2, nullptr, false, false, false, true, 1e6f);
    ASSERT_TRUE(owner->isDead());
    battle->runFor(1.0f);
    EXPECT_LT(beside->getHealth(), 100);

    auto landing = make<TankLandingAbility>(T::TankLanding, beside);
    const size_t units = battle->field->getBattleUnitList().size();
    EXPECT_TRUE(landing->applyToMainShot(*shot(beside, beside)));
    ASSERT_EQ(battle->field->getBattleUnitList().size(), units + 1);
    EXPECT_EQ(battle->field->getBattleUnitList().back()->getUnit().getName(), Name::UssrInfantry);
    battle->field->start();
    battle->field->killUnits(Team::Left);
    battle->step();
    ASSERT_TRUE(battle->field->isFinished());
    EXPECT_FALSE(landing->applyToMainShot(*shot(beside, beside)));
}

TEST_F(Abilities, AMedicDogHealsItsUnitOnceAsItPassesIt) {
    setStats(Name::Kv1, {{"hp", 1000}, {"hp_restore", 0}});
    BattleUnit* owner = still(Name::Kv1, Team::Left, 100);
    owner->setHealth(50);
    setStat(T::MedicalHelp, "dog_count", 1);
    auto medic = make<MedicalHelpAbility>(T::MedicalHelp, owner);
    EXPECT_TRUE(medic->applyToMainShot(*shot(owner, owner)));
    // From x -20 at 30 units a second: past x 100 after 4 s.
    battle->runFor(3.9f);
    EXPECT_EQ(owner->getHealth(), 50);
    battle->runFor(3);
    const float healed = owner->getHealth();
    EXPECT_GT(healed, 50);
    battle->runFor(3);
    EXPECT_EQ(owner->getHealth(), healed);
}

TEST_F(Abilities, AssistWaitsItsStartThenTurnsItsUnitEveryCooldownUnlessStunned) {
    BattleUnit* owner = still(Name::Kv1, Team::Left, 0);
    BattleUnit* weak = still(Name::T34, Team::Right, 50);
    weak->setHealth(20);
    struct Assists : Ability::Listener {
        std::vector<BattleUnit*> targets;
        void onAssist(BattleUnit*, BattleUnit* target) override { targets.push_back(target); }
    } told;
    auto assist = make<AssistAbility>(T::Assist, owner);
    assist->setListener(&told);
    // Nothing during its start cooldown of 1 s, then at once (it starts
    // with a full wait behind it), then every 5 s.
    for (int i = 0; i < 55; ++i)
        assist->update(kStep);
    EXPECT_TRUE(told.targets.empty());
    for (int i = 0; i < 10; ++i)
        assist->update(kStep);
    EXPECT_EQ(told.targets, std::vector<BattleUnit*>{weak});
    EXPECT_EQ(owner->getTarget(), weak);
    owner->addModifier({}, ModifierType::Stun, 10, 0);
    owner->getParamsLogic().recompute();
    for (int i = 0; i < 6 * 60; ++i)
        assist->update(kStep);
    EXPECT_EQ(told.targets.size(), 1u);
}

} // namespace abilities_test

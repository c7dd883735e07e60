// A unit's parameters from its attributes, the mode, commanders and
// scaling, and the formulas the battle reads them through.
#include "sources/CommonApi/Commanders/Commander.h"
#include "sources/CommonApi/Gains/GainsCollection.h"
#include "sources/Context/Protocol/Proto/event.pb.h"
#include "sources/Features/Battle/Api/Units/ParamsLogic.h"
#include "sources/Features/Battle/Api/Units/TurningState.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/battle/unit_fixture.h"
#include "tests/support/game/owner_fixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace params_logic_test {

using namespace battle_test;
using gameAPI::Unit;
using test_support::checkReport;
using test_support::logs;

class UnitParams : public UnitTest {
protected:
    static std::shared_ptr<gameAPI::Commander> commander(gameAPI::Commander::Name name) {
        auto made = std::make_shared<gameAPI::Commander>();
        EXPECT_TRUE(made->init(name, gameAPI::Commander::Tier::Common, 1, true));
        return made;
    }
};

TEST_F(UnitParams, AFireRateOfZeroGivesNoDamagePerShotAndReadsAsTheFloorAfterRecompute) {
    setStats(Name::T34, {{"fire_rate", 0}, {"dps", 50}});
    BattleUnit* unit = makeUnit(Name::T34);
    EXPECT_EQ(float(unit->getParamsLogic().getBaseParams().mDamage), 0.0f);
    EXPECT_EQ(float(unit->getParamsLogic().getParams().mFireRate), 0.01f);

    setStats(Name::T34, {{"fire_rate", 2}});
    BattleUnit* firing = makeUnit(Name::T34);
    EXPECT_EQ(float(firing->getParamsLogic().getParams().mDamage),
              float(firing->getUnit().getAttribute(Unit::Attribute::Dps, 0, false)) / 2);
}

TEST_F(UnitParams, VYXSpeedsAndDistancesComeFromTheExperimentsConfig) {
    setStats(Name::T34, {{"speed", 7}, {"dist_min", 50}, {"dist_max", 60}});
    Battle vyx(1, 3);
    ASSERT_TRUE(vyx.field->init(&vyx.context, &vyx.manager, 90));
    const Params& plain = makeUnit(*vyx.field, Name::T34)->getParamsLogic().getParams();
    EXPECT_EQ(plain.mSpeed, 9.0f);
    EXPECT_EQ(plain.mDistMin, 50u);

    game_test::setConfigFloat(27, "vyx.bonus.units_distances", "t_34", 100);
    game_test::setConfigFloat(27, "vyx.bonus.units_speeds", "tank", 12);
    const Params& tuned = makeUnit(*vyx.field, Name::T34)->getParamsLogic().getParams();
    EXPECT_EQ(tuned.mDistMin, 97u);
    EXPECT_EQ(tuned.mDistMax, 103u);
    EXPECT_EQ(tuned.mSpeed, 12.0f);

    // The squad mode reads none of it.
    EXPECT_EQ(makeUnit(Name::T34)->getParamsLogic().getParams().mSpeed, 7.0f);
}

TEST_F(UnitParams, CommandersOfTheUnitsTypeAddUpAndABarricadeTakesOnlyHealth) {
    setStats(Name::T34, {{"fire_rate", 2}, {"fire_rate_2", 1}});
    const auto zhukov = commander(gameAPI::Commander::Name::GZhukov);
    const auto rommel = commander(gameAPI::Commander::Name::ERommel);
    const auto infantry = commander(gameAPI::Commander::Name::KRokossovsky);

    BattleUnit* tank = makeUnit(Name::T34);
    const Params before = tank->getParamsLogic().getBaseParams();
    tank->getParamsLogic().applyCommanderBonuses({zhukov, rommel, infantry});
    const Params& after = tank->getParamsLogic().getBaseParams();
    const auto sum = [&](Unit::Attribute attribute) {
        return zhukov->getAttributeValue(attribute, 0) + rommel->getAttributeValue(attribute, 0);
    };
    EXPECT_EQ(int(after.mInitialHealth), int(before.mInitialHealth) + int(sum(Unit::Attribute::Hp)));
    EXPECT_FLOAT_EQ(after.mDamage, before.mDamage + sum(Unit::Attribute::Dps) / 2);
    EXPECT_FLOAT_EQ(after.mSecondDamage, before.mSecondDamage + sum(Unit::Attribute::DpsSecondary) / 1);

    setStats(Name::Barricade, {{"hp", 500}, {"dps", 10}, {"fire_rate", 1}});
    BattleUnit* barricade = makeUnit(Name::Barricade);
    const auto artillery = commander(gameAPI::Commander::Name::DEisenhower);
    barricade->getParamsLogic().applyCommanderBonuses({artillery});
    EXPECT_EQ(int(barricade->getParamsLogic().getBaseParams().mInitialHealth),
              int(barricade->getUnit().getAttribute(Unit::Attribute::Hp, 0, false)) +
                  int(artillery->getAttributeValue(Unit::Attribute::Hp, 0)));
    EXPECT_EQ(float(barricade->getParamsLogic().getBaseParams().mDamage),
              float(barricade->getUnit().getAttribute(Unit::Attribute::Dps, 0, false)));
}

TEST_F(UnitParams, ADeadUnitsParametersStayAsTheyWere) {
    BattleUnit* unit = makeUnit(Name::T34);
    const int armor = unit->getParamsLogic().getParams().mArmor;
    unit->setHealth(0);
    unit->getParamsLogic().addModifier({}, ModifierType::DecreaseAttributeArmor, 5, -5, 0);
    unit->getParamsLogic().recompute();
    EXPECT_EQ(int(unit->getParamsLogic().getParams().mArmor), armor);
}

TEST_F(UnitParams, ScalingBelowOneAttackSpeedIsReportedAndLeavesTheRate) {
    setStats(Name::T34, {{"fire_rate", 2}, {"hp", 1000}});
    BattleUnit* unit = makeUnit(Name::T34);
    logs().expectLog(checkReport("atkSpeedCoef >= 1.f"));
    unit->getParamsLogic().scale(1.5f, 2, 0.5f);
    EXPECT_TRUE(logs().contains(checkReport("atkSpeedCoef >= 1.f")));
    EXPECT_EQ(float(unit->getParamsLogic().getBaseParams().mFireRate), 2.0f);
    EXPECT_EQ(int(unit->getParamsLogic().getBaseParams().mInitialHealth),
              int(unit->getUnit().getAttribute(Unit::Attribute::Hp, 0, false) * 1.5));

    unit->getParamsLogic().scale(1, 1, 1.5f);
    EXPECT_EQ(float(unit->getParamsLogic().getBaseParams().mFireRate), 3.0f);
}

TEST_F(UnitParams, TheTypeTableIsTheOneTheBattleWasSetUpWith) {
    setStats(Name::T34, {{"speed", 10}, {"dist_min", 100}, {"dist_max", 100}});
    ParamsLogic::setTypeCoefs(Unit::Type::Tank, 2, 0.5f);
    Battle later(1);
    later.context.load(&feature, attack("ussr_squad.textproto", "enemy_squad.textproto"));
    ASSERT_TRUE(later.begin(90));
    ParamsLogic::setTypeCoefs(Unit::Type::Tank, 0, 0);
    const Params& params = makeUnit(*later.field, Name::T34)->getParamsLogic().getParams();
    EXPECT_EQ(params.mSpeed, 20.0f);
    EXPECT_EQ(params.mDistMax, 50u);

    logs().expectLog("Invalid \" \"Type\" \" enum value!!!");
    ParamsLogic::setTypeCoefs(Unit::Type(3), 2, 2);
}

TEST(BattleFormulas, ArmourDodgeAndSectors) {
    EXPECT_EQ(ParamsLogic::armorReduction(100), 0.52f / 4.48f);
    EXPECT_EQ(ParamsLogic::dodgeChance(100), 0.29f / 3.35f);
    EXPECT_EQ(ParamsLogic::armorReduction(0), 0.0f);
    EXPECT_EQ(ParamsLogic::dodgeChance(-3), 0.0f);

    const std::pair<float, int> sectors[] = {{0, 1},      {25, 1},   {26, 2},   {180, 7},
                                             {180.5f, 8}, {334, 13}, {335, 14}, {360, 14}};
    for (const auto& [angle, sector] : sectors)
        EXPECT_EQ(TurningState::sectorOf(angle), sector) << angle;

    EXPECT_EQ(TurningState::aimAngle(1, 0), 0.0f + 270.0f);
    EXPECT_EQ(TurningState::aimAngle(-1, 0), 90.0f);
}

class Turning : public UnitTest {};

TEST_F(Turning, TheShorterWayUpThroughFullCircleAndAtOnceWithoutASpeed) {
    game_test::setConfigFloat(10, "angle_speed", "tank", 100);
    TurningState state(Unit::Type::Tank, Team::Right);
    state.setAim(350);
    // From 90 to 350 the shorter way is down through 0.
    EXPECT_TRUE(state.turn(false, 0.1f));
    EXPECT_FLOAT_EQ(state.getAngle(false), 80);

    TurningState wrap(Unit::Type::Tank, Team::Right);
    wrap.setAim(350);
    for (int i = 0; i < 20 && !wrap.isAimed(false); ++i)
        wrap.turn(false, 1);
    wrap.setAim(10);
    EXPECT_TRUE(wrap.turn(false, 0.1f));
    EXPECT_FLOAT_EQ(wrap.getAngle(false), 360);
    EXPECT_TRUE(wrap.turn(false, 0.1f));
    EXPECT_FLOAT_EQ(wrap.getAngle(false), 10);
    EXPECT_TRUE(wrap.isAimed(false));
    EXPECT_FALSE(wrap.turn(false, 0.1f));

    TurningState instant(Unit::Type::Infantry, Team::Left);
    instant.setAim(100);
    EXPECT_TRUE(instant.turn(true, 0.01f));
    EXPECT_EQ(instant.getAngle(true), 100.0f);
    EXPECT_TRUE(instant.isAimed(true));
}

TEST_F(Turning, OnlyANewSectorRestartsThePrepareWait) {
    game_test::setConfigFloat(10, "angle_speed", "tank", 10);
    game_test::setConfigFloat(10, "attack_prepare_time", "tank", 5);
    TurningState state(Unit::Type::Tank, Team::Left);
    // 270 and 275 share sector 11: aimed as soon as it faces.
    state.setAim(275);
    state.turnAndCheckSector(false, 0.5f);
    EXPECT_TRUE(state.isAimed(false));

    // Sector 12 begins above 282.86: crossing it restarts the wait.
    state.setAim(300);
    int steps = 0;
    while (state.remainingTurn(false) >= 0.001f && steps < 100) {
        state.turnAndCheckSector(false, 0.1f);
        ++steps;
    }
    EXPECT_EQ(steps, 25);
    EXPECT_FALSE(state.isAimed(false));
    for (steps = 0; !state.isAimed(false) && steps < 100; ++steps)
        state.turnAndCheckSector(false, 0.1f);
    EXPECT_NEAR(steps, 33, 1);
}

} // namespace params_logic_test

namespace params_logic_test {

TEST_F(UnitParams, ParameterGainsOfTheBattleRaiseOnlyTheLeftTeam) {
    game_test::installBundleConfig(35, "modes_gains");
    logs().expectLog(checkReport("res"));
    logs().expectLog(checkReport("!\"Invalid \" \"Tier\" \" enum value!!!\""));
    gameAPI::GainsCollection gains;
    ASSERT_TRUE(gains.load(game_test::textFixture<proto_vantor::event::Gains>("event/gains.textproto")));
    const gameAPI::Gain hp = gains.at(0);
    ASSERT_EQ(hp.getParameter(), Unit::Attribute::Hp);

    Battle gained(1);
    AttackContext context;
    context.gains = {hp};
    ASSERT_TRUE(gained.context.load(&feature, context));
    ASSERT_TRUE(gained.field->init(&gained.context, &gained.manager, 90));
    const int plain = makeUnit(Name::Kv1)->getParamsLogic().getBaseParams().mInitialHealth;
    EXPECT_EQ(
        int(makeUnit(*gained.field, Name::Kv1, Team::Left)->getParamsLogic().getBaseParams().mInitialHealth),
        plain + int(hp.getValue() * float(plain) * 0.01f));
    EXPECT_EQ(
        int(makeUnit(*gained.field, Name::Kv1, Team::Right)->getParamsLogic().getBaseParams().mInitialHealth),
        plain);
}

} // namespace params_logic_test

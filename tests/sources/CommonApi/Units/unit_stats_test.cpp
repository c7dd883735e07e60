// Unit stats: level and tier coefficients, attribute values with researches,
// bonuses and the league, ability slots and levels, the faction advantage,
// roles, highest tiers and the bonuses records of other players' units.
#include "sources/CommonApi/Units/AbilityCommon.h"
#include "sources/CommonApi/Units/UnitBonuses.h"
#include "sources/Context/Protocol/Proto/alien_profile.pb.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/game/unit_configs.h"

#include <gtest/gtest.h>

#include <cmath>

namespace unit_stats_test {

using gameAPI::Unit;
using gameAPI::UnitBonuses;
using test_support::checkReport;
using test_support::logs;
using A = Unit::Attribute;
using Name = Unit::Name;
using Tier = Unit::Tier;
using F = Unit::Faction;

class UnitStats : public game_test::UnitConfigTest {
protected:
    static Unit unitOf(Name name, Tier tier, uint32_t level) {
        Unit unit;
        EXPECT_TRUE(unit.init(name, tier, level, false));
        return unit;
    }
};

// "common" 5 %, "special" 10 % and special levels 10 and 20.
TEST_F(UnitStats, LevelCoefficientsMultiplyLevelByLevel) {
    setSpecialLevels({10, 20});
    const double common = 1.0 + 5.0 / 100.0;
    double eighth = 1;
    for (int i = 0; i < 8; ++i)
        eighth *= common;
    EXPECT_EQ(Unit::getLevelCoef(0), 1.0);
    EXPECT_EQ(Unit::getLevelCoef(1), 1.0);
    EXPECT_EQ(Unit::getLevelCoef(9), eighth);
    EXPECT_DOUBLE_EQ(Unit::getLevelCoef(9), std::pow(1.05, 8));
    EXPECT_EQ(Unit::getLevelCoef(10), eighth * (1.0 + 10.0 / 100.0));

    const double after320 = 1.0 + static_cast<double>(1.5f) / 100.0;
    EXPECT_EQ(Unit::getLevelCoef(320), Unit::getLevelCoef(319) * common) << "320 is still common";
    EXPECT_EQ(Unit::getLevelCoef(321), Unit::getLevelCoef(320) * after320);

    const std::string beyond = checkReport("!\"level\" \" greater than \" \"MAX_COEF_LEVEL\"");
    logs().expectLog(beyond);
    EXPECT_EQ(Unit::getLevelCoef(4000000000u), Unit::getLevelCoef(2320));
    EXPECT_EQ(logs().count(beyond), 1u);
    EXPECT_TRUE(logs().contains("value '4000000000'"));
}

TEST_F(UnitStats, TierCoefficientsAndDefaults) {
    EXPECT_EQ(Unit::getTierCoef(Tier::Common), 1.0);
    EXPECT_EQ(Unit::getTierCoef(Tier::Epic), 1.25);
    EXPECT_EQ(Unit::getTierCoef(Tier::Heroic), 1.0) << "absent";
    logs().expectLog(checkReport("!\"Invalid \" \"Tier\" \" enum value!!!\""));
    EXPECT_EQ(Unit::getTierCoef(Tier::Num), 1.0);

    const struct {
        Name name;
        A attribute;
        double value;
    } cases[] = {
        {Name::T34, A::DistMax, 10000},
        {Name::T34, A::DistMin, 10000},
        {Name::T34, A::BulletSpeed, 10000},
        {Name::T34, A::FireRate, 1},
        {Name::T34, A::FireRate2, 1},
        {Name::T34, A::AccTime, 0},
        {Name::T34, A::Speed, 7},
        {Name::UssrInfantry, A::DistMax, 350},
        {Name::UssrInfantry, A::FireRate, 2.5},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Unit::getAttributeValue(c.name, 1, Tier::Common, c.attribute, {}, {}, 0), c.value)
            << Unit::attributeToString(c.attribute);

    const std::string wrong = checkReport("!\"Wrong attribute.\"");
    logs().expectLog(wrong);
    logs().expectLog(checkReport("!\"Invalid \" \"Attribute\" \" enum value!!!\""));
    for (A attribute : {A::Luck, A::DebuffTime, A::DPSCoefGB, A::DPSCoefUSSR, A::Num})
        EXPECT_EQ(Unit::getAttributeValue(Name::T34, 1, Tier::Common, attribute, {}, {}, 0), 0.0);
    EXPECT_EQ(logs().count(wrong), 5u);
}

TEST_F(UnitStats, StatsOfTutorialsAndMissingKinds) {
    game_test::setConfigFloat(55, "stats.t_34_tut", "hp", 77);
    EXPECT_EQ(Unit::getAttributeValue(Name::T34, 1, Tier::Common, A::Hp, "_tut", {}, 0), 77.0);
    EXPECT_EQ(Unit::getAttributeValue(Name::T34, 1, Tier::Common, A::Hp, "_other", {}, 0), 1000.0);
    EXPECT_FALSE(Unit::getBaseStatsElem(Name::Headquarters).isValid()) << "without a report";
    const std::string missing = checkReport("!\"Fail to \" \"rootElem.isValid()\"\" !!!\"");
    logs().expectLog(missing);
    EXPECT_FALSE(Unit::getBaseStatsElem(Name::Maus).isValid());
    EXPECT_EQ(logs().count(missing), 1u);
}

TEST_F(UnitStats, HpRestoreIsAPercentOfHp) {
    const Unit unit = unitOf(Name::T34, Tier::Common, 1);
    EXPECT_EQ(unit.getAttribute(A::Hp, 0, true), 1000.0);
    EXPECT_EQ(unit.getAttribute(A::HpRestore, 0, true), 20.0);
    EXPECT_EQ(unit.getAttribute(A::HpRestore, 0, false), 20.0) << "no bonuses";
}

// An enemy's multiplier raises its researched hp; the owner's unit ignores
// multipliers and takes the owner's researches and the arena league bonus.
TEST_F(UnitStats, BonusesOfEnemiesAndOfTheOwner) {
    Unit enemy = unitOf(Name::T34, Tier::Common, 1);
    std::shared_ptr<UnitBonuses> bonuses = UnitBonuses::createWithMultipliers(0.5f, 1);
    enemy.setBonuses(bonuses);
    EXPECT_EQ(enemy.getAttribute(A::Hp, 0, false), 1500.0);
    EXPECT_EQ(enemy.getAttribute(A::Armor, 0, false), 12.0) << "only main attributes";

    {
        proto_vantor::AlienProfile profile;
        auto* research = profile.add_parameter_researches();
        research->mutable_key()->set_parameter(proto_vantor::HP);
        research->mutable_key()->set_unit_class(proto_vantor::TANK);
        research->mutable_key()->set_faction(proto_vantor::USSR);
        research->set_level(1);
        bonuses->researches.load(profile.parameter_researches(), true);
        bonuses->leagueBonus = 10;
    }
    EXPECT_DOUBLE_EQ(enemy.getAttribute(A::Hp, 0, false), (1000.0 + 50) * 1.5 * 1.1);
    bonuses.reset();
    EXPECT_EQ(enemy.getAttribute(A::Hp, 0, false), 1000.0) << "a released record is no bonuses";

    Unit own = unitOf(Name::T34, Tier::Common, 1);
    ASSERT_TRUE(own.markAsOwnerUnit());
    std::shared_ptr<UnitBonuses> ignored = UnitBonuses::createWithMultipliers(0.5f, 1);
    own.setBonuses(ignored);
    EXPECT_EQ(own.getAttribute(A::Hp, 0, false), 1000.0);
    auto researches = std::make_shared<gameAPI::ParameterResearches>();
    ASSERT_TRUE(researches->load({}, false));
    gameAPI::ParameterResearches::setCurrent(researches);
    EXPECT_EQ(own.getAttribute(A::Hp, 0, false), 1000.0) << "level 0 gains nothing";
    single_arena::api::setLeague(4);
    EXPECT_EQ(own.getAttribute(A::Hp, 0, false), 1100.0) << "league 4 at 2.5 %";
    EXPECT_EQ(own.getAttribute(A::HpRestore, 0, false), 2.0 * 1100 * 0.01) << "of the full hp";
}

TEST_F(UnitStats, TheLeagueBonusRefusesFiveHundredPercent) {
    single_arena::api::setLeague(2);
    EXPECT_EQ(single_arena::api::getLeaguePowerBonus(), 5.0f);
    game_test::setConfigFloat(31, "", "league_power_bonus_percent", 500);
    const std::string refused = checkReport("!\"Fail to \" \"powerDiff < 500\"\" !!!\"");
    logs().expectLog(refused);
    EXPECT_EQ(single_arena::api::getLeaguePowerBonus(), 0.0f);
    EXPECT_EQ(logs().count(refused), 1u);
    single_arena::api::setLeague(0);
    EXPECT_EQ(single_arena::api::getLeaguePowerBonus(), 0.0f) << "no league, no check";
}

TEST(UnitBonusesRecords, FromProfilesAndCompensations) {
    const struct {
        float factor;
        float bonus;
    } leagues[] = {{1.05f, 5}, {1.0f, 0}, {0.9f, 0}, {1.234f, 23}, {1.5f, 50}};
    for (const auto& c : leagues) {
        proto_vantor::AlienProfile profile;
        profile.set_single_arena_league_bonus(c.factor);
        EXPECT_EQ(UnitBonuses::createFromAlienProfile(profile)->leagueBonus, c.bonus) << c.factor;
    }
    const std::string negative = checkReport("paramsMultipliers >= .0f");
    logs().expectLog(negative);
    const auto refused = UnitBonuses::createWithMultipliers(-0.5f, 1);
    EXPECT_EQ(refused->paramsMultipliers, 0.0f);
    EXPECT_EQ(logs().count(negative), 1u);
    const auto scaled = UnitBonuses::createWithMultipliers(0.3f, 0.8f);
    EXPECT_EQ(scaled->paramsMultipliers, 0.3f);
    EXPECT_EQ(scaled->researchShare, 0.8f);
    const auto plain = UnitBonuses::create();
    EXPECT_EQ(plain->researchShare, 1.0f);
    EXPECT_TRUE(plain->researches.getAll().empty());
}

TEST_F(UnitStats, AbilityLevelsFollowTheSpecialLevels) {
    setSpecialLevels({10, 20, 30, 40});
    const struct {
        uint32_t unitLevel, slot, abilityLevel;
    } levels[] = {{9, 1, 0},  {10, 1, 1}, {10, 2, 0}, {20, 2, 1},
                  {30, 3, 1}, {40, 1, 2}, {40, 2, 1}, {99999, 3, 1}};
    for (const auto& c : levels)
        EXPECT_EQ(Unit::getAbilityLevel(c.unitLevel, c.slot), c.abilityLevel) << c.unitLevel << " " << c.slot;
    EXPECT_EQ(Unit::getAbilityUnlockLevel(1, 1), 10u);
    EXPECT_EQ(Unit::getAbilityUnlockLevel(1, 3), 30u);
    EXPECT_EQ(Unit::getAbilityUnlockLevel(2, 1), 40u);
    const std::string unreachable = checkReport("!\"Error cant reach this ability level!\"");
    logs().expectLog(unreachable);
    EXPECT_EQ(Unit::getAbilityUnlockLevel(2, 2), 0u);
    EXPECT_TRUE(logs().contains("Ability level: '2', slot: '2'"));

    const std::string slotLow = checkReport("!\"slot\" \" less than \" \"1\"");
    const std::string slotHigh = checkReport("!\"slot\" \" greater than \" \"ABILITY_SLOTS\"");
    const std::string levelLow = checkReport("!\"abilityLevel\" \" less than \" \"1\"");
    const std::string levelHigh = checkReport("!\"abilityLevel\" \" greater than \" \"ABILITY_LEVELS\"");
    for (const std::string& report : {slotLow, slotHigh, levelLow, levelHigh})
        logs().expectLog(report);
    EXPECT_EQ(Unit::getAbilityLevel(50, 0), 0u);
    EXPECT_EQ(Unit::getAbilityLevel(50, 4), 0u);
    EXPECT_EQ(Unit::getAbilityUnlockLevel(0, 1), 0u);
    EXPECT_EQ(Unit::getAbilityUnlockLevel(5, 1), 0u);
    for (const std::string& report : {slotLow, slotHigh, levelLow, levelHigh})
        EXPECT_EQ(logs().count(report), 1u) << report;

    // Fifteen special levels give slot 1 a fifth level, which is cut to 4.
    setSpecialLevels({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15});
    const std::string tooHigh = checkReport("!\"level\" \" greater than \" \"ABILITY_LEVELS\"");
    logs().expectLog(tooHigh);
    EXPECT_EQ(Unit::getAbilityLevel(20, 1), 4u);
    EXPECT_TRUE(logs().contains("value '5'"));
    EXPECT_EQ(Unit::getAbilityLevel(20, 2), 4u) << "14 + 1 = 15 counts";
}

TEST_F(UnitStats, AbilitySlotsAndAuras) {
    using gameAPI::AbilityType;
    EXPECT_FALSE(Unit::isAuraAbility(Name::T34, 1));
    EXPECT_EQ(Unit::getAbilityType(Name::T34, 1), AbilityType::AirStrike);
    EXPECT_TRUE(Unit::isAuraAbility(Name::T34, 2));
    EXPECT_EQ(Unit::getAuraType(Name::T34, 2), (Unit::AuraType{A::Dodge, false}));
    EXPECT_EQ(Unit::getAbilityType(Name::T34, 2), AbilityType::Num);
    EXPECT_EQ(Unit::getAuraType(Name::T34, 3), (Unit::AuraType{A::Dps, true}));
    EXPECT_STREQ(Unit::getAuraNameKey({A::Dps, true}).data(), "IDS_BATTLE_AURA_ADD_DPS_NAME");
    EXPECT_STREQ(Unit::getAuraDescKey({A::Dodge, false}).data(), "IDS_BATTLE_AURA_DEC_DODGE_DESC");
    EXPECT_EQ(Unit::getAbilityType(Name::Kv1, 1), AbilityType::Num) << "an empty slot";
    EXPECT_EQ(Unit::getAuraType(Name::Kv1, 1), Unit::AuraType{});
    EXPECT_EQ(Unit::getAbilityType(Name::Kv1, 2), AbilityType::Bomber);

    const std::string slotHigh = checkReport("!\"slot\" \" greater than \" \"ABILITIES_SLOTS_COUNT\"");
    logs().expectLog(slotHigh);
    logs().expectLog(checkReport("!\"slot\" \" less than \" \"1\""));
    EXPECT_FALSE(Unit::isAuraAbility(Name::T34, 4));
    EXPECT_EQ(Unit::getAuraType(Name::T34, 0), Unit::AuraType{});
    EXPECT_EQ(Unit::getAbilityType(Name::T34, 4), AbilityType::Num);
    EXPECT_EQ(logs().count(slotHigh), 2u);
}

TEST_F(UnitStats, FactionAdvantage) {
    const struct {
        F attacker, target;
        double bonus;
    } cases[] = {{F::Germany, F::UnitedKingdom, 1.2},
                 {F::UnitedKingdom, F::Germany, 1},
                 {F::Ussr, F::Germany, 1.2},
                 {F::America, F::Ussr, 1.2},
                 {F::UnitedKingdom, F::America, 1.2},
                 {F::Random, F::Ussr, 1.2},
                 {F::None, F::Ussr, 1},
                 {F::Ussr, F::Ussr, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(Unit::getFactionBonus(c.attacker, c.target), c.bonus)
            << static_cast<int>(c.attacker) << " " << static_cast<int>(c.target);
    logs().expectLog(checkReport("!\"Invalid \" \"Faction\" \" enum value!!!\""));
    EXPECT_EQ(Unit::getFactionBonus(F::Num, F::Ussr), 1.0);
}

TEST_F(UnitStats, RolesFormationsTiersAndSpecialUnits) {
    EXPECT_DOUBLE_EQ(Unit::getRoleValue(Name::T34, Unit::Role::Damage), 0.8);
    EXPECT_DOUBLE_EQ(Unit::getRoleValue(Name::T34, Unit::Role::Survive), 0.655);
    EXPECT_DOUBLE_EQ(Unit::getRoleValue(Name::Su76, Unit::Role::Damage), 0.5) << "_default";
    EXPECT_EQ(Unit::getRoleValue(Name::Su76, Unit::Role::Survive), 0.0);
    logs().expectLog(checkReport("!\"Invalid \" \"Role\" \" enum value!!!\""));
    EXPECT_EQ(Unit::getRoleValue(Name::T34, Unit::Role::Num), 0.0);

    // The fixture's formations leave kv_1 out, as the bundle's (every kind) never do.
    const auto positions = Unit::getFormationPositions(Name::T34);
    ASSERT_EQ(positions.size(), 2u);
    EXPECT_EQ(positions[1], std::make_pair(-1.5f, 0.5f));
    EXPECT_TRUE(Unit::getFormationPositions(Name::Kv1).empty());

    EXPECT_EQ(Unit::getMaxTier(Name::T34), Tier::Heroic) << "from the config";
    EXPECT_EQ(Unit::getMaxTier(Name::Kv1), Unit::tierFromString("ascended_plus_3"));
    EXPECT_EQ(Unit::getMaxTier(Name::Maus), Unit::tierFromString("ascended_plus_99"));
    EXPECT_EQ(Unit::getMaxTier(Name::M3Lee), Tier::LegendaryPlus);
    EXPECT_EQ(Unit::getMaxTier(Name::T26), Tier::Common);
    EXPECT_EQ(Unit::getMaxTier(Name::Panther), Unit::tierFromString("ascended_5"));
    EXPECT_TRUE(Unit::isSpecialUnit(Name::Kv1));
    EXPECT_FALSE(Unit::isSpecialUnit(Name::Panther));

    game_test::configDict(62, "").addString("unlock_unit_tier", "epic");
    EXPECT_EQ(Unit::getMedalsUnlockTier(), Tier::Epic);
    const Unit rare = unitOf(Name::T34, Tier::Rare, 1);
    EXPECT_TRUE(rare.canHaveMedals()) << "t_34 reaches heroic";
    EXPECT_FALSE(rare.isMedalsUnlocked());
    EXPECT_FALSE(unitOf(Name::T26, Tier::Common, 1).canHaveMedals());
}

} // namespace unit_stats_test

// Ability types: names, descriptors and the readings of "abilities_stats".
#include "sources/CommonApi/Units/AbilityCommon.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/game/config_plists.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace ability_common_test {

using gameAPI::AbilityType;
using test_support::checkReport;
using test_support::logs;
namespace ability = gameAPI::AbilityCommon;

const std::string kInvalidType = checkReport("!\"Invalid \" \"AbilityType\" \" enum value!!!\"");

using AbilityConfigs = game_test::ModelConfigTest;

TEST(AbilityTypes, NamesRoundTripAndUnknownNamesAreReported) {
    std::set<std::string> names;
    for (int i = 0; i < 61; ++i) {
        const std::string name = ability::abilityTypeToString(AbilityType(i));
        EXPECT_TRUE(names.insert(name).second) << name;
        EXPECT_EQ(ability::abilityTypeFromString(name.c_str()), AbilityType(i));
    }
    EXPECT_EQ(ability::abilityTypeFromString("air_strike"), AbilityType(4));
    EXPECT_EQ(ability::abilityTypeFromString("vyx_ability_pierce_armor"), AbilityType(60));

    const std::string unknown = checkReport("!\"Invalid AbilityType name!\"");
    logs().expectLog(unknown);
    EXPECT_EQ(ability::abilityTypeFromString("aura_add_dps"), AbilityType::Num);
    EXPECT_EQ(ability::abilityTypeFromString(nullptr), AbilityType::Num);
    EXPECT_EQ(logs().count(unknown), 2u);
    EXPECT_TRUE(logs().contains("aura_add_dps"));
    EXPECT_TRUE(logs().contains("null"));
}

TEST(AbilityTypes, ProtocolValuesAreOneHigher) {
    EXPECT_EQ(ability::abilityTypeFromProto(25), AbilityType::Barricade);
    EXPECT_EQ(ability::abilityTypeFromProto(1), AbilityType::CombatExperience);
    logs().expectLog(kInvalidType);
    EXPECT_EQ(ability::abilityTypeFromProto(0), AbilityType::Num);
    EXPECT_EQ(logs().count(kInvalidType), 1u);
}

TEST(AbilityTypes, DescriptorsCarryTheirProperties) {
    EXPECT_FALSE(ability::isOrder(AbilityType::Disorientation));
    EXPECT_TRUE(ability::isOrder(AbilityType::PhosphorousBombTanks));
    EXPECT_TRUE(ability::isOrder(AbilityType::VyxAbilityPierceArmor));

    EXPECT_FLOAT_EQ(ability::getActionTime(AbilityType::Bomber), 1.5f);
    EXPECT_FLOAT_EQ(ability::getActionTime(AbilityType::MinesDeployment), 1.35f);
    EXPECT_EQ(ability::getTypeOfAction(AbilityType::MinesDeployment),
              ability::TypeOfAction::OnStartAbilityDebug);
    EXPECT_EQ(ability::getTargetFaction(AbilityType::BattleExcellenceGb),
              gameAPI::Unit::Faction::UnitedKingdom);
    EXPECT_EQ(ability::getTargetType(AbilityType::FrenzyTanks), gameAPI::Unit::Type::Tank);
    EXPECT_TRUE(ability::hasAfterEffect(AbilityType::PoisonCloud));
    EXPECT_EQ(ability::getHitMode(AbilityType::Morale), 1);
    EXPECT_EQ(ability::getTargetSelection(AbilityType::DeadlyStrike), 1);
    EXPECT_TRUE(ability::getMainParamName(AbilityType::ThroughShot).empty());

    logs().expectLog(kInvalidType);
    const auto& empty = ability::getDescriptor(AbilityType::Num);
    EXPECT_FLOAT_EQ(empty.actionTime, 0.f);
    EXPECT_TRUE(empty.name.empty());
    EXPECT_EQ(empty.targetSelection, 2);
    EXPECT_EQ(ability::getTestAbilities().size(), 16u);
}

TEST_F(AbilityConfigs, LevelsReadBaseStatsThenTheLevelsArray) {
    EXPECT_FLOAT_EQ(ability::getMainParamValue(AbilityType::AirStrike, 0), 1.5f);
    EXPECT_FLOAT_EQ(ability::getMainParamValue(AbilityType::AirStrike, 2), 2.5f);
    EXPECT_EQ(ability::getMaxLevel(AbilityType::AirStrike), 5u);
    EXPECT_FLOAT_EQ(ability::getBaseStat(AbilityType::AirStrike, "ignore_dodge"), 1.f);
    EXPECT_FLOAT_EQ(ability::getBaseStat(AbilityType::AirStrike, "missing"), 0.f);

    const std::string noLevels = checkReport("!\"Fail to \" \"levelsElem.isValid()\"\" !!!\"");
    logs().expectLog(noLevels);
    EXPECT_EQ(ability::getMaxLevel(AbilityType::Morale), 0u);
    EXPECT_EQ(logs().count(noLevels), 1u);
}

TEST_F(AbilityConfigs, OrdersReadTheCommanderOrdersConfig) {
    plist::Element* root = plist::createElement(plist::tDict, nullptr, nullptr, false);
    plist::Elem levels = plist::Elem(root).addDict("abilities").addDict("bomber").addArray("levels");
    for (float damage : {0.f, 10.f, 20.f})
        levels.addDict(nullptr).addFloat("damage", damage);
    ASSERT_TRUE(config::set(15, root, nullptr));
    EXPECT_EQ(ability::getMaxLevel(AbilityType::Bomber), 2u);
    EXPECT_FLOAT_EQ(ability::getMainParamValue(AbilityType::Bomber, 2), 20.f);
}

TEST_F(AbilityConfigs, ASpecialLevelTextWinsOverAMedalLevelText) {
    EXPECT_FLOAT_EQ(ability::getMainParamValueBySpecial(AbilityType::AirStrike, "10", "rare"), 7.f);
    EXPECT_FLOAT_EQ(ability::getMainParamValueBySpecial(AbilityType::AirStrike, "", "rare"), 9.f);

    const std::string neither =
        checkReport("!\"Fail to \" \"(abilitySpecialLevel && *abilitySpecialLevel) || (abilityMedalLevel && "
                    "*abilityMedalLevel)\"\" !!!\"");
    logs().expectLog(neither);
    logs().expectLog(checkReport("elem.isValid()"));
    EXPECT_FLOAT_EQ(ability::getMainParamValueBySpecial(AbilityType::AirStrike, nullptr, ""), 0.f);
    EXPECT_EQ(logs().count(neither), 1u);
}

} // namespace ability_common_test

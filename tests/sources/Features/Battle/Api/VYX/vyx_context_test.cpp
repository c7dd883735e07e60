// The VYX mission state on an owner enter of a VYX player: what a mission
// starts with, where its keys sit in the player save (read back with
// Python's plistlib), what a won or lost battle leaves, the config answers
// and the squad levelling.
#include "sources/CommonApi/Battle/battle_records.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Features/Battle/Api/VYX/vyx_current_battle_context.h"
#include "sources/Profile/PlayerProfile.h"
#include "tests/support/base/check_text.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/context_fixture.h"
#include "tests/support/game/owner_fixture.h"
#include "tests/support/game/saved_data.h"
#include "tests/support/game/unit_configs.h"

#include <gtest/gtest.h>

#include <limits>

namespace vyx_context_test {

namespace vyx = battle::api::vyx_current_battle_context;
using gameAPI::Feature;
using gameAPI::Unit;
using test_support::checkReport;
using test_support::logs;

constexpr unsigned kExperiments = 27;

class VyxContext : public game_test::ContextTest {
protected:
    void SetUp() override {
        ContextTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(beginSession());
        ASSERT_NO_FATAL_FAILURE(
            enterOwner(game_test::ownerFixture<proto_vantor::OwnerEnterResponse>("enter_vyx.textproto")));
        campaign = game_test::FakeCampaign::get();
        ASSERT_NE(campaign, nullptr);
        vyx::testing::reset();
        game_test::installConfigPlist(kExperiments, "vyx/context");
        game_test::installConfigPlist(66, "vyx/rare_units");
        game_test::installConfigPlist(67, "vyx/video");
        // Countries 1 and 2 hold 10 and 7 missions: the third's first is mission 17.
        game_test::installConfigText(54,
                                     "<key>campaign_missions_count</key><array><integer>0</integer>"
                                     "<integer>10</integer><integer>7</integer><integer>9</integer></array>");
        at(2, 4);
    }
    void TearDown() override {
        vyx::testing::reset();
        ContextTest::TearDown();
    }

    // The current country and mission index (zero-based).
    void at(uint32_t country, uint32_t mission) { campaign->setProgress(country, mission); }

    static nlohmann::json savedData() { return game_test::savedFeatureData("Campaign"); }

    game_test::FakeCampaign* campaign = nullptr;
};

TEST_F(VyxContext, AMissionWithoutSaveStartsWithItsConfiguredGearsAndArmies) {
    // Mission 5 of country 3 is listed in "units_unlocked".
    vyx::init(Feature::Type::Campaign, 0);
    EXPECT_EQ(40u, vyx::getGears());
    EXPECT_EQ(1u, vyx::getHpLevel());
    EXPECT_EQ(1u, vyx::getEnergyLevel());
    EXPECT_TRUE(vyx::isArmyUnlocked(Unit::Type::Infantry));
    EXPECT_TRUE(vyx::isArmyUnlocked(Unit::Type::Tank));
    EXPECT_TRUE(vyx::isArmyUnlocked(Unit::Type::Artillery));
    EXPECT_FLOAT_EQ(12.5f, vyx::getInitialEnergy());
    EXPECT_TRUE(vyx::isTwoPlusUnitsOfSameTypeAllowed());
    // None of it is written.
    EXPECT_EQ(nlohmann::json::object(), savedData());

    at(2, 3);
    vyx::init(Feature::Type::Campaign, 0);
    EXPECT_EQ(0u, vyx::getGears());
    EXPECT_FALSE(vyx::isArmyUnlocked(Unit::Type::Tank));
    EXPECT_FLOAT_EQ(0.0f, vyx::getInitialEnergy());
}

TEST_F(VyxContext, MissionsShareOneSectionThatAWonBattleRemoves) {
    at(2, 0);
    vyx::init(Feature::Type::Campaign, 0);
    vyx::setGears(5);
    at(2, 1);
    vyx::init(Feature::Type::Campaign, 0);
    vyx::setGears(6);
    vyx::setHpLevel(2);
    vyx::setArmyUnlocked(Unit::Type::Tank, true);
    EXPECT_EQ(nlohmann::json::parse(R"({"vyx_battle_context":
        {"17_gears": 5, "18_gears": 6, "18_hp_level": 2, "18_army_2": true}})"),
              savedData());

    // The next attempt finds what the last one left.
    vyx::init(Feature::Type::Campaign, 0);
    EXPECT_EQ(6u, vyx::getGears());
    EXPECT_EQ(2u, vyx::getHpLevel());
    EXPECT_TRUE(vyx::isArmyUnlocked(Unit::Type::Tank));

    vyx::onBattleFinished(true);
    EXPECT_EQ(nlohmann::json::object(), savedData());
    // The mission starts over with its initial gears, "3-2", and the armies
    // that "units_unlocked" lists for mission 2.
    EXPECT_EQ(9u, vyx::getGears());
    EXPECT_EQ(1u, vyx::getHpLevel());
    EXPECT_TRUE(vyx::isArmyUnlocked(Unit::Type::Tank));
    at(2, 2);
    vyx::onBattleFinished(true);
    EXPECT_FALSE(vyx::isArmyUnlocked(Unit::Type::Tank));
}

TEST_F(VyxContext, TheFactionCampaignKeepsBareKeysInItsMissionsSection) {
    auto* faction = game_test::FakeCampaignFaction::get();
    ASSERT_NE(faction, nullptr);
    faction->setCurrentMission(5);
    vyx::init(Feature::Type::CampaignFaction, 3);
    EXPECT_EQ(Feature::Type::CampaignFaction, vyx::getCampaignType());
    EXPECT_EQ(3u, vyx::getFaction());
    vyx::setGears(4);
    vyx::setEnergyLevel(3);
    EXPECT_EQ(nlohmann::json::parse(R"({"faction_3": {"5": {"gears": 4, "energy_level": 3}}})"), savedData());

    // Its section goes with a won battle; the main campaign's stays.
    at(2, 0);
    vyx::init(Feature::Type::Campaign, 0);
    vyx::setGears(1);
    vyx::init(Feature::Type::CampaignFaction, 3);
    vyx::onBattleFinished(true);
    EXPECT_EQ(nlohmann::json::parse(R"({"faction_3": {}, "vyx_battle_context": {"17_gears": 1}})"),
              savedData());

    faction->setCurrentMission(0);
    logs().expectLog(checkReport("campaign_faction::api::CampaignFaction::get()->getCurrentMission() > 0"));
    vyx::setGears(2);
    EXPECT_TRUE(logs().contains(
        checkReport("campaign_faction::api::CampaignFaction::get()->getCurrentMission() > 0")));
}

TEST_F(VyxContext, SpendingMoreThanTheBalanceWritesNothingAndSpentGearsComeBack) {
    vyx::init(Feature::Type::Campaign, 0);
    logs().expectLog(checkReport("!\"Fail to \" \"mGears >= gears\"\" !!!\""));
    vyx::spendGears(41);
    EXPECT_TRUE(logs().contains(checkReport("!\"Fail to \" \"mGears >= gears\"\" !!!\"")));
    EXPECT_EQ(40u, vyx::getGears());
    EXPECT_EQ(nlohmann::json::object(), savedData());

    vyx::spendGears(40);
    EXPECT_EQ(0u, vyx::getGears());
    EXPECT_EQ(nlohmann::json::parse(R"({"vyx_battle_context": {"21_gears": 0}})"), savedData());
    // Reopened with none left, the mission grants its initial gears again, unsaved.
    vyx::init(Feature::Type::Campaign, 0);
    EXPECT_EQ(40u, vyx::getGears());
    EXPECT_EQ(nlohmann::json::parse(R"({"vyx_battle_context": {"21_gears": 0}})"), savedData());
}

TEST_F(VyxContext, ALostBattleDropsTheAdvertisingUnitAndKeepsTheRest) {
    vyx::init(Feature::Type::Campaign, 0);
    campaign->setSavedData(true, "21_ads_unit", "vyx_battle_context");
    vyx::setGears(12);
    vyx::init(Feature::Type::Campaign, 0);
    vyx::onBattleFinished(false);
    EXPECT_EQ(nlohmann::json::parse(R"({"vyx_battle_context": {"21_gears": 12, "21_ads_unit": false}})"),
              savedData());
    EXPECT_EQ(12u, vyx::getGears());
}

TEST_F(VyxContext, ConfigAnswersAndTheirDefaults) {
    EXPECT_EQ(std::numeric_limits<int>::max(), vyx::getUnitsLimit(Unit::Type::Tank));
    EXPECT_EQ(std::numeric_limits<int>::max(), vyx::getUnitsLimit(Unit::Type::Infantry));
    game_test::configDict(kExperiments, "vyx.units_limits").removeElem("enabled");
    game_test::configDict(kExperiments, "vyx.units_limits").addBool("enabled", true);
    EXPECT_EQ(2, vyx::getUnitsLimit(Unit::Type::Tank));
    EXPECT_EQ(1, vyx::getUnitsLimit(Unit::Type::Artillery));
    EXPECT_FLOAT_EQ(0.7f, vyx::getMainRoadPowerShare());
    EXPECT_FLOAT_EQ(1.5f, vyx::getInGameEnergyBonus());
    EXPECT_TRUE(vyx::isChooseUnitsBeforeStart());
    EXPECT_FALSE(vyx::isAbilitiesEnabled());

    logs().expectLog(checkReport("!\"Invalid \" \"Unit::Type\" \" enum value!!!\""));
    EXPECT_FALSE(vyx::isArmyUnlocked(Unit::Type::Num));

    // Rare units: the last battle's mission of country 3, ordinary kinds only.
    EXPECT_TRUE(vyx::isRareUnitMission());
    at(2, 3);
    EXPECT_FALSE(vyx::isRareUnitMission());
    EXPECT_EQ((std::vector<Unit::Name>{Unit::Name::Kv1, Unit::Name::T34}), vyx::getRareUnits());

    EXPECT_EQ(0, vyx::getBattleHintIndex());
    vyx::incBattleHintIndex();
    vyx::incBattleHintIndex();
    EXPECT_EQ(2, vyx::getBattleHintIndex());
    EXPECT_FALSE(vyx::isThreeRoadsHintShown());
    vyx::setThreeRoadsHintShown();
    EXPECT_TRUE(vyx::isThreeRoadsHintShown());
    vyx::saveVictoryPower(17, 1234);
    EXPECT_EQ(1234, vyx::getVictoryPower(17));
    EXPECT_EQ(0, vyx::getVictoryPower(18));
    EXPECT_EQ(nlohmann::json::parse(
                  R"({"vyx_battle_hint_index": 2, "s3rts": true, "vyx_victory_powers": {"17": 1234}})"),
              savedData());
}

TEST_F(VyxContext, SquadLevelsRiseToTheMeanOfTheTwoBestOwnedAndKindsStayOnce) {
    // Powers to order the squad by.
    game_test::installBattleUnitStats();
    // Owned: tanks at 30 and 20, one infantry at 10.
    const auto owned = [](uint32_t uid) {
        for (const auto& unit : PlayerProfile::getUnitsInventory().getUnits())
            if (unit->getUID() == uid)
                return *unit;
        return Unit();
    };
    std::vector<gameAPI::EquippedUnitWithState> squad;
    const auto entry = [&](Unit::Name name, uint32_t level, bool marked) {
        Unit unit;
        EXPECT_TRUE(unit.init(name, Unit::Tier::Epic, level, true));
        squad.emplace_back(unit);
        squad.back().setMarked(marked);
    };
    entry(Unit::Name::T34, 3, false);
    entry(Unit::Name::Kv1, 40, false);
    entry(Unit::Name::Kv1, 1, false);
    entry(Unit::Name::UssrInfantry, 2, false);
    entry(Unit::Name::Su76, 4, true);
    vyx::normalizeSquadLevels(squad);
    std::vector<std::pair<Unit::Name, uint32_t>> levels;
    for (const auto& record : squad)
        levels.emplace_back(record.getUnit().getName(), record.getUnit().getLevel());
    // Tanks to (30 + 20) / 2 = 25; the lone infantry to half its 10; the
    // marked one stays; the weaker kv_1 goes.
    EXPECT_EQ(4u, squad.size());
    EXPECT_NE(std::find(levels.begin(), levels.end(), std::make_pair(Unit::Name::T34, 25u)), levels.end());
    EXPECT_NE(std::find(levels.begin(), levels.end(), std::make_pair(Unit::Name::Kv1, 40u)), levels.end());
    EXPECT_NE(std::find(levels.begin(), levels.end(), std::make_pair(Unit::Name::UssrInfantry, 5u)),
              levels.end());
    EXPECT_NE(std::find(levels.begin(), levels.end(), std::make_pair(Unit::Name::Su76, 4u)), levels.end());
    for (size_t i = 1; i < squad.size(); ++i)
        EXPECT_GE(squad[i - 1].getUnit().getPower(), squad[i].getUnit().getPower());
    EXPECT_EQ(30u, owned(1).getLevel());

    // With one tank of level 30 owned, squad tanks below 15 rise to 15.
    ASSERT_TRUE(PlayerProfile::getUnitsInventory().removeUnit(2));
    squad.clear();
    entry(Unit::Name::T34, 3, false);
    entry(Unit::Name::Kv1, 16, false);
    vyx::normalizeSquadLevels(squad);
    ASSERT_EQ(2u, squad.size());
    for (const auto& record : squad)
        EXPECT_EQ(record.getUnit().getName() == Unit::Name::T34 ? 15u : 16u, record.getUnit().getLevel());
}

} // namespace vyx_context_test

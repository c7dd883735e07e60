// The VYX advertising unit on an owner enter of a VYX player whose best
// tank wears equipment in slots 0 and 2 and a medal in slot 1: the weighted
// draw of type and power, the kind, the copies of equipment and medals, the
// save (read back with Python's plistlib) and the restore, the roll count,
// and what a lost battle or a broken save leaves.
#include "TolmarEngine/native/math/math_common.h"
#include "TolmarEngine/native/network/GSProtocol/GSProtocol.h"
#include "sources/CommonApi/Equip/Equip.h"
#include "sources/CommonApi/Medal/Medal.h"
#include "sources/CommonApi/Units/power_calc.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Features/Battle/Api/VYX/UnitSpawn/VYXUnitSpawn.h"
#include "sources/Features/Battle/Api/VYX/vyx_current_battle_context.h"
#include "sources/Features/VideoAds/Api/VideoAds.h"
#include "sources/Profile/PlayerProfile.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/battle/vyx_battle.h"
#include "tests/support/game/commander_configs.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/context_fixture.h"
#include "tests/support/game/owner_fixture.h"
#include "tests/support/game/saved_data.h"
#include "tests/support/game/unit_configs.h"
#include "tests/support/game/video_ads_stage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace vyx_ads_unit_test {

namespace vyx = battle::api::vyx_current_battle_context;
using gameAPI::Unit;
using Name = Unit::Name;
using test_support::checkReport;
using test_support::logs;

constexpr unsigned kExperiments = 27;

// Every draw of the math helpers is this value: randomInt(1, n) gives 1 for
// a small one, randomInt(0, n - 1) the first candidate.
uint32_t firstDraw() {
    return 0;
}

class VyxAdsUnit : public game_test::ContextTest {
protected:
    void SetUp() override {
        ContextTest::SetUp();
        videoAds = std::make_unique<game_test::VideoAdsStage>();
        ASSERT_NO_FATAL_FAILURE(beginSession());
        // Units weigh their kind's health, so the best one is the strongest;
        // levels add nothing, and the owner's units take that when they load.
        game_test::installModelConfigs();
        game_test::installUnitConfigs();
        game_test::installBattleUnitStats();
        for (const char* coef : {"common", "common_after_320_lvl", "special"})
            game_test::setConfigFloat(65, "level_power_coefs", coef, 0);
        setPowerCoef(1);
        ASSERT_NO_FATAL_FAILURE(
            enterOwner(game_test::ownerFixture<proto_vantor::OwnerEnterResponse>("enter_vyx.textproto")));
        vyx::testing::reset();
        game_test::installConfigText(kExperiments, "<key>vyx</key><dict/>");
        game_test::VideoAdsStage::configure();
        ASSERT_NO_FATAL_FAILURE(videoAds->load(""));
        // Well past the videos' hour from install.
        GSProtocol::testing::setServerTime(1800000000);
        math::setRandomSource(&firstDraw);
        // The model configs hold no stats for some of the worn items' tiers,
        // nor the medals' abilities the kind choice lists.
        logs().expectLog(checkReport(R"x(!"Fail to " "levelInfo.isValid()"" !!!")x"));
        logs().expectLog(checkReport(R"x(!"Unknown medal type!")x"));
        vyx::init(gameAPI::Feature::Type::Campaign, 0);
    }
    void TearDown() override {
        math::setRandomSource(nullptr);
        setPowerCoef(0);
        vyx::testing::reset();
        videoAds.reset();
        ContextTest::TearDown();
    }

    static void setPowerCoef(float hp) {
        for (const char* type : {"infantry", "tank", "artillery"})
            game_test::setConfigFloat(65, std::string("attr_power_coefs_by_class.") + type, "hp", hp);
        gameAPI::power_calc::loadCoefs();
    }
    static void weights(const char* json) {
        game_test::setConfigJson(kExperiments, "vyx.additional_hero.hero_selection",
                                 "hero_selection_type_weights", json);
    }
    // A hero video watched to the end (or not).
    void watch(bool success = true) {
        ASSERT_TRUE(vyx::watchAdsForUnlockAdsUnit(std::weak_ptr<vyx::VideoCallback>()));
        videoAds->end(success, 0.5f);
        frame();
    }
    // Every kind draws, or none does (the best unit's own kind is kept).
    static void packs(bool ready) {
        vyx::setPacksCheck(
            [ready](Name, uint32_t, const std::vector<gameAPI::AbilityType>&) { return ready; });
    }
    std::unique_ptr<game_test::VideoAdsStage> videoAds;

    static const Unit& hero() {
        const Unit* unit = vyx::getAdsUnit();
        EXPECT_NE(unit, nullptr);
        static const Unit none;
        return unit ? *unit : none;
    }
};

TEST_F(VyxAdsUnit, WithoutWeightsTheHeroIsTheBestInfantryAtTheLowerPower) {
    EXPECT_EQ(-1, vyx::getAdsUnitRerollCount());
    packs(false);
    ASSERT_NO_FATAL_FAILURE(watch());
    EXPECT_EQ(Name::UssrInfantry, hero().getName());
    EXPECT_EQ(10u, hero().getLevel());
    EXPECT_EQ(0u, vyx::getAdsUnitPower());
    EXPECT_EQ(0, vyx::getAdsUnitRerollCount());
    // Its uid lies past the player's units.
    EXPECT_EQ(Unit::getLastUID(false) + 10000, hero().getUID());
}

TEST_F(VyxAdsUnit, AHigherPowerTankCopiesTheBestTanksEquipmentAndMedalsIntoTheSameSlots) {
    weights(R"({"tank_with_higher_power": 5})");
    game_test::setConfigFloat(kExperiments, "vyx.additional_hero.additional_hero_stat_modifiers",
                              "additional_hero_bonus_lvl3", 1.75f);
    packs(false);
    ASSERT_NO_FATAL_FAILURE(watch());
    const Unit& tank = hero();
    // The stronger tank: the KV-1 at level 20 with its equipment.
    EXPECT_EQ(Name::Kv1, tank.getName());
    EXPECT_EQ(20u, tank.getLevel());
    EXPECT_EQ(2u, vyx::getAdsUnitPower());
    EXPECT_FLOAT_EQ(1.75f, vyx::getAdditionalHeroStatModifier());
    const auto check = [](const Unit& unit) {
        EXPECT_EQ(124000000u, unit.getEquipUid(Unit::EquipSlot::Head));
        EXPECT_EQ(0u, unit.getEquipUid(Unit::EquipSlot::Body));
        EXPECT_EQ(124000001u, unit.getEquipUid(Unit::EquipSlot::Track));
        EXPECT_EQ(0u, unit.getEquipUid(Unit::EquipSlot::Weapon));
        EXPECT_EQ(0u, unit.getMedalUid(Unit::MedalSlot(0)));
        EXPECT_EQ(124000000u, unit.getMedalUid(Unit::MedalSlot(1)));
        ASSERT_NE(unit.getEquip(Unit::EquipSlot::Track), nullptr);
        EXPECT_EQ(gameAPI::Equip::Tier::Rare, unit.getEquip(Unit::EquipSlot::Track)->getTier());
        ASSERT_NE(unit.getMedal(Unit::MedalSlot(1)), nullptr);
        EXPECT_EQ(gameAPI::Medal::Tier::Rare, unit.getMedal(Unit::MedalSlot(1))->getTier());
    };
    check(tank);

    // Saved in the mission's keys; slots 1 and 3 have none, and the restore keeps them empty.
    const nlohmann::json section = game_test::savedFeatureData("Campaign")["vyx_battle_context"];
    const std::string prefix =
        std::to_string(campaign::api::CampaignFacts::get()->getCurrentMissionNumber()) + "_";
    EXPECT_TRUE(section[prefix + "ads_unit"].get<bool>());
    EXPECT_EQ(int(Name::Kv1), section[prefix + "ads_unit_name"].get<int>());
    EXPECT_EQ(2, section[prefix + "ads_unit_power"].get<int>());
    EXPECT_TRUE(section.contains(prefix + "ads_unit_eq_1_tier"));
    EXPECT_FALSE(section.contains(prefix + "ads_unit_eq_2_tier"));
    EXPECT_TRUE(section.contains(prefix + "ads_unit_eq_3_tier"));
    EXPECT_FALSE(section.contains(prefix + "ads_unit_eq_4_tier"));
    EXPECT_FALSE(section.contains(prefix + "ads_unit_medal_1_tier"));
    EXPECT_TRUE(section.contains(prefix + "ads_unit_medal_2_type"));

    vyx::testing::reset();
    vyx::init(gameAPI::Feature::Type::Campaign, 0);
    EXPECT_EQ(Name::Kv1, hero().getName());
    EXPECT_EQ(2u, vyx::getAdsUnitPower());
    EXPECT_EQ(0, vyx::getAdsUnitRerollCount());
    check(hero());
}

TEST_F(VyxAdsUnit, TheBestUnitFallsBackToTheNextTypesInTurn) {
    std::vector<std::unique_ptr<Unit>> made;
    const auto unit = [&](Name kind, uint32_t level) {
        made.push_back(std::make_unique<Unit>());
        EXPECT_TRUE(made.back()->init(kind, Unit::Tier::Rare, level, true));
        return made.back().get();
    };
    const Unit* infantry = unit(Name::UssrInfantry, 10);
    const Unit* weakGun = unit(Name::Su76, 1);
    const Unit* gun = unit(Name::Lefh18, 20);
    EXPECT_EQ(gun, vyx::findBestUnit({infantry, weakGun, gun}, Unit::Type::Tank));
    EXPECT_EQ(infantry, vyx::findBestUnit({infantry}, Unit::Type::Tank));
    EXPECT_EQ(infantry, vyx::findBestUnit({weakGun, infantry}, Unit::Type::Infantry));
    EXPECT_EQ(nullptr, vyx::findBestUnit({}, Unit::Type::Artillery));
}

TEST_F(VyxAdsUnit, AFactionCampaignsHeroIsOfItsFactionUnlessNoKindCanBeDrawn) {
    weights(R"({"tank_with_same_power": 1})");
    // A faction campaign battle runs for a mission.
    ASSERT_NE(game_test::FakeCampaignFaction::get(), nullptr);
    game_test::FakeCampaignFaction::get()->setCurrentMission(1);
    vyx::init(gameAPI::Feature::Type::CampaignFaction, unsigned(Unit::Faction::Germany));
    packs(true);
    ASSERT_NO_FATAL_FAILURE(watch());
    EXPECT_EQ(Unit::Faction::Germany, Unit::getFactionByName(hero().getName()));
    EXPECT_EQ(Unit::Type::Tank, Unit::getTypeByName(hero().getName()));
    EXPECT_EQ(1u, vyx::getAdsUnitPower());
    // No kind the packs can draw: the best tank's own.
    packs(false);
    ASSERT_NO_FATAL_FAILURE(watch());
    EXPECT_EQ(Name::Kv1, hero().getName());
    EXPECT_EQ(1, vyx::getAdsUnitRerollCount());
}

TEST_F(VyxAdsUnit, ALostBattleEndsTheHeroAndAWonOneStartsTheCountOver) {
    ASSERT_NO_FATAL_FAILURE(watch());
    vyx::onBattleFinished(false);
    EXPECT_EQ(nullptr, vyx::getAdsUnit());
    EXPECT_EQ(0u, vyx::getAdsUnitPower());
    vyx::init(gameAPI::Feature::Type::Campaign, 0);
    EXPECT_EQ(nullptr, vyx::getAdsUnit());
    // The count goes on in memory until a won battle.
    ASSERT_NO_FATAL_FAILURE(watch());
    EXPECT_EQ(1, vyx::getAdsUnitRerollCount());
    vyx::onBattleFinished(true);
    EXPECT_EQ(-1, vyx::getAdsUnitRerollCount());
}

TEST_F(VyxAdsUnit, AFailedVideoOrABrokenSaveLeavesNoHero) {
    ASSERT_NO_FATAL_FAILURE(watch(false));
    EXPECT_EQ(nullptr, vyx::getAdsUnit());
    videoAds->setReady(false);
    EXPECT_FALSE(vyx::watchAdsForUnlockAdsUnit(std::weak_ptr<vyx::VideoCallback>()));

    // A saved hero of a kind that is no ordinary unit, or of level 0, is not restored.
    const std::string prefix =
        std::to_string(campaign::api::CampaignFacts::get()->getCurrentMissionNumber()) + "_";
    game_test::FakeCampaign* campaign = game_test::FakeCampaign::get();
    campaign->setSavedData(true, (prefix + "ads_unit").c_str(), "vyx_battle_context");
    campaign->setSavedData(int64_t(Name::HqSniper), (prefix + "ads_unit_name").c_str(), "vyx_battle_context");
    logs().expectLog("\"Invalid \" \"Unit::Name\" \" enum value!!!\"");
    vyx::init(gameAPI::Feature::Type::Campaign, 0);
    EXPECT_EQ(nullptr, vyx::getAdsUnit());
    campaign->setSavedData(int64_t(Name::T34), (prefix + "ads_unit_name").c_str(), "vyx_battle_context");
    vyx::init(gameAPI::Feature::Type::Campaign, 0);
    EXPECT_EQ(nullptr, vyx::getAdsUnit());
}

TEST_F(VyxAdsUnit, ThePanelShowsWhenTheHeroIsOnAndAVideoCanCome) {
    EXPECT_FALSE(vyx::isAdditionalHeroEnabled());
    game_test::configDict(kExperiments, "vyx.additional_hero").addBool("is_enabled", true);
    // A payer needs the payers' switch too.
    EXPECT_FALSE(vyx::isAdditionalHeroEnabled());
    game_test::configDict(kExperiments, "vyx.additional_hero").addBool("is_enabled_for_payers", true);
    EXPECT_TRUE(vyx::isAdditionalHeroEnabled());
    videoAds->setReady(false);
    EXPECT_TRUE(vyx::isAdditionalHeroEnabled());
}

TEST_F(VyxAdsUnit, TheHeroShowsBeforeTheBattleAndEntersWhenItsOwnEnergyIsFull) {
    ASSERT_NO_FATAL_FAILURE(watch());
    const uint32_t heroUid = hero().getUID();
    // A battle with energy production: the hero's energy fills by it.
    game_test::installBattleAbilityStats();
    game_test::installConfigPlist(10, "battle");
    game_test::installConfigPlist(9, "battle_auras");
    game_test::installConfigPlist(kExperiments, "vyx/spawn");
    game_test::setConfigJson(kExperiments, "vyx.bonus", "base_hp_coeff",
                             R"([{"base_hp_coeff": 10000}, {"base_hp_coeff": 10000}])");
    battle_test::VYXBattle battle(1);
    battle_test::VyxRecorder slots;
    battle.field->addListener(&slots);
    battle_test::RecordingFeature feature;
    battle::api::AttackContext attack;
    attack.ownerSquad = battle_test::vyxSquad({{Name::T34, Unit::Tier::Rare, 10, 31}});
    attack.enemySquad = battle_test::vyxSquad({{Name::PanzerIv, Unit::Tier::Rare, 10, 41}}, {{1, 41}});
    ASSERT_TRUE(battle.context.load(&feature, attack));
    ASSERT_TRUE(battle.field->init(&battle.context, &battle.manager, 0));
    EXPECT_EQ(1, std::count(slots.lines.begin(), slots.lines.end(), "slotAdded " + std::to_string(heroUid)));
    battle.field->updateHeadquartersHealthOfBothTeams();
    battle.field->start();

    const float cost = float(
        battle.field->getUnitSpawn()->getSpawnCost(Unit::Type::Infantry, false, true, Name::UssrInfantry));
    ASSERT_GT(battle.field->getEnergyProduction(), 0.0f);
    int heroes = 0;
    for (int step = 0; step < 60 * 60 && heroes == 0 && !battle.field->isFinished(); ++step) {
        EXPECT_LT(battle.field->getAdditionalHeroEnergy(), cost + 1.0f);
        battle.step();
        for (battle::api::BattleUnit* unit : battle.field->getUnits(battle::Team::Left, -1, false)) {
            const auto* vyxUnit = dynamic_cast<battle_test::VYXBattleUnit*>(unit);
            heroes += vyxUnit && vyxUnit->isAdditionalHero() ? 1 : 0;
        }
    }
    EXPECT_EQ(1, heroes);
    EXPECT_LT(battle.field->getAdditionalHeroEnergy(), cost);
    battle::api::Battlefield::destroy(battle.field.release());
}

} // namespace vyx_ads_unit_test

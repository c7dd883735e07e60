#include "sources/Features/Battle/Api/VYX/vyx_current_battle_context.h"

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "sources/CommonApi/Battle/battle_records.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Features/Battle/Api/BattleTypes.h"
#include "sources/Features/CampaignFaction/Api/CampaignFaction.h"
#include "sources/Features/VideoAds/Api/VideoAds.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/time_tools.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <limits>
#include <optional>
#include <string>

namespace battle::api::vyx_current_battle_context {
namespace {

using gameAPI::Unit;

constexpr int kExperimentsConfig = 27;
constexpr int kRareUnitsConfig = 66;
constexpr int kVyxGameplayType = 3;
constexpr const char* kBattleSection = "vyx_battle_context";
constexpr const char* kVictoryPowersSection = "vyx_victory_powers";

// What a mission's attempts build up.
struct State {
    gameAPI::Feature::Type campaignType = gameAPI::Feature::Type::Num;
    unsigned faction = 0;
    unsigned gears = 0;
    unsigned hpLevel = 1;
    unsigned energyLevel = 1;
    std::array<bool, 3> armies = {true, false, false};
    bool adsUnitUnlocked = false;
    bool twoPlusUnits = false;
};

State& state() {
    static State current;
    return current;
}

std::vector<testing::Init>& contextInits() {
    static std::vector<testing::Init> all;
    return all;
}

struct Layout {
    bool threeRoads = false;
    bool defenseBuildings = false;
};

std::optional<Layout>& scriptedLayout() {
    static std::optional<Layout> layout;
    return layout;
}

plist::Elem configEntry(int config, const char* path) {
    const plist::Elem root(config::getNum() > config ? config::get(config) : nullptr);
    return root.getElemByPath(path);
}

plist::Elem experimentsEntry(const char* path) {
    return configEntry(kExperimentsConfig, path);
}

// A configured stage counted from 1 (0 or less, or none, the first) and a
// mission counted from 1, read under `entry`.
struct MissionNumber {
    uint32_t stage = 0;
    uint32_t mission = 0;
};

MissionNumber missionNumber(const plist::Elem& entry, const char* stageKey, const char* missionKey) {
    return {uint32_t(std::max(entry.getElem(stageKey).getInt(0) - 1, 0)),
            uint32_t(std::max(entry.getElem(missionKey).getInt(0), 0))};
}

bool isReached(const MissionNumber& number) {
    const campaign::api::CampaignFacts* campaign = campaign::api::CampaignFacts::get();
    return campaign && campaign->isMissionAvailable(number.stage, number.mission);
}

bool isPassed(const MissionNumber& number) {
    const campaign::api::CampaignFacts* campaign = campaign::api::CampaignFacts::get();
    return campaign && campaign->isMissionReached(number.stage, number.mission);
}

// A campaign entry of "campaign_stage" and "campaign_mission" that the
// player has reached; false without the entry.
bool isReachedEntry(const char* path) {
    const plist::Elem entry = experimentsEntry(path);
    return entry.isValid() && isReached(missionNumber(entry, "campaign_stage", "campaign_mission"));
}

bool isVyxPlayer() {
    const PlayerProfile* profile = PlayerProfile::getInstance();
    return profile && profile->getGameplayType() == kVyxGameplayType;
}

uint32_t experimentSeconds(const char* path) {
    const plist::Elem value = experimentsEntry(path);
    return tools::parseTimeIntervalSec(value.isValid() ? value.getString("24h") : "24h");
}

// The main campaign's position: country and mission index (zero-based).
struct Position {
    uint32_t country = 0;
    uint32_t mission = 0;
    uint32_t globalMission = 0;
    uint32_t lastBattleMission = 0;
};

Position position() {
    const campaign::api::CampaignFacts* campaign = campaign::api::CampaignFacts::get();
    if (!campaign)
        return {};
    return {campaign->getCurrentCountry(), static_cast<uint32_t>(campaign->getCurrentMissionIndex()),
            campaign->getCurrentMissionNumber(),
            static_cast<uint32_t>(campaign->getLastBattleMissionIndex())};
}

// "3-5" for the fifth mission of the third country.
std::string positionKey() {
    const Position at = position();
    return std::to_string(at.country + 1) + "-" + std::to_string(at.mission + 1);
}

plist::Elem experimentsEntryAt(const char* dictionary, const std::string& key) {
    return experimentsEntry(dictionary).getElem(key.c_str());
}

bool isFactionCampaign() {
    return state().campaignType == gameAPI::Feature::Type::CampaignFaction;
}

// The save section of the mission, and a key's name in it.
std::string battleSection() {
    if (!isFactionCampaign())
        return kBattleSection;
    const campaign_faction::api::CampaignFaction* faction = campaign_faction::api::CampaignFaction::get();
    const uint32_t mission = faction ? faction->getCurrentMission() : 0;
    if (faction)
        TOLMAR_SOFT_ASSERT(campaign_faction::api::CampaignFaction::get()->getCurrentMission() > 0);
    return "faction_" + std::to_string(state().faction) + "." + std::to_string(mission);
}

std::string battleKey(const char* name) {
    if (isFactionCampaign())
        return name;
    return std::to_string(position().globalMission) + "_" + name;
}

campaign::api::CampaignFacts* saveHolder() {
    return campaign::api::CampaignFacts::get();
}

plist::Elem savedEntry(const std::string& name, const std::string& group) {
    const campaign::api::CampaignFacts* campaign = saveHolder();
    return campaign ? campaign->getSavedData(name.c_str(), group.c_str()) : plist::Elem();
}

int64_t savedInt(const std::string& name, const std::string& group, int64_t fallback) {
    return savedEntry(name, group).getInt64(fallback);
}

bool savedBool(const std::string& name, const std::string& group) {
    return savedEntry(name, group).getBool(false);
}

void saveInt(const std::string& name, const std::string& group, int64_t value) {
    if (campaign::api::CampaignFacts* campaign = saveHolder())
        campaign->setSavedData(value, name.c_str(), group.c_str());
}

void saveBool(const std::string& name, const std::string& group, bool value) {
    if (campaign::api::CampaignFacts* campaign = saveHolder())
        campaign->setSavedData(value, name.c_str(), group.c_str());
}

// The mission's keys: "17_gears" in the main campaign, "gears" in a faction section.
int64_t loadMissionInt(const char* name, int64_t fallback) {
    return savedInt(battleKey(name), battleSection(), fallback);
}

bool loadMissionBool(const char* name) {
    return savedBool(battleKey(name), battleSection());
}

void saveMissionInt(const char* name, int64_t value) {
    saveInt(battleKey(name), battleSection(), value);
}

void saveMissionBool(const char* name, bool value) {
    saveBool(battleKey(name), battleSection(), value);
}

// Saved integers are 64-bit; the state keeps what fits.
unsigned toUnsigned(int64_t value) {
    return unsigned(std::clamp<int64_t>(value, 0, std::numeric_limits<unsigned>::max()));
}

bool checkArmyType(Unit::Type type) {
    return VANTOR_CHECK_ENUM(Unit::Type, type, 3);
}

// A mission listed for the country in "vyx.units_unlocked" unlocks the tank
// and the artillery armies, in memory only.
void unlockArmiesOfMission() {
    State& current = state();
    if (current.armies[1] && current.armies[2])
        return;
    const Position at = position();
    const plist::Elem missions = experimentsEntryAt("vyx.units_unlocked", std::to_string(at.country + 1));
    for (unsigned i = 0; i < missions.getNumElems(); ++i) {
        if (missions.getElemAt(i).getInt(0) == int(at.mission + 1)) {
            current.armies[1] = current.armies[2] = true;
            return;
        }
    }
}

// A mission without gears starts with its initial gears, unsaved.
void grantInitialGears() {
    State& current = state();
    if (current.gears == 0)
        current.gears = toUnsigned(experimentsEntryAt("vyx.initial_gears", positionKey()).getInt(0));
}

} // namespace

void init(gameAPI::Feature::Type campaignType, unsigned faction) {
    contextInits().push_back({campaignType, faction});
    State& current = state();
    current = State{};
    current.campaignType = campaignType;
    current.faction = faction;
    current.gears = toUnsigned(loadMissionInt("gears", 0));
    current.hpLevel = toUnsigned(loadMissionInt("hp_level", 1));
    current.energyLevel = toUnsigned(loadMissionInt("energy_level", 1));
    current.armies = {true, loadMissionBool("army_2"), loadMissionBool("army_3")};
    current.adsUnitUnlocked = loadMissionBool("ads_unit");
    unlockArmiesOfMission();
    grantInitialGears();
    current.twoPlusUnits = experimentsEntry("vyx.2+_units_of_the_same_type_in_battle").getBool(false);
}

void onBattleFinished(bool won) {
    State& current = state();
    current.adsUnitUnlocked = false;
    if (!won) {
        saveMissionBool("ads_unit", false);
        return;
    }
    const std::string section = battleSection();
    const gameAPI::Feature::Type campaignType = current.campaignType;
    const unsigned faction = current.faction;
    const bool twoPlusUnits = current.twoPlusUnits;
    current = State{};
    current.campaignType = campaignType;
    current.faction = faction;
    current.twoPlusUnits = twoPlusUnits;
    unlockArmiesOfMission();
    grantInitialGears();
    if (campaign::api::CampaignFacts* campaign = saveHolder())
        campaign->clearSavedData("", section.c_str());
}

gameAPI::Feature::Type getCampaignType() {
    return state().campaignType;
}

unsigned getFaction() {
    return state().faction;
}

unsigned getGears() {
    return state().gears;
}

void setGears(unsigned gears) {
    state().gears = gears;
    saveMissionInt("gears", gears);
}

void spendGears(unsigned gears) {
    // Named as the report quotes it.
    const unsigned mGears = state().gears;
    if (BATTLE_FAIL_TO(mGears >= gears))
        setGears(mGears - gears);
}

unsigned getHpLevel() {
    return state().hpLevel;
}

void setHpLevel(unsigned level) {
    state().hpLevel = level;
    saveMissionInt("hp_level", level);
}

unsigned getEnergyLevel() {
    return state().energyLevel;
}

void setEnergyLevel(unsigned level) {
    state().energyLevel = level;
    saveMissionInt("energy_level", level);
}

bool isArmyUnlocked(Unit::Type type) {
    return checkArmyType(type) && state().armies[size_t(type)];
}

void setArmyUnlocked(Unit::Type type, bool unlocked) {
    if (!checkArmyType(type))
        return;
    state().armies[size_t(type)] = unlocked;
    if (type != Unit::Type::Infantry)
        saveMissionBool(type == Unit::Type::Tank ? "army_2" : "army_3", true);
}

float getInitialEnergy() {
    return experimentsEntryAt("vyx.initial_energy", positionKey()).getFloat(0);
}

bool isChooseUnitsBeforeStart() {
    return experimentsEntry("vyx.choose_units_before_start").getBool(false);
}

bool isAbilitiesEnabled() {
    return experimentsEntry("vyx.abilities_enabled").getBool(false);
}

bool isTwoPlusUnitsOfSameTypeAllowed() {
    return state().twoPlusUnits;
}

bool isArmyButtonUnlocked() {
    return isReachedEntry("vyx.bonus.army_button_mission_screen_unlock_condition");
}

int getDefenseBuildingsSpawnOffset() {
    return experimentsEntry("vyx.defense_buildings.spawn_offset").getInt(0);
}

float getMainRoadPowerShare() {
    return float(experimentsEntry("vyx.wave_power_road_split_proportions.main_road").getInt(100)) * 0.01f;
}

int getUnitsLimit(Unit::Type type) {
    const plist::Elem limits = experimentsEntry("vyx.units_limits");
    if (!limits.getElem("enabled").getBool(false))
        return std::numeric_limits<int>::max();
    const char* name = checkArmyType(type) ? Unit::typeToString(type) : nullptr;
    return name ? limits.getElem(name).getInt(1) : 1;
}

bool isFeature_2_12_43Disabled() {
    return experimentsEntry("vyx.disable_2_12_43").getBool(false);
}

float getInGameEnergyBonus() {
    return video_ads::api::getRewardedFeaturesSettings()
        .getElemByPath("vyx_battle_videos_settings.ingame_energy_bonus")
        .getFloat(1);
}

unsigned getAdsUnitPower() {
    return 0;
}

float getAdditionalHeroStatModifier() {
    static constexpr const char* kBonusByLevel[] = {
        "additional_hero_bonus_lvl1", "additional_hero_bonus_lvl2", "additional_hero_bonus_lvl3"};
    const unsigned level = getAdsUnitPower();
    if (level >= std::size(kBonusByLevel))
        return 1.0f;
    return experimentsEntry("vyx.additional_hero.additional_hero_stat_modifiers")
        .getElem(kBonusByLevel[level])
        .getFloat(1);
}

uint32_t getWarbaseBuildTime() {
    return experimentSeconds("vyx.warbase_build_time");
}

uint32_t getResourceCollectCooldown() {
    return experimentSeconds("vyx.resource_collect_cooldown");
}

int getRoadLength() {
    if (!isDefenseBuildingsEnabled())
        return 200;
    return experimentsEntry("vyx.defense_buildings.road_length").getInt(600);
}

int getUnitTypeIconsAmount(Unit::Name name) {
    const std::string path = std::string("vyx.units_type_icons_amount.") + Unit::nameToString(name);
    return experimentsEntry(path.c_str()).getInt(1);
}

bool isThreeRoadsBattlefield() {
    if (scriptedLayout())
        return scriptedLayout()->threeRoads;
    return isReachedEntry("vyx.3_roads_battlefield_by_campaign");
}

bool isDefenseBuildingsEnabled() {
    if (scriptedLayout())
        return !scriptedLayout()->threeRoads && scriptedLayout()->defenseBuildings;
    if (!isVyxPlayer() || isThreeRoadsBattlefield())
        return false;
    const plist::Elem window = experimentsEntry("vyx.defense_buildings.enabled_missions");
    return window.isValid() && isReached(missionNumber(window, "from_chapter", "from_mission")) &&
           !isPassed(missionNumber(window, "to_chapter", "to_mission"));
}

void saveVictoryPower(unsigned missionNumber, unsigned power) {
    saveInt(std::to_string(missionNumber), kVictoryPowersSection, power);
}

int getVictoryPower(unsigned missionNumber) {
    const int64_t power = savedInt(std::to_string(missionNumber), kVictoryPowersSection, 0);
    return int(std::clamp<int64_t>(power, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

bool isRareUnitMission() {
    const Position at = position();
    const plist::Elem missions = configEntry(kRareUnitsConfig, "rare_unit_for_mission_win.vyx.missions");
    for (unsigned i = 0; i < missions.getNumElems(); ++i) {
        const plist::Elem entry = missions.getElemAt(i);
        if (entry.getElem("campaign_stage").getInt(0) == int(at.country + 1) &&
            entry.getElem("campaign_mission").getInt(0) == int(at.lastBattleMission + 1))
            return true;
    }
    return false;
}

std::vector<Unit::Name> getRareUnits() {
    std::vector<Unit::Name> kinds;
    const plist::Elem units = configEntry(kRareUnitsConfig, "rare_unit_for_mission_win.vyx.units");
    for (unsigned i = 0; i < units.getNumElems(); ++i) {
        const Unit::Name kind = Unit::nameFromString(units.getElemAt(i).getString(""));
        if (kind < Unit::Name::NumUnitsUnused)
            kinds.push_back(kind);
    }
    return kinds;
}

int getBattleHintIndex() {
    if (experimentsEntry("vyx.disable_hints_in_battle").getBool(false))
        return 3;
    return int(savedInt("vyx_battle_hint_index", "", 0));
}

void incBattleHintIndex() {
    saveInt("vyx_battle_hint_index", "", savedInt("vyx_battle_hint_index", "", 0) + 1);
}

bool isThreeRoadsHintShown() {
    return savedBool("s3rts", "");
}

void setThreeRoadsHintShown() {
    saveBool("s3rts", "", true);
}

bool isSetNamePopupShown() {
    return savedBool("vyx_set_name_poup_shown", "");
}

void setSetNamePopupShown() {
    saveBool("vyx_set_name_poup_shown", "", true);
}

bool isNaosFlagUnset() {
    return !savedBool("naos", battleSection());
}

void normalizeSquadLevels(std::vector<gameAPI::EquippedUnitWithState>& squad) {
    if (!isVyxPlayer() || !isChooseUnitsBeforeStart())
        return;
    // The two highest owned levels of each type.
    std::array<std::pair<uint32_t, uint32_t>, 3> highest{};
    std::array<bool, 3> seen{};
    for (const std::shared_ptr<Unit>& unit : PlayerProfile::getUnitsInventory().getUnits()) {
        const Unit::Type type = Unit::getTypeByName(unit->getName());
        if (!unit || type >= Unit::Type::Num)
            continue;
        auto& [first, second] = highest[size_t(type)];
        const uint32_t level = unit->getLevel();
        if (!seen[size_t(type)]) {
            first = level;
            seen[size_t(type)] = true;
        } else if (level > first) {
            second = std::exchange(first, level);
        } else if (level > second) {
            second = level;
        }
    }
    for (gameAPI::EquippedUnitWithState& entry : squad) {
        Unit& unit = entry.getUnit();
        const Unit::Type type = Unit::getTypeByName(unit.getName());
        if (entry.isMarked() || type >= Unit::Type::Num)
            continue;
        const auto& [first, second] = highest[size_t(type)];
        const uint32_t target = uint32_t((uint64_t(first) + second) / 2);
        if (unit.getLevel() < target)
            unit.setLevel(std::min(target, Unit::cfg_MaxLevel(unit.getTier())));
    }
    std::stable_sort(squad.begin(), squad.end(), [](const auto& a, const auto& b) {
        return a.getUnit().getPower() > b.getUnit().getPower();
    });
    std::vector<Unit::Name> kinds;
    std::erase_if(squad, [&](const gameAPI::EquippedUnitWithState& entry) {
        const Unit::Name kind = entry.getUnit().getName();
        if (std::find(kinds.begin(), kinds.end(), kind) != kinds.end())
            return true;
        kinds.push_back(kind);
        return false;
    });
}

namespace testing {
const std::vector<Init>& inits() {
    return contextInits();
}
void setLayout(bool threeRoads, bool defenseBuildings) {
    scriptedLayout() = Layout{threeRoads, defenseBuildings};
}
void reset() {
    contextInits().clear();
    scriptedLayout().reset();
    state() = State{};
}
} // namespace testing

} // namespace battle::api::vyx_current_battle_context

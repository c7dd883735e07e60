#include "sources/Features/Battle/Api/VYX/vyx_current_battle_context.h"

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/common/config_key_report.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "TolmarEngine/native/math/math_common.h"
#include "sources/CommonApi/Battle/battle_records.h"
#include "sources/CommonApi/Equip/Equip.h"
#include "sources/CommonApi/Medal/Medal.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Context/Protocol/Proto/video.pb.h"
#include "sources/Features/Battle/Api/BattleTypes.h"
#include "sources/Features/Battle/Api/VYX/vyx_experiments.h"
#include "sources/Features/VideoAds/Api/VideoAds.h"
#include "sources/Features/VideoAds/Api/video_ads_protocol.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/api_tools.h"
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
// The VYX ad kinds of the speed-up and the hero videos.
using AdsType = video_ads::api::VYXAdsLogic::AdsType;
// The hero's items count from here; its uid lies past the player's units.
constexpr uint32_t kHeroItemUid = 124000000;
constexpr uint32_t kHeroUidOffset = 10000;
constexpr unsigned kHeroKindTries = 20;
constexpr const char* kHeroWeightKeys[] = {
    "infantry_with_lower_power",  "infantry_with_same_power",  "infantry_with_higher_power",
    "tank_with_lower_power",      "tank_with_same_power",      "tank_with_higher_power",
    "artillery_with_lower_power", "artillery_with_same_power", "artillery_with_higher_power"};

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
    // The speed-up unlock, in server seconds.
    int64_t speedUpUntil = 0;
    int64_t speedUpX4Time = 0;
    int speedUpState = 0;
};

State& state() {
    static State current;
    return current;
}

// The advertising unit with its own equipment and medals, its power level
// and the rolls since the last won battle.
struct AdsHero {
    gameAPI::Inventory inventory;
    Unit unit;
    unsigned power = 0;
    unsigned rolls = 0;
};

AdsHero& adsHero() {
    static AdsHero hero;
    return hero;
}

PacksCheck& packsCheck() {
    static PacksCheck check;
    return check;
}

// One video request waits for its end at a time.
std::shared_ptr<video_ads::api::VYXAdsLogic::Callback>& pendingVideo() {
    static std::shared_ptr<video_ads::api::VYXAdsLogic::Callback> pending;
    return pending;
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
// player has reached; false without the entry, which keeps what it opens
// closed.
bool isReachedEntry(const char* path) {
    const plist::Elem entry = vyx_optionalEntry(path);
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

// A table by campaign position lists only the positions it changes.
plist::Elem experimentsEntryAt(const char* dictionary, const std::string& key) {
    const plist::Elem table = experimentsEntry(dictionary);
    const config::OptionalKeys optional;
    return table.getElem(key.c_str());
}

bool isFactionCampaign() {
    return state().campaignType == gameAPI::Feature::Type::CampaignFaction;
}

// The save section of the mission, and a key's name in it.
std::string battleSection() {
    if (!isFactionCampaign())
        return kBattleSection;
    const campaign_faction::api::CampaignFactionFacts* faction =
        campaign_faction::api::CampaignFactionFacts::get();
    const uint32_t mission = faction ? faction->getCurrentMission() : 0;
    // The check is known by the faction campaign's own query.
    if (faction && mission == 0)
        _tolmar_log_assert(__FILE__, __LINE__,
                           "campaign_faction::api::CampaignFaction::get()->getCurrentMission() > 0", nullptr);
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

plist::Elem videoSettings(const char* path) {
    return video_ads::api::VideoAds::getRewardedFeaturesSettings().getElemByPath(path);
}

uint32_t videoSeconds(const char* path, const char* fallback) {
    const plist::Elem value = videoSettings(path);
    return tools::parseTimeIntervalSec(value.isValid() ? value.getString(fallback) : fallback);
}

// The speed-up keys go in the battle section under their bare names.
void loadSpeedUp() {
    State& current = state();
    const std::string section = battleSection();
    current.speedUpUntil = savedInt("subt", section, 0);
    const bool lasting = api_tools::isInFuture(current.speedUpUntil);
    current.speedUpX4Time = lasting ? savedInt("su4t", section, 0) : 0;
    current.speedUpState = lasting ? int(std::clamp<int64_t>(savedInt("sus", section, 0), 0, 2)) : 0;
}

void grantSpeedUp() {
    State& current = state();
    const int64_t now = api_tools::getServerTime();
    if (api_tools::isInFuture(current.speedUpUntil)) {
        current.speedUpUntil += getSpeedUpDuration();
    } else {
        current.speedUpUntil = now + getSpeedUpDuration();
        current.speedUpState = 0;
    }
    current.speedUpX4Time = now + getX4UnlockDelay();
    current.speedUpState = current.speedUpState == 1 ? 2 : 1;
    const std::string section = battleSection();
    saveInt("subt", section, current.speedUpUntil);
    saveInt("su4t", section, current.speedUpX4Time);
    saveInt("sus", section, current.speedUpState);
}

int clampedSeconds(int64_t seconds) {
    return int(
        std::clamp<int64_t>(seconds, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The caller's callback, while it lives and holds a function.
void tell(const std::weak_ptr<VideoCallback>& callback, bool success, float revenue) {
    if (const std::shared_ptr<VideoCallback> alive = callback.lock(); alive && *alive)
        (*alive)(success, revenue);
}

// --- Advertising unit ---

std::string heroKey(const char* format, unsigned slot) {
    char name[40];
    std::snprintf(name, sizeof(name), format, slot);
    return name;
}

// An empty hero, then one of the kind; ordinary kinds from level 1 only.
bool makeHero(Unit::Name kind, Unit::Tier tier, uint32_t level) {
    AdsHero& hero = adsHero();
    hero.inventory.clear();
    hero.unit = Unit{};
    return int(kind) >= 0 && kind < Unit::Name::NumUnitsUnused && level >= 1 &&
           hero.unit.initWithUID(kind, tier, level, Unit::getLastUID(false) + kHeroUidOffset,
                                 &hero.inventory);
}

// A piece of a grade its tier has, made for the hero and worn in the slot.
void giveHeroEquip(Unit::EquipSlot slot, gameAPI::Equip::Tier tier, uint32_t grade, uint32_t& counter) {
    AdsHero& hero = adsHero();
    const Unit::Name kind = hero.unit.getName();
    auto equip = std::make_shared<gameAPI::Equip>();
    if (grade > gameAPI::Equip::cfg_getMaxGrade(tier) ||
        !equip->init(Unit::getTypeByName(kind), slot, tier, grade, Unit::getFactionByName(kind),
                     hero.unit.getUID(), counter))
        return;
    ++counter;
    hero.inventory.addEquip(equip);
    hero.unit.setEquip(slot, equip);
}

void giveHeroMedal(Unit::MedalSlot slot, gameAPI::Medal::Type type, gameAPI::Medal::Tier tier, uint32_t grade,
                   uint32_t& counter) {
    AdsHero& hero = adsHero();
    auto medal = std::make_shared<gameAPI::Medal>();
    if (grade > gameAPI::Medal::getMaxGrade(tier) ||
        !medal->init(gameAPI::Medal::Info(type, tier, grade, 0), hero.unit.getUID(), counter))
        return;
    ++counter;
    hero.inventory.addMedal(medal);
    hero.unit.setMedal(slot, medal);
}

gameAPI::Medal::Type medalTypeFor(unsigned slot, Unit::Name kind) {
    return gameAPI::Medal::getType(Unit::MedalSlot(slot) == Unit::MedalSlot::Attack,
                                   Unit::getTypeByName(kind), Unit::getFactionByName(kind));
}

// The weighted draw of the hero's type and power level.
std::pair<Unit::Type, unsigned> drawHeroKind() {
    const plist::Elem weights =
        experimentsEntry("vyx.additional_hero.hero_selection.hero_selection_type_weights");
    std::array<int64_t, std::size(kHeroWeightKeys)> weight{};
    int64_t sum = 0;
    for (size_t i = 0; i < weight.size(); ++i) {
        weight[i] = weights.getElem(kHeroWeightKeys[i]).getInt(0);
        sum += weight[i];
    }
    if (sum < 1)
        return {Unit::Type::Infantry, 0};
    int64_t draw = math::randomInt(1, int(std::min<int64_t>(sum, std::numeric_limits<int>::max())));
    for (size_t i = 0; i < weight.size(); ++i) {
        if (weight[i] >= draw)
            return {Unit::Type(i / 3), unsigned(i % 3)};
        draw -= weight[i];
    }
    // Negative weights can pass every position: the first one holds.
    return {Unit::Type::Infantry, 0};
}

// A kind of the best unit's type that the packs can draw (in a faction
// campaign, of its faction), else the best unit's own.
Unit::Name chooseHeroKind(const Unit& bestUnit) {
    const std::vector<Unit::Name>& candidates = Unit::getNamesByType(Unit::getTypeByName(bestUnit.getName()));
    if (candidates.empty())
        return bestUnit.getName();
    const size_t count = candidates.size();
    const auto start = size_t(math::randomInt(0, int(count) - 1));
    const bool factionCampaign = isFactionCampaign();
    for (size_t i = 0; i < std::min<size_t>(count, kHeroKindTries); ++i) {
        const Unit::Name candidate = candidates[(start + i) % count];
        if (factionCampaign && Unit::getFactionByName(candidate) != Unit::Faction(state().faction))
            continue;
        std::vector<gameAPI::AbilityType> medalAbilities;
        for (unsigned slot = 0; slot < 2; ++slot) {
            if (bestUnit.getMedalUid(Unit::MedalSlot(slot)) != 0)
                medalAbilities.push_back(gameAPI::Medal::getAbilityType(medalTypeFor(slot, candidate)));
        }
        if (!packsCheck() || packsCheck()(candidate, bestUnit.getLevel(), medalAbilities))
            return candidate;
    }
    return bestUnit.getName();
}

bool rollAdsUnit() {
    const auto [type, power] = drawHeroKind();
    std::vector<const Unit*> owned;
    for (const auto& unit : PlayerProfile::getUnitsInventory().getUnits())
        owned.push_back(unit.get());
    const Unit* bestUnit = findBestUnit(owned, type);
    if (!BATTLE_FAIL_TO(bestUnit))
        return false;
    const Unit::Name kind = chooseHeroKind(*bestUnit);
    if (!makeHero(kind, bestUnit->getTier(), bestUnit->getLevel())) {
        state().adsUnitUnlocked = false;
        return false;
    }
    uint32_t equipCounter = kHeroItemUid;
    for (unsigned slot = 0; slot < 4; ++slot) {
        const auto equipSlot = Unit::EquipSlot(slot);
        const uint32_t uid = bestUnit->getEquipUid(equipSlot);
        if (const std::shared_ptr<gameAPI::Equip> worn = uid ? PlayerProfile::getEquip(uid) : nullptr)
            giveHeroEquip(equipSlot, worn->getTier(), worn->getGrade(), equipCounter);
    }
    uint32_t medalCounter = kHeroItemUid;
    for (unsigned slot = 0; slot < 2; ++slot) {
        const auto medalSlot = Unit::MedalSlot(slot);
        const uint32_t uid = bestUnit->getMedalUid(medalSlot);
        if (const std::shared_ptr<gameAPI::Medal> worn = uid ? PlayerProfile::getMedal(uid) : nullptr)
            giveHeroMedal(medalSlot, medalTypeFor(slot, kind), worn->getTier(), worn->getGrade(),
                          medalCounter);
    }
    adsHero().power = power;
    ++adsHero().rolls;
    return true;
}

void saveAdsUnit() {
    if (!state().adsUnitUnlocked) {
        TOLMAR_SOFT_ASSERT(!"Fail to "
                            "mAdsUnitUnlocked"
                            " !!!");
        return;
    }
    const AdsHero& hero = adsHero();
    saveMissionInt("ads_unit_power", hero.power);
    saveMissionInt("ads_unit_roll_count", hero.rolls);
    saveMissionInt("ads_unit_name", int64_t(hero.unit.getName()));
    saveMissionInt("ads_unit_tier", int64_t(hero.unit.getTier()));
    saveMissionInt("ads_unit_level", hero.unit.getLevel());
    const std::string section = battleSection();
    const auto clear = [&](const std::string& name) {
        if (campaign::api::CampaignFacts* campaign = saveHolder())
            campaign->clearSavedData(battleKey(name.c_str()).c_str(), section.c_str());
    };
    for (unsigned n = 1; n <= 4; ++n) {
        clear(heroKey("ads_unit_eq_%d_tier", n));
        clear(heroKey("ads_unit_eq_%d_grade", n));
        const std::shared_ptr<gameAPI::Equip> equip =
            hero.inventory.getEquip(hero.unit.getEquipUid(Unit::EquipSlot(n - 1)));
        if (!equip)
            continue;
        saveMissionInt(heroKey("ads_unit_eq_%d_tier", n).c_str(), int64_t(equip->getTier()));
        saveMissionInt(heroKey("ads_unit_eq_%d_grade", n).c_str(), equip->getGrade());
    }
    for (unsigned n = 1; n <= 2; ++n) {
        clear(heroKey("ads_unit_medal_%d_tier", n));
        clear(heroKey("ads_unit_medal_%d_grade", n));
        const std::shared_ptr<gameAPI::Medal> medal =
            hero.inventory.getMedal(hero.unit.getMedalUid(Unit::MedalSlot(n - 1)));
        if (!medal)
            continue;
        saveMissionInt(heroKey("ads_unit_medal_%d_type", n).c_str(), int64_t(medal->getType()));
        saveMissionInt(heroKey("ads_unit_medal_%d_tier", n).c_str(), int64_t(medal->getTier()));
        saveMissionInt(heroKey("ads_unit_medal_%d_grade", n).c_str(), medal->getGrade());
    }
}

void unlockAdsUnit() {
    if (!rollAdsUnit())
        return;
    state().adsUnitUnlocked = true;
    saveMissionBool("ads_unit", true);
    saveAdsUnit();
}

int savedHeroInt(const std::string& name) {
    return int(std::clamp<int64_t>(loadMissionInt(name.c_str(), 0), std::numeric_limits<int>::min(),
                                   std::numeric_limits<int>::max()));
}

// The saved hero back; false (no hero) for a kind that is not an ordinary
// one or a unit that cannot be made.
bool restoreAdsUnit() {
    const int kind = savedHeroInt("ads_unit_name");
    if (!VANTOR_CHECK_ENUM(Unit::Name, kind, Unit::Name::NumUnitsUnused) ||
        !makeHero(Unit::Name(kind), Unit::Tier(savedHeroInt("ads_unit_tier")),
                  uint32_t(std::max(savedHeroInt("ads_unit_level"), 0))))
        return false;
    const std::string section = battleSection();
    const auto present = [&](const std::string& name) {
        return savedEntry(battleKey(name.c_str()), section).isValid();
    };
    uint32_t equipCounter = kHeroItemUid;
    for (unsigned n = 1; n <= 4; ++n) {
        if (!present(heroKey("ads_unit_eq_%d_tier", n)))
            continue;
        const int tier = savedHeroInt(heroKey("ads_unit_eq_%d_tier", n));
        if (VANTOR_CHECK_ENUM(Equip::Tier, tier, gameAPI::Equip::Tier::Num))
            giveHeroEquip(Unit::EquipSlot(n - 1), gameAPI::Equip::Tier(tier),
                          uint32_t(std::max(savedHeroInt(heroKey("ads_unit_eq_%d_grade", n)), 0)),
                          equipCounter);
    }
    uint32_t medalCounter = kHeroItemUid;
    for (unsigned n = 1; n <= 2; ++n) {
        if (!present(heroKey("ads_unit_medal_%d_tier", n)))
            continue;
        const int type = savedHeroInt(heroKey("ads_unit_medal_%d_type", n));
        const int tier = savedHeroInt(heroKey("ads_unit_medal_%d_tier", n));
        if (VANTOR_CHECK_ENUM(Medal::Type, type, gameAPI::Medal::Type::Num) &&
            VANTOR_CHECK_ENUM(Medal::Tier, tier, gameAPI::Medal::Tier::Num))
            giveHeroMedal(Unit::MedalSlot(n - 1), gameAPI::Medal::Type(type), gameAPI::Medal::Tier(tier),
                          uint32_t(std::max(savedHeroInt(heroKey("ads_unit_medal_%d_grade", n)), 0)),
                          medalCounter);
    }
    adsHero().power = unsigned(std::clamp(savedHeroInt("ads_unit_power"), 0, 2));
    adsHero().rolls = unsigned(std::max(savedHeroInt("ads_unit_roll_count"), 0));
    return true;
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
    adsHero().inventory.clear();
    adsHero().unit = Unit{};
    // A hero that cannot be restored stays inactive.
    if (current.adsUnitUnlocked && !restoreAdsUnit())
        current.adsUnitUnlocked = false;
    loadSpeedUp();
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
    adsHero().rolls = 0;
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
    return video_ads::api::VideoAds::getRewardedFeaturesSettings()
        .getElemByPath("vyx_battle_videos_settings.ingame_energy_bonus")
        .getFloat(1);
}

bool isSpeedUpAvailable(bool& viaVideo) {
    if (experimentsEntryAt("vyx.speedup_locked", positionKey()).getBool(false))
        return false;
    PlayerProfile* profile = PlayerProfile::getInstance();
    if (profile && profile->getAccount().isBuyer()) {
        viaVideo = false;
        return true;
    }
    const plist::Elem condition =
        videoSettings("vyx_battle_videos_settings.vyx_battle_videos_unlock_condition");
    const video_ads::api::VideoAds* videoAds = video_ads::api::VideoAds::get();
    const int64_t tries = int64_t(videoAds ? videoAds->getTryCounter() : 0) + 1;
    if (tries < condition.getElem("x2_speed_up_try_count_to_unlock").getInt(1)) {
        viaVideo = true;
        return false;
    }
    const plist::Elem fromInstall = condition.getElem("ads_speed_up_time_from_install");
    const uint32_t wait =
        tools::parseTimeIntervalSec(fromInstall.isValid() ? fromInstall.getString("1h") : "1h");
    const uint64_t created = profile ? profile->getAccount().getCreationTime() : 0;
    viaVideo = api_tools::getSecondsSince(int64_t(std::min<uint64_t>(created, INT64_MAX))) >= wait;
    return true;
}

int getSpeedUpState(int& untilTime, int& x4Time) {
    const State& current = state();
    untilTime = clampedSeconds(current.speedUpUntil);
    x4Time = clampedSeconds(current.speedUpX4Time);
    return api_tools::isInFuture(current.speedUpUntil) ? current.speedUpState : 0;
}

uint32_t getSpeedUpDuration() {
    return videoSeconds("vyx_battle_videos_settings.x4_speed_button_duration_time", "1m");
}

uint32_t getX4UnlockDelay() {
    return videoSeconds("vyx_battle_videos_settings.time_before_x4_speed_button_becomes_available_for_unlock",
                        "30s");
}

void watchAdsForUnlockSpeedUp(std::weak_ptr<VideoCallback> callback, int speed) {
    video_ads::api::VYXAdsLogic* ads = video_ads::api::VYXAdsLogic::get();
    if (!ads || ads->getShowState(AdsType::SpeedUp) != video_ads::api::VYXAdsLogic::kCanShow) {
        tell(callback, false, 0);
        return;
    }
    const proto_vantor::VideoType type =
        speed == 4 ? proto_vantor::BATTLE_SPEED_UP_X4_VIDEO : proto_vantor::BATTLE_SPEED_UP_X2_VIDEO;
    pendingVideo() = std::make_shared<video_ads::api::VYXAdsLogic::Callback>(
        [callback, type](bool success, float revenue) {
            if (success) {
                video_ads::api::protocol::action_watchVideo(type, revenue);
                grantSpeedUp();
            }
            tell(callback, success, revenue);
        });
    if (ads->showVideoAd(pendingVideo()))
        video_ads::api::protocol::action_startVideo(type);
    else
        tell(callback, false, 0);
}

void setPacksCheck(PacksCheck check) {
    packsCheck() = std::move(check);
}

bool isAdditionalHeroEnabled() {
    const plist::Elem settings = experimentsEntry("vyx.additional_hero");
    if (!settings.getElem("is_enabled").getBool(false))
        return false;
    PlayerProfile* profile = PlayerProfile::getInstance();
    if (profile && profile->getAccount().isBuyer() &&
        !settings.getElem("is_enabled_for_payers").getBool(false))
        return false;
    video_ads::api::VYXAdsLogic* ads = video_ads::api::VYXAdsLogic::get();
    if (!ads)
        return false;
    const int status = ads->getShowState(AdsType::AdditionalHero);
    return status == video_ads::api::VYXAdsLogic::kCanShow ||
           status == video_ads::api::VYXAdsLogic::kNotLoaded;
}

const Unit* getAdsUnit() {
    return state().adsUnitUnlocked ? &adsHero().unit : nullptr;
}

unsigned getAdsUnitPower() {
    return state().adsUnitUnlocked ? adsHero().power : 0;
}

int getAdsUnitRerollCount() {
    return int(std::min<unsigned>(adsHero().rolls, std::numeric_limits<int>::max())) - 1;
}

bool watchAdsForUnlockAdsUnit(std::weak_ptr<VideoCallback> callback) {
    video_ads::api::VYXAdsLogic* ads = video_ads::api::VYXAdsLogic::get();
    if (!ads || ads->getShowState(AdsType::AdditionalHero) != video_ads::api::VYXAdsLogic::kCanShow) {
        tell(callback, false, 0);
        return false;
    }
    pendingVideo() =
        std::make_shared<video_ads::api::VYXAdsLogic::Callback>([callback](bool success, float revenue) {
            if (success)
                unlockAdsUnit();
            tell(callback, success, revenue);
        });
    if (ads->showVideoAd(pendingVideo()))
        return true;
    tell(callback, false, 0);
    return false;
}

const Unit* findBestUnit(std::vector<const Unit*> units, Unit::Type type) {
    std::stable_sort(units.begin(), units.end(),
                     [](const Unit* a, const Unit* b) { return a->getPower() > b->getPower(); });
    for (int i = 0; i < 3; ++i) {
        const auto wanted = Unit::Type((int(type) + i) % 3);
        for (const Unit* unit : units) {
            if (Unit::getTypeByName(unit->getName()) == wanted)
                return unit;
        }
    }
    return nullptr;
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
    constexpr int kDefaultLength = 600;
    if (!isDefenseBuildingsEnabled())
        return 200;
    // Positions along the road are divided by its length.
    const int length = experimentsEntry("vyx.defense_buildings.road_length").getInt(kDefaultLength);
    if (!TOLMAR_SOFT_ASSERT_MSG(length >= 1, "vyx.defense_buildings.road_length: %d", length))
        return kDefaultLength;
    return length;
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
    // Without a window of missions no mission has the buildings.
    const plist::Elem window = vyx_optionalEntry("vyx.defense_buildings.enabled_missions");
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
        if (unit.getLevel() < target) {
            unit.setLevel(std::min(target, Unit::cfg_MaxLevel(unit.getTier())));
            entry.setLevelRaised(true);
        }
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
void setAdsUnit(const Unit& unit) {
    adsHero().unit = unit;
    state().adsUnitUnlocked = true;
}
void reset() {
    contextInits().clear();
    scriptedLayout().reset();
    state() = State{};
    pendingVideo().reset();
    adsHero() = AdsHero{};
    packsCheck() = nullptr;
}
} // namespace testing

} // namespace battle::api::vyx_current_battle_context

// The VYX mode's state of the campaign mission being fought, kept across its
// attempts in the campaign's part of the player save (gears, upgrade levels,
// armies, the advertising hero, the video speed-up), and the
// mission-dependent answers of the mode from the "experiments" config (27):
// energy, gears, armies, field layout, limits and switches. Main thread
// only; one state per process; nothing returned is owned by the caller.
#pragma once

#include "sources/CommonApi/Feature/Feature.h"
#include "sources/CommonApi/Units/AbilityCommon.h"
#include "sources/CommonApi/Units/Unit.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace gameAPI {
class EquippedUnitWithState;
}

namespace battle::api::vyx_current_battle_context {

// --- Mission and outcome ---

// `campaignType` is Campaign (1, the main campaign and the tutorial) or
// CampaignFaction (32) with the faction campaign's current faction; loads
// the mission's state from the save.
void init(gameAPI::Feature::Type campaignType, unsigned faction);
// A won battle resets the mission's state and removes its save section; a
// lost one drops the advertising unit.
void onBattleFinished(bool won);
gameAPI::Feature::Type getCampaignType();
unsigned getFaction();

// --- Gears, upgrade levels and armies; every setter writes the save ---

unsigned getGears();
void setGears(unsigned gears);
// More than the balance is refused with a report and writes nothing.
void spendGears(unsigned gears);
unsigned getHpLevel();
void setHpLevel(unsigned level);
unsigned getEnergyLevel();
void setEnergyLevel(unsigned level);
// Types above artillery are reported: false, and nothing set.
bool isArmyUnlocked(gameAPI::Unit::Type type);
void setArmyUnlocked(gameAPI::Unit::Type type, bool unlocked);

// --- Mission values of the "experiments" config ---

float getInitialEnergy();
bool isChooseUnitsBeforeStart();
bool isAbilitiesEnabled();
bool isTwoPlusUnitsOfSameTypeAllowed();
bool isArmyButtonUnlocked();
int getDefenseBuildingsSpawnOffset();
float getMainRoadPowerShare();
// 2147483647 for every type while "vyx.units_limits.enabled" is off.
int getUnitsLimit(gameAPI::Unit::Type type);
bool isFeature_2_12_43Disabled();
// "vyx_battle_videos_settings.ingame_energy_bonus" of the rewarded-features
// settings, 1 when absent.
float getInGameEnergyBonus();

// --- Advertising unit ---

using VideoCallback = std::function<void(bool success, float revenue)>;
// Whether the packs that draw a kind at a level, with its medals'
// abilities, are in; the battle view installs it, and without one every
// kind counts as drawable.
using PacksCheck = std::function<bool(gameAPI::Unit::Name kind, uint32_t level,
                                      const std::vector<gameAPI::AbilityType>& medalAbilities)>;
void setPacksCheck(PacksCheck check);

// The battle page's hero panel: "vyx.additional_hero.is_enabled" (and
// "is_enabled_for_payers" for a payer), and a hero video can be shown now
// or once one is loaded.
bool isAdditionalHeroEnabled();
// The hero of the next battle, null while none is active; the context owns it.
const gameAPI::Unit* getAdsUnit();
// The power level (0 lower, 1 same, 2 higher) of the active hero; 0 without one.
unsigned getAdsUnitPower();
// The hero's stat coefficient: "vyx.additional_hero.additional_hero_stat_modifiers"
// → "additional_hero_bonus_lvl1" .. "3" by power level, 1 when absent.
float getAdditionalHeroStatModifier();
// The rolls since the last won battle less one: -1 before the first.
int getAdsUnitRerollCount();
// A rewarded video for a hero; on success a new hero is rolled from the
// player's units, made active and saved. False (and the caller's callback
// told so) when no video could start. Records no owner action.
bool watchAdsForUnlockAdsUnit(std::weak_ptr<VideoCallback> callback);
// The strongest of `units` of the type, else of the next types in turn
// (infantry, tank, artillery, around); null when there is none.
const gameAPI::Unit* findBestUnit(std::vector<const gameAPI::Unit*> units, gameAPI::Unit::Type type);

// --- Video speed-up ---

// Whether the battle offers a speed-up button at all (not on a mission of
// "vyx.speedup_locked"), and whether that button asks for a video: not for
// a payer, nor before the tries and the time since install of
// "vyx_battle_videos_unlock_condition" (no button before those tries).
bool isSpeedUpAvailable(bool& viaVideo);
// The unlocked speed (0 none, 1 double, 2 quadruple) while the unlock
// lasts, else 0; `untilTime` its end and `x4Time` the server time from
// which a further video unlocks quadruple speed.
int getSpeedUpState(int& untilTime, int& x4Time);
// Seconds each video unlocks, and from a video until quadruple speed may
// be unlocked: "x4_speed_button_duration_time" ("1m") and
// "time_before_x4_speed_button_becomes_available_for_unlock" ("30s").
uint32_t getSpeedUpDuration();
uint32_t getX4UnlockDelay();
// A rewarded video for the speed-up (`speed` 4: quadruple, else double),
// recorded as started, and on success as watched with its revenue; a
// watched video extends the unlock and steps the state up. The caller's
// callback, while it lives, hears how the request ended, once. A newer
// video request replaces a pending one, whose answer is then dropped.
void watchAdsForUnlockSpeedUp(std::weak_ptr<VideoCallback> callback, int speed);

// Seconds of "vyx.warbase_build_time" and "vyx.resource_collect_cooldown",
// "24h" when absent.
uint32_t getWarbaseBuildTime();
uint32_t getResourceCollectCooldown();

// The length of the battlefield road: "vyx.defense_buildings.road_length"
// (600 when absent) while the defense buildings are on, else 200.
int getRoadLength();

// The current mission's layout from the main campaign's position, read on
// every call: the three-road field from "vyx.3_roads_battlefield_by_campaign"
// on; the defense buildings for a VYX player off that field inside
// "vyx.defense_buildings.enabled_missions" (its first mission reached, its
// last not passed).
bool isThreeRoadsBattlefield();
bool isDefenseBuildingsEnabled();

// How many squads of the kind the unit fields in this mode: the integer at
// "vyx.units_type_icons_amount.<kind's config key>", 1 when absent.
int getUnitTypeIconsAmount(gameAPI::Unit::Name name);

// --- Campaign results and rare units ---

void saveVictoryPower(unsigned missionNumber, unsigned power);
int getVictoryPower(unsigned missionNumber);
// Whether the last finished battle's mission wins a rare unit (config 66).
bool isRareUnitMission();
// The ordinary kinds config 66 offers, in its order.
std::vector<gameAPI::Unit::Name> getRareUnits();

// --- Hints and one-time flags ---

int getBattleHintIndex();
void incBattleHintIndex();
bool isThreeRoadsHintShown();
void setThreeRoadsHintShown();
bool isSetNamePopupShown();
void setSetNamePopupShown();
bool isNaosFlagUnset();

// --- Squads ---

// For a VYX player choosing units before the battle: unmarked entries rise
// to the mean of the two highest owned levels of their type, then the squad
// is ordered strongest first and keeps one entry of each kind.
void normalizeSquadLevels(std::vector<gameAPI::EquippedUnitWithState>& squad);

namespace testing {
struct Init {
    gameAPI::Feature::Type campaignType;
    unsigned faction;
};
// Every init since the last reset, oldest first.
const std::vector<Init>& inits();
// Scripts the mission layout in place of the campaign's, for view tests;
// the defense buildings stay off on the three-road field.
void setLayout(bool threeRoads, bool defenseBuildings);
// Makes a copy of `unit` the active hero, as a watched video would, for
// view tests.
void setAdsUnit(const gameAPI::Unit& unit);
// Forgets the inits, the scripted layout, the mission's state and the
// pending video.
void reset();
} // namespace testing

} // namespace battle::api::vyx_current_battle_context

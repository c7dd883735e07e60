// The ZUL mode's numbers, from the battle modes' config (27) under
// "base_defense", read afresh on every call, and the grid geometry worked out
// from them. Any thread that owns the configs; plain values.
#pragma once

#include "sources/CommonApi/Battle/battle_records.h"
#include "sources/CommonApi/Units/Unit.h"
#include "sources/Features/Battle/Api/BattleEvent.h"

#include <utility>
#include <vector>

namespace battle {
class Random;
}

// Grid columns and rows (= field lines), 3 by default; a value below 1 takes
// the default and one above 16 the cap, each with a report.
unsigned zul_getGridFormatX();
unsigned zul_getGridFormatY();
// The x extent of the grid, 80 by default.
int zul_getLeftSlotsLength();
// A unit with this many stars no longer merges; 3 by default.
unsigned zul_getMaxStarsCount();
// The player's formation slots, 7 by default; below 1 the default, above 32
// the cap, each with a report.
unsigned zul_getNumUnitsForBattle();
// The enemy formation's slots.
constexpr unsigned zul_getEnemyFormationSize() {
    return 7;
}
// Most live enemies of the type in one line, 1 by default.
int zul_getLineLimit(gameAPI::Unit::Type type);

// Waves: "tutorial.waves" in the tutorial battle, else "waves_config";
// element 0 is never spawned, so the waves are elements 1 .. n - 1.
unsigned zul_getWavesCount(bool tutorial);
int zul_getWaveResourceAmount(int wave, bool tutorial);
int zul_getWaveUnitsAmount(int wave, bool tutorial);
// `key` "hp_coef" or "dps_coef", 0.5 by default.
float zul_getWaveCoef(int wave, const char* key, bool tutorial);
bool zul_isWaveSpawnOnlyNotEmptyLine(int wave, bool tutorial);

float zul_getDeactivationTimeAfterMove();
// Only the exact text "random".
bool zul_isMergeResultHeroRandom();
// "merge_params"[stars].<key>, 1 by default.
float zul_getMergeParam(unsigned stars, const char* key);
// "damage_coefs".<attacker type>.<target type>, 1 when absent and for a
// target of no type.
float zul_getDamageCoef(gameAPI::Unit::Type attacker, gameAPI::Unit::Type target);
int zul_getStartResources();
// The n-th summon's cost: element min(n, count - 1) of "summon_cost", 1
// without one.
int zul_getSummonCost(unsigned n);
// "position_for_enemy_stop".<type> with a new random offset in [-|x|, |x|]
// from `random`, x the type's spread.
int zul_getEnemyStopPosition(gameAPI::Unit::Type type, battle::Random& random);
float zul_getArtilleryOffsetX();
float zul_getLineOffsetY(gameAPI::Unit::Type type);
float zul_getLatencyForEnemyHeroes();
float zul_getLatencyForEnemyWave();
// Wait until a wave's enemies are dead before the next wave.
bool zul_isWaitForWaveDestroyed();
float zul_getTimeForSpawnAnyLine();
bool zul_isUnitSummonRandomPlace();
bool zul_isUnitLinePriority();
float zul_getLatencyDamageBase();
bool zul_isWithoutCameraShake();
float zul_getEnemyPowerCoef();
float zul_getSkillProcChanceCoef();
gameAPI::Country zul_getAutofillBeforeCountry();
float zul_getDeadUnitsHideTime();
float zul_getHQHealthCoef();

std::vector<gameAPI::Unit::Name> zul_getTutorialUnits();
// (unit Name, slot index) in configuration order.
std::vector<std::pair<gameAPI::Unit::Name, unsigned>> zul_getTutorialSummons();
float zul_getTutorialPlayerInactiveTime();
// True while the player has not gone past the configured stage and mission.
bool zul_isTutorialHintAllowed(unsigned country, unsigned mission);

// The line of a y value, clamped to the field's lines.
int zul_getLineByY(float y);
float zul_getLineCenterY(unsigned line);
battle::EventPoint zul_getCellPosition(unsigned column, unsigned row);

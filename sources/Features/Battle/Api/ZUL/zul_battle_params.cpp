#include "sources/Features/Battle/Api/ZUL/zul_battle_params.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "sources/Features/Battle/Api/Random.h"
#include "sources/Features/Battle/Api/Units/battle_numbers.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

constexpr unsigned kModesConfig = 27;
constexpr unsigned kMaxGridSize = 16;
constexpr unsigned kMaxUnitsForBattle = 32;

plist::Elem baseDefense() {
    return battle::api::remoteConfig(kModesConfig).getElem("base_defense");
}

plist::Elem param(const char* path) {
    return baseDefense().getElemByPath(path);
}

plist::Elem perType(const char* key, gameAPI::Unit::Type type) {
    if (!gameAPI::Unit::isValidType(type))
        return {};
    return baseDefense().getElem(key).getElem(gameAPI::Unit::typeToString(type));
}

// A count that sizes the grid or the formation: below 1 the default, above
// the cap the cap.
unsigned boundedCount(const char* path, int def, unsigned cap) {
    const int value = param(path).getInt(def);
    if (!TOLMAR_SOFT_ASSERT_MSG(value >= 1, "%s: %d", path, value))
        return unsigned(def);
    if (!TOLMAR_SOFT_ASSERT_MSG(unsigned(value) <= cap, "%s: %d", path, value))
        return cap;
    return unsigned(value);
}

plist::Elem waves(bool tutorial) {
    return param(tutorial ? "tutorial.waves" : "waves_config");
}

plist::Elem wave(int index, bool tutorial) {
    return index < 0 ? plist::Elem() : waves(tutorial).getElemAt(unsigned(index));
}

} // namespace

unsigned zul_getGridFormatX() {
    return boundedCount("grid_format.x", 3, kMaxGridSize);
}

unsigned zul_getGridFormatY() {
    return boundedCount("grid_format.y", 3, kMaxGridSize);
}

int zul_getLeftSlotsLength() {
    return param("left_slots_length").getInt(80);
}

unsigned zul_getMaxStarsCount() {
    return unsigned(param("max_stars_count").getInt(3));
}

unsigned zul_getNumUnitsForBattle() {
    return boundedCount("num_units_for_battle", 7, kMaxUnitsForBattle);
}

int zul_getLineLimit(gameAPI::Unit::Type type) {
    return perType("line_limit", type).getInt(1);
}

unsigned zul_getWavesCount(bool tutorial) {
    const unsigned count = waves(tutorial).getNumElems();
    return count < 2 ? 0 : count - 1;
}

int zul_getWaveResourceAmount(int index, bool tutorial) {
    return wave(index, tutorial).getElem("resource_amount").getInt(10);
}

int zul_getWaveUnitsAmount(int index, bool tutorial) {
    return wave(index, tutorial).getElem("units_amount").getInt(3);
}

float zul_getWaveCoef(int index, const char* key, bool tutorial) {
    return wave(index, tutorial).getElem(key).getFloat(0.5f);
}

bool zul_isWaveSpawnOnlyNotEmptyLine(int index, bool tutorial) {
    return wave(index, tutorial).getElem("spawn_only_not_empty_line").getBool(false);
}

float zul_getDeactivationTimeAfterMove() {
    return param("deactivation_time_after_move").getFloat(1.0f);
}

bool zul_isMergeResultHeroRandom() {
    return std::strcmp(param("merge_result_hero").getString(""), "random") == 0;
}

float zul_getMergeParam(unsigned stars, const char* key) {
    return param("merge_params").getElemAt(stars).getElem(key).getFloat(1.0f);
}

float zul_getDamageCoef(gameAPI::Unit::Type attacker, gameAPI::Unit::Type target) {
    if (!gameAPI::Unit::isValidType(target) || !gameAPI::Unit::isValidType(attacker))
        return 1.0f;
    return baseDefense()
        .getElem("damage_coefs")
        .getElem(gameAPI::Unit::typeToString(attacker))
        .getElem(gameAPI::Unit::typeToString(target))
        .getFloat(1);
}

int zul_getStartResources() {
    return param("start_resources").getInt(50);
}

int zul_getSummonCost(unsigned n) {
    const plist::Elem costs = param("summon_cost");
    const unsigned count = costs.getNumElems();
    if (count == 0)
        return 1;
    return costs.getElemAt(std::min(n, count - 1)).getInt(1);
}

int zul_getEnemyStopPosition(gameAPI::Unit::Type type, battle::Random& random) {
    const int stop = perType("position_for_enemy_stop", type).getInt(140);
    // A negative spread would make the range's ends change places.
    const int spreadValue = perType("enemies_in_line_position_offset_rand", type).getElem("x").getInt(10);
    const int spread = spreadValue == INT32_MIN ? INT32_MAX : std::abs(spreadValue);
    return battle::api::clampedTrunc<int>(double(stop) + random.randomInt(-spread, spread));
}

float zul_getArtilleryOffsetX() {
    return perType("enemies_in_line_position_offset_rand", gameAPI::Unit::Type::Artillery)
        .getElem("x")
        .getFloat(10.0f);
}

float zul_getLineOffsetY(gameAPI::Unit::Type type) {
    return perType("enemies_in_line_position_offset_rand", type).getElem("y").getFloat(10.0f);
}

float zul_getLatencyForEnemyHeroes() {
    return param("latency_for_enemy_heroes").getFloat(2.0f);
}

float zul_getLatencyForEnemyWave() {
    return param("latency_for_enemy_wave").getFloat(2.0f);
}

bool zul_isWaitForWaveDestroyed() {
    return !param("spawn_new_wave_before_destroy_wave").getBool(false);
}

float zul_getTimeForSpawnAnyLine() {
    return param("time_for_spawn_any_line").getFloat(3.0f);
}

bool zul_isUnitSummonRandomPlace() {
    return param("unit_summon_random_place").getBool(true);
}

bool zul_isUnitLinePriority() {
    return param("unit_line_priority").getBool(true);
}

float zul_getLatencyDamageBase() {
    return param("latency_damage_base").getFloat(1.0f);
}

bool zul_isWithoutCameraShake() {
    return param("without_camera_shake").getBool(false);
}

float zul_getEnemyPowerCoef() {
    return param("enemy_power_coef").getFloat(1.0f);
}

float zul_getSkillProcChanceCoef() {
    return param("skill_proc_chance_coef").getFloat(1.0f);
}

gameAPI::Country zul_getAutofillBeforeCountry() {
    return gameAPI::countryFromString(param("autofill_before_country").getString("tunisia"));
}

float zul_getDeadUnitsHideTime() {
    return param("dead_units_hide_time").getFloat(7.0f);
}

float zul_getHQHealthCoef() {
    return param("hq_health_coef").getFloat(1.0f);
}

std::vector<gameAPI::Unit::Name> zul_getTutorialUnits() {
    std::vector<gameAPI::Unit::Name> names;
    for (plist::Element* text : param("tutorial.units"))
        names.push_back(gameAPI::Unit::nameFromString(plist::Elem(text).getString("")));
    return names;
}

std::vector<std::pair<gameAPI::Unit::Name, unsigned>> zul_getTutorialSummons() {
    std::vector<std::pair<gameAPI::Unit::Name, unsigned>> summons;
    for (plist::Element* element : param("tutorial.summons")) {
        const plist::Elem summon(element);
        summons.emplace_back(gameAPI::Unit::nameFromString(summon.getElem("name").getString("")),
                             unsigned(summon.getElem("slot").getInt(0)));
    }
    return summons;
}

float zul_getTutorialPlayerInactiveTime() {
    return param("tutorial.tutorial_hint.player_inactive_time").getFloat(3.0f);
}

bool zul_isTutorialHintAllowed(unsigned country, unsigned mission) {
    const plist::Elem elem = param("tutorial.tutorial_hint.hint_disable_condition");
    TOLMAR_SOFT_ASSERT(elem.getElem("campaign_stage").isValid());
    const int stageValue = elem.getElem("campaign_stage").getInt(0);
    const unsigned stage = stageValue > 0 ? unsigned(stageValue - 1) : 0;
    if (country > stage)
        return false;
    if (country < stage)
        return true;
    const int missionIndex = elem.getElem("campaign_mission").getInt(1);
    if (!TOLMAR_SOFT_ASSERT(missionIndex > 0))
        return mission == 0;
    return unsigned(missionIndex - 1) >= mission;
}

int zul_getLineByY(float y) {
    const int lines = int(zul_getGridFormatY());
    const int line = battle::api::clampedTrunc<int>(double(y / 100.0f * float(lines)));
    return std::clamp(line, 0, lines - 1);
}

float zul_getLineCenterY(unsigned line) {
    return zul_getCellPosition(0, line).y;
}

battle::EventPoint zul_getCellPosition(unsigned column, unsigned row) {
    return {(float(column) + 0.5f) * float(zul_getLeftSlotsLength()) / float(zul_getGridFormatX()),
            (float(row) + 0.5f) * 100.0f / float(zul_getGridFormatY())};
}

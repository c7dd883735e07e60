// The enemy's side of the VYX battle: the level preset's waves of spawn
// groups, the AI waves measured against the player's army, and the adaptive
// power that scales the mission's enemies.
#include "TolmarEngine/native/common/config_key_report.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "sources/CommonApi/proto_enum.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Features/Battle/Api/Units/battle_numbers.h"
#include "sources/Features/Battle/Api/VYX/UnitSpawn/VYXUnitSpawn.h"
#include "sources/Features/Battle/Api/VYX/Units/VYXBattleUnit.h"
#include "sources/Features/Battle/Api/VYX/VYXBattlefield.h"
#include "sources/Features/Battle/Api/VYX/vyx_current_battle_context.h"
#include "sources/Features/Battle/Api/VYX/vyx_experiments.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace battle::api {
namespace {

using gameAPI::Unit;
using Type = Unit::Type;
namespace context = vyx_current_battle_context;

constexpr Type kTypes[] = {Type::Infantry, Type::Tank, Type::Artillery};
// The AI-wave list when a group names no forced units.
constexpr Type kDefaultSpawnTypes[] = {Type::Tank, Type::Artillery, Type::Infantry, Type::Tank,
                                       Type::Infantry};
// Copies of one additional type a group may ask for.
constexpr int kMaxAdditionalCopies = 64;
// The pause between two steps of one group or AI wave.
constexpr float kUnitPauseMin = 0.1f;
constexpr float kUnitPauseMax = 0.3f;

// A check that failed, reported under its own condition text.
bool reportFailed(const char* condition) {
    _tolmar_log_assert(__FILE__, __LINE__, condition, nullptr);
    return false;
}

// A type name of a forced list: Num after the parser's and the enum's reports.
Type forcedType(const char* name) {
    const Type type = Unit::typeFromString(name);
    return VANTOR_CHECK_ENUM(gameAPI::Unit::Type, type, Type::Num) ? type : Type::Num;
}

// The units a wave still sends: the counts of the types its groups have a
// unit for (a count without a unit is never spawned), saturating.
unsigned unitsToCome(const VYXBattlefield::Wave& wave) {
    uint64_t sum = 0;
    for (const VYXBattlefield::SpawnGroup& group : wave)
        for (size_t i = 0; i < group.unitCounts.size(); ++i)
            if (group.units[i])
                sum += group.unitCounts[i];
    return unsigned(std::min<uint64_t>(sum, UINT32_MAX));
}

VYXBattlefield::SpawnGroup readGroup(const plist::Elem& entry) {
    VYXBattlefield::SpawnGroup group;
    // A group names its units by a type and a count, by counts per type, or both.
    const plist::Elem typeName = [&entry] {
        const config::OptionalKeys optional;
        return entry.getElem("type");
    }();
    if (typeName.isValid()) {
        const Type type = Unit::typeFromString(typeName.getString());
        if (type < Type::Num)
            group.unitCounts[size_t(type)] += uint32_t(std::max(entry.getElem("count").getInt(1), 0));
    }
    for (Type type : kTypes)
        group.unitCounts[size_t(type)] +=
            uint32_t(std::max(entry.getElem(Unit::typeToString(type)).getInt(0), 0));
    group.delay = entry.getElem("delay").getInt(0);
    group.forcedAIWave = entry.getElem("forced_ai_wave").getBool(false);
    if (!group.forcedAIWave)
        return group;
    group.aiWavePowerCoefficient = float(entry.getElem("ai_wave_power_coef").getInt(100)) * 0.01f;
    group.aiWavePowerByEnergy = entry.getElem("ai_wave_power_by_energy").getInt(0);
    const plist::Elem forced = entry.getElem("forced_ai_wave_units");
    for (unsigned i = 0; i < forced.getNumElems(); ++i) {
        const Type type = forcedType(forced.getElemAt(i).getString());
        if (type < Type::Num)
            group.forcedTypes.push_back(type);
    }
    const plist::Elem additional = entry.getElem("forced_ai_wave_additional_units");
    for (unsigned i = 0; i < additional.getNumElems(); ++i) {
        const plist::Elem item = additional.getElemAt(i);
        const Type type = forcedType(item.getElem("type").getString());
        const int count = item.getElem("count").getInt(0);
        if (type >= Type::Num)
            continue;
        TOLMAR_SOFT_ASSERT_MSG(count <= kMaxAdditionalCopies, "value '%d'", count);
        group.additionalTypes.insert(group.additionalTypes.end(),
                                     size_t(std::clamp(count, 0, kMaxAdditionalCopies)), type);
    }
    return group;
}

bool isHeadquarters(const BattleUnit* unit) {
    return unit->getUnit().getName() == Unit::Name::Headquarters;
}

bool isAdditionalHero(const BattleUnit& unit) {
    const auto* vyxUnit = dynamic_cast<const VYXBattleUnit*>(&unit);
    return vyxUnit && vyxUnit->isAdditionalHero();
}

} // namespace

bool VYXBattlefield::SpawnGroup::isInited() const {
    for (size_t i = 0; i < units.size(); ++i) {
        if (units[i] && unitCounts[i] > 0)
            return true;
    }
    return false;
}

bool VYXBattlefield::getLevelPresetIndex(int& index) {
    index = 0;
    const campaign::api::CampaignFacts* campaign = campaign::api::CampaignFacts::get();
    const uint32_t global = campaign ? campaign->getCurrentMissionNumber() : 0;
    const uint32_t played = global >= 3 ? global - 3 : 0;
    const unsigned tutorials = vyx_experimentsEntry("vyx.tutorial_level_presets").getNumElems();
    if (played < tutorials) {
        index = int(played);
        return true;
    }
    const unsigned presets = vyx_experimentsEntry("vyx.level_presets").getNumElems();
    if (presets > 0)
        index = int((played - tutorials) % presets);
    return false;
}

float VYXBattlefield::getAdaptivePowerCoefficient(int enemyPower) {
    const float perMission = vyx_missionEntry("vyx.adaptive_power_per_mission").getFloat(-1);
    const int gap =
        vyx_experimentsEntry(
            "vyx.adaptive_power_per_mission.missions_gap_between_power_increase_and_mission_adaptation")
            .getInt(0);
    const campaign::api::CampaignFacts* campaign = campaign::api::CampaignFacts::get();
    const int64_t mission = campaign ? int64_t(campaign->getCurrentMissionNumber()) : 0;
    // Without an enemy power the ratio has no meaning: the enemy stays as it is.
    if (!(perMission > 0) || gap == 0 || mission <= gap || enemyPower <= 0)
        return 1.0f;
    const int victoryPower = context::getVictoryPower(unsigned(mission - gap));
    return victoryPower == 0 ? 1.0f : perMission * float(victoryPower) / float(enemyPower);
}

// --- Reading the waves and giving them units ---

void VYXBattlefield::_readWaves() {
    mWaves.clear();
    int index = 0;
    const bool tutorial = getLevelPresetIndex(index);
    const plist::Elem preset =
        vyx_experimentsEntry(tutorial ? "vyx.tutorial_level_presets" : "vyx.level_presets")
            .getElemAt(unsigned(index));
    for (unsigned w = 0; w < preset.getNumElems(); ++w) {
        const plist::Elem entries = preset.getElemAt(w);
        Wave wave;
        for (unsigned g = 0; g < entries.getNumElems(); ++g) {
            SpawnGroup group = readGroup(entries.getElemAt(g));
            if (std::any_of(group.unitCounts.begin(), group.unitCounts.end(),
                            [](uint32_t n) { return n > 0; }))
                wave.push_back(std::move(group));
        }
        if (!wave.empty())
            mWaves.push_back(std::move(wave));
    }
}

Type VYXBattlefield::_rightUnitType(Type type) const {
    Type local = type;
    for (int step = 0; step < 3 && mRightUnitsInBattle[size_t(local)].empty(); ++step)
        local = Type((int(local) + 1) % 3);
    if (!mRightUnitsInBattle[size_t(local)].empty())
        return local;
    reportFailed("!mRightUnitsInBattle[localType].empty()");
    return Type::Num;
}

const Unit* VYXBattlefield::_frontRightUnit(Type type) const {
    const Type local = _rightUnitType(type);
    return local < Type::Num ? mRightUnitsInBattle[size_t(local)].front() : nullptr;
}

void VYXBattlefield::_assignWaveUnits() {
    for (Wave& wave : mWaves) {
        for (SpawnGroup& group : wave) {
            for (Type type : kTypes) {
                const Type local = _rightUnitType(type);
                if (local >= Type::Num || group.units[size_t(local)])
                    continue;
                std::vector<const Unit*>& list = mRightUnitsInBattle[size_t(local)];
                group.units[size_t(local)] = list.front();
                std::rotate(list.begin(), list.begin() + 1, list.end());
            }
        }
    }
    _beginWaveProgress();
    mDefaultUnitsForSpawn.clear();
    for (Type type : kDefaultSpawnTypes) {
        if (const Unit* unit = _frontRightUnit(type))
            mDefaultUnitsForSpawn.push_back(unit);
    }
}

void VYXBattlefield::_beginWaveProgress() {
    // Past the last wave its total stays, so the bar ends full.
    if (!mWaves.empty())
        mWaveTotal = unitsToCome(mWaves.front());
}

void VYXBattlefield::getWaveProgress(unsigned& left, unsigned& total) const {
    total = mWaveTotal;
    left = mWaves.empty() ? 0 : std::min(unitsToCome(mWaves.front()), mWaveTotal);
}

// --- The spawn step ---

float VYXBattlefield::_spawnStep(bool& scheduled) {
    scheduled = false;
    if (mWaves.empty() || mWaves.front().empty())
        return mNextWaveDelay > 0 ? mNextWaveDelay : 1.0f;
    SpawnGroup& spawnGroup = mWaves.front().front();
    if (!spawnGroup.isInited()) {
        // The waves stop here; saying so once is enough.
        if (!spawnGroup.stuckReported) {
            reportFailed("!spawnGroup.isInited()");
            spawnGroup.stuckReported = true;
        }
        return 0;
    }
    bool begunNow = false;
    if (mSpawnState == SpawnState::Boundary && isAIWaveDue()) {
        _beginAIWave(spawnGroup);
        begunNow = true;
    }
    if (mSpawnState != SpawnState::AIWave && !begunNow)
        return _spawnGroupStep(spawnGroup, scheduled);
    if (mAIWavePower <= 0 && mAIWavePowerSecond <= 0) {
        mSpawnIndex = 0;
        return _finishGroup(scheduled);
    }
    _notifyNewWaveUnit();
    if (begunNow && !mAIWaveForced)
        _notify([](BattlefieldListener& listener) {
            listener.vyx_onNotification(BattlefieldListener::vyx_NotificationType(2));
        });
    spawnAIUnits();
    mSpawnState = SpawnState::AIWave;
    return getRandom().randomFloat(kUnitPauseMin, kUnitPauseMax);
}

float VYXBattlefield::_spawnGroupStep(SpawnGroup& group, bool& scheduled) {
    const bool threeRoads = context::isThreeRoadsBattlefield();
    for (Type type : kTypes) {
        const size_t i = size_t(type);
        if (!group.units[i] || group.unitCounts[i] == 0)
            continue;
        int road = -1;
        if (threeRoads) {
            const int mostInvested = mUnitSpawn->chooseRoadByInvestedEnergy(false);
            const int leastInvested = mUnitSpawn->chooseRoadByInvestedEnergy(true);
            road = getRandom().randomInt(0, 1) == 0 ? mostInvested : leastInvested;
        }
        if (_spawnEnemy(*group.units[i], road))
            _notifyNewWaveUnit();
        --group.unitCounts[i];
        if (!group.isInited())
            return _finishGroup(scheduled);
    }
    mSpawnState = SpawnState::Group;
    return getRandom().randomFloat(kUnitPauseMin, kUnitPauseMax);
}

float VYXBattlefield::_finishGroup(bool& scheduled) {
    mSpawnState = SpawnState::Boundary;
    Wave& wave = mWaves.front();
    wave.erase(wave.begin());
    float delay = 0;
    if (!wave.empty()) {
        delay = wave.front().delay < 1 ? mNextUnitGroupDelay : float(wave.front().delay);
    } else {
        mWaves.erase(mWaves.begin());
        mNewWave = true;
        _beginWaveProgress();
        const bool nextHasDelay = !mWaves.empty() && mWaves.front().front().delay > 0;
        delay = nextHasDelay ? float(mWaves.front().front().delay) : mNextWaveDelay;
    }
    _notify([](BattlefieldListener& listener) { listener.vyx_onNewWave(); });
    scheduled = true;
    return delay;
}

void VYXBattlefield::_notifyNewWaveUnit() {
    if (!mNewWave)
        return;
    mNewWave = false;
    _notify([](BattlefieldListener& listener) {
        listener.vyx_onNotification(BattlefieldListener::vyx_NotificationType(0));
    });
}

BattleUnit* VYXBattlefield::_spawnEnemy(const Unit& unit, int road) {
    const VYXUnitSpawn::Position at =
        mUnitSpawn->getSpawnPosition(Unit::getTypeByName(unit.getName()), Team::Right, road);
    return createBattleUnit(Team::Right, gameAPI::EquippedUnitWithState(unit), {at.distance, at.across},
                            false, false, mAdaptivePower);
}

// --- AI waves ---

double VYXBattlefield::_spawnValue(const BattleUnit& unit) const {
    const Type type = unit.getType();
    if (!VANTOR_CHECK_ENUM(gameAPI::Unit::Type, type, Type::Num))
        return 0;
    const double cost = mUnitSpawn->getSpawnCost(type, true, false, unit.getUnit().getName());
    return isAdditionalHero(unit)
               ? cost * double(mAdditionalHeroVisibility) * double(context::getAdditionalHeroStatModifier())
               : cost;
}

double VYXBattlefield::_playerArmyPower() {
    double power = 0;
    for (const BattleUnit* unit : getUnits(Team::Left, -1, false)) {
        if (isHeadquarters(unit) || !(unit->getHealth() > 0))
            continue;
        if (mUnitsTruePower)
            power += double(unit->getPower()) *
                     (isAdditionalHero(*unit) ? double(mAdditionalHeroVisibility) : 1.0);
        else
            power += _spawnValue(*unit);
    }
    if (!mUnitsTruePower && mAIWavePowerIncludesEnergy)
        power += double(mEnergy);
    return power;
}

int VYXBattlefield::getArmiesValueDifference() {
    double values[2] = {0, 0};
    for (Team team : {Team::Left, Team::Right}) {
        for (const BattleUnit* unit : getUnits(team, -1, false)) {
            if (!isHeadquarters(unit) && unit->getHealth() > 0)
                values[size_t(team)] += _spawnValue(*unit);
        }
    }
    if (clampedTrunc<int>(values[0]) == 0)
        return -1;
    return clampedTrunc<int>(values[0] - values[1]);
}

bool VYXBattlefield::isAIWaveDue() {
    if (mWaves.empty() || mWaves.front().empty())
        return false;
    if (mWaves.front().front().forcedAIWave)
        return true;
    if (getBattleSeconds() > mAIWavesTimeLimit)
        return false;
    const int difference = getArmiesValueDifference();
    return difference >= 0 && difference >= mEnergyPowerDiff;
}

void VYXBattlefield::_beginAIWave(SpawnGroup& group) {
    const float coefficient = group.aiWavePowerCoefficient > 0 ? group.aiWavePowerCoefficient : 1.0f;
    mUnitsTruePower = mGenerationByTruePower;
    const int32_t power = group.aiWavePowerByEnergy >= 1
                              ? group.aiWavePowerByEnergy
                              : clampedTrunc<int32_t>(double(coefficient) * _playerArmyPower());
    const bool threeRoads = context::isThreeRoadsBattlefield();
    // Float arithmetic, as the share is a float: 0.7 of 1000 is 700.
    const float share = threeRoads ? context::getMainRoadPowerShare() : 1.0f;
    mAIWavePower = clampedTrunc<int32_t>(double(share * float(power)));
    mAIWavePowerSecond = clampedTrunc<int32_t>(double((1.0f - share) * float(power)));
    mAIWaveRoads.clear();
    if (threeRoads) {
        mAIWaveRoads.push_back(mUnitSpawn->chooseRoadByInvestedEnergy(false));
        mAIWaveRoads.push_back(mUnitSpawn->chooseRoadByInvestedEnergy(true));
    } else {
        mAIWaveRoads.push_back(-1);
    }
    _notify([&](BattlefieldListener& listener) { listener.vyx_onData(&power); });
    mAIWaveForced = group.forcedAIWave;
}

void VYXBattlefield::spawnAIUnits() {
    if (mWaves.empty() || mWaves.front().empty())
        return;
    SpawnGroup& group = mWaves.front().front();
    if (!group.forcedTypes.empty() && group.forcedUnits.empty()) {
        for (Type type : group.forcedTypes) {
            if (const Unit* unit = _frontRightUnit(type))
                group.forcedUnits.push_back(unit);
        }
    }
    if (!group.additionalTypes.empty() && group.additionalUnits.empty()) {
        for (Type type : group.additionalTypes) {
            if (const Unit* unit = _frontRightUnit(type))
                group.additionalUnits.push_back(unit);
        }
        group.additionalTypes.clear();
    }
    if (!group.additionalUnits.empty()) {
        for (int road : mAIWaveRoads) {
            if (group.additionalUnits.empty())
                break;
            if (!_spawnEnemy(*group.additionalUnits.front(), road))
                reportFailed("Error!");
            group.additionalUnits.erase(group.additionalUnits.begin());
        }
        ++mSpawnIndex;
        return;
    }
    const std::vector<const Unit*>& unitsForSpawn =
        group.forcedUnits.empty() ? mDefaultUnitsForSpawn : group.forcedUnits;
    if (!TOLMAR_SOFT_ASSERT(!unitsForSpawn.empty()))
        return;
    const int count = int(unitsForSpawn.size());
    if (mSpawnIndex >= count)
        mSpawnIndex -= count;
    for (size_t r = 0; r < mAIWaveRoads.size(); ++r) {
        int32_t& roadPower = r == 0 ? mAIWavePower : mAIWavePowerSecond;
        bool spent = false;
        for (int i = 0; i < count && !spent; ++i) {
            int spawnIndex = mSpawnIndex + i;
            if (spawnIndex >= count)
                spawnIndex -= count;
            if (!TOLMAR_SOFT_ASSERT_MSG(spawnIndex >= 0 && spawnIndex <= count - 1, "value '%d'", spawnIndex))
                return;
            const Unit& candidate = *unitsForSpawn[size_t(spawnIndex)];
            const int64_t cost = _aiUnitCost(candidate);
            if (cost > roadPower)
                continue;
            spent = true;
            if (cost <= 0) {
                roadPower = 0;
                continue;
            }
            if (!_spawnEnemy(candidate, mAIWaveRoads[r]))
                reportFailed("Error!");
            roadPower = int32_t(roadPower - cost);
        }
        if (!spent)
            roadPower = 0;
    }
    ++mSpawnIndex;
}

int64_t VYXBattlefield::_aiUnitCost(const Unit& unit) const {
    if (mUnitsTruePower)
        return unit.getPower();
    const Type type = Unit::getTypeByName(unit.getName());
    if (type == Type::Num) {
        reportFailed("type != gameAPI::Unit::Type::Num");
        return 0;
    }
    return mUnitSpawn->getSpawnCost(type, true, false, unit.getName());
}

} // namespace battle::api

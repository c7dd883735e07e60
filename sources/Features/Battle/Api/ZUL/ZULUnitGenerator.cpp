#include "sources/Features/Battle/Api/ZUL/ZULUnitGenerator.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Features/Battle/Api/BattleUnitSlots/BattleUnitSlotsBase.h"
#include "sources/Features/Battle/Api/ZUL/Units/ZULBattleUnit.h"
#include "sources/Features/Battle/Api/ZUL/zul_battle_params.h"

#include <algorithm>

namespace battle::api {
namespace {

using Type = gameAPI::Unit::Type;

bool isLive(const BattleUnit* unit) {
    return unit->getHealth() > 0;
}

} // namespace

ZULUnitGenerator::ZULUnitGenerator(ZULBattlefield& battlefield)
    : mBattlefield(battlefield), mResources(unsigned(zul_getStartResources())),
      mWaveLatency(zul_getLatencyForEnemyWave()), mHeroLatency(zul_getLatencyForEnemyHeroes()),
      mWaveTimer(mWaveLatency), mAnyLineTime(zul_getTimeForSpawnAnyLine()),
      mWaitForWaveDestroyed(zul_isWaitForWaveDestroyed()) {
    const std::vector<BattleUnitSlot>& slots = battlefield.getUnitSlots()->getSlots(Team::Right);
    TOLMAR_SOFT_ASSERT(!slots.empty());
    for (const BattleUnitSlot& slot : slots) {
        const gameAPI::EquippedUnitWithState* unit = slot.getUnit();
        if (!unit || unit->getUnit().getUID() == 0)
            continue;
        mEnemyUnits.push_back(unit);
        const Type type = gameAPI::Unit::getTypeByName(unit->getUnit().getName());
        if (std::find(mEnemyTypes.begin(), mEnemyTypes.end(), type) == mEnemyTypes.end())
            mEnemyTypes.push_back(type);
    }
    const bool tutorial = battlefield.isTutorialBattle();
    for (int number = int(zul_getWavesCount(tutorial)); number >= 1; --number) {
        Wave wave;
        wave.resourceAmount = unsigned(zul_getWaveResourceAmount(number, tutorial));
        wave.hpCoef = zul_getWaveCoef(number, "hp_coef", tutorial);
        wave.dpsCoef = zul_getWaveCoef(number, "dps_coef", tutorial);
        wave.onlyNotEmptyLine = zul_isWaveSpawnOnlyNotEmptyLine(number, tutorial);
        wave.unitsLeft = zul_getWaveUnitsAmount(number, tutorial);
        wave.number = number;
        mWaves.push_back(wave);
    }
    mTotalWaves = unsigned(mWaves.size());
}

void ZULUnitGenerator::refreshUnitsForSpawn(const ZULBattlefield::ForcedSummons* forced) {
    mUnitsForSpawn.clear();
    for (const BattleUnitSlot& slot : mBattlefield.getUnitSlots()->getSlots(Team::Left)) {
        const gameAPI::EquippedUnitWithState* unit = slot.getUnit();
        if (unit && unit->getUnit().getUID() != 0)
            mUnitsForSpawn.push_back(unit);
    }
    if (forced && forced != &mForcedSummons)
        mForcedSummons = *forced;
}

bool ZULUnitGenerator::_hasLiveEnemy() const {
    const std::vector<BattleUnit*>& units = mBattlefield.getBattleUnitList();
    return std::any_of(units.begin(), units.end(), [](const BattleUnit* unit) {
        return unit->getCurrentTeam() == Team::Right && isLive(unit);
    });
}

void ZULUnitGenerator::update(float step) {
    if (mWaitForWaveDestroyed && mWaveFinished) {
        if (_hasLiveEnemy())
            return;
        mWaveFinished = false;
    } else if (!mWaitForWaveDestroyed) {
        mWaveFinished = false;
    }
    if (!(mWaveTimer > mWaveLatency)) {
        // Nobody left to fight: the rest of the wait is skipped.
        if (!_hasLiveEnemy())
            mWaveTimer = mWaveLatency + step;
        else
            mWaveTimer += step;
    }
    if (!(mWaveTimer > mWaveLatency))
        return;
    mUnitTimer += step;
    if (!(mUnitTimer > mHeroLatency))
        return;
    if (mWaves.empty())
        return;
    // A wave of no units is over as soon as its turn comes.
    if (mWaves.back().unitsLeft <= 0) {
        mWaveNumber = unsigned(mWaves.back().number);
        _endWave();
        mWaveTimer = 0;
        return;
    }
    if (!_spawnNext())
        return;
    if (mWaveFinished)
        mWaveTimer = 0;
    else
        mUnitTimer = 0;
}

bool ZULUnitGenerator::_spawnNext() {
    const bool ok = !mWaves.empty() && mWaves.back().unitsLeft > 0;
    if (!TOLMAR_SOFT_ASSERT(ok))
        return false;
    Wave& wave = mWaves.back();
    if (!_spawnEnemy(wave))
        return false;
    mWaveNumber = unsigned(wave.number);
    if (--wave.unitsLeft == 0)
        _endWave();
    return true;
}

void ZULUnitGenerator::_endWave() {
    mWaves.pop_back();
    mWaveFinished = true;
}

ZULUnitGenerator::LineCounts ZULUnitGenerator::_countLines() const {
    LineCounts counts(mBattlefield.getLinesCount());
    for (const BattleUnit* unit : mBattlefield.getBattleUnitList()) {
        if (!isLive(unit))
            continue;
        Counts& line = counts[size_t(mBattlefield.getLineOf(unit->getY()))];
        if (unit->getCurrentTeam() == Team::Right && gameAPI::Unit::isValidType(unit->getType()))
            ++line.enemies[size_t(unit->getType())];
        else if (unit->getCurrentTeam() == Team::Left && !unit->isHQ())
            line.held = true;
    }
    return counts;
}

bool ZULUnitGenerator::_belowLimit(const Counts& line, Type type) {
    const int limit = zul_getLineLimit(type);
    const unsigned live = gameAPI::Unit::isValidType(type) ? line.enemies[size_t(type)] : 0;
    return limit > 0 && live < unsigned(limit);
}

ZULBattleUnit* ZULUnitGenerator::_spawnEnemy(const Wave& wave) {
    const LineCounts counts = _countLines();
    std::vector<int> candidates;
    std::vector<bool> filters{true};
    if (!wave.onlyNotEmptyLine)
        filters = {false};
    else if (mBattlefield.getBattleTime() > mAnyLineTime)
        filters.push_back(false);
    for (bool filter : filters) {
        for (size_t line = 0; line < counts.size(); ++line) {
            if (filter && !counts[line].held)
                continue;
            if (std::any_of(mEnemyTypes.begin(), mEnemyTypes.end(),
                            [&](Type type) { return _belowLimit(counts[line], type); }))
                candidates.push_back(int(line));
        }
        if (!candidates.empty())
            break;
    }
    if (candidates.empty())
        return nullptr;
    Random& random = mBattlefield.getRandom();
    const int line = candidates[size_t(random.randomInt(0, int(candidates.size()) - 1))];
    std::vector<const gameAPI::EquippedUnitWithState*> unitsForWave;
    for (Type type : mEnemyTypes) {
        if (!_belowLimit(counts[size_t(line)], type))
            continue;
        for (const gameAPI::EquippedUnitWithState* unit : mEnemyUnits) {
            if (gameAPI::Unit::getTypeByName(unit->getUnit().getName()) == type)
                unitsForWave.push_back(unit);
        }
    }
    if (!BATTLE_FAIL_TO(!unitsForWave.empty()))
        return nullptr;
    const gameAPI::EquippedUnitWithState& record =
        *unitsForWave[size_t(random.randomInt(0, int(unitsForWave.size()) - 1))];
    ZULBattleUnit* enemy = mBattlefield._makeUnit(Team::Right, record, 0, wave.resourceAmount);
    enemy->scaleParams(wave.hpCoef, wave.dpsCoef, 1);
    const BattleContext* context = mBattlefield.getContext();
    float x = float(context ? context->getRoadLength() : BattleContext::kDefaultRoadLength);
    if (enemy->getType() == Type::Artillery)
        x -= random.randomFloat(0, zul_getArtilleryOffsetX());
    const float spread = zul_getLineOffsetY(enemy->getType());
    const float y = zul_getLineCenterY(unsigned(line)) + random.randomFloat(-spread, spread);
    enemy->setPosition(x, y);
    mBattlefield._placeUnit(enemy, unsigned(line));
    return enemy;
}

unsigned ZULUnitGenerator::getSummonCost() const {
    return unsigned(zul_getSummonCost(mSummons + 1));
}

unsigned ZULUnitGenerator::canSummon() {
    if (mResources < getSummonCost())
        return TooFewResources;
    if (!mBattlefield.findFreeSlot(Type::Tank))
        return NoFreeSlot;
    return Allowed;
}

const gameAPI::EquippedUnitWithState* ZULUnitGenerator::getRandomUnitForSpawn() {
    if (mUnitsForSpawn.empty()) {
        TOLMAR_SOFT_ASSERT(!"Fail to get random unit info! Units for spawn is empty!");
        return nullptr;
    }
    const int last = int(mUnitsForSpawn.size()) - 1;
    return mUnitsForSpawn[size_t(mBattlefield.getRandom().randomInt(0, last))];
}

unsigned ZULUnitGenerator::summon() {
    if (const unsigned code = canSummon())
        return code;
    const unsigned cost = getSummonCost();
    const gameAPI::EquippedUnitWithState* unitForSpawn = getRandomUnitForSpawn();
    if (!BATTLE_FAIL_TO(unitForSpawn))
        return 0;
    const ZULGridSlot* slot =
        mBattlefield.findFreeSlot(gameAPI::Unit::getTypeByName(unitForSpawn->getUnit().getName()));
    if (!slot)
        return NoFreeSlot;
    unsigned index = mBattlefield.getSlotIndex(*slot);
    if (!mForcedSummons.empty()) {
        const unsigned forcedIndex = mForcedSummons.back().second;
        unitForSpawn = mForcedSummons.back().first;
        const std::vector<ZULGridSlot>& slots = mBattlefield.getSlots();
        const auto forcedSlot = std::find_if(slots.begin(), slots.end(), [&](const ZULGridSlot& cell) {
            return mBattlefield.getSlotIndex(cell) == forcedIndex;
        });
        if (forcedSlot != slots.end() && forcedSlot->isFree())
            index = forcedIndex;
    }
    if (!mBattlefield.setPendingUnit(*unitForSpawn, index))
        return 0;
    mResources -= cost;
    ++mSummons;
    if (!mForcedSummons.empty())
        mForcedSummons.pop_back();
    return 1;
}

} // namespace battle::api

#include "sources/Features/PeriodicEvent/Api/PeriodicEvent.h"

#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "sources/Tools/api_tools.h"

#include <memory>

namespace periodic_event::api {
namespace {

std::unique_ptr<PeriodicEvent>& instance() {
    static std::unique_ptr<PeriodicEvent> event;
    return event;
}

bool isEnemy(CellObjectType type) {
    return type == CellObjectType::Enemy || type == CellObjectType::MiniBoss || type == CellObjectType::Boss;
}

} // namespace

PeriodicEvent* PeriodicEvent::get() {
    return instance().get();
}

uint32_t PeriodicEvent::getSecondsToFinish() const {
    return api_tools::getSecondsUntil(mFinishTimestamp);
}

const LevelInfo* PeriodicEvent::_getLevel() const {
    if (!TOLMAR_SOFT_ASSERT(mLevel >= 0 && size_t(mLevel) < mLevels.size()))
        return nullptr;
    return &mLevels[size_t(mLevel)];
}

LevelInfo* PeriodicEvent::_getLevel() {
    return const_cast<LevelInfo*>(static_cast<const PeriodicEvent*>(this)->_getLevel());
}

uint32_t PeriodicEvent::getCellsCount() const {
    const LevelInfo* level = _getLevel();
    return level ? uint32_t(level->cells.size()) : 0;
}

uint32_t PeriodicEvent::getColumnSize(int32_t x) const {
    const LevelInfo* level = _getLevel();
    uint32_t count = 0;
    if (level)
        for (const CellInfo& cell : level->cells) {
            if (cell.x > x)
                break;
            count += cell.x == x ? 1 : 0;
        }
    return count;
}

uint32_t PeriodicEvent::getCellIndex(int32_t x, int32_t y) const {
    const LevelInfo* level = _getLevel();
    if (level)
        for (size_t i = 0; i < level->cells.size(); ++i)
            if (level->cells[i].x == x && level->cells[i].y == y)
                return uint32_t(i);
    return 0;
}

const CellInfo* PeriodicEvent::getCellAt(int32_t x, int32_t y) const {
    const LevelInfo* level = _getLevel();
    if (level)
        for (const CellInfo& cell : level->cells)
            if (cell.x == x && cell.y == y)
                return &cell;
    return nullptr;
}

const CellInfo* PeriodicEvent::getCell(unsigned index) const {
    const LevelInfo* level = _getLevel();
    if (!level || !TOLMAR_SOFT_ASSERT(index < level->cells.size()))
        return nullptr;
    return &level->cells[index];
}

CellInfo* PeriodicEvent::getCell(unsigned index) {
    return const_cast<CellInfo*>(static_cast<const PeriodicEvent*>(this)->getCell(index));
}

bool PeriodicEvent::canMoveTo(unsigned index, unsigned maxDistance) const {
    const LevelInfo* level = _getLevel();
    if (!level || mCellIndex < 0 || size_t(mCellIndex) >= level->cells.size() || index >= level->cells.size())
        return false;
    const CellInfo& current = level->cells[size_t(mCellIndex)];
    const CellInfo& target = level->cells[index];
    if (maxDistance == 0 && !current.isCompleted)
        return false;
    const int64_t dx = int64_t(target.x) - current.x;
    const int64_t limit = maxDistance > 1 ? int64_t(maxDistance) : 1;
    if (dx < 1 || dx > limit)
        return false;
    int64_t shift = 0;
    for (int32_t column = target.x; column > current.x; --column)
        if (getColumnSize(column) <= getColumnSize(column - 1))
            --shift;
    const int64_t dy = int64_t(target.y) - current.y;
    return shift <= dy && dy <= shift + dx;
}

bool PeriodicEvent::isEnemyDefeated(unsigned index) const {
    const CellInfo* cell = getCell(index);
    if (!cell || !isEnemy(cell->objectType))
        return false;
    for (const gameAPI::EquippedUnitWithState& unit : cell->enemyInfo.squad.equippedUnits())
        if (unit.getState().health > 0)
            return false;
    return true;
}

gameAPI::Reward PeriodicEvent::getLevelReward() const {
    const LevelInfo* level = _getLevel();
    return level ? level->reward : gameAPI::Reward();
}

bool PeriodicEvent::canClaimLevelReward() const {
    const LevelInfo* level = _getLevel();
    if (!level || level->reward.isCollected() || mCellIndex < 0 || size_t(mCellIndex) >= level->cells.size())
        return false;
    return level->cells[size_t(mCellIndex)].objectType == CellObjectType::Boss;
}

bool PeriodicEvent::claimLevelReward() {
    if (!TOLMAR_SOFT_ASSERT(canClaimLevelReward()))
        return false;
    LevelInfo* level = _getLevel();
    gameAPI::Reward reward = level->reward;
    reward.collect();
    level->reward._markAsCollected();
    if (size_t(mLevel) + 1 >= mLevels.size())
        _finishMission(MissionEnd::Completed);
    return true;
}

bool PeriodicEvent::canGotoNextLevel() const {
    const LevelInfo* level = _getLevel();
    return level && level->reward.isCollected() && size_t(mLevel) + 1 < mLevels.size();
}

bool PeriodicEvent::gotoNextLevel() {
    if (!TOLMAR_SOFT_ASSERT(canGotoNextLevel()))
        return false;
    ++mLevel;
    mCellIndex = 0;
    return true;
}

bool PeriodicEvent::stopMission() {
    if (!mMissionRunning)
        return false;
    _finishMission(MissionEnd::Stopped);
    return true;
}

void PeriodicEvent::_finishMission(MissionEnd reason) {
    mMissionRunning = false;
    if (reason == MissionEnd::Completed)
        mIsMissionFinished = true;
    event::sendEvent(kMissionFinishedEvent, reinterpret_cast<void*>(uintptr_t(reason)));
}

PeriodicEvent* PeriodicEvent::testing::create() {
    instance() = std::make_unique<PeriodicEvent>();
    return get();
}

void PeriodicEvent::testing::remove() {
    instance().reset();
}

void PeriodicEvent::testing::setMission(std::vector<LevelInfo> levels, int32_t level, int32_t cell,
                                        int64_t finishTimestamp) {
    PeriodicEvent& event = *get();
    event.mLevels = std::move(levels);
    event.mLevel = level;
    event.mCellIndex = cell;
    event.mFinishTimestamp = finishTimestamp;
    event.mMissionRunning = true;
    event.mIsMissionFinished = false;
}

void PeriodicEvent::testing::setMultiplier(gameAPI::resource::Type type, uint32_t factor) {
    get()->mMultiplierType = type;
    get()->mMultiplier = factor;
}

void PeriodicEvent::testing::setTimeOver(bool timeOver) {
    get()->mTimeOver = timeOver;
}

void PeriodicEvent::testing::setCurrentCell(int32_t cell) {
    get()->mCellIndex = cell;
}

} // namespace periodic_event::api

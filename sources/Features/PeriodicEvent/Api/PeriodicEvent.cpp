#include "sources/Features/PeriodicEvent/Api/PeriodicEvent.h"

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "sources/CommonApi/model_check.h"
#include "sources/Context/Protocol/Proto/event.pb.h"
#include "sources/Features/PeriodicEvent/Api/periodic_event_protocol.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/api_tools.h"

#include <algorithm>
#include <memory>
#include <set>
#include <utility>

// A refused act reports the check it failed, as written.
#define PERIODIC_EVENT_CHECK(expr) ((expr) || TOLMAR_SOFT_ASSERT(!"Fail to " #expr " !!!"))

namespace periodic_event::api {
namespace {

std::unique_ptr<PeriodicEvent>& instance() {
    static std::unique_ptr<PeriodicEvent> event;
    return event;
}

bool isEnemy(CellObjectType type) {
    return type == CellObjectType::Enemy || type == CellObjectType::MiniBoss || type == CellObjectType::Boss;
}

bool isTreatment(CellObjectType type) {
    return type == CellObjectType::Hospital || type == CellObjectType::RepairShop;
}

plist::Elem eventConfig() {
    return plist::Elem(config::get(PeriodicEvent::kConfig));
}

uint32_t configCount(const plist::Elem& element) {
    const int64_t value = element.getInt64(0);
    return value > 0 ? uint32_t(value) : 0;
}

protocol::CellPosition positionOf(const CellInfo& cell) {
    return {uint32_t(cell.x), uint32_t(cell.y)};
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

gameAPI::UnitsInventory PeriodicEvent::getAllUnits() const {
    gameAPI::UnitsInventory units;
    units.addUnits(PlayerProfile::getUnitsInventory());
    units.addUnits(mReinforcementUnits);
    return units;
}

gameAPI::UnitStates PeriodicEvent::getUnitStates() const {
    gameAPI::UnitStates states = mUnitStates;
    const gameAPI::UnitsInventory* const inventories[] = {&PlayerProfile::getUnitsInventory(),
                                                          &mReinforcementUnits};
    for (const gameAPI::UnitsInventory* units : inventories)
        for (const gameAPI::UnitsInventory::UnitPtr& unit : units->getUnits())
            if (!states._getState(unit->getUID()))
                states.add(unit->getUID(), 100, 0);
    return states;
}

uint32_t PeriodicEvent::getHealthPercentPerPoint() const {
    if (!VANTOR_CHECK_NOT_BELOW(mHealthPercentPerPoint, 1) ||
        !VANTOR_CHECK_NOT_ABOVE(mHealthPercentPerPoint, 100))
        return 1;
    return mHealthPercentPerPoint;
}

const CellInfo* PeriodicEvent::_getCurrentCell() const {
    const LevelInfo* level = _getLevel();
    if (!level || mCellIndex < 0 || size_t(mCellIndex) >= level->cells.size())
        return nullptr;
    return &level->cells[size_t(mCellIndex)];
}

bool PeriodicEvent::canClaimCellGain(unsigned gainIndex) const {
    const CellInfo* cell = _getCurrentCell();
    return cell && isEnemyDefeated(unsigned(mCellIndex)) && gainIndex < cell->enemyInfo.gains.size() &&
           !cell->isCompleted;
}

bool PeriodicEvent::claimCellGain(unsigned gainIndex) {
    if (!PERIODIC_EVENT_CHECK(canClaimCellGain(gainIndex)))
        return false;
    CellInfo* cell = getCell(unsigned(mCellIndex));
    cell->isCompleted = true;
    mGains.add(cell->enemyInfo.gains.at(int(gainIndex)));
    cell->enemyInfo.gains.clear();
    protocol::action_claimGain(gainIndex);
    return true;
}

bool PeriodicEvent::canMoveToAndAddReinforcement(unsigned cellIndex, unsigned reinfIndex) const {
    if (!canMoveTo(cellIndex, 0))
        return false;
    const CellInfo* cell = getCell(cellIndex);
    return cell && cell->objectType == CellObjectType::Reinforcement &&
           reinfIndex < cell->reinforcements.size() && !cell->isCompleted;
}

bool PeriodicEvent::moveToAndAddReinforcement(unsigned cellIndex, unsigned reinfIndex) {
    if (!PERIODIC_EVENT_CHECK(canMoveToAndAddReinforcement(cellIndex, reinfIndex)))
        return false;
    CellInfo* cell = getCell(cellIndex);
    const gameAPI::EquippedUnit& offered = cell->reinforcements[reinfIndex];
    gameAPI::Unit unit = offered.getUnit();
    unit.markAsOwnerUnit();
    // A refused unit still lets the marker move on and the cell be used.
    mReinforcementUnits.addUnit(unit);
    mReinforcementInventory.addInventory(offered.getInventory());
    cell->isCompleted = true;
    mCellIndex = int32_t(cellIndex);
    protocol::action_addReinforcement(positionOf(*cell), unit.getUID());
    return true;
}

const CellInfo* PeriodicEvent::_getTreatmentCell(unsigned cellIndex) const {
    const CellInfo* cell = getCell(cellIndex);
    if (!PERIODIC_EVENT_CHECK(cell != nullptr))
        return nullptr;
    if (!PERIODIC_EVENT_CHECK(cell->objectType == CellObjectType::Hospital ||
                              cell->objectType == CellObjectType::RepairShop))
        return nullptr;
    return cell;
}

uint32_t PeriodicEvent::getTreatmentPoints(unsigned cellIndex) const {
    const CellInfo* cell = _getTreatmentCell(cellIndex);
    return cell ? cell->treatmentPoints : 0;
}

std::vector<gameAPI::Unit::Type> PeriodicEvent::getTreatableUnitTypes(unsigned cellIndex) const {
    const CellInfo* cell = _getTreatmentCell(cellIndex);
    if (!cell)
        return {};
    if (cell->objectType == CellObjectType::Hospital)
        return {gameAPI::Unit::Type::Infantry};
    return {gameAPI::Unit::Type::Artillery, gameAPI::Unit::Type::Tank};
}

bool PeriodicEvent::canMoveToAndUseTreatment(unsigned cellIndex,
                                             const std::vector<Treatment>& treatments) const {
    if (!canMoveTo(cellIndex, 0))
        return false;
    const CellInfo* cell = getCell(cellIndex);
    if (!cell || !isTreatment(cell->objectType))
        return false;
    const std::vector<gameAPI::Unit::Type> treatable = getTreatableUnitTypes(cellIndex);
    const gameAPI::UnitsInventory units = getAllUnits();
    gameAPI::UnitStates states = mUnitStates;
    std::set<uint32_t> listed;
    uint64_t sum = 0;
    for (const Treatment& treatment : treatments) {
        const gameAPI::UnitsInventory::UnitPtr unit = units.getUnit(treatment.uid);
        // The server keeps a repeated uid's first entry only, so such a list is refused.
        if (!listed.insert(treatment.uid).second || !states._getState(treatment.uid) || !unit ||
            std::find(treatable.begin(), treatable.end(), gameAPI::Unit::getTypeByName(unit->getName())) ==
                treatable.end())
            return false;
        sum += treatment.points;
    }
    return sum <= cell->treatmentPoints;
}

bool PeriodicEvent::moveToAndUseTreatment(unsigned cellIndex, const std::vector<Treatment>& treatments) {
    if (!PERIODIC_EVENT_CHECK(canMoveToAndUseTreatment(cellIndex, treatments)))
        return false;
    const double percent = double(getHealthPercentPerPoint());
    std::vector<std::pair<uint32_t, uint32_t>> points;
    for (const Treatment& treatment : treatments) {
        gameAPI::UnitState* state = mUnitStates._getState(treatment.uid);
        state->addHealth(percent * treatment.points);
        state->addEnergy(percent * treatment.points);
        points.emplace_back(treatment.uid, treatment.points);
    }
    CellInfo* cell = getCell(cellIndex);
    mCellIndex = int32_t(cellIndex);
    cell->isCompleted = true;
    protocol::action_treatment(positionOf(*cell), points);
    return true;
}

gameAPI::Resources PeriodicEvent::getTotalRecoveryPrice() const {
    return gameAPI::Resources{{gameAPI::resource::Type::Radio, 1}};
}

bool PeriodicEvent::canTotalRecovery() const {
    const gameAPI::UnitStates states = getUnitStates();
    const bool damaged = std::any_of(states.begin(), states.end(),
                                     [](const gameAPI::UnitState& state) { return state.health < 100; });
    return damaged && PlayerProfile::getResources().hasEnough(getTotalRecoveryPrice(), false);
}

bool PeriodicEvent::totalRecovery() {
    if (!PERIODIC_EVENT_CHECK(canTotalRecovery()))
        return false;
    for (const gameAPI::UnitState& state : mUnitStates.getStates())
        mUnitStates._getState(state.uid)->health = 100;
    PlayerProfile::get().spendResources(getTotalRecoveryPrice(), "PeriodicEventRecovery");
    protocol::action_totalRecovery();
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
    return _finishMission(MissionEnd::Stopped);
}

bool PeriodicEvent::_finishMission(MissionEnd reason) {
    if (mCurrentMission == 0)
        return false;
    mClosedMissions.push_back(mCurrentMission);
    if (reason == MissionEnd::Completed) {
        mIsMissionFinished = true;
        if (mCurrentMission == mLastAvailableMission && mLastAvailableMission < getMissionsCount())
            ++mLastAvailableMission;
    }
    mCurrentMission = 0;
    event::sendEvent(kMissionFinishedEvent, reinterpret_cast<void*>(uintptr_t(reason)));
    return true;
}

uint32_t PeriodicEvent::getMissionsCount() {
    const unsigned size = eventConfig().getElem("missions").getNumElems();
    if (!PERIODIC_EVENT_CHECK(size > 1))
        return 0;
    return size - 1;
}

uint32_t PeriodicEvent::getRecommendedMissionPower(uint32_t mission) {
    const plist::Elem missionElem = eventConfig().getElem("missions").getElemAt(mission);
    if (!PERIODIC_EVENT_CHECK(missionElem.isValid()))
        return 0;
    return configCount(missionElem.getElem("recommended_mission_power"));
}

uint32_t PeriodicEvent::getMissionPoints(uint32_t mission) {
    return configCount(
        eventConfig().getElem("missions").getElemAt(mission).getElemByPath("rewards.event_points"));
}

uint32_t PeriodicEvent::getCountOfAvailableMissionsFromEnd() {
    return configCount(eventConfig().getElem("count_of_available_missions_from_end"));
}

uint32_t PeriodicEvent::getMultiplier(gameAPI::resource::Type type) {
    const plist::Elem factor =
        eventConfig().getElem("multipliers").getElem(gameAPI::resource::typeToString(type));
    return factor.isValid() ? configCount(factor) : 1;
}

gameAPI::resource::Type PeriodicEvent::getBestMultiplierType() {
    using gameAPI::resource::Type;
    for (Type type : {Type::EventMultiplierEpic, Type::EventMultiplierRare, Type::EventMultiplierCommon})
        if (PlayerProfile::getResources().getAmount(type) > 0)
            return type;
    return Type::Num;
}

bool PeriodicEvent::isMissionInProgress() const {
    return mCurrentMission != 0 && api_tools::getServerTime() < mFinishTimestamp && !mIsMissionFinished;
}

bool PeriodicEvent::_isClosedToday(uint32_t mission) const {
    // The day-change timer may not have run yet when the time has come.
    return api_tools::getServerTime() < mFreeFinishTimestamp &&
           std::find(mClosedMissions.begin(), mClosedMissions.end(), mission) != mClosedMissions.end();
}

bool PeriodicEvent::isMissionOpen(uint32_t mission) const {
    return !isMissionInProgress() && !_isClosedToday(mission);
}

bool PeriodicEvent::canStartMission(uint32_t mission, bool useMultiplier) const {
    if (isMissionInProgress())
        return false;
    if (useMultiplier && getBestMultiplierType() == gameAPI::resource::Type::Num)
        return false;
    const uint32_t last = mLastAvailableMission;
    // The lower bound in signed arithmetic, so that mission 0 with L = 0 is
    // not let through by a wrapped L - 1.
    if (int64_t(mission) < int64_t(last) - 1 || mission > last)
        return false;
    const uint32_t count = getMissionsCount();
    if (last != count)
        return mission >= 1;
    const uint32_t fromEnd = getCountOfAvailableMissionsFromEnd();
    return fromEnd >= last || mission >= last - fromEnd;
}

bool PeriodicEvent::canUseMultiplier(uint32_t mission) const {
    return !isMissionInProgress() && getBestMultiplierType() != gameAPI::resource::Type::Num &&
           !_isClosedToday(mission);
}

bool PeriodicEvent::hasOpenPreviousMission() const {
    return !mIsMissionFinished && mLastAvailableMission >= 2 && isMissionOpen(mLastAvailableMission - 1);
}

void PeriodicEvent::startEvent(uint32_t mission, bool useMultiplier, StartCallback callback) {
    if (!canStartMission(mission, useMultiplier)) {
        TOLMAR_SOFT_ASSERT(!"can");
        if (callback)
            callback(false);
        return;
    }
    auto start = std::make_shared<bool>(true);
    mStartMissionHandle = start;
    auto answered = std::make_shared<bool>(false);
    const uint32_t request = protocol::request_startMission(
        mission, useMultiplier,
        [this, alive = std::weak_ptr<bool>(start), answered,
         callback](const proto_vantor::event::Event* answer) {
            *answered = true;
            if (alive.expired() || !answer)
                return;
            _loadStartedMission(*answer);
            if (mMultiplierType != gameAPI::resource::Type::Num)
                PlayerProfile::get().spendResource({mMultiplierType, 1}, "Start event");
            if (callback)
                callback(true);
        });
    // Neither posted nor answered from the cache: nothing will ever answer.
    if (request == 0 && !*answered && mStartMissionHandle == start) {
        mStartMissionHandle.reset();
        if (callback)
            callback(false);
    }
}

void PeriodicEvent::_loadStartedMission(const proto_vantor::event::Event& event) {
    mIsMissionFinished = false;
    mFinishTimestamp = int64_t(event.finish_timestamp());
    mLevel = int32_t(event.current_level()) - 1;
    mCurrentMission = event.current_mission();
    mLastAvailableMission = event.last_available_mission();
    mFreeFinishTimestamp = int64_t(event.free_finish_timestamp());
    if (api_tools::getServerTime() < mFreeFinishTimestamp)
        for (const uint32_t closed : event.closed_missions())
            if (std::find(mClosedMissions.begin(), mClosedMissions.end(), closed) == mClosedMissions.end())
                mClosedMissions.push_back(closed);
    if (!isMissionInProgress())
        return;
    if (event.current_multiplier() != 0) {
        mMultiplierType = gameAPI::resource::typeFromProto(int(event.current_multiplier()));
        mMultiplier = getMultiplier(mMultiplierType);
    } else {
        mMultiplierType = gameAPI::resource::Type::Num;
        mMultiplier = 1;
    }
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
    if (event.mCurrentMission == 0)
        event.mCurrentMission = 1;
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

void PeriodicEvent::testing::setUnitStates(gameAPI::UnitStates states) {
    get()->mUnitStates = std::move(states);
}

void PeriodicEvent::testing::setHealthPercentPerPoint(uint32_t percent) {
    get()->mHealthPercentPerPoint = percent;
}

void PeriodicEvent::testing::setGains(gameAPI::GainsCollection gains) {
    get()->mGains = std::move(gains);
}

void PeriodicEvent::testing::addReinforcementUnit(const gameAPI::Unit& unit) {
    get()->mReinforcementUnits.addUnit(unit);
}

void PeriodicEvent::testing::setMissions(uint32_t current, uint32_t lastAvailable,
                                         std::vector<uint32_t> closed, int64_t freeFinishTimestamp) {
    get()->mCurrentMission = current;
    get()->mLastAvailableMission = lastAvailable;
    get()->mClosedMissions = std::move(closed);
    get()->mFreeFinishTimestamp = freeFinishTimestamp;
}

} // namespace periodic_event::api

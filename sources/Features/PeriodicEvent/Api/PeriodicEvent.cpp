#include "sources/Features/PeriodicEvent/Api/PeriodicEvent.h"

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "sources/CommonApi/QuestEvent/QuestEvent.h"
#include "sources/CommonApi/Rewards/DebriefingContext.h"
#include "sources/CommonApi/Units/UnitBonuses.h"
#include "sources/CommonApi/model_check.h"
#include "sources/Context/Features/feature_table.h"
#include "sources/Context/Protocol/Proto/event.pb.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Context/context.h"
#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Features/Battle/Api/Battlefield.h"
#include "sources/Features/Battle/Api/VYX/vyx_current_battle_context.h"
#include "sources/Features/PeriodicEvent/Api/periodic_event_protocol.h"
#include "sources/Features/Shop/Api/Logics/ShopAccelerator.h"
#include "sources/Features/Vip/Api/Vip.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/api_tools.h"

#include <algorithm>
#include <memory>
#include <set>
#include <utility>

namespace periodic_event::api {
namespace {

// A test's own event, answered while the context holds none.
std::unique_ptr<PeriodicEvent>& testInstance() {
    static std::unique_ptr<PeriodicEvent> event;
    return event;
}

// Program-wide, so that it outlives the feature's rebuild by a reload.
bool gTimeOver = false;

// Below this many seconds before the event's end the end is timed.
constexpr int64_t kOutOfDateWindow = 10800;

// The battlefields the event's battles cycle through, by the event's end.
constexpr int kCountries[] = {2, 4, 5, 6, 7, 10, 11, 12, 13};

using Resource = gameAPI::resource::Type;
using Ability = vip::api::VipFacts::LevelAbility;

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
    if (auto* event = dynamic_cast<PeriodicEvent*>(gameAPI::context::getFeatureByType(kFeatureType)))
        return event;
    return testInstance().get();
}

void PeriodicEvent::registerFeature(bool registered) {
    gameAPI::features::registerConstructor(
        kFeatureType, registered ? +[]() -> gameAPI::Feature* { return new PeriodicEvent; } : nullptr);
}

PeriodicEvent::~PeriodicEvent() = default;

void PeriodicEvent::unlock() {
    protocol::action_unlockEvent();
    gameAPI::Feature::unlock();
}

bool PeriodicEvent::isTimeOver() {
    return gTimeOver;
}

void PeriodicEvent::resetTimeOver() {
    gTimeOver = false;
}

uint32_t PeriodicEvent::getSecondsToFinish() const {
    return api_tools::getSecondsUntil(mFinishTimestamp);
}

uint32_t PeriodicEvent::getSecondsToNextDay() const {
    return api_tools::getSecondsUntil(mFreeFinishTimestamp);
}

bool PeriodicEvent::_load(const proto_vantor::OwnerEnterResponse& response) {
    _loadImpl(response.event());
    return true;
}

bool PeriodicEvent::_partialUpdate(const proto_vantor::PartialUpdateResponse& response) {
    if (!response.has_event())
        return false;
    _loadImpl(response.event());
    event::sendEvent(kDataUpdatedEvent, nullptr);
    return true;
}

void PeriodicEvent::_loadImpl(const proto_vantor::event::Event& message) {
    _loadUnlockCondition(message.unlock_info());
    mIsMissionFinished = false;
    mFinishTimestamp = int64_t(message.finish_timestamp());
    mEventDuration = message.event_duration();
    mLevel = int32_t(message.current_level()) - 1;
    mCurrentMission = message.current_mission();
    mLastAvailableMission = message.last_available_mission();
    mReinforcementInventory = gameAPI::Inventory();
    mReinforcementInventory.load(message.reinforcement_inventory());
    mReinforcementUnits = gameAPI::UnitsInventory();
    mReinforcementUnits.load(message.reinforcement_units(), &mReinforcementInventory);
    mUnitStates = gameAPI::UnitStates();
    mUnitStates.load(message.unit_states());
    mCommanderStates = gameAPI::CommanderStates();
    mCommanderStates.load(message.commander_states());
    mGains.load(message.gains());
    mHealthPercentPerPoint = message.health_percent_per_point();
    mFormation = gameAPI::Formation();
    mFormation.load(message.formation());
    _removeTimer("OutOfDate");

    if (mCurrentMission != 0 && api_tools::getServerTime() < mFinishTimestamp) {
        if (message.current_multiplier() != 0) {
            mMultiplierType = gameAPI::resource::typeFromProto(int(message.current_multiplier()));
            mMultiplier = getMultiplier(mMultiplierType);
        } else {
            mMultiplierType = Resource::Num;
            mMultiplier = 1;
        }
        for (const gameAPI::UnitsInventory::UnitPtr& unit : mReinforcementUnits.getUnits())
            unit->markAsOwnerUnit();
        _loadLevels(message);
        const int32_t x = int32_t(message.current_position().x());
        const int32_t y = int32_t(message.current_position().y());
        if (const LevelInfo* level = _getLevel())
            for (size_t i = 0; i < level->cells.size(); ++i)
                if (level->cells[i].x == x && level->cells[i].y == y) {
                    mCellIndex = int32_t(i);
                    break;
                }
        // The checked level: a server level past the levels is no finish.
        if (size_t(int64_t(mLevel) + 1) >= mLevels.size())
            if (const LevelInfo* level = _getLevel())
                mIsMissionFinished = level->reward.isCollected();
        if (mFinishTimestamp - api_tools::getServerTime() < kOutOfDateWindow)
            _createTimestampTimer("OutOfDate", mFinishTimestamp, [this] {
                gTimeOver = true;
                _finishMission(MissionEnd::TimeOver);
            });
    }

    mFreeFinishTimestamp = int64_t(message.free_finish_timestamp());
    // Read as a set: the server may repeat a mission.
    if (api_tools::getServerTime() < mFreeFinishTimestamp)
        for (const uint32_t closed : message.closed_missions())
            if (std::find(mClosedMissions.begin(), mClosedMissions.end(), closed) == mClosedMissions.end())
                mClosedMissions.push_back(closed);
    _updateNextDayTimer();
    mCountry = gameAPI::Country(kCountries[(mFinishTimestamp / 1000) % int64_t(std::size(kCountries))]);
}

void PeriodicEvent::_loadLevels(const proto_vantor::event::Event& message) {
    mLevels.clear();
    const proto_vantor::event::Event* info = &message;
    const int levels = info->levels_size();
    // The report keeps the expression as the server's field count is checked.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wsign-compare"
    TOLMAR_SOFT_ASSERT(info->levels_size() == 3u);
#pragma GCC diagnostic pop
    for (int i = 0; i < levels; ++i) {
        const proto_vantor::event::EventLevel& source = message.levels(i);
        const bool lastLevel = i + 1 == levels;
        LevelInfo level;
        level.reward.load(source.reward(),
                          gameAPI::RewardedActivityType(int(gameAPI::RewardedActivityType::EventSafe1) + i),
                          true);
        for (const proto_vantor::event::EventPoint& point : source.points()) {
            CellInfo cell;
            cell.x = int32_t(point.position().x());
            cell.y = int32_t(point.position().y());
            const bool start = cell.x == 1;
            const int32_t type =
                start ? int32_t(CellObjectType::Start) : int32_t(point.event_object_type()) - 1;
            if (uint32_t(type) > uint32_t(CellObjectType::Start)) {
                TOLMAR_SOFT_ASSERT_MSG(!"Invalid "
                                        "CellObjectType"
                                        " enum value!!!",
                                       "value '%d'", int(point.event_object_type()));
                continue;
            }
            cell.objectType = CellObjectType(type);
            if (point.has_reinforcement_info()) {
                for (const proto_vantor::EquippedUnit& offered :
                     point.reinforcement_info().equipped_units()) {
                    gameAPI::EquippedUnit unit;
                    if (unit.load(offered, true))
                        cell.reinforcements.push_back(std::move(unit));
                }
            } else if (point.has_treatment_info()) {
                cell.treatmentPoints = point.treatment_info().health_points();
            } else if (point.has_enemy_info()) {
                cell.enemyInfo = _loadEnemyInfo(point.enemy_info());
                if (lastLevel && cell.objectType == CellObjectType::Boss)
                    cell.enemyInfo.gains.clear();
            } else if (!start) {
                TOLMAR_SOFT_ASSERT(!"Invalid cell info!");
                continue;
            }
            if (start)
                cell.isCompleted = true;
            else if (point.has_enemy_info())
                cell.isCompleted = point.enemy_info().gains().gains().empty();
            else if (i != mLevel)
                cell.isCompleted = i < mLevel;
            else
                cell.isCompleted = int64_t(message.current_position().x()) >= cell.x;
            level.cells.push_back(std::move(cell));
        }
        mLevels.push_back(std::move(level));
    }
    TOLMAR_SOFT_ASSERT(mLevels.size() == 3u);
}

EnemyInfo PeriodicEvent::_loadEnemyInfo(const proto_vantor::event::EnemyInfo& message) const {
    EnemyInfo enemy;
    const proto_vantor::PowerCompensation& compensation = message.power_compensation();
    const plist::Elem shares =
        eventConfig().getElem("power_share_coeffs_by_missions").getElemAt(mCurrentMission);
    const bool commanders = shares.getElem("commanders_power_share_coeff").getInt64(1) != 0;
    const bool equipment = shares.getElem("equipment_power_share_coeff").getInt64(1) != 0;
    enemy.squad.load(
        message.units(), "",
        gameAPI::UnitBonuses::createWithMultipliers(compensation.multiplier(), compensation.research_share()),
        commanders, equipment);
    const gameAPI::Squad& squad = enemy.squad;
    TOLMAR_SOFT_ASSERT(squad.equippedUnits().size() <= 7);
    enemy.gains.load(message.gains());
    enemy.reward.load(message.reward(), gameAPI::RewardedActivityType::EventBattleWin, true);
    return enemy;
}

void PeriodicEvent::_updateNextDayTimer() {
    _removeTimer("NextDay");
    if (api_tools::getServerTime() < mFreeFinishTimestamp)
        _createTimestampTimer("NextDay", mFreeFinishTimestamp, [this] {
            mClosedMissions.clear();
            event::sendEvent(kMissionFinishedEvent,
                             reinterpret_cast<void*>(uintptr_t(MissionEnd::DayChange)));
        });
}

const LevelInfo* PeriodicEvent::_getLevel() const {
    // clang-format off
    if (!VANTOR_CHECK_NOT_BELOW((int)mLevel, 0) || !VANTOR_CHECK_NOT_ABOVE((int)mLevel, (int)mLevels.size()-1))
        return nullptr;
    // clang-format on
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
    if (!VANTOR_CHECK(canClaimCellGain(gainIndex)))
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
    if (!VANTOR_CHECK(canMoveToAndAddReinforcement(cellIndex, reinfIndex)))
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
    if (!VANTOR_CHECK(cell != nullptr))
        return nullptr;
    if (!VANTOR_CHECK(cell->objectType == CellObjectType::Hospital ||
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
    if (!VANTOR_CHECK(canMoveToAndUseTreatment(cellIndex, treatments)))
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
    if (!VANTOR_CHECK(canTotalRecovery()))
        return false;
    for (const gameAPI::UnitState& state : mUnitStates.getStates())
        mUnitStates._getState(state.uid)->health = 100;
    PlayerProfile::get().spendResources(getTotalRecoveryPrice(), "PeriodicEventRecovery");
    protocol::action_totalRecovery();
    return true;
}

gameAPI::Reward PeriodicEvent::getLevelReward() const {
    const LevelInfo* level = _getLevel();
    if (!level)
        return gameAPI::Reward();
    gameAPI::Reward reward = level->reward;
    reward.addReward(_getRewardBonus(level->reward), true);
    return reward;
}

gameAPI::Reward PeriodicEvent::_getRewardBonus(const gameAPI::Reward& reward) {
    gameAPI::Reward bonus;
    const int accelerator =
        shop::api::ShopAccelerator::getBonus(shop::api::ShopAccelerator::BonusType::EventReward);
    if (accelerator > 0) {
        gameAPI::Reward base = reward;
        bonus.addReward(base.getPercentPart(uint32_t(accelerator), true), true);
    }
    if (const vip::api::Vip* vip = vip::api::Vip::get()) {
        gameAPI::Reward base = reward;
        bonus.addReward(vip->getBonusReward(base, Ability::EventReward, false, true), true);
        const int64_t percent = vip->getAbilityValue(Ability::EventPointReward);
        if (percent != 0)
            for (const gameAPI::RewardItem& item : reward.getItems()) {
                if (item.getType() != gameAPI::RewardItem::Type::Resource ||
                    item.getResource().type != Resource::EventPoints)
                    continue;
                // Only the first event-points item earns the extra points.
                const int64_t scaled = int64_t(item.getResource().amount) * percent;
                if (scaled >= 100) {
                    gameAPI::Reward points;
                    points.addItem(gameAPI::RewardItem(Resource::EventPoints, uint64_t(scaled / 100)), true);
                    bonus.addReward(points, true);
                }
                break;
            }
    }
    return bonus;
}

bool PeriodicEvent::canClaimLevelReward() const {
    const LevelInfo* level = _getLevel();
    if (!level || level->reward.isCollected() || mCellIndex < 0 || size_t(mCellIndex) >= level->cells.size())
        return false;
    return level->cells[size_t(mCellIndex)].objectType == CellObjectType::Boss;
}

bool PeriodicEvent::claimLevelReward() {
    if (!VANTOR_CHECK(canClaimLevelReward()))
        return false;
    gameAPI::Reward reward = getLevelReward();
    reward.collect();
    _getLevel()->reward._markAsCollected();
    protocol::action_claimLevelReward();
    if (size_t(mLevel) + 1 >= mLevels.size()) {
        _finishMission(MissionEnd::Completed);
        protocol::action_goToNextLevel();
    }
    return true;
}

bool PeriodicEvent::canGotoNextLevel() const {
    const LevelInfo* level = _getLevel();
    return level && level->reward.isCollected() && size_t(mLevel) + 1 < mLevels.size();
}

bool PeriodicEvent::gotoNextLevel() {
    if (!VANTOR_CHECK(canGotoNextLevel()))
        return false;
    ++mLevel;
    mCellIndex = 0;
    protocol::action_goToNextLevel();
    return true;
}

bool PeriodicEvent::stopMission() {
    if (!_finishMission(MissionEnd::Stopped))
        return false;
    protocol::action_stopMission();
    return true;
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

bool PeriodicEvent::moveTo(unsigned index) {
    if (!VANTOR_CHECK(canMoveTo(index)))
        return false;
    mAttackingCellIndex = int32_t(index);
    return true;
}

void PeriodicEvent::fillBattleContext(battle::api::AttackContext& context) {
    const CellInfo* cellToAttack = getCell(unsigned(mAttackingCellIndex));
    if (!VANTOR_CHECK(cellToAttack != nullptr))
        return;
    gameAPI::Squad::Records records;
    const gameAPI::UnitsInventory units = getAllUnits();
    for (const gameAPI::UnitsInventory::UnitPtr& unit : units.getUnits()) {
        gameAPI::UnitState* state = mUnitStates._getState(unit->getUID());
        // Units beaten down in an earlier battle wait for a treatment.
        if (state && state->health <= 0)
            continue;
        gameAPI::EquippedUnitWithState record(*unit);
        if (state)
            record.getState() = *state;
        records.push_back(std::move(record));
    }
    const std::shared_ptr<gameAPI::CommandersInventory> commanders = PlayerProfile::getCommandersInventory();
    context.ownerSquad.set(std::move(records), mFormation,
                           commanders ? commanders->getCommanders() : gameAPI::Squad::Commanders(),
                           mCommanderStates);
    battle::api::vyx_current_battle_context::normalizeSquadLevels(context.ownerSquad.equippedUnits());
    context.ownerProfile.fillFromOwnProfile();
    context.enemyProfile.setName("");
    context.enemySquad = cellToAttack->enemyInfo.squad;
    for (size_t i = 0; i < mGains.size(); ++i)
        context.gains.push_back(mGains.at(int(i)));
    TOLMAR_SOFT_ASSERT(mCountry != gameAPI::Country::Num);
    context.country = mCountry;
}

void PeriodicEvent::saveFormation(const std::vector<std::pair<uint32_t, uint32_t>>& units,
                                  const std::vector<std::pair<uint32_t, uint32_t>>& commanders) {
    const CellInfo* cell = getCell(unsigned(mAttackingCellIndex));
    if (!VANTOR_CHECK(cell != nullptr))
        return;
    mFormation.setUnits(units);
    mFormation.setCommanders(commanders);
    protocol::action_attackStart(positionOf(*cell), units, commanders);
}

void PeriodicEvent::getBattleReward(gameAPI::BattleResult result, DebriefingContext& debriefing) {
    const CellInfo* cell = getCell(unsigned(mAttackingCellIndex));
    if (!VANTOR_CHECK(cell != nullptr) || result != gameAPI::BattleResult::Win)
        return;
    debriefing.reward = cell->enemyInfo.reward;
    debriefing.bonusReward = _getRewardBonus(cell->enemyInfo.reward);
    debriefing.hasAccelerator =
        shop::api::ShopAccelerator::getBonus(shop::api::ShopAccelerator::BonusType::EventReward) != 0;
    debriefing.vipLevel = vip::api::VipFacts::getAbilityStartLevel(Ability::EventReward, 1);
    const std::vector<int32_t> ids = getSpecialIds();
    debriefing.questEventTypes.assign(ids.begin(), ids.end());
}

void PeriodicEvent::onBattleFinished(const battle::api::FinishInfo& info) {
    const bool won = info.result == gameAPI::BattleResult::Win;
    gameAPI::CommanderStates commanders;
    for (const auto& [uid, energy] : info.commanderStates)
        commanders.add(uid, std::clamp(double(energy), 0.0, 100.0));
    protocol::action_attackFinish(won ? gameAPI::BattleResult::Win : gameAPI::BattleResult::Lose,
                                  battle::api::toUnitStates(info.ownerUnitStates), commanders,
                                  battle::api::toUnitStates(info.enemyUnitStates));
    if (!VANTOR_CHECK(mAttackingCellIndex > 0))
        return;

    bool allSurvived = true;
    for (const auto& [uid, health] : info.ownerUnitStates) {
        allSurvived = allSurvived && health > 0;
        gameAPI::UnitState* state = mUnitStates._getState(uid);
        // The battle reports no energy: a win keeps what was stored.
        const double newHealth = won ? std::clamp(health, 0.0, 100.0) : 0.0;
        if (state) {
            ++state->battlesCount;
            state->health = newHealth;
            state->energy = won ? state->energy : 0.0;
        } else {
            mUnitStates.add(uid, newHealth, 0.0);
        }
    }
    for (const gameAPI::CommanderState& commander : commanders) {
        if (gameAPI::CommanderState* state = mCommanderStates._getState(commander.uid))
            state->energy = commander.energy;
        else
            mCommanderStates.add(commander.uid, commander.energy);
    }

    CellInfo* cell = getCell(unsigned(mAttackingCellIndex));
    if (!VANTOR_CHECK(cell != nullptr))
        return;
    for (const auto& [uid, health] : info.enemyUnitStates)
        for (gameAPI::EquippedUnitWithState& unit : cell->enemyInfo.squad.equippedUnits())
            if (unit.getUnit().getUID() == uid)
                unit.getState().health = std::clamp(health, 0.0, 100.0);

    if (won) {
        mCellIndex = mAttackingCellIndex;
        using Quest = gameAPI::QuestEvent::Type;
        gameAPI::QuestEvent::notify(Quest::WinEventBattle, 1, 0);
        if (cell->objectType == CellObjectType::Boss && mLevel == 0)
            gameAPI::QuestEvent::notify(Quest::WinFirstBossInEvent, 1, 0);
        if (cell->objectType == CellObjectType::Boss && mLevel == 2)
            gameAPI::QuestEvent::notify(Quest::WinThirdBossInEvent, 1, 0);
        if (allSurvived)
            gameAPI::QuestEvent::notify(Quest::WinInEventWithoutLoss, 1, 0);
        _collectEnemyReward(cell->enemyInfo);
    }
    mAttackingCellIndex = 0;
}

void PeriodicEvent::_collectEnemyReward(EnemyInfo& enemy) {
    gameAPI::Reward reward = enemy.reward;
    reward.collect();
    gameAPI::Reward bonus = getBonusReward(enemy);
    if (!bonus.isEmpty())
        bonus.collect();
    enemy.reward._markAsCollected();
}

bool PeriodicEvent::canRestartBattle(uint32_t* neededVipLevel) {
    const uint32_t needed = vip::api::VipFacts::getAbilityStartLevel(Ability::EventRestartBattle, 1);
    const vip::api::VipFacts* vip = vip::api::VipFacts::get();
    const bool can = vip && vip->getLevel() >= needed;
    if (!can && neededVipLevel)
        *neededVipLevel = needed;
    return can;
}

std::vector<int32_t> PeriodicEvent::getSpecialIds() const {
    return {9, 12, 28, 60, 64, 65, 62, 63, 58, 50, 51, 48, 49, 59, 61};
}

gameAPI::Reward PeriodicEvent::getBaseReward(const EnemyInfo& enemy) {
    return enemy.reward;
}

gameAPI::Reward PeriodicEvent::getBonusReward(const EnemyInfo& enemy) {
    return _getRewardBonus(enemy.reward);
}

uint32_t PeriodicEvent::getMissionsCount() {
    const unsigned size = eventConfig().getElem("missions").getNumElems();
    if (!VANTOR_CHECK(size > 1))
        return 0;
    return size - 1;
}

uint32_t PeriodicEvent::getRecommendedMissionPower(uint32_t mission) {
    const plist::Elem missionElem = eventConfig().getElem("missions").getElemAt(mission);
    if (!VANTOR_CHECK(missionElem.isValid()))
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
            _loadImpl(*answer);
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

PeriodicEvent* PeriodicEvent::testing::create() {
    testInstance() = std::make_unique<PeriodicEvent>();
    gTimeOver = false;
    return get();
}

void PeriodicEvent::testing::remove() {
    testInstance().reset();
    gTimeOver = false;
}

void PeriodicEvent::testing::load(PeriodicEvent& event, const proto_vantor::event::Event& message) {
    event._loadImpl(message);
}

void PeriodicEvent::testing::setFinishTimestamp(int64_t finishTimestamp) {
    get()->mFinishTimestamp = finishTimestamp;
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

void PeriodicEvent::testing::setMissionFinished(bool finished) {
    get()->mIsMissionFinished = finished;
}

void PeriodicEvent::testing::setMultiplier(gameAPI::resource::Type type, uint32_t factor) {
    get()->mMultiplierType = type;
    get()->mMultiplier = factor;
}

void PeriodicEvent::testing::setTimeOver(bool timeOver) {
    gTimeOver = timeOver;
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

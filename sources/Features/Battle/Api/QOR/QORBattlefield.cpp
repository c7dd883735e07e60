#include "sources/Features/Battle/Api/QOR/QORBattlefield.h"

#include "sources/Context/Features/neighbour_features.h"
#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Features/Battle/Api/CommanderOrders/CommanderOrdersManager.h"
#include "sources/Features/Battle/Api/QOR/BattleUnitSlots/QORBattleUnitSlots.h"
#include "sources/Features/Battle/Api/QOR/Units/QORBattleUnit.h"
#include "sources/Features/Battle/Api/QOR/Units/QORBattleUnitHQ.h"
#include "sources/Features/Battle/Api/QOR/qor_battle_params.h"
#include "sources/Features/Battle/Api/Units/battle_numbers.h"

#include <algorithm>
#include <map>
#include <set>

namespace battle::api {
namespace {

constexpr unsigned kModesConfig = 27;
constexpr unsigned kLanes = 3;
constexpr unsigned kLinesPerLane = 3;
constexpr unsigned kLines = kLanes * kLinesPerLane;
// The right side's edge; fixed, whatever the road length.
constexpr float kFieldLength = 200;
// The score a lane must reach to be chosen by the right side.
constexpr int kLowestLaneScore = -99;
// The headquarters' record: level 1, the lowest tier.
constexpr uint32_t kHQLevel = 1;
constexpr unsigned kRealHQLane = 1;

plist::Elem trenchAssault(const char* key) {
    return remoteConfig(kModesConfig).getElem("trench_assault").getElemByPath(key);
}

bool isLive(const BattleUnit* unit) {
    return unit->getHealth() > 0;
}

bool isLiveFighter(const BattleUnit* unit) {
    return isLive(unit) && !unit->isHQ();
}

const QORBattleUnitHQ* asHQ(const BattleUnit* unit) {
    return unit->isHQ() ? static_cast<const QORBattleUnitHQ*>(unit) : nullptr;
}

bool isRealHQ(const BattleUnit* unit) {
    const QORBattleUnitHQ* hq = asHQ(unit);
    return hq && !hq->isProxy() && unit->getUnit().getName() == gameAPI::Unit::Name::Headquarters;
}

bool isProxyHQ(const BattleUnit* unit) {
    const QORBattleUnitHQ* hq = asHQ(unit);
    return hq && hq->isProxy();
}

Team otherTeam(Team team) {
    return team == Team::Left ? Team::Right : Team::Left;
}

// The line of the lane that a type takes first: tanks the front one,
// artillery the middle, infantry the last.
unsigned ownLineOffset(gameAPI::Unit::Type type) {
    switch (type) {
    case gameAPI::Unit::Type::Artillery:
        return 1;
    case gameAPI::Unit::Type::Infantry:
        return 2;
    default:
        return 0;
    }
}

} // namespace

QORBattlefield::QORBattlefield()
    : Battlefield(kKind), mLeftSpawnCooldown(trenchAssault("spawn_cooldown").getFloat(6)),
      mRightSpawnCooldown(mLeftSpawnCooldown) {
    mUnitSlots = new QORBattleUnitSlots(this);
}

QORBattlefield::~QORBattlefield() {
    for (Hand* hand : {&mLeftUnitsForSpawn, &mRightUnitsForSpawn}) {
        for (QORSpawnInfo* info : *hand)
            delete info;
        hand->clear();
    }
    mBattleUnits.clear();
    mUnits.clear();
}

QORBattlefield* QORBattlefield::get() {
    auto* qorBF = dynamic_cast<QORBattlefield*>(Battlefield::findDefaultInstance());
    TOLMAR_SOFT_ASSERT(qorBF);
    return qorBF;
}

QORBattlefield::Roster& QORBattlefield::_roster(Team team) {
    return team == Team::Left ? mLeftUnitsInBattle : mRightUnitsInBattle;
}

const QORBattlefield::Roster& QORBattlefield::getRoster(Team team) const {
    return team == Team::Left ? mLeftUnitsInBattle : mRightUnitsInBattle;
}

QORBattlefield::Hand& QORBattlefield::_hand(Team team) {
    return team == Team::Left ? mLeftUnitsForSpawn : mRightUnitsForSpawn;
}

float& QORBattlefield::_timer(Team team) {
    return team == Team::Left ? mLeftCooldownTimer : mRightCooldownTimer;
}

float QORBattlefield::getCooldownTimer(Team team) const {
    return team == Team::Left ? mLeftCooldownTimer : mRightCooldownTimer;
}

float QORBattlefield::_cooldown(Team team) const {
    return team == Team::Left ? mLeftSpawnCooldown : mRightSpawnCooldown;
}

bool QORBattlefield::init(BattleContext* context, VaryManager* manager, float duration) {
    if (!_initBattle(context, manager, duration, this))
        return false;
    for (Team team : {Team::Left, Team::Right}) {
        _placeFormation(team);
        if (team == Team::Left)
            _fillTutorialSlots();
    }
    for (Team team : {Team::Left, Team::Right})
        _createHeadquarters(team);
    return true;
}

void QORBattlefield::_placeFormation(Team team) {
    const gameAPI::Squad& squad = mContext->getSquad(team);
    // A loaded formation keeps no order: by slot, so the same squads fill
    // the slots the same way every time.
    gameAPI::Formation::Pairs entries = squad.getFormation().getUnits();
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [slotId, uid] : entries) {
        BattleUnitSlot* slot = mUnitSlots->findSlot(team, int(slotId));
        const gameAPI::EquippedUnitWithState* record = slot ? squad.getUnit(uid) : nullptr;
        if (record)
            mUnitSlots->setUnit(team, *slot, &record->getUnit());
    }
}

void QORBattlefield::_fillTutorialSlots() {
    // Without a tutorial the player is past it.
    const tutorial_logic::api::TutorialLogic* tutorial = tutorial_logic::api::TutorialLogic::get();
    if (!tutorial || tutorial->isCompleted())
        return;
    const gameAPI::Squad& squad = mContext->getSquad(Team::Left);
    for (unsigned id = 1; id <= qor_getNumUnitsForBattle(); ++id) {
        BattleUnitSlot* slot = mUnitSlots->findSlot(Team::Left, int(id));
        if (!slot || QORBattleUnitSlots::unitIn(*slot))
            continue;
        std::set<gameAPI::Unit::Name> placed;
        for (const BattleUnitSlot& other : mUnitSlots->getSlots(Team::Left)) {
            if (const gameAPI::Unit* unit = QORBattleUnitSlots::unitIn(other))
                placed.insert(unit->getName());
        }
        // The barricade never takes a slot: it would leave the slot empty.
        const auto& records = squad.equippedUnits();
        const auto next = std::find_if(records.begin(), records.end(), [&](const auto& record) {
            const gameAPI::Unit::Name name = record.getUnit().getName();
            return name != gameAPI::Unit::Name::Barricade && !placed.count(name);
        });
        if (next != records.end())
            mUnitSlots->setUnit(Team::Left, *slot, &next->getUnit());
    }
}

void QORBattlefield::_createHeadquarters(Team team) {
    gameAPI::Unit headquarters;
    const bool made =
        headquarters.init(gameAPI::Unit::Name::Headquarters, gameAPI::Unit::Tier::Common, kHQLevel, true);
    const gameAPI::EquippedUnitWithState record(headquarters);
    BattleUnit* battleUnit = made ? _createBattleUnit(team, record, kRealHQLane, false) : nullptr;
    if (made)
        TOLMAR_SOFT_ASSERT(battleUnit != nullptr);
    auto* realHQ = static_cast<QORBattleUnitHQ*>(battleUnit);
    if (!TOLMAR_SOFT_ASSERT(realHQ != nullptr))
        return;
    for (unsigned lane : {0u, 2u}) {
        if (auto* proxy = static_cast<QORBattleUnitHQ*>(_createBattleUnit(team, record, lane, true)))
            proxy->setRealHQ(realHQ);
        _notify([](BattlefieldListener& listener) { listener.onUpdateUnits(); });
    }
}

void QORBattlefield::start() {
    if (!_startBattle())
        return;
    if (mBFVaryManager)
        mBFVaryManager->setQueuePaused(kBattleQueue, false);
    if (!BATTLE_FAIL_TO(!mContext->isTestAttack()))
        return;
    _saveFormation();
    for (Team team : {Team::Left, Team::Right})
        _dealHand(team);
}

void QORBattlefield::_dealHand(Team team) {
    Roster& unitsInBattle = _roster(team);
    Hand& unitsForSpawn = _hand(team);
    TOLMAR_SOFT_ASSERT(unitsInBattle.empty());
    TOLMAR_SOFT_ASSERT(unitsForSpawn.empty());
    for (const BattleUnitSlot& slot : mUnitSlots->getSlots(team)) {
        if (QORBattleUnitSlots::unitIn(slot) && TOLMAR_SOFT_ASSERT(unitsInBattle.canAdd()))
            unitsInBattle.add(slot.getUnit());
    }
    if (!TOLMAR_SOFT_ASSERT(!unitsInBattle.empty()))
        return;
    std::map<uint32_t, uint32_t> powers;
    for (const gameAPI::EquippedUnitWithState* record : unitsInBattle)
        powers[record->getUnit().getUID()] = record->getUnit().getPower();
    std::stable_sort(unitsInBattle.begin(), unitsInBattle.end(), [&](const auto* a, const auto* b) {
        return powers[a->getUnit().getUID()] > powers[b->getUnit().getUID()];
    });
    for (unsigned j = 0; j < qor_getNumSpawnInfos(); ++j) {
        if (j < unitsInBattle.size())
            unitsForSpawn.add(new QORSpawnInfo{++mLastSpawnInfoId, unitsInBattle[j]});
        else
            _refill(team);
    }
}

void QORBattlefield::_refill(Team team) {
    const Roster& roster = _roster(team);
    Hand& unitsForSpawn = _hand(team);
    if (roster.empty() || !TOLMAR_SOFT_ASSERT(unitsForSpawn.canAdd()))
        return;
    const int pick = getRandom().randomInt(0, int(roster.size()) - 1);
    unitsForSpawn.add(new QORSpawnInfo{++mLastSpawnInfoId, roster[unsigned(pick)]});
}

bool QORBattlefield::update(float step) {
    if (!isFinished()) {
        for (float* timer : {&mLeftCooldownTimer, &mRightCooldownTimer}) {
            if (*timer > 0)
                *timer -= step;
        }
        if (mRightCooldownTimer <= 0)
            _spawnRight();
        int leftNow = 0, leftTotal = 0, rightNow = 0, rightTotal = 0;
        getPower(Team::Left, leftNow, leftTotal);
        getPower(Team::Right, rightNow, rightTotal);
        if (leftNow == 0 || rightNow == 0)
            _finish(leftNow == 0 ? gameAPI::BattleResult::Lose : gameAPI::BattleResult::Win,
                    gameAPI::BattleFinishReason::Destroyed);
    }
    _updateTime(step);
    if (!isFinished())
        getCommanderOrdersManager()->update(step);
    return true;
}

void QORBattlefield::_spawnRight() {
    if (!TOLMAR_SOFT_ASSERT(!mRightUnitsForSpawn.empty()))
        return;
    const int pick = getRandom().randomInt(0, int(mRightUnitsForSpawn.size()) - 1);
    QORSpawnInfo* info = mRightUnitsForSpawn[unsigned(pick)];
    spawnUnit(Team::Right, info, _chooseRightLane());
}

unsigned QORBattlefield::_chooseRightLane() {
    int scores[kLanes] = {};
    for (const BattleUnit* unit : mBattleUnits) {
        if (isLiveFighter(unit))
            scores[qor_getLineByY(unit->getY())] += unit->getCurrentTeam() == Team::Left ? 1 : -1;
    }
    const int best = std::max(kLowestLaneScore, *std::max_element(std::begin(scores), std::end(scores)));
    SimpleArray<unsigned, kLanes> lanes;
    for (unsigned lane = 0; lane < kLanes; ++lane) {
        if (scores[lane] == best)
            lanes.add(lane);
    }
    if (lanes.empty())
        return unsigned(getRandom().randomInt(0, int(kLanes) - 1));
    return lanes[unsigned(getRandom().randomInt(0, int(lanes.size()) - 1))];
}

const QORBattlefield::Hand& QORBattlefield::getLeftSpawnInfos() {
    mSpentLeftInfos.clear();
    return mLeftUnitsForSpawn;
}

std::pair<float, float> QORBattlefield::getLeftSpawnCooldown() const {
    // A configured cooldown of 0 or less leaves nothing to wait for.
    const float progress = mLeftSpawnCooldown > 0 ? mLeftCooldownTimer / mLeftSpawnCooldown : 0.0f;
    return {progress, mLeftSpawnCooldown};
}

void QORBattlefield::spawnUnit(Team team, QORSpawnInfo* info, unsigned int lane) {
    if (!BATTLE_CHECK_TEAM(team) || !TOLMAR_SOFT_ASSERT_MSG(lane < kLanes, "lane %u", lane))
        return;
    float& cooldownTimer = _timer(team);
    if (!BATTLE_FAIL_TO(cooldownTimer <= .0f))
        return;
    Hand& unitsForSpawn = _hand(team);
    QORSpawnInfo** it = std::find(unitsForSpawn.begin(), unitsForSpawn.end(), info);
    if (!TOLMAR_SOFT_ASSERT(it != unitsForSpawn.end()))
        return;
    BattleUnit* unit = _createBattleUnit(team, *info->unit, lane, false);
    cooldownTimer = _cooldown(team);
    unitsForSpawn.removeAt(unsigned(it - unitsForSpawn.begin()), true);
    if (team == Team::Left)
        mSpentLeftInfos.emplace_back(info);
    else
        delete info;
    _refill(team);
    if (unit)
        _releaseTargetsFor(*unit);
}

void QORBattlefield::spawnUnitAt(Team team, QORSpawnInfo* info, EventPoint position) {
    spawnUnit(team, info, unsigned(qor_getLineByY(position.y)));
}

void QORBattlefield::_releaseTargetsFor(const BattleUnit& unit) {
    const Team team = unit.getCurrentTeam();
    const std::vector<BattleUnit*> own = getUnits(team, unit.getLine(), false);
    if (std::count_if(own.begin(), own.end(), isLiveFighter) != 1)
        return;
    for (BattleUnit* other : getUnits(otherTeam(team), unit.getLine(), false)) {
        if (isLiveFighter(other))
            other->dropTarget();
    }
}

EventPoint QORBattlefield::getSpawnPosition(Team team, const gameAPI::Unit* unit, unsigned int lane,
                                            bool headquarters) {
    unsigned line = lane * kLinesPerLane;
    float x = 0;
    if (unit && !headquarters) {
        const gameAPI::Unit::Type type = gameAPI::Unit::getTypeByName(unit->getName());
        const bool artillery = type == gameAPI::Unit::Type::Artillery;
        unsigned counts[kLines] = {};
        for (const BattleUnit* other : mBattleUnits) {
            if (other->getCurrentTeam() == team && isLiveFighter(other) &&
                (other->getType() == gameAPI::Unit::Type::Artillery) == artillery)
                ++counts[qor_getLineBucketByY(other->getY())];
        }
        line += ownLineOffset(type);
        for (unsigned k = 0; k < kLinesPerLane; ++k) {
            const unsigned candidate = lane * kLinesPerLane + k;
            if (candidate < kLines && line < kLines && counts[candidate] < counts[line])
                line = candidate;
        }
        if (gameAPI::Unit::isValidType(type))
            x = trenchAssault("spawn_pos").getElem(gameAPI::Unit::typeToString(type)).getFloat(0);
    }
    return {team == Team::Left ? x : kFieldLength - x, qor_getLinePosition(line)};
}

BattleUnit* QORBattlefield::_createBattleUnit(Team team, const gameAPI::EquippedUnitWithState& record,
                                              unsigned int lane, bool proxy) {
    if (!(record.getState().health > 0))
        return nullptr;
    const gameAPI::Unit& model = record.getUnit();
    const bool headquarters = model.getName() == gameAPI::Unit::Name::Headquarters;
    const EventPoint position = getSpawnPosition(team, &model, lane, headquarters);
    BattleUnit* unit = nullptr;
    if (headquarters) {
        unit = mUnits.emplace_back(std::make_unique<QORBattleUnitHQ>(this, team, record, proxy)).get();
    } else {
        unit = mUnits.emplace_back(std::make_unique<QORBattleUnit>(this, team, record, false)).get();
        _applyCommanders(unit);
    }
    unit->setPosition(position.x, position.y);
    _addBattleUnit(unit, int(lane));
    unit->notifyParamsChanged();
    return unit;
}

void QORBattlefield::_applyCommanders(BattleUnit* unit) {
    for (Team team : {Team::Left, Team::Right}) {
        if (unit && unit->getTeam() != team)
            continue;
        const auto commanders = getCommanders(team);
        if (commanders.empty())
            continue;
        if (unit) {
            unit->applyCommanderBonuses(commanders);
            continue;
        }
        for (BattleUnit* member : getUnits(team, -1, false))
            member->applyCommanderBonuses(commanders);
    }
}

std::vector<BattleUnit*> QORBattlefield::getUnits(Team team, int line, bool) {
    if (team == Team::Both)
        return mBattleUnits;
    std::vector<BattleUnit*> units;
    for (BattleUnit* unit : mBattleUnits) {
        if (unit->getCurrentTeam() == team && (line < 0 || qor_getLineByY(unit->getY()) == line))
            units.push_back(unit);
    }
    return units;
}

void QORBattlefield::getPower(Team team, int& current, int& total) {
    uint32_t now = 0;
    uint32_t initial = 0;
    for (const BattleUnit* unit : mBattleUnits) {
        if (unit->getCurrentTeam() != team || !isRealHQ(unit))
            continue;
        const float maxHealth = unit->getMaxHealth();
        now += clampedTrunc<uint32_t>(double(unit->getHealth() * maxHealth * 0.01f));
        initial += clampedTrunc<uint32_t>(double(maxHealth));
    }
    current = int(now);
    total = int(initial);
}

QORBattleUnitHQ* QORBattlefield::_findRealHQ(Team team) {
    for (BattleUnit* unit : getUnits(team, -1, false)) {
        if (isRealHQ(unit))
            return static_cast<QORBattleUnitHQ*>(unit);
    }
    return nullptr;
}

void QORBattlefield::killUnits(Team team) {
    for (BattleUnit* unit : getUnits(team, -1, false)) {
        if (!isProxyHQ(unit))
            _killUnit(*unit);
    }
}

BattleUnit* QORBattlefield::createUnit(Team team, const gameAPI::Unit& model, EventPoint position,
                                       const ActionParams& params, int maxHealth, float scale) {
    BattleUnit* unit = mUnits
                           .emplace_back(std::make_unique<QORBattleUnit>(
                               this, team, gameAPI::EquippedUnitWithState(model), true))
                           .get();
    unit->scaleParams(scale, scale, 1);
    if (maxHealth >= 0)
        unit->setMaxHealth(maxHealth);
    unit->setPosition(position.x, position.y);
    _addBattleUnit(unit, -1);
    unit->start(params.caster, false);
    _applyCommanders(unit);
    unit->notifyParamsChanged();
    return unit;
}

bool QORBattlefield::hasUnitWithName(gameAPI::Unit::Name name, int team) {
    if (team != int(Team::Left) && team != int(Team::Right))
        return false;
    const std::vector<BattleUnitSlot>& slots = mUnitSlots->getSlots(Team(team));
    return std::any_of(slots.begin(), slots.end(), [name](const BattleUnitSlot& slot) {
        const gameAPI::Unit* unit = QORBattleUnitSlots::unitIn(slot);
        return unit && unit->getName() == name;
    });
}

SimpleArray<Aura, 32> QORBattlefield::getAuras(Team team) const {
    SimpleArray<Aura, 32> ret;
    _addLiveUnitAuras(team, ret);
    return ret;
}

void QORBattlefield::applyHQHealth() {
    const float coef = trenchAssault("hq_health_coef").getFloat(1);
    for (Team team : {Team::Left, Team::Right}) {
        double sum = 0;
        for (const BattleUnitSlot& slot : mUnitSlots->getSlots(team)) {
            if (const gameAPI::Unit* unit = QORBattleUnitSlots::unitIn(slot))
                sum += unit->getAttribute(gameAPI::Unit::Attribute::Hp, 0, false);
        }
        QORBattleUnitHQ* realHQ = _findRealHQ(team);
        if (!TOLMAR_SOFT_ASSERT(realHQ))
            continue;
        realHQ->setMaxHealth(clampedTrunc<int>(double(float(sum) * coef)));
    }
}

void QORBattlefield::_finish(gameAPI::BattleResult result, gameAPI::BattleFinishReason reason) {
    if (!_beginFinish(result, reason))
        return;
    mFinishInfo.ownerUnitStates.clear();
    mFinishInfo.enemyUnitStates.clear();
    mFinishInfo.commanderStates.clear();
    _endFinish();
}

void QORBattlefield::_notifySetSlotUnit(const gameAPI::Unit* unit) {
    _notify([unit](BattlefieldListener& listener) {
        listener.onUnitInSlotAdded(unit);
        listener.onUpdateUnits();
    });
}

void QORBattlefield::_notifyRemoveSlotUnit(const gameAPI::Unit& unit) {
    _notify([&unit](BattlefieldListener& listener) {
        listener.onUnitInSlotRemoved(&unit);
        listener.onUpdateUnits();
    });
}

} // namespace battle::api

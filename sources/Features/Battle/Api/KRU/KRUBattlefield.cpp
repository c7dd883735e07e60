#include "sources/Features/Battle/Api/KRU/KRUBattlefield.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Features/Battle/Api/BattleUnitSlots/BattleUnitSlot.h"
#include "sources/Features/Battle/Api/CommanderOrders/CommanderOrdersManager.h"
#include "sources/Features/Battle/Api/KRU/BattleUnitSlots/KRUBattleUnitSlots.h"
#include "sources/Features/Battle/Api/KRU/KRUBattleUnit.h"
#include "sources/Features/Battle/Api/Replay/LogReplayWriter.h"
#include "sources/Features/Battle/Api/Replay/ReplayInfo.h"
#include "sources/Features/Battle/Api/Replay/replay_saving.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace battle::api {
namespace {

// The reach along y of a unit's row.
constexpr float kRowReach = 5;

bool isLive(const BattleUnit* unit) {
    return unit->getHealth() > 0;
}

} // namespace

KRUBattlefield::KRUBattlefield() : Battlefield(kKind) {
    mUnitSlots = new KRUBattleUnitSlots(this);
}

KRUBattlefield::~KRUBattlefield() {
    mBattleAuras.clear();
    // The writer leaves the battle log before the units go.
    mLogReplayWriter.reset();
    mBattleUnits.clear();
    mUnits.clear();
}

bool KRUBattlefield::init(BattleContext* context, VaryManager* manager, float duration) {
    // Made before the units, so it keeps what is told of them until start.
    const BattleContext* own = context ? context : BattleContext::get();
    if (getState() == BattleState::None && own->isWriteReplay() && !mLogReplayWriter)
        mLogReplayWriter = std::make_unique<LogReplayWriter>(*this, mBattleLog);
    if (!_initBattle(context, manager, duration, this))
        return false;
    _loadBattleAuras();
    return true;
}

void KRUBattlefield::start() {
    if (!_startBattle())
        return;
    if (mContext->isWriteReplay() && TOLMAR_SOFT_ASSERT(mLogReplayWriter)) {
        mLogReplayWriter->start();
        _sendStatus();
    }
    if (mBFVaryManager)
        mBFVaryManager->setQueuePaused(kBattleQueue, false);
    _applyBattleAuras(nullptr);
    mAverageDps = _calcAverageDps();
    if (!mContext->isTestAttack())
        _saveFormation();
}

bool KRUBattlefield::update(float step) {
    if (!isFinished()) {
        bool liveLeft = false;
        bool liveRight = false;
        for (const BattleUnit* unit : mBattleUnits) {
            if (isLive(unit))
                (unit->getCurrentTeam() == Team::Left ? liveLeft : liveRight) = true;
            if (liveLeft && liveRight)
                break;
        }
        if (!liveLeft || !liveRight)
            _finish(liveLeft ? gameAPI::BattleResult::Win : gameAPI::BattleResult::Lose,
                    gameAPI::BattleFinishReason::Destroyed);
    }
    mStatusTimer += step;
    // Restarted from 0: the excess of the step is not carried.
    if (mStatusTimer > kStatusPeriod) {
        _sendStatus();
        mStatusTimer = 0;
    }
    _updateTime(step);
    if (!isFinished())
        getCommanderOrdersManager()->update(step);
    return true;
}

std::vector<BattleUnit*> KRUBattlefield::getUnits(Team team, int, bool) {
    if (team == Team::Both)
        return mBattleUnits;
    std::vector<BattleUnit*> units;
    for (BattleUnit* unit : mBattleUnits) {
        if (unit->getCurrentTeam() == team)
            units.push_back(unit);
    }
    return units;
}

void KRUBattlefield::getPower(Team team, int& current, int& total) {
    uint32_t now = 0;
    uint32_t initial = 0;
    for (const BattleUnit* unit : mBattleUnits) {
        if (unit->getCurrentTeam() != team)
            continue;
        const auto maxHealth = uint32_t(std::max(unit->getMaxHealth(), 0.0f));
        now += uint32_t(std::max(unit->getHealth(), 0.0f) * float(maxHealth) * 0.01f);
        initial += maxHealth;
    }
    current = int(now);
    total = int(initial);
}

void KRUBattlefield::killUnits(Team team) {
    for (BattleUnit* unit : getUnits(team, -1, false))
        _killUnit(*unit);
}

KRUBattleUnit* KRUBattlefield::_addUnit(Team team, const gameAPI::EquippedUnitWithState& record,
                                        bool summoned) {
    mUnits.push_back(std::make_unique<KRUBattleUnit>(this, team, record, summoned));
    return mUnits.back().get();
}

BattleUnit* KRUBattlefield::createUnit(Team team, const gameAPI::Unit& model, EventPoint position,
                                       const ActionParams& params, int maxHealth, float scale) {
    KRUBattleUnit* unit = _addUnit(team, gameAPI::EquippedUnitWithState(model), true);
    unit->scaleParams(scale, scale, 1);
    if (maxHealth >= 0)
        unit->setMaxHealth(maxHealth);
    unit->setPosition(position.x, position.y);
    _addBattleUnit(unit, -1);
    unit->start(params.caster, model.getName() == gameAPI::Unit::Name::Barricade);
    _applyBattleAuras(unit);
    unit->notifyParamsChanged();
    return unit;
}

bool KRUBattlefield::hasUnitNearby(int uid) {
    const BattleUnit* self = getBattleUnit(uid);
    if (!self)
        return false;
    return std::any_of(mBattleUnits.begin(), mBattleUnits.end(), [&](const BattleUnit* unit) {
        return isLive(unit) && std::fabs(unit->getY() - self->getY()) < kRowReach;
    });
}

bool KRUBattlefield::hasUnitWithName(gameAPI::Unit::Name name, int team) {
    return std::any_of(mBattleUnits.begin(), mBattleUnits.end(), [&](const BattleUnit* unit) {
        return unit->getUnit().getName() == name &&
               (team == int(Team::Both) || int(unit->getCurrentTeam()) == team);
    });
}

SimpleArray<Aura, 32> KRUBattlefield::getAuras(Team team) const {
    SimpleArray<Aura, 32> ret;
    const auto add = [&](const Aura& aura) {
        if (TOLMAR_SOFT_ASSERT(ret.canAdd()))
            ret.add(aura);
    };
    for (const BattleUnit* unit : mBattleUnits) {
        if (!isLive(unit))
            continue;
        for (const Aura& aura : unit->getAuras()) {
            if (_auraTeam(*unit, aura) == team)
                add(aura);
        }
    }
    for (const Aura& aura : mBattleAuras) {
        if ((aura.positive ? Team::Left : Team::Right) == team)
            add(aura);
    }
    return ret;
}

void KRUBattlefield::_finish(gameAPI::BattleResult result, gameAPI::BattleFinishReason reason) {
    if (!isFinished())
        _sendStatus();
    if (!_beginFinish(result, reason))
        return;
    if (mContext->isWriteReplay() && reason != gameAPI::BattleFinishReason::Surrender && mLogReplayWriter)
        _saveReplay(result);
    _endFinish();
}

void KRUBattlefield::_saveReplay(gameAPI::BattleResult result) {
    mLogReplayWriter->finish();
    const ReplayInfo info = ReplayInfo::create(getBattleSeconds(), *this, uint32_t(result), mContext);
    if (saveRecordedReplay(*mLogReplayWriter, info))
        mFinishInfo.replayId = info.replayId;
}

void KRUBattlefield::_createUnitInSlot(const gameAPI::EquippedUnitWithState& record, BattleUnitSlot& slot) {
    if (!(record.getState().health > 0))
        return;
    KRUBattleUnit* unit = _addUnit(slot.team, record, false);
    unit->setPosition(slot.x, slot.y);
    slot.setBattleUnit(unit);
    _addBattleUnit(unit, slot.index);
    _notify([](BattlefieldListener& listener) { listener.onUpdateUnits(); });
}

void KRUBattlefield::_removeUnitFromSlot(BattleUnit* unit, BattleUnitSlot& slot) {
    const int uid = unit->getUID();
    _notify([uid](BattlefieldListener& listener) { listener.onRemoveUnit(uid); });
    if (mLogReplayWriter)
        mLogReplayWriter->forgetUnit(uid);
    slot.setBattleUnit(nullptr);
    std::erase(mBattleUnits, unit);
    std::erase_if(mUnits, [unit](const auto& owned) { return owned.get() == unit; });
}

void KRUBattlefield::_sendStatus() {
    int leftNow = 0, leftTotal = 0, rightNow = 0, rightTotal = 0;
    getPower(Team::Left, leftNow, leftTotal);
    getPower(Team::Right, rightNow, rightTotal);
    BattleEvent event(BattleEvent::TeamPower, 0, 0, getBattleTime());
    event.set<uint32_t>(16, uint32_t(leftNow));
    event.set<uint32_t>(20, uint32_t(leftTotal));
    event.set<uint32_t>(24, uint32_t(rightNow));
    event.set<uint32_t>(28, uint32_t(rightTotal));
    mBattleLog.onEvent(event);
}

void KRUBattlefield::_loadBattleAuras() {
    for (const gameAPI::Gain& gain : mContext->getAttackContext().gains) {
        if (gain.getBonusType() != gameAPI::Gain::BonusType::Auras ||
            gain.getAura().attributeType == gameAPI::Unit::Attribute::Num)
            continue;
        Aura aura;
        if (aura.init(gain.getAura(), int32_t(std::atoi(gain.getTextValue().data()))) &&
            mBattleAuras.canAdd())
            mBattleAuras.add(aura);
    }
}

void KRUBattlefield::_applyBattleAuras(BattleUnit* unit) {
    for (const Aura& aura : mBattleAuras) {
        const ModifierType type = aura.getModifierType();
        if (type == ModifierType::Num)
            continue;
        for (BattleUnit* affected : getUnits(aura.positive ? Team::Left : Team::Right, -1, false)) {
            if (!unit || affected == unit)
                affected->addAura(type, aura.getSignedValue());
        }
    }
    for (Team team : {Team::Left, Team::Right}) {
        const auto commanders = getCommanders(team);
        if (commanders.empty())
            continue;
        for (BattleUnit* affected : getUnits(team, -1, false)) {
            if (!unit || affected == unit)
                affected->applyCommanderBonuses(commanders);
        }
    }
}

float KRUBattlefield::_calcAverageDps() {
    const std::vector<BattleUnit*> left = getUnits(Team::Left, -1, false);
    if (left.empty())
        return 0;
    float sum = 0;
    for (const BattleUnit* unit : left) {
        const Params& params = unit->getParamsLogic().getParams();
        sum += float(params.mDamage) * float(params.mFireRate);
    }
    return sum / float(left.size());
}

} // namespace battle::api

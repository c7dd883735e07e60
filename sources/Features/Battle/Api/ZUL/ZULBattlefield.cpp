#include "sources/Features/Battle/Api/ZUL/ZULBattlefield.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "sources/CommonApi/Rewards/DebriefingContext.h"
#include "sources/CommonApi/Rewards/Reward.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Features/Battle/Api/Bullet/Bullet.h"
#include "sources/Features/Battle/Api/Units/battle_numbers.h"
#include "sources/Features/Battle/Api/ZUL/BattleUnitSlots/ZULBattleUnitSlots.h"
#include "sources/Features/Battle/Api/ZUL/Units/ZULBattleUnit.h"
#include "sources/Features/Battle/Api/ZUL/Units/ZULBattleUnitHQ.h"
#include "sources/Features/Battle/Api/ZUL/ZULUnitGenerator.h"
#include "sources/Features/Battle/Api/ZUL/zul_battle_params.h"

#include <algorithm>
#include <set>

namespace battle::api {
namespace {

using Name = gameAPI::Unit::Name;

// The mission of the first country that the tutorial battle is fought in.
constexpr uint32_t kTutorialMission = 3;

bool isLive(const BattleUnit* unit) {
    return unit->getHealth() > 0;
}

ZULBattleUnitSlots& keeper(BattleUnitSlotsBase* slots) {
    return static_cast<ZULBattleUnitSlots&>(*slots);
}

} // namespace

ZULBattleUnit* ZULGridSlot::getZULUnit() const {
    return static_cast<ZULBattleUnit*>(getBattleUnit());
}

bool ZULGridSlot::hasPendingUnit() const {
    return int(record.getUnit().getName()) <= int(Name::Headquarters);
}

void ZULGridSlot::setPendingUnit(const gameAPI::EquippedUnitWithState& unit, float time) {
    record = unit;
    mPendingTime = time;
}

void ZULGridSlot::clearPendingUnit() {
    record = gameAPI::EquippedUnitWithState();
    mPendingTime = 0;
}

bool ZULGridSlot::isFree() const {
    return !hasPendingUnit() && (!getBattleUnit() || !isLive(getBattleUnit()));
}

void ZULGridSlot::swapWith(ZULGridSlot& other) {
    std::swap(mPendingTime, other.mPendingTime);
    swapContents(other);
}

ZULBattlefield::ZULBattlefield() : Battlefield(kKind) {
    mUnitSlots = new ZULBattleUnitSlots(this);
}

ZULBattlefield::~ZULBattlefield() {
    mGenerator.reset();
    mFinishTimer.reset();
    mRewardTimers.clear();
    mSlots.clear();
    mBattleUnits.clear();
    mUnits.clear();
}

ZULBattlefield* ZULBattlefield::get() {
    Battlefield* current = Battlefield::getDefaultInstance();
    if (!TOLMAR_SOFT_ASSERT(current && current->getBattleKind() == kKind))
        return nullptr;
    return static_cast<ZULBattlefield*>(current);
}

bool ZULBattlefield::init(BattleContext* context, VaryManager* manager, float duration) {
    mColumns = zul_getGridFormatX();
    mLines = zul_getGridFormatY();
    mSlots.clear();
    mSlots.reserve(mColumns * mLines);
    for (unsigned row = 0; row < mLines; ++row) {
        for (unsigned column = 0; column < mColumns; ++column)
            mSlots.emplace_back(this, column, row);
    }
    if (!_initBattle(context, manager, duration, this))
        return false;
    _placeFormation(Team::Left);
    _autofill();
    _placeFormation(Team::Right);
    _makeHeadquarters();
    mTutorialBattle = _isTutorialCase();
    mGenerator = std::make_unique<ZULUnitGenerator>(*this);
    return true;
}

void ZULBattlefield::_placeFormation(Team team) {
    gameAPI::Squad& squad = mContext->getSquad(team);
    for (const auto& [slotId, uid] : squad.getFormation().getUnits()) {
        BattleUnitSlot* slot = mUnitSlots->findSlot(team, int(slotId));
        const gameAPI::EquippedUnitWithState* record = slot ? squad.getUnit(uid) : nullptr;
        if (record)
            mUnitSlots->setUnit(team, *slot, &record->getUnit());
    }
}

bool ZULBattlefield::_isTutorialCase() const {
    const tutorial_logic::api::TutorialLogic* tutorial = tutorial_logic::api::TutorialLogic::get();
    const campaign::api::CampaignFacts* campaign = campaign::api::CampaignFacts::get();
    return tutorial && !tutorial->isCompleted() && campaign &&
           mContext->getFeatureType() == gameAPI::Feature::Type::TutorialLogic &&
           campaign->getCurrentCountry() == uint32_t(gameAPI::Country::Tutorial1) &&
           campaign->getCurrentMissionIndex() == kTutorialMission;
}

void ZULBattlefield::_autofill() {
    // A player with no campaign yet stands at its first country.
    const campaign::api::CampaignFacts* campaign = campaign::api::CampaignFacts::get();
    const uint32_t country = campaign ? campaign->getCurrentCountry() : 0;
    if (country >= uint32_t(zul_getAutofillBeforeCountry()) || _isTutorialCase())
        return;
    const gameAPI::Squad& squad = mContext->getSquad(Team::Left);
    std::vector<std::pair<uint32_t, const gameAPI::Unit*>> byPower;
    for (const auto& record : squad.equippedUnits())
        byPower.emplace_back(record.getUnit().getPower(), &record.getUnit());
    std::stable_sort(byPower.begin(), byPower.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    ZULBattleUnitSlots& slots = keeper(mUnitSlots);
    const unsigned count = zul_getNumUnitsForBattle();
    for (unsigned id = 1; id <= count; ++id) {
        BattleUnitSlot* slot = slots.findSlot(Team::Left, int(id));
        if (!slot || slot->getUnit())
            continue;
        for (const auto& [power, unit] : byPower) {
            if (!hasUnitWithName(unit->getName(), int(Team::Left)) &&
                !slots.findSlotOfUnit(Team::Left, *unit)) {
                slots.setUnit(Team::Left, *slot, unit);
                break;
            }
        }
    }
}

void ZULBattlefield::_makeHeadquarters() {
    const unsigned lines = mLines;
    ZULBattleUnitHQ* realHQ = _makeHQ(lines / 2, false);
    if (!TOLMAR_SOFT_ASSERT(realHQ != nullptr))
        return;
    for (unsigned line = 0; line < lines; ++line) {
        if (line == lines / 2)
            continue;
        if (ZULBattleUnitHQ* proxy = _makeHQ(line, true))
            proxy->setRealHQ(realHQ);
        _notify([](BattlefieldListener& listener) { listener.onUpdateUnits(); });
    }
}

ZULBattleUnitHQ* ZULBattlefield::_makeHQ(unsigned line, bool proxy) {
    gameAPI::Unit unit;
    if (!TOLMAR_SOFT_ASSERT(unit.init(Name::Headquarters, gameAPI::Unit::Tier::Common, 1, true)))
        return nullptr;
    gameAPI::EquippedUnitWithState record(unit);
    record.getState().health = 100;
    auto hq = std::make_unique<ZULBattleUnitHQ>(this, Team::Left, record, proxy);
    ZULBattleUnitHQ* battleUnit = hq.get();
    mUnits.push_back(std::move(hq));
    battleUnit->setPosition(0, zul_getLineCenterY(line));
    _addBattleUnit(battleUnit, int(line));
    return battleUnit;
}

void ZULBattlefield::start() {
    if (!BATTLE_FAIL_TO(mState == BattleState::Inited))
        return;
    // Before the start's notice: a listener of it may pause the battle at once.
    if (mBFVaryManager)
        mBFVaryManager->setQueuePaused(kBattleQueue, false);
    if (!_startBattle())
        return;
    if (!BATTLE_FAIL_TO(!mContext->isTestAttack()))
        return;
    _saveFormation();
    ForcedSummons forced;
    if (mTutorialBattle) {
        const std::vector<BattleUnitSlot>& slots = mUnitSlots->getSlots(Team::Left);
        const auto summons = zul_getTutorialSummons();
        for (auto summon = summons.rbegin(); summon != summons.rend(); ++summon) {
            const auto it = std::find_if(slots.begin(), slots.end(), [&](const BattleUnitSlot& slot) {
                return slot.getUnit() && slot.getUnit()->getUnit().getName() == summon->first;
            });
            if (TOLMAR_SOFT_ASSERT(it != slots.end()))
                forced.emplace_back(it->getUnit(), summon->second);
        }
    }
    mGenerator->refreshUnitsForSpawn(&forced);
}

bool ZULBattlefield::update(float step) {
    if (!isFinished() && mGenerator) {
        mGenerator->update(step);
        int hq = 0, hqTotal = 0;
        getPower(Team::Left, hq, hqTotal);
        bool cleared = false;
        if (!mGenerator->hasWavesLeft()) {
            int enemies = 0, enemiesTotal = 0;
            getPower(Team::Right, enemies, enemiesTotal);
            cleared = enemies == 0;
        }
        if (hq == 0)
            _finish(gameAPI::BattleResult::Lose, gameAPI::BattleFinishReason::Destroyed);
        else if (cleared)
            _finish(gameAPI::BattleResult::Win, gameAPI::BattleFinishReason::Destroyed);
    }
    if (!(mTimeLeft < 0))
        mTimeLeft -= step;
    if (isFinished())
        return true;
    for (ZULGridSlot& slot : mSlots) {
        if (slot.hasPendingUnit() && mTimeLeft <= slot.getPendingTime())
            _spawnPendingUnit(getSlotIndex(slot));
    }
    return true;
}

int ZULBattlefield::getLineOf(float y) const {
    const int lines = int(std::max(mLines, 1u));
    return std::clamp(clampedTrunc<int>(double(y / 100.0f * float(lines))), 0, lines - 1);
}

std::vector<BattleUnit*> ZULBattlefield::getUnits(Team team, int line, bool excludeHeadquarters) {
    std::vector<BattleUnit*> units;
    for (BattleUnit* unit : mBattleUnits) {
        if (team != Team::Both && unit->getCurrentTeam() != team)
            continue;
        if (excludeHeadquarters && unit->isHQ())
            continue;
        if (line != -1 && getLineOf(unit->getY()) != line)
            continue;
        units.push_back(unit);
    }
    return units;
}

void ZULBattlefield::getPower(Team team, int& current, int& total) {
    uint32_t now = 0;
    uint32_t maximum = 0;
    for (const BattleUnit* unit : mBattleUnits) {
        if (unit->getCurrentTeam() != team)
            continue;
        if (team == Team::Left && (!unit->isHQ() || static_cast<const ZULBattleUnitHQ*>(unit)->isProxy()))
            continue;
        const float maxHealth = std::max(unit->getMaxHealth(), 0.0f);
        now += clampedTrunc<uint32_t>(double(std::max(unit->getHealth(), 0.0f) * maxHealth * 0.01f));
        maximum += clampedTrunc<uint32_t>(double(maxHealth));
    }
    current = int(now);
    total = int(maximum);
}

void ZULBattlefield::killUnits(Team team) {
    for (BattleUnit* unit : getUnits(team, -1, false)) {
        if (!unit->isHQ() || !static_cast<const ZULBattleUnitHQ*>(unit)->isProxy())
            _killUnit(*unit);
    }
}

ZULBattleUnit* ZULBattlefield::_makeUnit(Team team, const gameAPI::EquippedUnitWithState& record,
                                         unsigned stars, unsigned reward) {
    auto unit = std::make_unique<ZULBattleUnit>(this, team, record, stars, reward);
    ZULBattleUnit* made = unit.get();
    mUnits.push_back(std::move(unit));
    return made;
}

BattleUnit* ZULBattlefield::createUnit(Team team, const gameAPI::Unit& model, EventPoint position,
                                       const ActionParams& params, int maxHealth, float scale) {
    ZULBattleUnit* unit = _makeUnit(team, gameAPI::EquippedUnitWithState(model), 0, 0);
    unit->scaleParams(scale, scale, 1);
    if (maxHealth >= 0)
        unit->setMaxHealth(maxHealth);
    unit->setPosition(position.x, position.y);
    _addBattleUnit(unit, -1);
    unit->start(params.caster, model.getName() == Name::Barricade);
    return unit;
}

bool ZULBattlefield::hasUnitWithName(gameAPI::Unit::Name name, int team) {
    const std::vector<BattleUnitSlot>& slots = mUnitSlots->getSlots(Team(team));
    return std::any_of(slots.begin(), slots.end(), [name](const BattleUnitSlot& slot) {
        return slot.getUnit() && slot.getUnit()->getUnit().getName() == name;
    });
}

void ZULBattlefield::onChangeHP(const BattleUnit& unit) {
    for (BattleUnit* other : mBattleUnits)
        other->onUnitChanged(unit);
    if (unit.getCurrentTeam() == Team::Left && unit.getUnit().getName() == Name::Headquarters)
        _notify([](BattlefieldListener& listener) { listener.zul_onDamageHQ(); });
    if (isLive(&unit))
        return;
    const int uid = unit.getUID();
    _notify([uid](BattlefieldListener& listener) { listener.zul_onUnitChanged(uid); });
    if (unit.getCurrentTeam() != Team::Right)
        return;
    const auto* enemy = dynamic_cast<const ZULBattleUnit*>(&unit);
    const unsigned reward = enemy ? enemy->getReward() : 0;
    auto timer = _battleTimer(
        [this, reward] {
            if (mGenerator)
                mGenerator->addResources(reward);
        },
        kRewardDelay);
    auto owner = std::make_shared<Timer::Owner>();
    *owner = std::move(timer);
    mRewardTimers.push_back(std::move(owner));
}

void ZULBattlefield::_finish(gameAPI::BattleResult result, gameAPI::BattleFinishReason reason) {
    if (!_beginFinish(result, reason))
        return;
    _fillDebriefing(result);
    const gameAPI::Reward reward = mDebriefing.reward;
    const FinishInfo info = mFinishInfo;
    if (result == gameAPI::BattleResult::Win)
        sendBattleResult();
    const auto tell = [this, info, reward] {
        _notify([&](BattlefieldListener& listener) { listener.onBattleFinish(info, reward); });
    };
    // The listeners of the moment hear of a defeat, which lets the battle's
    // end play out first.
    if (result == gameAPI::BattleResult::Lose)
        mFinishTimer = _battleTimer(tell, kDefeatDelay);
    else
        tell();
}

EventPoint ZULBattlefield::getCellPosition(int column, int row) const {
    return zul_getCellPosition(unsigned(column), unsigned(row));
}

void ZULBattlefield::onUnitChangedCell(BattleUnit& unit, int, int) {
    auto& moved = static_cast<ZULBattleUnit&>(unit);
    moved.deactivate();
    moved.notifyShow(false);
    cancelBulletTo(&moved);
    moved.resetTarget();
}

unsigned ZULBattlefield::getSlotIndex(const ZULGridSlot& slot) const {
    return unsigned(slot.getColumn()) + unsigned(slot.getRow()) * mColumns;
}

ZULGridSlot* ZULBattlefield::findSlot(unsigned index) {
    for (ZULGridSlot& slot : mSlots) {
        if (getSlotIndex(slot) == index)
            return &slot;
    }
    TOLMAR_SOFT_ASSERT_MSG(!"Fail to get slot byte index! Slot index is invalid!",
                           "index: %u, slots count: %u", index, unsigned(mSlots.size()));
    return nullptr;
}

void ZULBattlefield::moveUnit(unsigned from, unsigned to) {
    ZULGridSlot* sourceSlot = findSlot(from);
    ZULGridSlot* destinationSlot = findSlot(to);
    if (!sourceSlot || !destinationSlot)
        return;
    if (!TOLMAR_SOFT_ASSERT(sourceSlot->getBattleUnit() != nullptr))
        return;
    // A cell's row is the line of its centre.
    const int sourceLine = sourceSlot->getRow();
    const int destinationLine = destinationSlot->getRow();
    if (canMerge(*sourceSlot, *destinationSlot)) {
        _merge(*sourceSlot, *destinationSlot);
    } else {
        sourceSlot->swapWith(*destinationSlot);
        _notify([&](BattlefieldListener& listener) { listener.zul_onCellsSwapped(int(from), int(to)); });
    }
    _resetTargets(Team::Right, sourceLine);
    _resetTargets(Team::Right, destinationLine);
}

bool ZULBattlefield::canMerge(const ZULGridSlot& sourceSlot, const ZULGridSlot& destinationSlot) const {
    if (!TOLMAR_SOFT_ASSERT(sourceSlot.getBattleUnit() != nullptr))
        return false;
    const ZULBattleUnit* source = sourceSlot.getZULUnit();
    const ZULBattleUnit* destination = destinationSlot.getZULUnit();
    return destination && isLive(source) && isLive(destination) &&
           source->getUnit().getName() == destination->getUnit().getName() &&
           source->getStarsCount() == destination->getStarsCount() &&
           source->getStarsCount() < zul_getMaxStarsCount();
}

void ZULBattlefield::_merge(ZULGridSlot& sourceSlot, ZULGridSlot& destinationSlot) {
    ZULBattleUnit* source = sourceSlot.getZULUnit();
    ZULBattleUnit* destination = destinationSlot.getZULUnit();
    gameAPI::EquippedUnitWithState record;
    if (zul_isMergeResultHeroRandom()) {
        const gameAPI::EquippedUnitWithState* random = mGenerator->getRandomUnitForSpawn();
        if (!random)
            return;
        record = *random;
    } else {
        record = getRandom().randomBool() ? source->getUnitRecord() : destination->getUnitRecord();
    }
    const unsigned starsCount = source->getStarsCount();
    TOLMAR_SOFT_ASSERT(starsCount == destinationSlot.getZULUnit()->getStarsCount() &&
                       starsCount < zul_getMaxStarsCount());
    if (!isLive(source) || !isLive(destination))
        return;
    source->removeFromBattle();
    destination->removeFromBattle();
    sourceSlot.setBattleUnit(nullptr);
    destinationSlot.setBattleUnit(nullptr);
    const unsigned index = getSlotIndex(destinationSlot);
    ZULBattleUnit* merged = _makeUnit(Team::Left, record, starsCount + 1, 0);
    const EventPoint cell = getCellPosition(destinationSlot.getColumn(), destinationSlot.getRow());
    merged->setPosition(cell.x, cell.y);
    _placeUnit(merged, index);
    merged->notifyShow(false);
    _notify([index](BattlefieldListener& listener) { listener.zul_onMerge(index); });
}

bool ZULBattlefield::setPendingUnit(const gameAPI::EquippedUnitWithState& unit, unsigned index) {
    ZULGridSlot* slot = findSlot(index);
    if (!slot)
        return false;
    slot->setPendingUnit(unit, mTimeLeft - kSpawnDelay);
    _notify([&](BattlefieldListener& listener) { listener.zul_onCellFilled(int(index), unit); });
    return true;
}

bool ZULBattlefield::_spawnPendingUnit(unsigned index) {
    ZULGridSlot* slot = findSlot(index);
    if (!slot)
        return false;
    ZULBattleUnit* unit = _makeUnit(Team::Left, slot->getPendingUnit(), 0, 0);
    slot->clearPendingUnit();
    const EventPoint cell = getCellPosition(slot->getColumn(), slot->getRow());
    unit->setPosition(cell.x, cell.y);
    if (!_placeUnit(unit, index)) {
        std::erase_if(mUnits, [unit](const auto& owned) { return owned.get() == unit; });
        return false;
    }
    unit->notifyShow(true);
    _notify([index](BattlefieldListener& listener) { listener.zul_onCellPlaced(int(index)); });
    unit->start(nullptr, false);
    return true;
}

bool ZULBattlefield::_placeUnit(ZULBattleUnit* unit, unsigned index) {
    if (unit->getTeam() != Team::Left) {
        _resetTargets(Team::Left, int(index));
        _addBattleUnit(unit, int(index));
        return true;
    }
    ZULGridSlot* slot = findSlot(index);
    if (!slot)
        return false;
    TOLMAR_SOFT_ASSERT(slot->getBattleUnit() == nullptr || slot->getBattleUnit()->isDead());
    slot->setBattleUnit(unit);
    _resetTargets(Team::Right, slot->getRow());
    _addBattleUnit(unit, int(index));
    return true;
}

void ZULBattlefield::_resetTargets(Team team, int line) {
    for (BattleUnit* unit : getUnits(team, line, false)) {
        if (!unit->isHQ())
            static_cast<ZULBattleUnit*>(unit)->resetTarget();
    }
}

ZULGridSlot* ZULBattlefield::findFreeSlot(gameAPI::Unit::Type type) {
    if (mSlots.empty())
        return nullptr;
    Random& random = getRandom();
    const auto firstFree = [&](const std::vector<ZULGridSlot*>& candidates) -> ZULGridSlot* {
        const size_t count = candidates.size();
        const size_t start = size_t(random.randomInt(0, int(count) - 1));
        for (size_t i = 0; i < count; ++i) {
            ZULGridSlot* slot = candidates[(start + i) % count];
            if (slot->isFree())
                return slot;
        }
        return nullptr;
    };
    std::vector<ZULGridSlot*> all;
    all.reserve(mSlots.size());
    for (ZULGridSlot& slot : mSlots)
        all.push_back(&slot);
    if (!zul_isUnitSummonRandomPlace()) {
        const unsigned front = mColumns - 1;
        const bool tank = type == gameAPI::Unit::Type::Tank;
        std::vector<ZULGridSlot*> candidates;
        for (ZULGridSlot* slot : all) {
            if ((unsigned(slot->getColumn()) == front) == tank)
                candidates.push_back(slot);
        }
        if (!candidates.empty()) {
            if (ZULGridSlot* slot = firstFree(candidates))
                return slot;
        }
    }
    return firstFree(all);
}

void ZULBattlefield::getFormationStats(Team team, int& placed, int& kinds) {
    if (!BATTLE_CHECK_TEAM(team))
        return;
    placed = int(keeper(mUnitSlots).countFilled(team));
    kinds = 0;
    if (!mContext)
        return;
    const unsigned limit = zul_getNumUnitsForBattle();
    std::set<Name> seen;
    for (const auto& record : mContext->getSquad(team).equippedUnits()) {
        if (seen.size() >= limit)
            break;
        seen.insert(record.getUnit().getName());
    }
    kinds = int(seen.size());
}

void ZULBattlefield::applyHQHealth() {
    double sum = 0;
    for (const BattleUnitSlot& slot : mUnitSlots->getSlots(Team::Left)) {
        if (slot.getUnit())
            sum += slot.getUnit()->getUnit().getAttribute(gameAPI::Unit::Attribute::Hp, 0, false);
    }
    ZULBattleUnitHQ* realHQ = nullptr;
    for (BattleUnit* unit : getUnits(Team::Left, -1, false)) {
        if (unit->isHQ() && !static_cast<ZULBattleUnitHQ*>(unit)->isProxy()) {
            realHQ = static_cast<ZULBattleUnitHQ*>(unit);
            break;
        }
    }
    if (!TOLMAR_SOFT_ASSERT(realHQ))
        return;
    realHQ->setMaxHealth(clampedTrunc<int>(sum * double(zul_getHQHealthCoef())));
}

void ZULBattlefield::cancelBulletTo(const BattleUnit* unit) {
    const auto it = std::find_if(mBullets.begin(), mBullets.end(),
                                 [unit](const Bullet* bullet) { return bullet->getTarget() == unit; });
    if (it != mBullets.end())
        (*it)->setMissed();
}

void ZULBattlefield::notifySlotUnit(bool added, const gameAPI::Unit* unit) {
    _notify([&](BattlefieldListener& listener) {
        if (added)
            listener.onUnitInSlotAdded(unit);
        else
            listener.onUnitInSlotRemoved(unit);
        listener.onUpdateUnits();
    });
}

std::shared_ptr<Timer> ZULBattlefield::_battleTimer(Timer::Callback callback, float interval) {
    if (!TOLMAR_SOFT_ASSERT(mBFVaryManager))
        return {};
    return Timer::createIn(*mBFVaryManager, kBattleQueue, std::move(callback), false, "", interval);
}

} // namespace battle::api

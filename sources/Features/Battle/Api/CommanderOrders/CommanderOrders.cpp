#include "sources/Features/Battle/Api/CommanderOrders/CommanderOrders.h"

#include "sources/Features/Battle/Api/Abilities/AbilitiesFactory.h"
#include "sources/Features/Battle/Api/Abilities/MinesDeploymentAbility.h"
#include "sources/Features/Battle/Api/Abilities/battle_shuffle.h"
#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Features/Battle/Api/Battlefield.h"
#include "sources/Features/Battle/Api/Units/BattleUnit.h"
#include "sources/Features/Battle/Api/Units/battle_numbers.h"

#include <algorithm>
#include <cmath>

namespace battle::api {
namespace {

namespace AbilityCommon = gameAPI::AbilityCommon;
using UnitType = gameAPI::Unit::Type;

constexpr unsigned kCommandersConfig = 14;
constexpr unsigned kCommandersStatsConfig = 16;
constexpr const char* kTypeNames[] = {"infantry", "tank", "artillery"};
// The mortar's bombs become targets, at most as many as an order holds.
constexpr int kMaxMortarBombs = 16;

Team otherTeam(Team team) {
    return team == Team::Left ? Team::Right : team == Team::Right ? Team::Left : Team::Both;
}

bool isUnitType(UnitType type) {
    return int(type) >= 0 && int(type) < 3;
}

bool isHeadquarters(const BattleUnit& unit) {
    return unit.getUnit().isValid() && unit.getUnit().getName() == gameAPI::Unit::Name::Headquarters;
}

UnitType typeOf(const BattleUnit& unit) {
    return unit.getUnit().isValid() ? gameAPI::Unit::getTypeByName(unit.getUnit().getName()) : UnitType::Num;
}

// An order grows in steps with its commander's level, its order levels, and
// fights at the level its hint shows: never past the order's last level.
uint32_t orderLevelOf(const gameAPI::Commander& commander, gameAPI::AbilityType type) {
    return std::min(gameAPI::Commander::getOrderLevel(commander.getLevel()), AbilityCommon::getMaxLevel(type));
}

} // namespace

CommanderOrders::CommanderOrders(Battlefield* battlefield) : mBattlefield(battlefield) {
    const plist::Elem coefs =
        remoteConfig(kCommandersConfig).getElemByPath("commanders.unit_type_energy_coef");
    for (size_t i = 0; i < 3; ++i) {
        mIncomeHitCoefs[i] = coefs.getElemByPath("income_hit").getElem(kTypeNames[i]).getFloat(1);
        mOutcomeHitCoefs[i] = coefs.getElemByPath("outcome_hit").getElem(kTypeNames[i]).getFloat(1);
    }
}

CommanderOrders::~CommanderOrders() {
    clear();
}

void CommanderOrders::clear() {
    for (OrderInfo* info : mInfos)
        delete info;
    mInfos.clear();
}

void CommanderOrders::setup(Team team, const gameAPI::CommandersInventory& commanders, BattleUnit* carrier,
                            bool pausesForShow) {
    mPausesForShow = pausesForShow;
    mTeam = team;
    for (const auto& commander : commanders.getCommanders()) {
        const gameAPI::AbilityType type = commander->getAbility();
        if (!TOLMAR_SOFT_ASSERT_MSG(type < gameAPI::AbilityType::Num,
                                    "commander->getAbilityType() < AbilityType::Num"))
            continue;
        if (!TOLMAR_SOFT_ASSERT(mInfos.canAdd()))
            break;
        auto* info = new OrderInfo{*commander, 0, nullptr};
        info->ability.reset(AbilitiesFactory::create(type, orderLevelOf(*commander, type), carrier));
        if (info->ability) {
            info->ability->setMultiplier(commander->getOrderPowerCoef());
            if (mBattlefield)
                mBattlefield->notifyStartAbility(info->ability.get());
        }
        mInfos.add(info);
    }
    const BattleContext* context = mBattlefield ? mBattlefield->getContext() : nullptr;
    if (team == Team::Right || (team == Team::Left && context && context->isAsync()))
        mAutoUse = true;
    const plist::Elem stats = remoteConfig(kCommandersStatsConfig);
    mTypeBonus = stats.getElem("type_bonus").getFloat(0) * 0.01f;
    mFactionBonus = stats.getElem("faction_bonus").getFloat(0) * 0.01f;
    const plist::Elem modificators = remoteConfig(kCommandersConfig).getElem("type_modificators");
    for (size_t i = 0; i < 3; ++i) {
        const plist::Elem entry = modificators.getElem(kTypeNames[i]);
        mTypeModificators[i] = {
            entry.getElem("dmg_modificator").getFloat(1), entry.getElem("time_modificator").getFloat(1),
            entry.getElem("buff_modificator").getFloat(1), entry.getElem("heal_modificator").getFloat(1)};
    }
}

void CommanderOrders::onEnergy(gameAPI::Unit::Name unitName, int kind, float amount) {
    for (OrderInfo* info : mInfos) {
        float factor = 1;
        if (unitName != gameAPI::Unit::Name::Num) {
            const UnitType unitType = gameAPI::Unit::getTypeByName(unitName);
            const gameAPI::Commander::Name name = info->commander.getName();
            if (gameAPI::Commander::getFactionByName(name) == gameAPI::Unit::getFactionByName(unitName))
                factor = 1 + mFactionBonus;
            if (gameAPI::Commander::getSpecialization(name) == unitType)
                factor += mTypeBonus;
            if (isUnitType(unitType) && kind == 3)
                factor *= mOutcomeHitCoefs[size_t(unitType)];
            if (isUnitType(unitType) && kind == 1)
                factor *= mIncomeHitCoefs[size_t(unitType)];
        }
        const float before = info->energy;
        addEnergy(*info, kind, factor * amount);
        if (mTeam == Team::Left && std::fabs(info->energy - before) >= 0.001f)
            _notifyBonus(*info);
    }
}

void CommanderOrders::addEnergy(OrderInfo& info, int kind, float amount) {
    const float x = amount * info.commander.getOrderEnergyCoef();
    info.energy = std::min(100.0f, std::max(0.0f, info.energy + x));
    if (!TOLMAR_SOFT_ASSERT(mBattlefield))
        return;
    BattleEvent event(BattleEvent::OrderEnergyGain, 0, 0, mBattlefield->getBattleTime());
    event.set<float>(16, x);
    event.set<int32_t>(20, kind);
    const BattleUnit* owner = info.ability ? info.ability->getOwner() : nullptr;
    event.set<int32_t>(24, int32_t(owner ? owner->getTeam() : mTeam));
    mBattlefield->getBattleLog().onEvent(event);
}

CommanderOrders::OrderInfo* CommanderOrders::_find(uint32_t commanderUid) const {
    for (OrderInfo* info : mInfos) {
        if (info->commander.getUID() == commanderUid)
            return info;
    }
    TOLMAR_SOFT_ASSERT_MSG(!"Wrong commander uid!", "Value: '%u'", commanderUid);
    return nullptr;
}

float CommanderOrders::getReadiness(uint32_t commanderUid) const {
    const OrderInfo* orderInfo = _find(commanderUid);
    if (!BATTLE_FAIL_TO(orderInfo))
        return 1;
    return 1 - orderInfo->energy / 100;
}

bool CommanderOrders::isReady(uint32_t commanderUid) const {
    return getReadiness(commanderUid) <= 0;
}

float CommanderOrders::getEnergy(uint32_t commanderUid) const {
    for (const OrderInfo* info : mInfos) {
        if (info->commander.getUID() == commanderUid)
            return info->energy;
    }
    return 0;
}

void CommanderOrders::setEnergy(uint32_t commanderUid, float energy) {
    for (OrderInfo* info : mInfos) {
        if (info->commander.getUID() == commanderUid)
            info->energy = energy;
    }
}

bool CommanderOrders::useOrder(uint32_t commanderUID) {
    if (!BATTLE_FAIL_TO(isReady(commanderUID)))
        return false;
    OrderInfo* info = _find(commanderUID);
    const gameAPI::AbilityType type = info->commander.getAbility();
    AbilityCoefs coefs;
    const Ability::Targets targets = _selectTargets(type, mTeam, coefs);
    if (targets.empty())
        return false;
    // A simulated battle has nobody to show the order to.
    const bool async = mBattlefield && mBattlefield->getContext() && mBattlefield->getContext()->isAsync();
    const bool pauses = mPausesForShow && !async;
    const float showDelay = pauses ? AbilityCommon::getActionTime(type) : 0.0f;
    if (!_applyCommanderOrder(targets, coefs, commanderUID, showDelay, mTeam, pauses))
        return false;
    info->energy = 0;
    if (mTeam == Team::Left)
        _notifyBonus(*info);
    return true;
}

Ability::Targets CommanderOrders::_selectTargets(gameAPI::AbilityType type, Team team, AbilityCoefs& coefs) {
    Ability::Targets targets;
    if (!mBattlefield)
        return targets;
    const Team side = AbilityCommon::isPositive(type) ? team : otherTeam(team);
    std::vector<BattleUnit*> candidates;
    for (BattleUnit* unit : mBattlefield->getUnits(side, -1, false)) {
        if (!unit->isDead() && !isHeadquarters(*unit))
            candidates.push_back(unit);
    }
    const UnitType wanted = AbilityCommon::getTargetType(type);
    Random& random = mBattlefield->getRandom();
    if (!AbilityCommon::isGroupAction(type)) {
        BattleUnit* kept = nullptr;
        for (BattleUnit* candidate : candidates) {
            if (!kept) {
                kept = candidate;
                continue;
            }
            switch (AbilityCommon::getTargetSelection(type)) {
            case 0: {
                const bool preferred = typeOf(*candidate) == wanted, keptPreferred = typeOf(*kept) == wanted;
                if ((preferred && !keptPreferred) || (preferred == keptPreferred && random.randomBool()))
                    kept = candidate;
                break;
            }
            case 1:
                if (candidate->getHealth() < kept->getHealth())
                    kept = candidate;
                break;
            default:
                break;
            }
        }
        if (kept)
            targets.add(kept);
    } else {
        std::vector<UnitType> order;
        if (isUnitType(wanted)) {
            order.push_back(wanted);
            for (UnitType rest : {UnitType::Artillery, UnitType::Infantry, UnitType::Tank})
                if (rest != wanted)
                    order.push_back(rest);
        } else {
            order.push_back(UnitType::Num);
        }
        for (UnitType pass : order) {
            for (BattleUnit* candidate : candidates) {
                if (pass != UnitType::Num && typeOf(*candidate) != pass)
                    continue;
                // A side of more units than the list holds fills it.
                if (!targets.canAdd())
                    break;
                targets.add(candidate);
            }
            if (!targets.empty())
                break;
        }
    }
    if (type == gameAPI::AbilityType::MortarRound && !targets.empty()) {
        const float bombs = AbilityCommon::getBaseStat(type, "bomb_count");
        const auto count = unsigned(std::clamp(clampedRound<int>(bombs), 0, kMaxMortarBombs));
        // More bombs than an order's targets hold are cut to that many.
        TOLMAR_SOFT_ASSERT_MSG(bombs <= float(kMaxMortarBombs), "bomb_count: %f", double(bombs));
        if (TOLMAR_SOFT_ASSERT(count > 0u)) {
            std::vector<BattleUnit*> shuffled(targets.begin(), targets.end());
            shuffleWith(random, shuffled);
            if (shuffled.size() > count)
                shuffled.resize(count);
            while (shuffled.size() < count)
                shuffled.push_back(shuffled[size_t(random.randomInt(0, int(shuffled.size()) - 1))]);
            targets.clear();
            for (BattleUnit* unit : shuffled)
                targets.add(unit);
        }
    }
    if (!targets.empty() && isUnitType(wanted)) {
        const UnitType first = typeOf(*targets[0]);
        if (isUnitType(first) && first != wanted)
            coefs = mTypeModificators[size_t(first)];
    }
    return targets;
}

bool CommanderOrders::_applyCommanderOrder(const Ability::Targets& targets, const AbilityCoefs& coefs,
                                           uint32_t commanderUid, float showDelay, Team team,
                                           bool pausesForShow) {
    if (!BATTLE_FAIL_TO(!targets.empty()))
        return true;
    OrderInfo* info = _find(commanderUid);
    if (!info || !info->ability || !mBattlefield)
        return false;
    Positions positions;
    const gameAPI::Commander& commander = info->commander;
    if (team == Team::Right)
        mBattlefield->notifyOrderEvent(int(commander.getName()), int(commander.getTier()),
                                       int(commander.getLevel()));
    _notifyOrder(OrderState::Used, &commander, nullptr);
    Ability* ability = info->ability.get();
    if (!TOLMAR_SOFT_ASSERT(AbilityCommon::isOrder(ability->getType())))
        return false;
    if (ability->getType() == gameAPI::AbilityType::MinesDeployment)
        static_cast<MinesDeploymentAbility*>(ability)->deploy(team, pausesForShow, positions);
    else
        static_cast<SimpleAbility*>(ability)->applyOrder(targets, coefs, pausesForShow, positions);
    BattleEvent applied(BattleEvent::OrderApplied, 0, 0, mBattlefield->getBattleTime());
    applied.set<int32_t>(16, int32_t(team));
    mBattlefield->getBattleLog().onEvent(applied);
    if (showDelay < 0.001f)
        return true;
    mBattlefield->setPausedByOrder(positions, 0, showDelay);
    _notifyOrder(OrderState::Show, &commander, &positions);
    if (mShowTimer)
        mShowTimer->stop();
    Battlefield* field = mBattlefield;
    mShowTimer = field->createTimer(
        [this, field] {
            field->setPausedByOrder({}, field->getSpeedSetting(), 0);
            _notifyOrder(OrderState::ShowOver, nullptr, nullptr);
        },
        false, showDelay, true);
    return true;
}

void CommanderOrders::update(float step) {
    if (mAutoUseTimer > 0) {
        mAutoUseTimer -= step;
        return;
    }
    if (!mAutoUse)
        return;
    for (OrderInfo* info : mInfos) {
        const uint32_t uid = info->commander.getUID();
        if (info->energy >= 100 && useOrder(uid)) {
            mAutoUseTimer = kAutoUsePeriod;
            return;
        }
    }
}

void CommanderOrders::_notifyOrder(OrderState state, const gameAPI::Commander* commander,
                                   const Positions* positions) {
    for (const OrderListener& listener : mOrderListeners)
        listener(state, commander, positions);
}

void CommanderOrders::_notifyBonus(const OrderInfo& info) {
    if (mBattlefield)
        mBattlefield->notifyCommanderBonus(int(info.commander.getUID()), info.energy);
}

} // namespace battle::api

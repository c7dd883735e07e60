#include "sources/Features/Battle/Api/CommanderOrders/CommanderOrdersEnergy.h"

#include "sources/Features/Battle/Api/Battlefield.h"
#include "sources/Features/Battle/Api/Units/BattleUnit.h"
#include "sources/Features/Battle/Api/Units/battle_numbers.h"

namespace battle::api {
namespace {

using Name = gameAPI::Unit::Name;

constexpr unsigned kCommandersConfig = 14;
constexpr unsigned kModesConfig = 27;
constexpr int kQOR = 1;

Team otherTeam(Team team) {
    return team == Team::Left ? Team::Right : Team::Left;
}

bool isSilenced(const BattleUnit& unit) {
    return unit.getParamsLogic().getParams().mEnergyBlocked;
}

} // namespace

CommanderOrdersEnergy::CommanderOrdersEnergy(Battlefield* battlefield, int battleKind)
    : mBattlefield(battlefield) {
    const float f = battleKind == kQOR
                        ? remoteConfig(kModesConfig).getElemByPath("trench_assault.energy_coeff").getFloat(1)
                        : 1;
    const plist::Elem actions = remoteConfig(kCommandersConfig).getElemByPath("commanders.actions");
    const auto amount = [&](const char* key) { return f * actions.getElem(key).getFloat(0); };
    mAbilityUse = amount("ability_use");
    mIncomeHit = amount("income_hit");
    mKill = amount("kill");
    mOutcomeHit = amount("outcome_hit");
    mUnitDeath = amount("unit_death");
}

void CommanderOrdersEnergy::addListener(Listener* listener) {
    if (listener && mListeners.canAdd())
        mListeners.add(listener);
}

void CommanderOrdersEnergy::_tell(Team team, Name name, int kind, float amount) {
    for (Listener* listener : mListeners)
        listener->onEnergy(team, name, kind, amount);
}

void CommanderOrdersEnergy::onBattleEvent(const battle::BattleEvent& event) {
    if (event.type < BattleEvent::UnitHitTarget || event.type > BattleEvent::UnitDeath || !mBattlefield)
        return;
    const std::vector<BattleUnit*>& units = mBattlefield->getBattleUnitList();
    const auto found = std::find_if(units.begin(), units.end(),
                                    [&](const BattleUnit* unit) { return unit->getUID() == event.firstId; });
    BattleUnit* battleUnit = found != units.end() ? *found : nullptr;
    if (!BATTLE_FAIL_TO(battleUnit))
        return;
    const auto team = Team(event.get<int32_t>(16));
    const auto name = Name(event.get<int32_t>(20));
    const bool silenced = isSilenced(*battleUnit);
    switch (event.type) {
    case BattleEvent::UnitHitTarget: {
        const float fireRate = event.get<float>(24);
        if (!silenced && Name(event.get<int32_t>(28)) != Name::Headquarters && fireRate > 0)
            _tell(team, name, OutcomeHit, mOutcomeHit / fireRate);
        break;
    }
    case BattleEvent::UnitHit:
        if (!silenced && name != Name::Headquarters)
            _tell(team, name, IncomeHit, mIncomeHit);
        break;
    case BattleEvent::UnitAbilityUsed:
        if (!silenced)
            _tell(team, name, AbilityUse, mAbilityUse);
        break;
    case BattleEvent::UnitDeath: {
        if (name == Name::Barricade)
            break;
        const int killerUid = event.get<int32_t>(24);
        BattleUnit* killer = nullptr;
        for (BattleUnit* unit : units)
            killer = unit->getUID() == killerUid && killerUid != 0 ? unit : killer;
        if (killer) {
            killer->notifyCommanderEnergy(float(clampedTrunc<int>(double(mKill))));
            if (!isSilenced(*killer)) {
                const Team credited = otherTeam(team);
                _tell(credited, killer->getUnit().getName(), Kill, mKill);
                BattleEvent kill(BattleEvent::OrderKill, 0, 0, mBattlefield->getBattleTime());
                kill.set<int32_t>(16, int32_t(credited));
                mBattlefield->getBattleLog().onEvent(kill);
            }
        }
        if (!silenced)
            _tell(team, name, UnitDeath, mUnitDeath);
        break;
    }
    default:
        break;
    }
}

} // namespace battle::api

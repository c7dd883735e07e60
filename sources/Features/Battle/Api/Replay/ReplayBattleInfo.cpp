#include "sources/Features/Battle/Api/Replay/ReplayBattleInfo.h"

#include "TolmarEngine/native/core/prerequisites.h"

namespace battle::api {
namespace {

using battle::BattleEvent;

constexpr unsigned kAuraOffset = 16;
constexpr unsigned kAuraTeamOffset = 32;
constexpr unsigned kHealthOffset = 16;

// Appends unless the list is full, which is reported.
void append(ReplayBattleInfo::Auras& auras, const battle::AuraRecord& aura) {
    if (TOLMAR_SOFT_ASSERT(auras.canAdd()))
        auras.add(aura);
}

} // namespace

void ReplayBattleInfo::onBattleEvent(const BattleEvent& event) {
    if (event.isAbilityEvent())
        return;
    switch (event.type) {
    case BattleEvent::UnitAura: {
        const auto aura = event.get<battle::AuraRecord>(kAuraOffset);
        if (event.secondId == 0) {
            append(mUnitlessAuras, aura);
            return;
        }
        const auto [it, isNew] = mUnits.try_emplace(event.secondId);
        if (isNew)
            it->second.team = event.get<int32_t>(kAuraTeamOffset);
        append(it->second.auras, aura);
        return;
    }
    case BattleEvent::TeamPower:
        mStrength[0] = {event.get<uint32_t>(16), event.get<uint32_t>(20)};
        mStrength[1] = {event.get<uint32_t>(24), event.get<uint32_t>(28)};
        return;
    case BattleEvent::UnitHealth:
        if (event.get<int32_t>(kHealthOffset) == 0)
            mUnits.erase(event.secondId);
        return;
    default:
        return;
    }
}

ReplayBattleInfo::TeamStrength ReplayBattleInfo::getTeamStrength(int32_t team) const {
    return mStrength[team == 0 ? 0 : 1];
}

ReplayBattleInfo::Auras ReplayBattleInfo::getAuras(int32_t team) const {
    Auras ret;
    for (const auto& [uid, unit] : mUnits) {
        for (const battle::AuraRecord& aura : unit.auras) {
            const bool ownTeam = unit.team == team;
            if ((ownTeam && aura.positive) || (!ownTeam && !aura.positive))
                append(ret, aura);
        }
    }
    for (const battle::AuraRecord& aura : mUnitlessAuras) {
        if ((team == 0) == (aura.positive != 0))
            append(ret, aura);
    }
    return ret;
}

} // namespace battle::api

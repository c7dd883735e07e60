// What a replay page shows beside the battlefield while a replay plays: the
// auras in force per team and the two teams' strength, kept from the
// replayed events. Main thread; owned by the replay executor.
#pragma once

#include "TolmarEngine/native/tools/simple_array.h"
#include "sources/Features/Battle/Api/BattleEvent.h"

#include <cstdint>
#include <map>

namespace battle::api {

class ReplayBattleInfo : public battle::BattleEventListener {
public:
    static constexpr unsigned kMaxAuras = 32;
    using Auras = SimpleArray<battle::AuraRecord, kMaxAuras>;

    struct TeamStrength {
        uint32_t current = 0;
        uint32_t full = 0;
    };

    // Keeps type 44's auras (32 per unit and 32 without one; more are
    // reported and dropped), type 45's strengths, and forgets a unit's auras
    // when a type 8 tells health 0.
    void onBattleEvent(const battle::BattleEvent& event) override;

    // Team 0, or team 1 for any other value.
    TeamStrength getTeamStrength(int32_t team) const;
    // The increasing auras of the team's units and the decreasing ones of the
    // other team's, in ascending unit order, then those without a unit that
    // favour the team; at most 32 (more are reported and dropped).
    Auras getAuras(int32_t team) const;

private:
    struct UnitAuras {
        int32_t team = 0;
        Auras auras;
    };

    std::map<int32_t, UnitAuras> mUnits;
    Auras mUnitlessAuras;
    TeamStrength mStrength[2];
};

} // namespace battle::api

// How the second campaign tells the server that it was unlocked and that a
// battle started or ended (owner actions into the pending batch). Main thread
// only.
#pragma once

#include "sources/CommonApi/Battle/battle_records.h"

#include <vector>

namespace gameAPI::protocol {

// "unlock_feature" of SECOND_CAMPAIGN.
void secondCampaignUnlock();
// The (position, uid) pairs as the formation's maps, a position given twice
// keeping its first uid; the mission stays unset.
void secondCampaignAttackStart(const std::vector<Formation::Pair>& units,
                               const std::vector<Formation::Pair>& commanders);
// WIN for a victory, LOSE otherwise; both state lists are sent even when
// empty.
void secondCampaignAttackFinish(BattleResult result, const UnitStates& playerStates,
                                const UnitStates& enemyStates);

} // namespace gameAPI::protocol

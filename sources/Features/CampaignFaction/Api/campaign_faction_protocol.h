// How the faction campaign tells the server that it was unlocked, that a
// battle started or ended, and that the player rented reinforcements, bought
// fuel cans or collected an operation's reward (owner actions into the
// pending batch). Main thread only.
#pragma once

#include "sources/CommonApi/Battle/battle_records.h"
#include "sources/CommonApi/Units/Unit.h"
#include "sources/Features/CampaignFaction/Api/Logics/CampaignFactionMilitaryOperations.h"

#include <cstdint>
#include <string>
#include <vector>

namespace campaign_faction::api::protocol {

void action_unlockFeature();
// The formation's unit and commander pairs; the first of a pair is the map's
// key, and a key given twice keeps its first value.
void action_attackStart(const std::vector<gameAPI::Formation::Pair>& units,
                        const std::vector<gameAPI::Formation::Pair>& commanders, uint32_t mission,
                        gameAPI::Unit::Faction faction);
// LOSE when lost, else WIN; both state lists are sent even when empty.
void action_attackFinish(bool lost, const gameAPI::UnitStates& playerStates,
                         const gameAPI::UnitStates& enemyStates, gameAPI::Unit::Faction faction);
void action_rentReinforcements(const std::string& videoId, gameAPI::Unit::Faction faction);
void action_buyFuelCan(uint32_t amount);
void action_collectMilitaryOperationReward(CampaignFactionMilitaryOperations::Type operation,
                                           gameAPI::Unit::Faction faction);

} // namespace campaign_faction::api::protocol

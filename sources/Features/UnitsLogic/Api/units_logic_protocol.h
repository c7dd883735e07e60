// How the units features tell the server what the player did with units
// (owner actions, recorded into the pending batch) and ask it for summons
// (typed requests). Main thread only; a returned action belongs to the batch.
#pragma once

#include "sources/CommonApi/Resources/resource.h"
#include "sources/CommonApi/Units/Unit.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace proto_vantor {
class SummonUnitsByDogTagsResponse;
class SummonUnitsResponse;
class UnitReset;
} // namespace proto_vantor

namespace units_logic::api::protocol {

void action_lockUnit(uint32_t unitId, bool lock);
void action_upgradeUnit(uint32_t unitId, uint32_t levels);
void action_putOnEquipment(uint32_t unitId, const std::vector<uint32_t>& equipmentIds);
void action_takeOffEquipment(const std::vector<uint32_t>& equipmentIds);
void action_putOnMedal(uint32_t unitId, uint32_t medalId);
void action_takeOffMedal(uint32_t medalId);
void action_fuseUnits(uint32_t targetUnitId, const std::vector<uint32_t>& donorUnitIds);
void action_buyUnitSlots(uint32_t goldCount);
void action_changeSummonFaction(gameAPI::Unit::Faction faction);
proto_vantor::UnitReset* action_resetUnit(uint32_t unitId);
void action_fireUnit(uint32_t unitId);
void action_collectUnitsJournalReward(gameAPI::Unit::Name name);
void action_applyUnitSummonVolume(gameAPI::resource::Type type, gameAPI::Unit::Name name);
void action_addRareUnitForMissionWin(gameAPI::Unit::Name name);

// Summons: the input is blocked while they run and a failure restarts the
// game, so the callback only ever sees a parsed answer. Each returns the
// request's id, 0 when nothing was sent.
using SummonCallback = std::function<void(const proto_vantor::SummonUnitsResponse*)>;
using DogTagsSummonCallback = std::function<void(const proto_vantor::SummonUnitsByDogTagsResponse*)>;

uint32_t request_summonUnits(uint32_t count, bool byFolders, SummonCallback callback);
uint32_t request_summonUnitsByFactionFolders(uint32_t count, SummonCallback callback);
uint32_t request_summonFree(uint32_t count, SummonCallback callback);
uint32_t request_summonUnitsByPoints(uint32_t count, SummonCallback callback);
uint32_t request_summonUnitsByOffer(uint32_t count, SummonCallback callback);
uint32_t request_summonUnitsByDogTags(gameAPI::resource::Type type, uint64_t amount,
                                      DogTagsSummonCallback callback);

} // namespace units_logic::api::protocol

// How the equipment features tell the server what the player did with
// equipment (owner actions into the pending batch) and ask it for random sets
// and summons (typed requests). Main thread only.
#pragma once

#include "sources/CommonApi/Equip/Equip.h"
#include "sources/CommonApi/Resources/resource.h"

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace proto_vantor::summon {
class SummonEquipmentsResponse;
} // namespace proto_vantor::summon

namespace proto_vantor {
class OpenRandomEquipmentSetResponse;
} // namespace proto_vantor

namespace equip_logic::api::protocol {

// (equipment uid, count) of each donor, in the caller's order.
using DonorEquipments = std::vector<std::pair<uint32_t, uint32_t>>;

// Donors keep their order and counts (0 included); resources whose amount is
// 0 are left out.
void action_upgradeEquipment(uint32_t equipmentId, const DonorEquipments& donors,
                             const gameAPI::resource::Amounts& resources);
void action_applyEquipmentSet(gameAPI::resource::Type setType, gameAPI::Unit::Type unitType,
                              gameAPI::Unit::EquipSlot slot, gameAPI::Unit::Faction faction);
void action_setEquipmentFaction(uint32_t equipmentId, gameAPI::resource::Type emblemType,
                                gameAPI::Unit::Faction faction);

// The input is blocked while these run and a failure restarts the game, so
// the callback only ever sees a parsed answer. Each returns the request's id,
// 0 when nothing was sent.
using OpenSetCallback = std::function<void(const proto_vantor::OpenRandomEquipmentSetResponse*)>;
using SummonCallback = std::function<void(const proto_vantor::summon::SummonEquipmentsResponse*)>;

uint32_t request_openRandomEquipmentSet(gameAPI::resource::Type setType, uint64_t amount,
                                        OpenSetCallback callback);
uint32_t request_summonEquipments(uint32_t count, bool byFolders, SummonCallback callback);
uint32_t request_summonEquipmentsByFactionFolders(uint32_t count, SummonCallback callback);
uint32_t request_summonEquipmentsFree(uint32_t count, SummonCallback callback);
uint32_t request_summonEquipmentsByOffer(uint32_t count, SummonCallback callback);

} // namespace equip_logic::api::protocol

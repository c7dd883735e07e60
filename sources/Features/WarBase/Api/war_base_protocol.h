// How the war base tells the server what the player built, upgraded,
// collected and researched (owner actions into the pending batch), and asks
// it for the arsenals' equipment (a typed request). Main thread only; a
// returned action belongs to the batch.
#pragma once

#include "sources/CommonApi/Resources/resource.h"
#include "sources/CommonApi/Units/Unit.h"
#include "sources/Features/WarBase/Api/Buildings/Building.h"

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace proto_vantor {
class CollectEquipmentFromArsenalResponse;
class CollectExtraBuilderOffer;
class UnlockFeature;
class VisitEventsPage;
} // namespace proto_vantor

namespace war_base::api::protocol {

// One building's share of a collection.
struct CollectedResource {
    uint32_t buildingId = 0;
    gameAPI::resource::Type type{};
    uint64_t amount = 0;
};

// The parameter a research raises.
struct ResearchKey {
    gameAPI::Unit::Attribute attribute{};
    gameAPI::Unit::Type unitType{};
    gameAPI::Unit::Faction faction{};
};

using ResourceAmounts = std::vector<std::pair<gameAPI::resource::Type, uint64_t>>;

void action_addBuilding(Building::Type type, uint32_t place, bool instant);
void action_upgradeBuildingStart(uint32_t buildingId);
void action_upgradeBuildingInstant(uint32_t buildingId);
void action_upgradeBuildingFinishNow(uint32_t buildingId);
// One entry per building; a building named twice keeps its first record.
void action_collectAllResources(const std::vector<CollectedResource>& collected);
void action_claimFastReward(uint32_t rewardNumber);
proto_vantor::CollectExtraBuilderOffer* action_collectExtraBuilderOffer();
void action_buyBuilder();
proto_vantor::VisitEventsPage* action_visitEventsPage();
// Every price record is sent, amounts of 0 included.
void action_upgradeParameterResearch(const ResearchKey& key, const ResourceAmounts& price);
proto_vantor::UnlockFeature* action_unlockWarBase();

// The input is blocked while it runs and a failure restarts the game. The
// request's id, 0 when nothing was sent.
using ArsenalsCallback = std::function<void(const proto_vantor::CollectEquipmentFromArsenalResponse*)>;
uint32_t request_collectEquipmentFromAllArsenals(ArsenalsCallback callback);

} // namespace war_base::api::protocol

#include "sources/Features/WarBase/Api/war_base_protocol.h"

#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Context/Protocol/Proto/user_actions.pb.h"
#include "sources/Context/Protocol/protocol_private.h"

namespace war_base::api::protocol {
namespace {

namespace game = gameAPI::protocol;

proto_vantor::WarBaseActions* warBaseActions() {
    return game::createOwnerUserAction()->mutable_war_base_actions();
}

proto_vantor::UncategorizedActions* uncategorizedActions() {
    return game::createOwnerUserAction()->mutable_uncategorized_actions();
}

void fillResource(proto_vantor::Resource* resource, gameAPI::resource::Type type, uint64_t amount) {
    resource->set_resource_type(gameAPI::resource::typeToProto(type));
    resource->set_amount(amount);
}

} // namespace

void action_addBuilding(Building::Type type, uint32_t place, bool instant) {
    proto_vantor::WarBaseActions* actions = warBaseActions();
    const auto fill = [&](auto* building) {
        building->set_building_type(Building::toProto(type));
        building->set_place(place);
    };
    if (instant)
        fill(actions->mutable_add_building_instant());
    else
        fill(actions->mutable_add_building());
}

void action_upgradeBuildingStart(uint32_t buildingId) {
    warBaseActions()->mutable_upgrade_building_start()->set_building_id(buildingId);
}

void action_upgradeBuildingInstant(uint32_t buildingId) {
    warBaseActions()->mutable_upgrade_building_instant()->set_building_id(buildingId);
}

void action_upgradeBuildingFinishNow(uint32_t buildingId) {
    warBaseActions()->mutable_upgrade_building_finish_now()->set_building_id(buildingId);
}

void action_collectAllResources(const std::vector<CollectedResource>& collected) {
    auto* byBuilding = warBaseActions()->mutable_collect_all_resources()->mutable_resources_by_building_ids();
    for (const CollectedResource& record : collected) {
        proto_vantor::Resource resource;
        fillResource(&resource, record.type, record.amount);
        byBuilding->insert({record.buildingId, std::move(resource)});
    }
}

void action_claimFastReward(uint32_t rewardNumber) {
    uncategorizedActions()->mutable_claim_fast_reward()->set_number_of_reward(rewardNumber);
}

proto_vantor::CollectExtraBuilderOffer* action_collectExtraBuilderOffer() {
    proto_vantor::CollectExtraBuilderOffer* offer = warBaseActions()->mutable_collect_extra_builder_offer();
    offer->set_any_int(1);
    return offer;
}

void action_buyBuilder() {
    warBaseActions()->mutable_buy_builder();
}

proto_vantor::VisitEventsPage* action_visitEventsPage() {
    return uncategorizedActions()->mutable_visit_events_page();
}

void action_upgradeParameterResearch(const ResearchKey& key, const ResourceAmounts& price) {
    proto_vantor::researches::UpgradeParameterResearch* research =
        uncategorizedActions()->mutable_upgrade_parameter_research();
    proto_vantor::researches::ParameterResearchKey* protoKey = research->mutable_key();
    protoKey->set_faction(gameAPI::Unit::factionToProto(key.faction));
    protoKey->set_parameter(gameAPI::Unit::attributeToProto(key.attribute));
    protoKey->set_unit_class(gameAPI::Unit::typeToProto(key.unitType));
    for (const auto& [type, amount] : price)
        fillResource(research->add_resources(), type, amount);
}

proto_vantor::UnlockFeature* action_unlockWarBase() {
    proto_vantor::UnlockFeature* unlock = uncategorizedActions()->mutable_unlock_feature();
    unlock->set_feature(proto_vantor::WAR_BASE);
    return unlock;
}

uint32_t request_collectEquipmentFromAllArsenals(ArsenalsCallback callback) {
    const proto_vantor::CollectEquipmentFromAllArsenalsRequest request;
    return game::_request<proto_vantor::CollectEquipmentFromArsenalResponse>(
        std::move(callback), "/proto_gs_api/owner/collect_equipment_from_all_arsenals", request,
        game::InputPolicy::BlockInput, true);
}

} // namespace war_base::api::protocol

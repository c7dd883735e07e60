#include "sources/Features/UnitsLogic/Api/units_logic_protocol.h"

#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Context/Protocol/Proto/user_actions.pb.h"
#include "sources/Context/Protocol/protocol_private.h"

#include <utility>

namespace units_logic::api::protocol {
namespace {

namespace game = gameAPI::protocol;
using gameAPI::protocol::InputPolicy;

proto_vantor::UnitsActions* unitsActions() {
    return game::createOwnerUserAction()->mutable_units_actions();
}

template <class Request> uint32_t summon(const char* path, uint32_t count, SummonCallback callback) {
    Request request;
    request.set_count(count);
    return game::_request<proto_vantor::SummonUnitsResponse>(std::move(callback), path, request,
                                                             InputPolicy::BlockInput, true);
}

} // namespace

void action_lockUnit(uint32_t unitId, bool lock) {
    proto_vantor::UnitsActions* actions = unitsActions();
    if (lock)
        actions->mutable_unit_lock()->set_unit_id(unitId);
    else
        actions->mutable_unit_unlock()->set_unit_id(unitId);
}

void action_upgradeUnit(uint32_t unitId, uint32_t levels) {
    proto_vantor::UnitUpgrade* upgrade = unitsActions()->mutable_unit_upgrade();
    upgrade->set_unit_id(unitId);
    upgrade->set_levels_count(levels);
}

void action_putOnEquipment(uint32_t unitId, const std::vector<uint32_t>& equipmentIds) {
    proto_vantor::EquipmentPutOnUnit* putOn =
        game::createOwnerUserAction()->mutable_equipment_actions()->mutable_equipment_put_on_unit();
    putOn->set_unit_id(unitId);
    for (uint32_t id : equipmentIds)
        putOn->add_equipment_ids(id);
}

void action_takeOffEquipment(const std::vector<uint32_t>& equipmentIds) {
    proto_vantor::EquipmentTakeOff* takeOff =
        game::createOwnerUserAction()->mutable_equipment_actions()->mutable_equipment_take_off();
    for (uint32_t id : equipmentIds)
        takeOff->add_equipment_ids(id);
}

void action_putOnMedal(uint32_t unitId, uint32_t medalId) {
    proto_vantor::MedalPutOnUnit* putOn =
        game::createOwnerUserAction()->mutable_medals_actions()->mutable_medal_put_on_unit();
    putOn->set_unit_id(unitId);
    putOn->add_medal_ids(medalId);
}

void action_takeOffMedal(uint32_t medalId) {
    game::createOwnerUserAction()->mutable_medals_actions()->mutable_medal_take_off()->add_medal_ids(medalId);
}

void action_fuseUnits(uint32_t targetUnitId, const std::vector<uint32_t>& donorUnitIds) {
    proto_vantor::UnitFuse* fuse = unitsActions()->mutable_unit_fuse();
    fuse->set_target_unit_id(targetUnitId);
    for (uint32_t id : donorUnitIds)
        fuse->add_donor_unit_ids(id);
}

void action_buyUnitSlots(uint32_t goldCount) {
    unitsActions()->mutable_buy_unit_slots()->set_gold_count(goldCount);
}

void action_changeSummonFaction(gameAPI::Unit::Faction faction) {
    // Converted first, so a report comes before the action exists.
    const proto_vantor::Faction value = gameAPI::Unit::factionToProto(faction);
    unitsActions()->mutable_change_summon_faction()->set_faction(value);
}

proto_vantor::UnitReset* action_resetUnit(uint32_t unitId) {
    proto_vantor::UnitReset* reset = unitsActions()->mutable_unit_reset();
    reset->set_unit_id(unitId);
    return reset;
}

void action_fireUnit(uint32_t unitId) {
    unitsActions()->mutable_firing_unit()->set_unit_id(unitId);
}

void action_collectUnitsJournalReward(gameAPI::Unit::Name name) {
    unitsActions()->mutable_collect_units_journal_reward()->set_unit_type(gameAPI::Unit::nameToProto(name));
}

void action_applyUnitSummonVolume(gameAPI::resource::Type type, gameAPI::Unit::Name name) {
    proto_vantor::ApplyUnitSummonVolume* apply = unitsActions()->mutable_apply_unit_summon_volume();
    apply->set_resource_type(gameAPI::resource::typeToProto(type));
    apply->set_unit_type(gameAPI::Unit::nameToProto(name));
}

void action_addRareUnitForMissionWin(gameAPI::Unit::Name name) {
    unitsActions()->mutable_add_rare_unit_for_mission_win()->set_unit_type(gameAPI::Unit::nameToProto(name));
}

uint32_t request_summonUnits(uint32_t count, bool byFolders, SummonCallback callback) {
    return summon<proto_vantor::SummonUnitsRequest>(byFolders ? "/proto_gs_api/owner/summon_units_by_folders"
                                                              : "/proto_gs_api/owner/summon_units_by_gold",
                                                    count, std::move(callback));
}

uint32_t request_summonUnitsByFactionFolders(uint32_t count, SummonCallback callback) {
    return summon<proto_vantor::SummonUnitsRequest>("/proto_gs_api/owner/summon_units_by_faction_folders",
                                                    count, std::move(callback));
}

uint32_t request_summonFree(uint32_t count, SummonCallback callback) {
    return summon<proto_vantor::SummonUnitsRequest>("/proto_gs_api/owner/summon_free", count,
                                                    std::move(callback));
}

uint32_t request_summonUnitsByPoints(uint32_t count, SummonCallback callback) {
    return summon<proto_vantor::SummonUnitsByPointsRequest>("/proto_gs_api/owner/summon_units_by_points",
                                                            count, std::move(callback));
}

uint32_t request_summonUnitsByOffer(uint32_t count, SummonCallback callback) {
    return summon<proto_vantor::SummonUnitsByPointsRequest>("/proto_gs_api/owner/summon_units_by_offer",
                                                            count, std::move(callback));
}

uint32_t request_summonUnitsByDogTags(gameAPI::resource::Type type, uint64_t amount,
                                      DogTagsSummonCallback callback) {
    proto_vantor::SummonUnitsByDogTagsRequest request;
    proto_vantor::Resource* resource = request.mutable_resource();
    resource->set_resource_type(gameAPI::resource::typeToProto(type));
    resource->set_amount(amount);
    return game::_request<proto_vantor::SummonUnitsByDogTagsResponse>(
        std::move(callback), "/proto_gs_api/owner/summon_units_by_dog_tags", request, InputPolicy::BlockInput,
        true);
}

} // namespace units_logic::api::protocol

#include "sources/Features/EquipLogic/Api/equip_logic_protocol.h"

#include "sources/CommonApi/Summon/summon_request.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Context/Protocol/Proto/user_actions.pb.h"

namespace equip_logic::api::protocol {
namespace {

namespace game = gameAPI::protocol;
using gameAPI::Unit;
using proto_vantor::summon::PaymentType;

// Every equipment summon shares the path; the payment tells them apart.
constexpr const char* kSummonPath = "/proto_gs_api/summon/summon_equipments";

proto_vantor::EquipmentActions* equipmentActions() {
    return game::createOwnerUserAction()->mutable_equipment_actions();
}

uint32_t summon(uint32_t count, PaymentType payment, SummonCallback callback) {
    return gameAPI::requestSummon(kSummonPath, count, payment, std::move(callback));
}

} // namespace

void action_upgradeEquipment(uint32_t equipmentId, const DonorEquipments& donors,
                             const gameAPI::resource::Amounts& resources) {
    proto_vantor::UpgradeEquipmentAction* upgrade = equipmentActions()->mutable_upgrade_equipment();
    upgrade->set_equipment_id(equipmentId);
    for (const auto& [uid, count] : donors) {
        proto_vantor::ShortEquipmentDesc* donor = upgrade->add_donor_equipments();
        donor->set_equipment_id(uid);
        donor->set_count(count);
    }
    gameAPI::resource::addPaidToProto(resources, upgrade->mutable_upgrade_resources());
}

void action_applyEquipmentSet(gameAPI::resource::Type setType, Unit::Type unitType, Unit::EquipSlot slot,
                              Unit::Faction faction) {
    proto_vantor::ApplyEquipmentSet* apply = equipmentActions()->mutable_apply_equipment_set();
    apply->set_resource_type(gameAPI::resource::typeToProto(setType));
    apply->set_equip_type(gameAPI::Equip::typeToProto(unitType, slot));
    apply->set_faction(Unit::factionToProto(faction));
}

void action_setEquipmentFaction(uint32_t equipmentId, gameAPI::resource::Type emblemType,
                                Unit::Faction faction) {
    proto_vantor::SetEquipmentFaction* set = equipmentActions()->mutable_set_equipment_faction();
    set->set_equipment_id(equipmentId);
    set->set_faction(Unit::factionToProto(faction));
    set->set_emblem_type(gameAPI::resource::typeToProto(emblemType));
}

uint32_t request_openRandomEquipmentSet(gameAPI::resource::Type setType, uint64_t amount,
                                        OpenSetCallback callback) {
    proto_vantor::OpenRandomEquipmentSetRequest request;
    proto_vantor::Resource* resource = request.mutable_resource();
    resource->set_resource_type(gameAPI::resource::typeToProto(setType));
    resource->set_amount(amount);
    return game::_request<proto_vantor::OpenRandomEquipmentSetResponse>(
        std::move(callback), "/proto_gs_api/owner/open_random_equipment_set", request,
        game::InputPolicy::BlockInput, true);
}

uint32_t request_summonEquipments(uint32_t count, bool byFolders, SummonCallback callback) {
    return summon(count, byFolders ? proto_vantor::summon::FOLDERS : proto_vantor::summon::GOLD,
                  std::move(callback));
}

uint32_t request_summonEquipmentsByFactionFolders(uint32_t count, SummonCallback callback) {
    return summon(count, proto_vantor::summon::FACTION_FOLDERS, std::move(callback));
}

uint32_t request_summonEquipmentsFree(uint32_t count, SummonCallback callback) {
    return summon(count, proto_vantor::summon::FREE, std::move(callback));
}

uint32_t request_summonEquipmentsByOffer(uint32_t count, SummonCallback callback) {
    return summon(count, proto_vantor::summon::SUMMON_OFFER, std::move(callback));
}

} // namespace equip_logic::api::protocol

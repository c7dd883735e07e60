#include "sources/Features/CommandersLogic/Api/commanders_logic_protocol.h"

#include "sources/Context/Protocol/Proto/journals.pb.h"
#include "sources/Context/Protocol/Proto/summon.pb.h"
#include "sources/Context/Protocol/Proto/user_actions.pb.h"
#include "sources/Context/Protocol/protocol_private.h"

#include <utility>

namespace commanders_logic::api::protocol {
namespace {

namespace game = gameAPI::protocol;
using gameAPI::Commander;

proto_vantor::CommanderActions* commanderActions() {
    return game::createOwnerUserAction()->mutable_commander_actions();
}

template <class Request> uint32_t summon(const char* path, const Request& request, SummonCallback callback) {
    return game::_request<proto_vantor::summon::SummonCommandersResponse>(
        std::move(callback), path, request, game::InputPolicy::BlockInput, true);
}

uint32_t summonCount(const char* path, uint32_t count, SummonCallback callback) {
    proto_vantor::summon::SummonCommandersRequest request;
    request.set_count(count);
    return summon(path, request, std::move(callback));
}

} // namespace

void action_lockCommander(uint32_t commanderId, bool lock) {
    proto_vantor::CommanderActions* actions = commanderActions();
    (lock ? actions->mutable_commander_lock() : actions->mutable_commander_unlock())
        ->set_commander_id(commanderId);
}

void action_upgradeCommander(uint32_t commanderId, uint32_t levels) {
    proto_vantor::CommanderUpgrade* upgrade = commanderActions()->mutable_commander_upgrade();
    upgrade->set_commander_id(commanderId);
    upgrade->set_levels_count(levels);
}

void action_fuseCommanders(uint32_t targetId, const std::vector<uint32_t>& donorIds) {
    proto_vantor::CommanderFuse* fuse = commanderActions()->mutable_commander_fuse();
    fuse->set_target_commander_id(targetId);
    for (uint32_t id : donorIds)
        fuse->add_donor_commander_ids(id);
}

void action_buyCommanderSlots(uint32_t gold) {
    commanderActions()->mutable_buy_commander_slots()->set_gold_count(gold);
}

void action_resetCommander(uint32_t commanderId) {
    commanderActions()->mutable_commander_reset()->set_commander_id(commanderId);
}

void action_collectCommandersJournalReward(Commander::Name name) {
    game::createOwnerUserAction()
        ->mutable_journal_actions()
        ->mutable_collect_commanders_journal_reward()
        ->set_commander_type(Commander::nameToProto(name));
}

void action_applyCommanderSummonVolume(gameAPI::resource::Type type, Commander::Name name) {
    proto_vantor::ApplyCommanderSummonVolume* apply =
        commanderActions()->mutable_apply_commander_summon_volume();
    apply->set_resource_type(gameAPI::resource::typeToProto(type));
    apply->set_commander_type(Commander::nameToProto(name));
}

uint32_t request_summonCommanders(uint32_t count, bool byFolders, SummonCallback callback) {
    return summonCount(byFolders ? "/proto_gs_api/summon/summon_commanders_by_folders"
                                 : "/proto_gs_api/summon/summon_commanders_by_gold",
                       count, std::move(callback));
}

uint32_t request_summonCommandersByFactionFolders(uint32_t count, SummonCallback callback) {
    return summonCount("/proto_gs_api/summon/summon_commanders_by_faction_folders", count,
                       std::move(callback));
}

uint32_t request_summonCommandersFree(uint32_t count, SummonCallback callback) {
    return summonCount("/proto_gs_api/summon/summon_commanders_free", count, std::move(callback));
}

uint32_t request_summonCommandersByPoints(uint32_t count, SummonCallback callback) {
    return summonCount("/proto_gs_api/summon/summon_commanders_by_points", count, std::move(callback));
}

uint32_t request_summonCommandersByDogTags(gameAPI::resource::Type type, uint64_t amount,
                                           SummonCallback callback) {
    proto_vantor::summon::SummonCommandersByDogTagsRequest request;
    proto_vantor::Resource* resource = request.mutable_resource();
    resource->set_resource_type(gameAPI::resource::typeToProto(type));
    resource->set_amount(amount);
    return summon("/proto_gs_api/summon/summon_commanders_by_dog_tags", request, std::move(callback));
}

uint32_t request_summonCommandersByOffer(uint32_t count, SummonCallback callback) {
    return summonCount("/proto_gs_api/summon/summon_commanders_by_offer", count, std::move(callback));
}

} // namespace commanders_logic::api::protocol

#include "sources/Features/ResourcesLogic/Api/resources_logic_protocol.h"

#include "sources/CommonApi/Summon/summon_request.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Context/Protocol/Proto/user_actions.pb.h"

namespace resources_logic::api::protocol {
namespace {

namespace game = gameAPI::protocol;
using proto_vantor::summon::PaymentType;

// Every amplifier summon shares the path; the payment tells them apart.
constexpr const char* kSummonPath = "/proto_gs_api/summon/summon_amplifiers";

uint32_t summon(uint32_t count, PaymentType payment, SummonCallback callback) {
    return gameAPI::requestSummon(kSummonPath, count, payment, std::move(callback));
}

proto_vantor::UncategorizedActions* uncategorizedActions() {
    return game::createOwnerUserAction()->mutable_uncategorized_actions();
}

} // namespace

void action_applyFactionEmblemSet(gameAPI::resource::Type setType, gameAPI::Unit::Faction faction,
                                  uint32_t count) {
    proto_vantor::ApplyFactionEmblemSet* apply = uncategorizedActions()->mutable_apply_faction_emblem_set();
    apply->set_emblem_set_type(gameAPI::resource::typeToProto(setType));
    apply->set_faction(gameAPI::Unit::factionToProto(faction));
    apply->set_count(count);
}

proto_vantor::SearchToolClickAction* action_searchToolClick(int clickType) {
    proto_vantor::SearchToolClickAction* click = uncategorizedActions()->mutable_search_tool_click();
    click->set_click_type(static_cast<proto_vantor::SearchToolClickType>(clickType));
    return click;
}

uint32_t request_openRandomFactionEmblemSet(gameAPI::resource::Type setType, uint32_t count,
                                            OpenSetCallback callback) {
    proto_vantor::OpenRandomFactionEmblemSetRequest request;
    proto_vantor::Resource* resource = request.mutable_resource();
    resource->set_resource_type(gameAPI::resource::typeToProto(setType));
    resource->set_amount(count);
    return game::_request<proto_vantor::OpenRandomFactionEmblemSetResponse>(
        std::move(callback), "/proto_gs_api/owner/open_random_faction_emblem_set", request,
        game::InputPolicy::BlockInput, true);
}

uint32_t request_summonAmplifiers(uint32_t count, bool byFolders, SummonCallback callback) {
    return summon(count, byFolders ? proto_vantor::summon::FOLDERS : proto_vantor::summon::GOLD,
                  std::move(callback));
}

uint32_t request_summonAmplifiersByFactionFolders(uint32_t count, SummonCallback callback) {
    return summon(count, proto_vantor::summon::FACTION_FOLDERS, std::move(callback));
}

uint32_t request_summonAmplifiersFree(uint32_t count, SummonCallback callback) {
    return summon(count, proto_vantor::summon::FREE, std::move(callback));
}

uint32_t request_summonAmplifiersByOffer(uint32_t count, SummonCallback callback) {
    return summon(count, proto_vantor::summon::SUMMON_OFFER, std::move(callback));
}

} // namespace resources_logic::api::protocol

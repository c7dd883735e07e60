#include "sources/Features/Alliances/Api/alliances_protocol.h"

#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Context/Protocol/Proto/user_actions.pb.h"
#include "sources/Context/Protocol/protocol_private.h"
#include "sources/Features/Alliances/Api/alliance_types.h"

#include <utility>

namespace alliances::api::protocol {
namespace {

namespace game = gameAPI::protocol;
namespace alliance = proto_vantor::alliance;

alliance::AllianceActions* allianceActions() {
    return game::createOwnerUserAction()->mutable_alliance_actions();
}

alliance::EditAllianceAction* edit(alliance::EditAllianceActionType kind, const std::string& allianceId) {
    alliance::EditAllianceAction* action = allianceActions()->mutable_edit_alliance();
    action->set_action_type(kind);
    action->set_internal_alliance_id(allianceId);
    return action;
}

} // namespace

void action_editDescription(const std::string& allianceId, const std::string& description) {
    edit(alliance::EDIT_DESCRIPTION, allianceId)->set_description(description);
}

void action_editSocialLink(const std::string& allianceId, const std::string& socialLink) {
    edit(alliance::EDIT_SOCIAL_LINK, allianceId)->set_social_link(socialLink);
}

void action_editRequiredPower(const std::string& allianceId, uint64_t requiredPower) {
    edit(alliance::EDIT_REQUIRED_POWER, allianceId)->set_required_power_for_join(requiredPower);
}

void action_editJoinType(const std::string& allianceId, int joinType) {
    edit(alliance::EDIT_JOIN_TYPE, allianceId)->set_join_type(joinTypeToProto(joinType));
}

void action_exitAlliance(const std::string& allianceId) {
    allianceActions()->mutable_exit_alliance()->set_internal_alliance_id(allianceId);
}

void action_kickMember(const std::string& allianceId, const std::string& memberId, int kickReason) {
    alliance::KickMemberAction* kick = allianceActions()->mutable_kick_member();
    kick->set_internal_alliance_id(allianceId);
    kick->set_kicked_member_id(memberId);
    kick->set_kick_reason(static_cast<alliance::KickReasonType>(kickReason));
}

void action_setMemberType(const std::string& allianceId, const std::string& memberId, int memberType) {
    alliance::SetMemberTypeAction* set = allianceActions()->mutable_set_member_type();
    set->set_internal_alliance_id(allianceId);
    set->set_target_member_id(memberId);
    set->set_member_type(memberTypeToProto(memberType));
}

void action_joinAlliance(const std::string& allianceId) {
    allianceActions()->mutable_join_alliance()->set_internal_alliance_id(allianceId);
}

void action_setLeader(const std::string& allianceId, const std::string& memberId) {
    alliance::SetLeaderAction* set = allianceActions()->mutable_set_leader();
    set->set_internal_alliance_id(allianceId);
    set->set_target_member_id(memberId);
}

uint32_t request_createAlliance(const std::string& title, CreateCallback callback) {
    alliance::CreateAllianceRequest request;
    request.set_title(title);
    request.set_join_type(alliance::JOIN_OPEN);
    request.set_required_power_for_join(0);
    return game::_request<alliance::CreateAllianceResponse>(std::move(callback),
                                                            "proto_gs_api/alliances/create_alliance", request,
                                                            game::InputPolicy::BlockInputLateIndicator, true);
}

uint32_t request_getAllianceInfo(const std::string& allianceId, InfoCallback callback) {
    proto_vantor::GetAllianceInfoRequest request;
    request.set_internal_alliance_id(allianceId);
    request.set_include_members(true);
    return game::_request<proto_vantor::GetAllianceInfoResponse>(
        std::move(callback), "proto_gs_api/owner/get_alliance_info", request, game::InputPolicy::Background,
        true);
}

uint32_t request_getBestFittingAlliance(BestFittingCallback callback) {
    return game::_request<alliance::GetBestFittingAllianceResponse>(
        std::move(callback), "proto_gs_api/alliances/get_best_fitting_alliance",
        alliance::GetBestFittingAllianceRequest(), game::InputPolicy::BlockInputLateIndicator, true);
}

uint32_t request_getRecommendedAlliances(RecommendedCallback callback) {
    return game::_request<alliance::GetRecommendedAlliancesResponse>(
        std::move(callback), "proto_gs_api/alliances/get_recommended_alliances",
        alliance::GetRecommendedAlliancesRequest(), game::InputPolicy::Background, true);
}

uint32_t request_searchAlliance(const std::string& titleOrExternalId, SearchCallback callback) {
    alliance::SearchAllianceRequest request;
    request.set_alliance_title_or_external_id(titleOrExternalId);
    return game::_request<alliance::SearchAllianceResponse>(std::move(callback),
                                                            "proto_gs_api/alliances/search_alliance", request,
                                                            game::InputPolicy::Background, true);
}

} // namespace alliances::api::protocol

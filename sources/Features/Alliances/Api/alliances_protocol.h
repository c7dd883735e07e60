// How the alliances feature and its search popup tell the server what the
// player did in an alliance (owner actions into the pending batch) and
// create, look up, recommend and search alliances (typed requests). Main
// thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace proto_vantor::alliance {
class CreateAllianceResponse;
class GetBestFittingAllianceResponse;
class GetRecommendedAlliancesResponse;
class SearchAllianceResponse;
} // namespace proto_vantor::alliance

namespace proto_vantor {
class GetAllianceInfoResponse;
} // namespace proto_vantor

namespace alliances::api::protocol {

// One edit per action; an empty text or a power of 0 travels as absent while
// the edit's kind and the alliance id always travel. The join and member
// types are the feature's own (see alliance_types.h); the kick reason is a
// protocol KickReasonType number.
void action_editDescription(const std::string& allianceId, const std::string& description);
void action_editSocialLink(const std::string& allianceId, const std::string& socialLink);
void action_editRequiredPower(const std::string& allianceId, uint64_t requiredPower);
void action_editJoinType(const std::string& allianceId, int joinType);
void action_exitAlliance(const std::string& allianceId);
void action_kickMember(const std::string& allianceId, const std::string& memberId, int kickReason);
void action_setMemberType(const std::string& allianceId, const std::string& memberId, int memberType);
void action_joinAlliance(const std::string& allianceId);
void action_setLeader(const std::string& allianceId, const std::string& memberId);

// A failure restarts the game, so a callback only ever sees a parsed answer
// (an alliance error in the answer is no failure). Each returns the
// request's id, 0 when nothing was sent.
using CreateCallback = std::function<void(const proto_vantor::alliance::CreateAllianceResponse*)>;
using InfoCallback = std::function<void(const proto_vantor::GetAllianceInfoResponse*)>;
using BestFittingCallback =
    std::function<void(const proto_vantor::alliance::GetBestFittingAllianceResponse*)>;
using RecommendedCallback =
    std::function<void(const proto_vantor::alliance::GetRecommendedAlliancesResponse*)>;
using SearchCallback = std::function<void(const proto_vantor::alliance::SearchAllianceResponse*)>;

// An open alliance without a power requirement; later changes are edits.
// Input blocked with the late indicator.
uint32_t request_createAlliance(const std::string& title, CreateCallback callback);
// With its members, in the background.
uint32_t request_getAllianceInfo(const std::string& allianceId, InfoCallback callback);
// Input blocked with the late indicator.
uint32_t request_getBestFittingAlliance(BestFittingCallback callback);
// In the background.
uint32_t request_getRecommendedAlliances(RecommendedCallback callback);
// By title or external id, no other filter; in the background.
uint32_t request_searchAlliance(const std::string& titleOrExternalId, SearchCallback callback);

} // namespace alliances::api::protocol

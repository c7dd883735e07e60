#include "sources/Features/Tops/Api/tops_protocol.h"

#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Context/Protocol/Proto/user_actions.pb.h"
#include "sources/Context/Protocol/protocol_private.h"
#include "sources/Tools/request_cache.h"

#include <string>
#include <utility>

namespace tops::api::protocol {
namespace {

namespace game = gameAPI::protocol;

constexpr const char* kTopInfoPath = "/proto_gs_api/owner/top_info";
constexpr int kTopInfoLifetimeSeconds = 3600;

} // namespace

void action_collectMilestoneReward(Tops::TopType type, uint32_t milestoneValue) {
    proto_vantor::CollectTopsMilestoneReward* reward = game::createOwnerUserAction()
                                                           ->mutable_uncategorized_actions()
                                                           ->mutable_collect_tops_milestone_reward();
    reward->set_top_type(Tops::typeToProto(type));
    reward->set_milestone_value(milestoneValue);
}

uint32_t request_topInfo(Tops::TopType type, TopInfoCallback callback) {
    return game::_request<proto_vantor::TopInfoResponse>(
        std::move(callback), kTopInfoPath, _makeTopInfoRequest(type), game::InputPolicy::Background, false);
}

void setupTopInfoCache() {
    request_cache::setLifetime(kTopInfoPath, kTopInfoLifetimeSeconds);
}

bool isTopInfoOutdated(Tops::TopType type) {
    if (!request_cache::isCacheable(kTopInfoPath))
        return false;
    return !request_cache::isFresh(kTopInfoPath, _makeTopInfoRequest(type).SerializeAsString());
}

void resetTopInfoCache(Tops::TopType type) {
    std::string bytes;
    if (_makeTopInfoRequest(type).SerializeToString(&bytes))
        request_cache::remove(kTopInfoPath, bytes);
}

proto_vantor::TopInfoRequest _makeTopInfoRequest(Tops::TopType type) {
    proto_vantor::TopInfoRequest request;
    request.set_top_type(Tops::typeToProto(type));
    return request;
}

} // namespace tops::api::protocol

#include "sources/Features/Battle/Api/battle_requests.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/tools/MemoryBuffer.h"
#include "sources/Context/Protocol/Proto/replays.pb.h"
#include "sources/Context/Protocol/Proto/user_actions.pb.h"
#include "sources/Context/Protocol/protocol_private.h"
#include "sources/Context/context.h"
#include "sources/Features/Battle/Api/Replay/ReplayInfo.h"

#include <string>
#include <utility>

namespace battle::api::protocol {
namespace {

constexpr const char* kSaveReplayPath = "proto_gs_api/replays/save_replay";
constexpr const char* kGetReplayBodyPath = "proto_gs_api/replays/get_replay_body";

proto_vantor::FormationActions* formationActions() {
    return gameAPI::protocol::createOwnerUserAction()->mutable_formation_actions();
}

} // namespace

uint32_t request_saveReplay(const ReplayInfo& info, const MemoryBuffer& body,
                            std::function<void(bool)> callback) {
    proto_vantor::replays::SaveReplayRequest request;
    if (info.isValid())
        info.toProto(*request.mutable_replay_info());
    request.set_replay_body(body.getData(), body.getSize());
    std::string bytes;
    if (!request.SerializeToString(&bytes)) {
        TOLMAR_SOFT_ASSERT(!"Fail to make request! Fail to serialize request message!");
        return 0;
    }
    auto handler = [callback = std::move(callback)](const GSProtocol::Response& response) {
        if (callback)
            callback(response.result == GSProtocol::RESULT_SUCCESS);
    };
    return gameAPI::protocol::_makeRequest(kSaveReplayPath, bytes, std::move(handler),
                                           gameAPI::protocol::InputPolicy::Background,
                                           gameAPI::context::getBgConcurrentQueue());
}

uint32_t
request_getReplayBody(const String& replayId,
                      std::function<void(const proto_vantor::replays::GetReplayBodyResponse*)> callback) {
    proto_vantor::replays::GetReplayBodyRequest request;
    request.set_replay_id(replayId.data(), replayId.length());
    return gameAPI::protocol::_request<proto_vantor::replays::GetReplayBodyResponse>(
        std::move(callback), kGetReplayBodyPath, request,
        gameAPI::protocol::InputPolicy::BlockInputLateIndicator, true);
}

void action_saveFormation(const gameAPI::Formation::Pairs& units,
                          const gameAPI::Formation::Pairs& commanders) {
    gameAPI::Formation(units, commanders)
        .save(formationActions()->mutable_save_formation()->mutable_formation());
}

void action_deleteFormation(uint32_t formationId) {
    formationActions()->mutable_delete_formation()->set_formation_id(formationId);
}

} // namespace battle::api::protocol

#include "sources/Features/RewardsLogic/Api/rewards_logic_protocol.h"

#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Context/Protocol/Proto/user_actions.pb.h"
#include "sources/Context/Protocol/protocol_private.h"

#include <utility>

namespace rewards_logic::api::protocol {

namespace game = gameAPI::protocol;

void action_collectVipSafe(SafeBox::Type type) {
    game::createOwnerUserAction()
        ->mutable_uncategorized_actions()
        ->mutable_collect_vip_safe()
        ->set_vip_safe_type(SafeBox::typeToProto(type));
}

uint32_t request_startBuyVipSafe(SafeBox::Type type, BuyCallback callback) {
    proto_vantor::StartBuyVipSafeRequest request;
    request.set_vip_safe_type(SafeBox::typeToProto(type));
    return game::_request<proto_vantor::StartBuyVipSafeResponse>(
        std::move(callback), "/proto_gs_api/owner/start_buy_vip_safe", request, game::InputPolicy::BlockInput,
        true);
}

} // namespace rewards_logic::api::protocol

// How the VIP safe boxes tell the server that a safe was collected (an owner
// action into the pending batch) and start buying one (a typed request).
// Main thread only.
#pragma once

#include "sources/Features/RewardsLogic/Api/SafeBox.h"

#include <cstdint>
#include <functional>

namespace proto_vantor {
class StartBuyVipSafeResponse;
} // namespace proto_vantor

namespace rewards_logic::api::protocol {

void action_collectVipSafe(SafeBox::Type type);

// The input is blocked while it runs and a failure restarts the game, so the
// callback only ever sees the (empty) parsed answer. The request's id, 0 when
// nothing was sent.
using BuyCallback = std::function<void(const proto_vantor::StartBuyVipSafeResponse*)>;
uint32_t request_startBuyVipSafe(SafeBox::Type type, BuyCallback callback);

} // namespace rewards_logic::api::protocol

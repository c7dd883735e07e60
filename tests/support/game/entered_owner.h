// An enter answer as the server gives it: the client refuses one without what
// every entered player has. Free of the test framework, for benches too.
#pragma once

#include "sources/Context/Protocol/Proto/owner.pb.h"

namespace game_test {

// `response` with an account id and the tutorial block where it leaves them
// out (an empty tutorial is a new player's, at the first lesson).
inline proto_vantor::OwnerEnterResponse asEntered(proto_vantor::OwnerEnterResponse response) {
    proto_vantor::PlayerInfo* info = response.mutable_profile()->mutable_player_info();
    if (info->account_id().empty())
        info->set_account_id("acc-test");
    response.mutable_tutorial();
    return response;
}

} // namespace game_test

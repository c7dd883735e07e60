// Puts the player into an alliance, or out of one, by loading the alliances
// feature of the entered context again from an owner state. Main thread of
// the test only.
#pragma once

#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Features/Alliances/Api/Alliances.h"

#include <google/protobuf/text_format.h>
#include <gtest/gtest.h>

#include <string>

namespace game_test {

// `membership` is the body of "player_alliance_info"; empty for none. The
// feature's lock stays as it was.
inline void loadAlliances(const std::string& membership) {
    proto_vantor::OwnerEnterResponse response;
    ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString("player_alliance_info { " + membership + " }",
                                                              &response));
    alliances::api::Alliances* alliances = alliances::api::Alliances::get();
    ASSERT_NE(alliances, nullptr);
    const gameAPI::Feature::UnlockCondition condition = alliances->getUnlockCondition();
    const bool locked = alliances->isLocked();
    ASSERT_TRUE(alliances->load(response));
    alliances->lock(condition);
    if (!locked)
        alliances->unlock();
}

} // namespace game_test

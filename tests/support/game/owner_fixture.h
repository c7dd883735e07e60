// The text-format messages under tests/fixtures/ (owner states under owner/
// and owner_edges/, battle sides under attack/), read into their protocol
// messages, and the least owner enter of a player past the tutorial. Main
// thread of the test only; the caller owns the copy.
#pragma once

#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "tests/support/base/paths.h"
#include "tests/support/game/entered_owner.h"

#include <google/protobuf/text_format.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace game_test {

// `path` is relative to tests/fixtures/.
template <class Message> Message textFixture(const std::string& path) {
    std::ifstream in(test_support::sourceDir() + "/tests/fixtures/" + path);
    std::stringstream text;
    text << in.rdbuf();
    Message message;
    EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(text.str(), &message)) << path;
    return message;
}

template <class Message> Message ownerFixture(const std::string& name) {
    return textFixture<Message>("owner/" + name);
}

// An owner state at the edges of the model (under owner_edges/): answers the
// client must refuse or repair, and players whose run takes a failure path,
// which scripts/run does not offer.
inline proto_vantor::OwnerEnterResponse edgeOwnerFixture(const std::string& name) {
    return textFixture<proto_vantor::OwnerEnterResponse>("owner_edges/" + name);
}

// An entered player past the tutorial and nothing else: without the completed
// tutorial the player is a new one, whose game starts the first lesson.
inline proto_vantor::OwnerEnterResponse pastTheTutorial() {
    proto_vantor::OwnerEnterResponse response;
    response.mutable_tutorial()->mutable_campaign_tutorial()->set_is_complete(true);
    return asEntered(response);
}

} // namespace game_test

// Renaming through real libcurl at the loopback fixture server: the name as
// the server received it, and the empty answer reaching the callback.
#include "sources/Features/PlayerInfo/Api/player_info_protocol.h"
#include "tests/support/game/wrapper_loopback.h"

namespace {

namespace profile = player_info::api::protocol;

class PlayerInfoLoopback : public game_test::WrapperLoopback {};

TEST_F(PlayerInfoLoopback, RenamingPostsTheNameAndGetsTheEmptyAnswer) {
    constexpr const char* kPath = "/proto_gs_api/owner/set_name";
    ASSERT_TRUE(scriptAnswer(kPath, proto_vantor::OwnerSetNameResponse()));

    bool answered = false;
    ASSERT_NE(profile::request_setName("Iron Wolf",
                                       [&](const proto_vantor::OwnerSetNameResponse* response) {
                                           answered = response != nullptr;
                                       }),
              0u);
    ASSERT_TRUE(pumpUntil([&] { return answered; }));

    const auto records = recordsOf(kPath);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(decoded("proto_vantor.OwnerSetNameRequest", "owner.proto", messageOf(records[0])),
              "name: \"Iron Wolf\"\n");
    EXPECT_TRUE(page_hooks_recorder::restarts().empty());
}

} // namespace

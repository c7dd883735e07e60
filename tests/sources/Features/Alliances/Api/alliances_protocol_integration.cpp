// The alliance wrappers through real libcurl at the loopback fixture server:
// member actions as the server received them, and a search answered.
#include "sources/Features/Alliances/Api/alliances_protocol.h"
#include "tests/support/game/wrapper_loopback.h"

namespace {

namespace protocol = alliances::api::protocol;
namespace alliance = proto_vantor::alliance;

class AllianceLoopback : public game_test::WrapperLoopback {};

TEST_F(AllianceLoopback, MemberActionsArriveAndASearchReachesTheCallback) {
    protocol::action_joinAlliance("a9");
    protocol::action_kickMember("a9", "m3", 1);
    const auto batch = sendBatch();
    ASSERT_EQ(batch.actions_size(), 2);
    EXPECT_EQ(batch.actions(1).uid(), batch.actions(0).uid() + 1);
    EXPECT_EQ(batch.actions(0).alliance_actions().join_alliance().internal_alliance_id(), "a9");
    EXPECT_EQ(decoded("proto_vantor.alliance.AllianceActions", "alliance.proto",
                      batch.actions(1).alliance_actions().SerializeAsString()),
              "kick_member {\n  internal_alliance_id: \"a9\"\n  kicked_member_id: \"m3\"\n  kick_reason: "
              "KICK_REASON_LOW_ACTIVITY\n}\n");

    constexpr const char* kPath = "proto_gs_api/alliances/search_alliance";
    alliance::SearchAllianceResponse scripted;
    scripted.add_alliances()->set_title("Iron");
    ASSERT_TRUE(scriptAnswer(std::string("/") + kPath, scripted));
    std::string title;
    ASSERT_NE(protocol::request_searchAlliance("Iro",
                                               [&](const alliance::SearchAllianceResponse* response) {
                                                   title = response->alliances(0).title();
                                               }),
              0u);
    ASSERT_TRUE(pumpUntil([&] { return !title.empty(); }));
    EXPECT_EQ(title, "Iron");
    const auto records = recordsOf(kPath);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(decoded("proto_vantor.alliance.SearchAllianceRequest", "alliance.proto", messageOf(records[0])),
              "alliance_title_or_external_id: \"Iro\"\n");
}

} // namespace

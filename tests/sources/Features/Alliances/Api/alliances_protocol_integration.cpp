// The alliance wrappers through real libcurl at the loopback fixture server:
// member actions as the server received them, and a search answered; the
// server's own alliance answers from the owner folder: a delayed recommended
// list, searches by title and external id, and the
// alliance info of the leader's own alliance and of a listed one, and the
// owner's alliance as his actions and answers leave it.
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Features/Alliances/Api/alliances_protocol.h"
#include "tests/support/game/wrapper_loopback.h"

#include <map>
#include <string>
#include <vector>

namespace {

namespace protocol = alliances::api::protocol;
namespace alliance = proto_vantor::alliance;

class AllianceLoopback : public game_test::WrapperLoopback {
protected:
    // The titles a search for `text` answers with.
    std::vector<std::string> searched(const std::string& text) {
        std::vector<std::string> titles;
        bool answered = false;
        protocol::request_searchAlliance(text, [&](const alliance::SearchAllianceResponse* response) {
            for (const alliance::Alliance& found : response->alliances())
                titles.push_back(found.title());
            answered = true;
        });
        EXPECT_TRUE(pumpUntil([&] { return answered; })) << text;
        return titles;
    }
    proto_vantor::GetAllianceInfoResponse info(const std::string& allianceId) {
        proto_vantor::GetAllianceInfoResponse answer;
        bool answered = false;
        protocol::request_getAllianceInfo(allianceId,
                                          [&](const proto_vantor::GetAllianceInfoResponse* response) {
                                              answer = *response;
                                              answered = true;
                                          });
        EXPECT_TRUE(pumpUntil([&] { return answered; })) << allianceId;
        return answer;
    }
    // The members of the info answer by account id, with their ranks.
    std::map<std::string, int> members(const std::string& allianceId) {
        std::map<std::string, int> ranks;
        const proto_vantor::GetAllianceInfoResponse answer = info(allianceId);
        for (const proto_vantor::AlienProfile& member : answer.members())
            ranks[member.account_id()] = member.alliance_info().member_type();
        return ranks;
    }
};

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

TEST_F(AllianceLoopback, ADelayedRecommendedListIsTheFoldersAndSearchesMatchTitleOrId) {
    ASSERT_TRUE(server.scenario("no_alliance_cooldown.textproto"));
    ASSERT_TRUE(server.script(
        {{"path", "alliances/get_recommended_alliances"}, {"delay", 0.5}, {"owner_answer", true}}));
    std::vector<std::string> recommended;
    bool answered = false;
    protocol::request_getRecommendedAlliances([&](const alliance::GetRecommendedAlliancesResponse* response) {
        for (const alliance::Alliance& found : response->alliances())
            recommended.push_back(found.title());
        answered = true;
    });
    ASSERT_TRUE(pumpUntil([&] { return answered; }));
    // One alliance of each join type, and an open one at 50 of 50.
    EXPECT_EQ(recommended, (std::vector<std::string>{"Open Ranks", "Ask First", "Closed Gate",
                                                     "Stopped Watch", "Full House"}));
    EXPECT_EQ(recordsOf("alliances/get_recommended_alliances").back()["fault"], "reply");

    struct Case {
        const char* text;
        std::vector<std::string> titles;
    };
    for (const Case& c :
         {Case{"OPEN", {"Open Ranks"}}, Case{"FULL5", {"Full House"}}, Case{"full5", {}}, Case{"gate ", {}},
          Case{"o", {"Open Ranks", "Closed Gate", "Stopped Watch", "Full House"}}})
        EXPECT_EQ(searched(c.text), c.titles) << c.text;
    EXPECT_EQ(decoded("proto_vantor.alliance.SearchAllianceRequest", "alliance.proto",
                      messageOf(recordsOf("alliances/search_alliance").back())),
              "alliance_title_or_external_id: \"o\"\n");
}

TEST_F(AllianceLoopback, AllianceInfoIsTheOwnAllianceWithItsMembersOrAListedOne) {
    ASSERT_TRUE(server.scenario("alliance_leader.textproto"));
    const proto_vantor::GetAllianceInfoResponse own = info("all-1");
    EXPECT_EQ(own.members_size(), 5);
    // The member file's record over the enter's: its war points, the rest kept.
    EXPECT_EQ(own.alliance().war_points(), 1250u);
    EXPECT_EQ(own.alliance().description(), "Hold the line");
    EXPECT_EQ(own.alliance().social_link(), "https://chat.test/iron");
    EXPECT_EQ(decoded("proto_vantor.GetAllianceInfoRequest", "owner.proto",
                      messageOf(recordsOf("owner/get_alliance_info").back())),
              "internal_alliance_id: \"all-1\"\ninclude_members: true\n");

    const proto_vantor::GetAllianceInfoResponse full = info("all-full");
    EXPECT_EQ(full.alliance().title(), "Full House");
    ASSERT_EQ(full.members_size(), 50);
    EXPECT_EQ(full.members(0).alliance_info().member_type(), alliance::LEADER);
    EXPECT_EQ(full.members(49).alliance_info().member_type(), alliance::REGULAR_MEMBER);

    const proto_vantor::GetAllianceInfoResponse unknown = info("all-none");
    EXPECT_FALSE(unknown.has_alliance());
    EXPECT_EQ(unknown.members_size(), 0);
}

// The fixture's own answer: a new open alliance of the title for an owner
// without one, none for a title another alliance holds or for a member.
TEST_F(AllianceLoopback, CreateIsAnsweredWithAnAllianceOnlyForAFreeTitleAndAnOwnerWithout) {
    struct Case {
        const char* owner;
        const char* title;
        bool created;
    };
    const Case cases[] = {{"enter_typical.textproto", "Bronze Bears", true},
                          {"enter_typical.textproto", "iron WOLVES", false},
                          {"alliance_leader.textproto", "Bronze Bears", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.owner) + " " + c.title);
        ASSERT_TRUE(server.scenario(c.owner));
        bool answered = false;
        alliance::CreateAllianceResponse received;
        ASSERT_NE(protocol::request_createAlliance(c.title,
                                                   [&](const alliance::CreateAllianceResponse* response) {
                                                       received = *response;
                                                       answered = true;
                                                   }),
                  0u);
        ASSERT_TRUE(pumpUntil([&] { return answered; }));
        ASSERT_EQ(received.has_alliance(), c.created);
        if (c.created) {
            EXPECT_EQ(received.alliance().title(), c.title);
            EXPECT_EQ(received.alliance().join_type(), alliance::JOIN_OPEN);
            EXPECT_EQ(received.alliance().member_count(), 1u);
            EXPECT_FALSE(received.alliance().internal_alliance_id().empty());
        }
    }
}

// The fixture keeps the owner's alliance as a server does: a join of an open
// alliance with room (a request to another changes nothing), leaving, the
// best-fitting answer, a creation, and the leader's edits and member changes.
TEST_F(AllianceLoopback, TheOwnersAllianceFollowsHisJoinsLeavingCreationAndTheLeadersChanges) {
    ASSERT_TRUE(server.scenario("no_alliance_cooldown.textproto"));
    protocol::action_joinAlliance("all-request");
    protocol::action_joinAlliance("all-full");
    sendBatch();
    EXPECT_EQ(members("all-request").count("acc-7f3a9c"), 0u);
    EXPECT_EQ(members("all-full").count("acc-7f3a9c"), 0u);
    protocol::action_joinAlliance("all-open");
    sendBatch();
    const std::map<std::string, int> joined = members("all-open");
    EXPECT_EQ(joined.size(), 13u);
    EXPECT_EQ(joined.at("acc-7f3a9c"), alliance::REGULAR_MEMBER);
    EXPECT_EQ(info("all-open").alliance().member_count(), 13u);
    protocol::action_exitAlliance("all-open");
    sendBatch();
    EXPECT_EQ(members("all-open").count("acc-7f3a9c"), 0u);

    // The open alliance with room that asks the least power.
    std::string fitting = "none";
    protocol::request_getBestFittingAlliance([&](const alliance::GetBestFittingAllianceResponse* response) {
        fitting = response->alliance().internal_alliance_id();
    });
    ASSERT_TRUE(pumpUntil([&] { return fitting != "none"; }));
    EXPECT_EQ(fitting, "all-open");
    EXPECT_EQ(members("all-open").count("acc-7f3a9c"), 1u);
    protocol::action_exitAlliance("all-open");
    sendBatch();

    std::string created;
    protocol::request_createAlliance("Bronze Bears", [&](const alliance::CreateAllianceResponse* response) {
        created = response->alliance().internal_alliance_id();
    });
    ASSERT_TRUE(pumpUntil([&] { return !created.empty(); }));
    EXPECT_EQ(members(created), (std::map<std::string, int>{{"acc-7f3a9c", alliance::LEADER}}));

    ASSERT_TRUE(server.scenario("alliance_leader.textproto"));
    protocol::action_editDescription("all-1", "New orders");
    protocol::action_editJoinType("all-1", 2);
    protocol::action_kickMember("all-1", "acc-000003", 3);
    protocol::action_setMemberType("all-1", "acc-000004", 1);
    protocol::action_setLeader("all-1", "acc-000002");
    sendBatch();
    const proto_vantor::GetAllianceInfoResponse led = info("all-1");
    EXPECT_EQ(led.alliance().description(), "New orders");
    EXPECT_EQ(led.alliance().join_type(), alliance::JOIN_BY_REQUEST);
    EXPECT_EQ(members("all-1"), (std::map<std::string, int>{{"acc-7f3a9c", alliance::VICE_LEADER},
                                                            {"acc-000002", alliance::LEADER},
                                                            {"acc-000004", alliance::VICE_LEADER},
                                                            {"acc-000005", alliance::REGULAR_MEMBER}}));
}

} // namespace

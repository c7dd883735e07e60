// The leaderboard wrappers: the milestone action, the leaderboard request and
// its hour in the request cache, kept per leaderboard kind.
#include "sources/Features/Tops/Api/tops_protocol.h"
#include "tests/support/game/enum_conversion.h"
#include "tests/support/game/wrapper_harness.h"

#include <string>

namespace {

namespace protocol = tops::api::protocol;
using TopType = tops::api::Tops::TopType;
using gameAPI::protocol::InputPolicy;

constexpr int kUncategorized = 3;

TEST(TopConversion, AddsOneInsideTheNineteenKindsAndReportsZeroOutside) {
    game_test::expectEnumConversion([](int v) { return int(tops::api::Tops::typeToProto(TopType(v))); }, 19,
                                    "TopType", "Tops/Api/Tops.cpp");
}

class TopWrappers : public game_test::WrapperTest {
protected:
    // One leaderboard fetch: whether it was posted, and what reached the
    // callback (the player count of the answer, -1 for none yet).
    struct Fetch {
        uint32_t id = 0;
        int players = -1;
        bool called = false;
    };
    Fetch fetch(TopType type) {
        auto result = std::make_shared<Fetch>();
        result->id = protocol::request_topInfo(type, [result](const proto_vantor::TopInfoResponse* response) {
            result->called = true;
            result->players = response ? response->top().members_size() : -1;
        });
        return *result;
    }
    // Answers the oldest running request with a leaderboard of `players`.
    void answerTop(int players) {
        proto_vantor::TopInfoResponse top;
        for (int i = 0; i < players; ++i)
            top.mutable_top()->add_members();
        const GSProtocol::RequestHandle request = waitStarted();
        ASSERT_NE(request, GS_HANDLE_INVALID);
        answer(request, top.SerializeAsString());
        frame();
    }
};

TEST_F(TopWrappers, TheMilestoneRewardLeavesThePlayerIdEmpty) {
    const ActionCase cases[] = {
        {"last kind", [] { protocol::action_collectMilestoneReward(TopType(18), 500); }, kUncategorized, 9,
         "top_type: 19 milestone_value: 500"},
        {"first kind", [] { protocol::action_collectMilestoneReward(TopType(0), 0); }, kUncategorized, 9,
         "top_type: 1"},
    };
    expectActions(cases);
}

TEST_F(TopWrappers, ALeaderboardIsFetchedInTheBackgroundAndAFailureGivesNull) {
    const PostCase cases[] = {
        {"first kind",
         [&] {
             return post<proto_vantor::TopInfoRequest, proto_vantor::TopInfoResponse>(
                 [](protocol::TopInfoCallback cb) { return protocol::request_topInfo(TopType(0), cb); });
         },
         "/proto_gs_api/owner/top_info", "top_type: 1", InputPolicy::Background, false},
    };
    expectPosts(cases);
}

TEST_F(TopWrappers, WithinTheHourASecondFetchIsAnsweredFromTheCache) {
    for (int type = 0; type < 19; ++type)
        EXPECT_FALSE(protocol::isTopInfoOutdated(TopType(type)));
    // Without a lifetime nothing is kept: the same kind goes out again.
    ASSERT_NE(fetch(TopType(2)).id, 0u);
    answerTop(1);
    ASSERT_NE(fetch(TopType(2)).id, 0u);
    answerTop(1);

    protocol::setupTopInfoCache();
    EXPECT_TRUE(protocol::isTopInfoOutdated(TopType(2)));
    const Fetch first = fetch(TopType(2));
    ASSERT_NE(first.id, 0u);
    answerTop(3);
    EXPECT_FALSE(protocol::isTopInfoOutdated(TopType(2)));
    EXPECT_TRUE(protocol::isTopInfoOutdated(TopType(3)));

    frames.advance(3500);
    const Fetch cached = fetch(TopType(2));
    EXPECT_EQ(cached.id, 0u);
    EXPECT_TRUE(cached.called);
    EXPECT_EQ(cached.players, 3);
    EXPECT_TRUE(running().empty());

    // Past the hour the entry is dropped and the kind is fetched again.
    frames.advance(101);
    EXPECT_TRUE(protocol::isTopInfoOutdated(TopType(2)));
    const Fetch stale = fetch(TopType(2));
    EXPECT_NE(stale.id, 0u);
    EXPECT_FALSE(stale.called);
    answerTop(4);
}

TEST_F(TopWrappers, ResettingAKindDropsOnlyItsOwnEntry) {
    protocol::setupTopInfoCache();
    for (int type : {5, 6}) {
        ASSERT_NE(fetch(TopType(type)).id, 0u);
        answerTop(type);
    }
    protocol::resetTopInfoCache(TopType(5));
    EXPECT_TRUE(protocol::isTopInfoOutdated(TopType(5)));
    EXPECT_FALSE(protocol::isTopInfoOutdated(TopType(6)));
    EXPECT_EQ(fetch(TopType(6)).players, 6);
    const Fetch again = fetch(TopType(5));
    EXPECT_NE(again.id, 0u);
    EXPECT_FALSE(again.called);
    answerTop(7);
    EXPECT_EQ(fetch(TopType(5)).players, 7);
}

TEST_F(TopWrappers, EveryHelperKeysTheCacheByTheSameBytes) {
    const std::string bytes = protocol::_makeTopInfoRequest(TopType(4)).SerializeAsString();
    EXPECT_EQ(bytes, std::string("\x08\x05", 2));
    protocol::setupTopInfoCache();
    const std::string stored =
        proto_vantor::TopInfoResponse().SerializeAsString() + std::string("\x0a\x00", 2);
    request_cache::setResponse("/proto_gs_api/owner/top_info", bytes, stored.data(), int(stored.size()));
    EXPECT_FALSE(protocol::isTopInfoOutdated(TopType(4)));
    EXPECT_TRUE(fetch(TopType(4)).called);
    protocol::resetTopInfoCache(TopType(4));
    EXPECT_TRUE(request_cache::getResponse("/proto_gs_api/owner/top_info", bytes).empty());
}

} // namespace

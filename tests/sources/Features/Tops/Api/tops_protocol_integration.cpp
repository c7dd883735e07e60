// The leaderboard wrappers through real libcurl at the loopback fixture
// server: a leaderboard fetched once per hour, whatever the callers ask.
#include "sources/Features/Tops/Api/tops_protocol.h"
#include "tests/support/game/wrapper_loopback.h"

namespace {

namespace protocol = tops::api::protocol;
using TopType = tops::api::Tops::TopType;

class TopLoopback : public game_test::WrapperLoopback {};

TEST_F(TopLoopback, TwoFetchesOfOneKindWithinTheHourReachTheServerOnce) {
    constexpr const char* kPath = "/proto_gs_api/owner/top_info";
    protocol::setupTopInfoCache();
    proto_vantor::TopInfoResponse scripted;
    scripted.mutable_top()->set_own_place(17);
    ASSERT_TRUE(scriptAnswer(kPath, scripted));

    uint32_t place = 0;
    const auto keepPlace = [&](const proto_vantor::TopInfoResponse* response) {
        place = response ? response->top().own_place() : 0;
    };
    ASSERT_NE(protocol::request_topInfo(TopType(7), keepPlace), 0u);
    ASSERT_TRUE(pumpUntil([&] { return place != 0; }));
    EXPECT_EQ(place, 17u);

    place = 0;
    EXPECT_EQ(protocol::request_topInfo(TopType(7), keepPlace), 0u);
    EXPECT_EQ(place, 17u);
    const auto records = recordsOf(kPath);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(decoded("proto_vantor.TopInfoRequest", "owner.proto", messageOf(records[0])),
              "top_type: WAR_BASE_POWER\n");
}

} // namespace

// A commander summon through real libcurl at the loopback fixture server: the
// exact bytes as the server received them, and its scripted answer reaching
// the callback.
#include "sources/Features/CommandersLogic/Api/commanders_logic_protocol.h"
#include "tests/support/game/wrapper_loopback.h"

namespace {

namespace commanders = commanders_logic::api::protocol;
using Response = proto_vantor::summon::SummonCommandersResponse;

class CommandersLoopback : public game_test::WrapperLoopback {};

TEST_F(CommandersLoopback, ASummonPostsItsExactBytesAndGetsTheScriptedCommanders) {
    constexpr const char* kPath = "/proto_gs_api/summon/summon_commanders_by_folders";
    Response scripted;
    scripted.add_commanders()->set_commander_id(41);
    scripted.add_commanders()->set_commander_id(42);
    ASSERT_TRUE(scriptAnswer(kPath, scripted));

    std::vector<uint32_t> received;
    ASSERT_NE(commanders::request_summonCommanders(10, true,
                                                   [&](const Response* response) {
                                                       for (const auto& commander : response->commanders())
                                                           received.push_back(commander.commander_id());
                                                   }),
              0u);
    ASSERT_TRUE(pumpUntil([&] { return !received.empty(); }));
    EXPECT_EQ(received, (std::vector<uint32_t>{41, 42}));

    const auto records = recordsOf(kPath);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]["path"], kPath);
    EXPECT_EQ(decoded("proto_vantor.summon.SummonCommandersRequest", "summon.proto", messageOf(records[0])),
              "count: 10\n");
    EXPECT_TRUE(page_hooks_recorder::restarts().empty());
}

} // namespace

// Owner action batches through real libcurl against the loopback fixture
// server while their answers are lost, held or late, with and without the
// game queue's retries, and while the server crashes and comes back: the
// server's log shows every batch applied once, and a batch the client gave up
// on is neither sent again nor numbered over after the owner is entered
// again, nor applied once that enter superseded it. The client's own time-out
// is waited for in real time.
#include "sources/Context/Protocol/Proto/user_actions.pb.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/context_loopback.h"

#include <set>

namespace {

namespace context = gameAPI::context;
namespace protocol = gameAPI::protocol;
using Uids = std::vector<uint32_t>;

constexpr int kTimeoutSeconds = 5;
// Each enter hands out uids of its own, this many past the enter before it.
constexpr uint32_t kSessionUids = 100000;

class ApplyOnceLoopback : public game_test::ContextLoopback {
protected:
    void TearDown() override {
        // No held answer outlives the test.
        server.release();
        ContextLoopback::TearDown();
    }

    void enterWithRetries(int retries) {
        game_test::installConfigText(0, "<key>game</key><dict><key>network</key><dict>"
                                        "<key>request_retry_count</key><integer>" +
                                            std::to_string(retries) + "</integer></dict></dict>");
        context::testing::setGameQueueTimeout(kTimeoutSeconds);
        ASSERT_NO_FATAL_FAILURE(startContext());
        ASSERT_NO_FATAL_FAILURE(enterOwner());
    }

    // Records one batch of two actions and posts it.
    static void sendBatch() {
        for (int i = 0; i < 2; ++i)
            protocol::createOwnerUserAction()->mutable_war_base_actions()->mutable_buy_builder();
        protocol::flushUserActions();
    }

    bool nothingInFlight() { return protocol::testing::applyRequestsInFlight().empty(); }

    // The server's decisions on the batches it answered: the uids of those
    // it applied, and why it refused the others it answered first ("" for a
    // repeat it answered again).
    std::vector<Uids> applied() {
        std::vector<Uids> batches;
        for (const auto& record : server.records("apply"))
            if (record["applied"].get<bool>())
                batches.push_back(record["uids"].get<Uids>());
        return batches;
    }
    std::vector<std::string> refusals() {
        std::vector<std::string> reasons;
        for (const auto& record : server.records("apply"))
            if (!record["applied"].get<bool>())
                reasons.push_back(record["refused"].is_null() ? "" : record["refused"].get<std::string>());
        return reasons;
    }
    size_t decisions() { return server.records("apply").size(); }
};

void expectEachUidOnce(const std::vector<Uids>& batches) {
    std::set<uint32_t> seen;
    for (const Uids& uids : batches)
        for (uint32_t uid : uids)
            EXPECT_TRUE(seen.insert(uid).second) << "uid " << uid << " applied twice";
}

TEST_F(ApplyOnceLoopback, BatchesSentAgainAfterLostHeldOrLateAnswersAreAppliedOnce) {
    ASSERT_NO_FATAL_FAILURE(enterWithRetries(3));
    // The first batch: done and its answer lost, then held past the client's
    // time-out; the third copy is answered.
    ASSERT_TRUE(server.script(
        {{"path", "owner/apply_actions"}, {"action", "drop"}, {"owner_answer", true}, {"count", 1}}));
    ASSERT_TRUE(server.script(
        {{"path", "owner/apply_actions"}, {"action", "hold"}, {"owner_answer", true}, {"count", 1}}));
    sendBatch();
    ASSERT_TRUE(pumpUntil([&] { return nothingInFlight(); }));
    ASSERT_TRUE(server.release());
    ASSERT_TRUE(pumpUntil([&] { return decisions() == 3; }));

    // The second: answered by the server after the client's time-out, while
    // or after its retry is answered.
    ASSERT_TRUE(server.script({{"path", "owner/apply_actions"},
                               {"delay", kTimeoutSeconds + 2},
                               {"owner_answer", true},
                               {"count", 1}}));
    sendBatch();
    ASSERT_TRUE(pumpUntil([&] { return nothingInFlight(); }));
    ASSERT_TRUE(pumpUntil([&] { return decisions() == 5; }));

    EXPECT_EQ(recordsOf(game_test::kApplyPath).size(), 5u);
    const std::vector<Uids> batches = applied();
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_EQ(batches[0], (Uids{10000, 10001}));
    EXPECT_EQ(batches[1], (Uids{10002, 10003}));
    expectEachUidOnce(batches);
    EXPECT_TRUE(page_hooks_recorder::restarts().empty());
}

TEST_F(ApplyOnceLoopback, ABatchGivenUpOnIsRefusedOnceAnEnterSupersededItAndItsUidsNeverServeAnother) {
    ASSERT_NO_FATAL_FAILURE(enterWithRetries(0));
    ASSERT_TRUE(server.script(
        {{"path", "owner/apply_actions"}, {"action", "hold"}, {"owner_answer", true}, {"count", 1}}));
    sendBatch();
    ASSERT_TRUE(pumpUntil([] { return !page_hooks_recorder::restarts().empty(); }));
    EXPECT_EQ(page_hooks_recorder::restarts()[0].result, context::Result::NetworkTimeout);

    // The restart's full reset and enter, then the player acts again before
    // the server gets round to the held batch.
    context::stop();
    context::shutdown();
    ASSERT_NO_FATAL_FAILURE(startContext());
    ASSERT_NO_FATAL_FAILURE(enterOwner());
    sendBatch();
    ASSERT_TRUE(pumpUntil([&] { return nothingInFlight() && decisions() == 1; }));
    ASSERT_TRUE(server.release());
    ASSERT_TRUE(pumpUntil([&] { return decisions() == 2; }));

    const auto posts = recordsOf(game_test::kApplyPath);
    ASSERT_EQ(posts.size(), 2u) << "the batch given up on was sent again";
    EXPECT_NE(posts[0]["message_b64"], posts[1]["message_b64"]);
    // Only the batch after the enter: the held one, answered last, is of the
    // session the enter superseded, whose state the client no longer shows.
    EXPECT_EQ(applied(), (std::vector<Uids>{{10000 + kSessionUids, 10001 + kSessionUids}}));
    EXPECT_EQ(refusals(), (std::vector<std::string>{"superseded"}));
    EXPECT_EQ(page_hooks_recorder::restarts().size(), 1u);
}

// The server applies a batch and crashes before its answer reaches the
// client: the retry reaches the server come back (--restart), which answers
// it as a repeat, and the next enter hands out a session past it.
TEST_F(ApplyOnceLoopback, ABatchRetriedAcrossAServerCrashIsAppliedOnce) {
    ASSERT_NO_FATAL_FAILURE(enterWithRetries(5));
    // The first copy is applied and its answer lost; the retry is held at
    // the server until it crashes.
    ASSERT_TRUE(server.script(
        {{"path", "owner/apply_actions"}, {"action", "drop"}, {"owner_answer", true}, {"count", 1}}));
    ASSERT_TRUE(server.script({{"path", "owner/apply_actions"}, {"action", "hold"}, {"count", 1}}));
    sendBatch();
    ASSERT_TRUE(pumpUntil([&] { return recordsOf(game_test::kApplyPath).size() == 2; }));
    // No frame runs until the server is back: the next retry goes to it.
    server.kill();
    ASSERT_TRUE(server.restart());
    ASSERT_TRUE(pumpUntil([&] { return nothingInFlight(); }));
    EXPECT_GE(recordsOf(game_test::kApplyPath).size(), 3u);
    EXPECT_EQ(applied(), (std::vector<Uids>{{10000, 10001}}));
    EXPECT_EQ(refusals(), (std::vector<std::string>{""}));
    EXPECT_TRUE(page_hooks_recorder::restarts().empty());

    context::stop();
    context::shutdown();
    ASSERT_NO_FATAL_FAILURE(startContext());
    ASSERT_NO_FATAL_FAILURE(enterOwner());
    sendBatch();
    ASSERT_TRUE(pumpUntil([&] { return nothingInFlight(); }));
    EXPECT_EQ(applied(), (std::vector<Uids>{{10000, 10001}, {10000 + kSessionUids, 10001 + kSessionUids}}));
}

// The game's stop sends what the player did last and waits for its answer;
// an answer that does not come ends the wait at its bound, with the batch
// still the protocol client's, as a closing app leaves it.
TEST_F(ApplyOnceLoopback, TheStopDeliversThePendingActionsAndWaitsOnlyAsLongAsItsBound) {
    ASSERT_NO_FATAL_FAILURE(enterWithRetries(0));
    for (int i = 0; i < 2; ++i)
        protocol::createOwnerUserAction()->mutable_war_base_actions()->mutable_buy_builder();
    protocol::deliverBeforeStop(30);
    EXPECT_TRUE(nothingInFlight());
    EXPECT_EQ(applied(), (std::vector<Uids>{{10000, 10001}}));

    ASSERT_TRUE(server.script({{"path", "owner/apply_actions"}, {"action", "hold"}, {"count", 1}}));
    protocol::createOwnerUserAction()->mutable_war_base_actions()->mutable_buy_builder();
    protocol::deliverBeforeStop(0.5);
    EXPECT_EQ(protocol::testing::applyRequestsInFlight().size(), 1u);
    EXPECT_TRUE(page_hooks_recorder::restarts().empty());
}

} // namespace

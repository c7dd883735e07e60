// The replay page's body from the loopback fixture server through real
// libcurl: one request with the replay's id (as protoc decodes it) and its
// log line, a repeat answered from the request cache once the path has a
// lifetime, and an HTTP error, a refused answer or garbage restarting the
// game (as the page context's hooks hear it) without the page hearing of it.
#include "TolmarEngine/native/network/tolmar_curl.h"
#include "TolmarEngine/native/tools/MemoryBuffer.h"
#include "sources/Context/Protocol/protocol.h"
#include "sources/Features/Battle/Api/battle_requests.h"
#include "sources/Tools/request_cache.h"
#include "tests/sources/Context/Protocol/Proto/proto_test_tools.h"
#include "tests/sources/Features/Battle/UI/Replay/replay_page_fixture.h"
#include "tests/support/base/base64_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/engine/fixture_server.h"
#include "tests/support/game/page_hooks_recorder.h"
#include "tests/support/game/protocol_fixture.h"

#include <functional>
#include <optional>
#include <string>

namespace battle_page_replay_loopback {
namespace {

using battle::ui::BattlePageReplay;
using test_support::logs;

constexpr const char* kBodyPath = "/proto_gs_api/replays/get_replay_body";

class ReplayLoopback : public battle_replay_test::ReplayPageTest {
protected:
    void adjustStart(app::InitParams& params) override {
        ReplayPageTest::adjustStart(params);
        ASSERT_TRUE(mServer.start());
        gs_test::serverURL() = mServer.baseUrl();
        tolmar_curl::setCAFile(mServer.caFile().c_str());
        GSProtocol::testing::setTransportFactory(nullptr);
    }
    void SetUp() override {
        gameAPI::context::testing::setGameQueueTimeout(60);
        ReplayPageTest::SetUp();
    }
    void TearDown() override {
        ReplayPageTest::TearDown();
        gameAPI::context::testing::setGameQueueTimeout(0);
        tolmar_curl::setCAFile(nullptr);
    }
    // The server's owner, entered as the game enters it.
    void enter() override {
        bool answered = false;
        ASSERT_TRUE(gameAPI::context::request(gameAPI::context::Mode::Owner,
                                              [&](gameAPI::context::Result result, gameAPI::context::Mode,
                                                  const GSProtocol::Response*, const std::string& text) {
                                                  EXPECT_EQ(result, gameAPI::context::Result::OK) << text;
                                                  answered = true;
                                              }));
        ASSERT_TRUE(pumpUntil([&] { return answered; }));
        ASSERT_TRUE(gameAPI::context::switchToRequestedMode());
    }
    bool pumpUntil(const std::function<bool()>& condition) {
        return frames.pumpUntilReal(condition, 120000) >= 0;
    }
    // The recorded body in the server's replay store.
    void saveBody() {
        MemoryBuffer bytes;
        bytes.copyFrom(recording->body.data(), unsigned(recording->body.size()));
        std::optional<bool> saved;
        ASSERT_NE(battle::api::protocol::request_saveReplay(recording->info, bytes,
                                                            [&](bool success) { saved = success; }),
                  0u);
        ASSERT_TRUE(pumpUntil([&] { return saved.has_value(); }));
        ASSERT_EQ(saved, true);
    }
    std::vector<nlohmann::json> bodyRequests() const {
        std::vector<nlohmann::json> found;
        for (const auto& record : mServer.records("protocol"))
            if (record["path"] == kBodyPath)
                found.push_back(record);
        return found;
    }
    BattlePageReplay* openAndWaitForTheLog() {
        BattlePageReplay* page = open();
        EXPECT_NE(page, nullptr);
        if (!page)
            return nullptr;
        EXPECT_TRUE(pumpUntil([page] {
            return page->getExecutor().getReader().getState() == battle::api::LogReplayReader::State::Ready;
        }));
        return page;
    }

    test_support::FixtureServer mServer;
};

TEST_F(ReplayLoopback, AReplayNotKeptInMemoryIsFetchedOnceAndARepeatComesFromTheCache) {
    ASSERT_NO_FATAL_FAILURE(saveBody());
    ASSERT_NE(openAndWaitForTheLog(), nullptr);
    const auto asked = bodyRequests();
    ASSERT_EQ(asked.size(), 1u);
    const auto text =
        proto_test::Protoc::decode("proto_vantor.replays.GetReplayBodyRequest", "replays.proto",
                                   test_support::decodeBase64(asked[0]["message_b64"].get<std::string>()));
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, "replay_id: \"" + std::string(recording->info.replayId.data()) + "\"\n");
    EXPECT_TRUE(logs().contains(
        String("Replay body received, size: %ukb", unsigned(recording->body.size()) / 1024).data()));
    ASSERT_NO_FATAL_FAILURE(waitUntilReady());

    // Without a lifetime every opening asks again; with one, the answer kept.
    request_cache::setLifetime("proto_gs_api/replays/get_replay_body", 3600);
    ASSERT_NE(openAndWaitForTheLog(), nullptr);
    ASSERT_NE(openAndWaitForTheLog(), nullptr);
    EXPECT_EQ(bodyRequests().size(), 2u);
}

struct Fault {
    const char* label;
    nlohmann::json script;
};

const Fault kFaults[] = {
    {"http_error", {{"path", "replays/get_replay_body"}, {"action", "status"}, {"status", 500}}},
    {"refused",
     {{"path", "replays/get_replay_body"},
      {"status", false},
      {"error", {{"code", 500}, {"title", "Error"}, {"msg", "No such replay"}}}}},
    {"garbage", {{"path", "replays/get_replay_body"}, {"result_text", "not a message"}}},
};

class ReplayLoopbackFault : public ReplayLoopback, public testing::WithParamInterface<Fault> {};

TEST_P(ReplayLoopbackFault, RestartsTheGameAndThePageHearsNothing) {
    ASSERT_NO_FATAL_FAILURE(saveBody());
    ASSERT_TRUE(mServer.script(GetParam().script));
    BattlePageReplay* page = open();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(pumpUntil([] { return !page_hooks_recorder::restarts().empty(); }));
    EXPECT_EQ(page_hooks_recorder::restarts().size(), 1u);
    EXPECT_EQ(bodyRequests().size(), 1u);
    EXPECT_EQ(page->getExecutor().getReader().getState(), battle::api::LogReplayReader::State::Empty);
    EXPECT_FALSE(logs().contains("Replay body received"));
}

INSTANTIATE_TEST_SUITE_P(Answers, ReplayLoopbackFault, testing::ValuesIn(kFaults),
                         [](const testing::TestParamInfo<Fault>& info) {
                             return std::string(info.param.label);
                         });

} // namespace
} // namespace battle_page_replay_loopback

// The game context through real libcurl against the loopback fixture server:
// the server started and trusted, the engine with every module, the game's
// frame queues, the stand-ins reset and the test save; the test starts the
// context when its own services are up. Main thread of the test only;
// records are copies the test owns.
#pragma once

#include "TolmarEngine/native/common/account.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/network/tolmar_curl.h"
#include "sources/Context/Protocol/protocol.h"
#include "tests/sources/Context/Protocol/Proto/proto_test_tools.h"
#include "tests/support/base/base64_text.h"
#include "tests/support/engine/fixture_server.h"
#include "tests/support/game/context_fixture.h"
#include "tests/support/game/protocol_fixture.h"

#include <functional>
#include <string>
#include <vector>

namespace game_test {

class ContextLoopback : public gs_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(server.start());
        gs_test::serverURL() = server.baseUrl();
        tolmar_curl::setCAFile(server.caFile().c_str());
        bool accountService = false;
        startEngine([&](app::InitParams& params) {
            params.modules = app::kAllModules;
            std::snprintf(params.cachePath, sizeof(params.cachePath), "%s", cache.path().c_str());
            tabletScreen(params);
            adjustStart(params);
            accountService = (params.modules & app::MODULE_ACCOUNT) != 0;
        });
        mAccountSettled = !accountService || account::hasAccountId();
        createGameQueues();
        resetContextDoubles();
        registerDoublesInUnownedSlots();
        useTestSave();
        if (!mAccountSettled)
            mAccountSwitches.regEvent(event::number(event::Id::AccountIdSet),
                                      [this](void*) { mAccountSettled = true; });
        // Scenario answers without A/B-test values have their battle scale reported.
        test_support::logs().expectLog("!\"Invalid battle scale!\"");
        // No busy machine may reach the game queue's time-out.
        gameAPI::context::testing::setGameQueueTimeout(60);
    }

    // Changes the engine's start record last.
    virtual void adjustStart(app::InitParams&) {}

    void TearDown() override {
        mAccountSwitches.regEvent(event::number(event::Id::AccountIdSet), {});
        gameAPI::context::stop();
        request_cache::testing::reset();
        gameAPI::context::shutdown();
        dropTestSave();
        gameAPI::context::testing::setGameQueueTimeout(0);
        removeGameQueues();
        resetContextDoubles();
        EngineTest::TearDown();
        tolmar_curl::setCAFile(nullptr);
    }

    // globalInit and start, as the game root runs them.
    static void startContext() {
        ASSERT_TRUE(gameAPI::context::globalInit());
        gameAPI::context::start();
    }

    // Whether a new player's account service has had its answer: it switches
    // to the server's account over the test save's, on a busy machine only
    // once the test is under way.
    bool accountSettled() const { return mAccountSettled; }

    bool pumpUntil(const std::function<bool()>& condition) {
        return frames.pumpUntilReal(condition, 120000) >= 0;
    }

    // Requests the owner's state and switches to it once the server has
    // answered; the answer must be OK.
    void enterOwner() {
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

    // The protocol requests the server recorded for `path`, oldest first.
    std::vector<nlohmann::json> recordsOf(const std::string& path) {
        std::vector<nlohmann::json> found;
        for (const auto& record : server.records("protocol"))
            if (record["path"] == path)
                found.push_back(record);
        return found;
    }
    static std::string messageOf(const nlohmann::json& record) {
        return test_support::decodeBase64(record["message_b64"].get<std::string>());
    }
    // Flushes the queued owner actions and returns every action batch the
    // server received, as protoc prints them.
    std::string sentActions() {
        gameAPI::protocol::flushUserActions();
        EXPECT_TRUE(pumpUntil([] { return gameAPI::protocol::testing::applyRequestsInFlight().empty(); }));
        std::string all;
        for (const auto& record : recordsOf(kApplyPath))
            all += proto_test::Protoc::decode("proto_vantor.ApplyOwnerActionRequest", "owner.proto",
                                              messageOf(record))
                       .value_or("?");
        return all;
    }

    test_support::FixtureServer server;
    oracle::TempDir cache;

private:
    bool mAccountSettled = true;
    event::SmartListener mAccountSwitches;
};

} // namespace game_test

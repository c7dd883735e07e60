// A test fixture for the game context: the engine with its remote configs on
// the repository's bundle and a fresh cache, the game's frame queues, every
// double the context calls reset and the slots no group took filled with
// doubles, and helpers to post, answer and read the
// context's requests on the in-process transport. Main thread of the test only.
#pragma once

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "sources/Context/Neighbours/game_analytics.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Context/Protocol/protocol.h"
#include "sources/Context/context.h"
#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Features/Battle/Api/battle_registration.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Profile/PlayerSave.h"
#include "sources/Tools/game_queues.h"
#include "sources/Tools/request_cache.h"
#include "tests/TolmarEngine/native/network/GSProtocol/protocol_harness.h"
#include "tests/TolmarEngine/native/oracle.h"
#include "tests/support/context/fake_features.h"
#include "tests/support/game/game_fonts.h"
#include "tests/support/game/owner_fixture.h"
#include "tests/support/game/page_hooks_recorder.h"
#include "tests/support/game/protocol_fixture.h"
#include "tests/support/game/save_fixture.h"

#include <string>
#include <vector>

namespace game_test {

inline constexpr const char* kEnterPath = "/proto_gs_api/owner/enter";
inline constexpr const char* kPartialUpdatePath = "/proto_gs_api/owner/partial_update";
inline constexpr int kRootQueue = game_queues::kRoot;
inline constexpr int kGlobalTimersQueue = game_queues::kGlobalTimers;
inline constexpr int kFeatureTimersQueue = game_queues::kFeatureTimers;
// What the tutorial reports of an enter answer without a tutorial.
inline constexpr const char* kNewPlayerTutorialReport =
    "mCompleted || info.campaign_tutorial().step() != proto_vantor::TutorialStep::TUTORIAL_STEP_NOT_SET";

// The start record's screen, as a tablet reports it.
inline void tabletScreen(app::InitParams& params) {
    params.screenMaxSide = 1024;
    params.screenMinSide = 768;
}

// As the game root makes them.
inline void createGameQueues() {
    for (int queue : {kRootQueue, kGlobalTimersQueue, kFeatureTimersQueue})
        ASSERT_TRUE(game_queues::create(queue));
}

inline void removeGameQueues() {
    vary::removeQueue(kRootQueue);
    vary::removeQueue(kGlobalTimersQueue);
    vary::removeQueue(kFeatureTimersQueue);
}

// Every double the context calls, as at program start, and no feature slot
// filled with one.
inline void resetContextDoubles() {
    page_hooks_recorder::reset();
    request_cache::testing::reset();
    recordings::reset();
    unregisterDoubles();
    game_analytics::testing::reset();
    PlayerProfile::installInContext();
    battle::api::registerContextHooks();
    battle::api::BattleContext::get()->reset();
    gameAPI::protocol::testing::resetState();
}

// Counts the runs of a handler in the feature-timer queue, to see it paused.
struct FeatureTimerProbe {
    FeatureTimerProbe() {
        runs() = 0;
        vary::addHandler(&onUpdate, kFeatureTimersQueue);
    }
    ~FeatureTimerProbe() { vary::removeHandler(&onUpdate); }
    static int& runs() {
        static int count = 0;
        return count;
    }
    static void onUpdate(float) { ++runs(); }
};

// What a callback of a context request was called with.
struct Outcome {
    gameAPI::context::Result result;
    gameAPI::context::Mode mode;
    bool hadResponse;
    std::string text;
};

class ContextTest : public gs_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GSProtocol::testing::setTransportFactory(&gs_test::makeFakeTransport);
        startEngine([this](app::InitParams& params) {
            params.modules = app::kAllModules;
            std::snprintf(params.cachePath, sizeof(params.cachePath), "%s", cache.path().c_str());
            tabletScreen(params);
            adjustStart(params);
        });
        createGameQueues();
        resetContextDoubles();
        registerDoublesInUnownedSlots();
        useTestSave();
        // Bare enter answers carry no A/B-test values: the profile reports
        // their battle scale of 0.
        test_support::logs().expectLog("!\"Invalid battle scale!\"");
        // Nor a tutorial: it loads as a new player's, its step reported.
        test_support::logs().expectLog(kNewPlayerTutorialReport);
    }

    // Changes the engine's start record last.
    virtual void adjustStart(app::InitParams&) {}

    void TearDown() override {
        gameAPI::context::stop();
        // Nothing the test cached reaches a cache file.
        request_cache::testing::reset();
        gameAPI::context::shutdown();
        dropTestSave();
        removeGameQueues();
        resetContextDoubles();
        EngineTest::TearDown();
    }

    // globalInit and start, as the game root and the page context run them.
    void beginSession() {
        ASSERT_TRUE(gameAPI::context::globalInit());
        gameAPI::context::start();
    }

    gs_test::FakeTransport& transport() {
        return *static_cast<gs_test::FakeTransport*>(GSProtocol::testing::transport());
    }
    void frame() { frames.frame(); }

    // A callback that keeps what it is called with.
    gameAPI::context::RequestCallback recorder(std::vector<Outcome>& into) {
        return [&into](gameAPI::context::Result result, gameAPI::context::Mode mode,
                       const GSProtocol::Response* response, const std::string& text) {
            into.push_back({result, mode, response != nullptr, text});
        };
    }

    static std::string pathOf(GSProtocol::RequestHandle request) {
        const GSProtocol::PendingRequest* pending = GSProtocol::impl::findRequest(request);
        if (!pending)
            return {};
        const std::string url = pending->url.data();
        const size_t at = url.find("/proto_gs_api/");
        return at == std::string::npos ? url : url.substr(at);
    }
    static std::string messageOf(GSProtocol::RequestHandle request) {
        return gs_test::sentEnvelope(request).serialized_message();
    }

    // Frames until the transport runs a request to `path`; invalid if none
    // comes within a second of frames.
    GSProtocol::RequestHandle started(const std::string& path) {
        for (int i = 0; i < 60; ++i) {
            for (GSProtocol::RequestHandle request : transport().running)
                if (pathOf(request) == path)
                    return request;
            frame();
        }
        return GS_HANDLE_INVALID;
    }

    // Frames until the transport runs a request to `path`, answering the
    // batches of owner actions ahead of it on the game queue (their texts
    // added to `batches` when given); invalid if none comes within a second.
    GSProtocol::RequestHandle startedBehindActions(const std::string& path, std::string* batches = nullptr) {
        for (int i = 0; i < 60; ++i) {
            frame();
            for (GSProtocol::RequestHandle request : transport().running) {
                if (pathOf(request) == path)
                    return request;
                if (pathOf(request) == kApplyPath) {
                    proto_vantor::ApplyOwnerActionRequest batch;
                    if (batches && batch.ParseFromString(messageOf(request)))
                        *batches += batch.ShortDebugString();
                    answer(request, proto_vantor::ApplyOwnerActionResponse());
                    break;
                }
            }
        }
        return GS_HANDLE_INVALID;
    }

    // Answers a started request with `message`; delivered with the next frame.
    void answer(GSProtocol::RequestHandle request, const google::protobuf::MessageLite& message) {
        transport().finish(request, NetworkAPI::RESULT_OK, 200,
                           gs_test::envelope(true, message.SerializeAsString()));
    }
    // An enter answer as the server gives it, with what every entered player
    // has where `response` leaves it out (see asEntered).
    void answer(GSProtocol::RequestHandle request, const proto_vantor::OwnerEnterResponse& response) {
        answer(request, static_cast<const google::protobuf::MessageLite&>(asEntered(response)));
    }

    // The first enter of a session, answered with `response` and switched to.
    void enterOwner(const proto_vantor::OwnerEnterResponse& response = {}) {
        std::vector<Outcome> outcomes;
        ASSERT_TRUE(gameAPI::context::request(gameAPI::context::Mode::Owner, recorder(outcomes)));
        const GSProtocol::RequestHandle enter = started(kEnterPath);
        ASSERT_NE(enter, GS_HANDLE_INVALID);
        answer(enter, response);
        for (int i = 0; i < 10 && outcomes.empty(); ++i)
            frame();
        ASSERT_EQ(outcomes.size(), 1u);
        ASSERT_EQ(outcomes[0].result, gameAPI::context::Result::OK);
        ASSERT_TRUE(gameAPI::context::switchToRequestedMode());
    }

    oracle::TempDir cache;
};

// The context test over the bundle with the game's faces beside it and the
// game's fonts loaded, for tests that draw real dialogs and popups.
class ContextWithFontsTest : public ContextTest {
protected:
    void adjustStart(app::InitParams& params) override {
        linkBundleWithFonts(mBundle);
        std::snprintf(params.dataPath, sizeof(params.dataPath), "%s", mBundle.path().c_str());
    }
    void SetUp() override {
        ContextTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(loadGameFonts());
    }

private:
    oracle::TempDir mBundle;
};

} // namespace game_test

// The game context for benchmarks: the engine over the bundle's data with
// scratch storages, the in-process transport, the queues the game's timers run
// on, the game's fonts, one account and the player profile, and the tests'
// doubles in every feature slot no group took. Main thread only; one at a
// time.
#pragma once

#include "TolmarEngine/native/app.h"
#include "TolmarEngine/native/common/account.h"
#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/graphics/render/MT/OffscreenMetalView.h"
#include "TolmarEngine/native/network/GSProtocol/impl/GSProtocolImpl.h"
#include "TolmarEngine/native/platform.h"
#include "bench/support/bench_device.h"
#include "bench/support/game_fonts.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Context/context.h"
#include "sources/Profile/PlayerProfile.h"
#include "tests/support/base/paths.h"
#include "tests/support/context/fake_features.h"
#include "tests/support/engine/fake_transport.h"
#include "tests/support/engine/storage_roots.h"
#include "tests/support/game/entered_owner.h"

#include <google/protobuf/text_format.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace bench_support {

// The device facts the envelope's client information needs.
inline bool benchDeviceInfo(int id, String& out) {
    out = id == 0 ? "Bench" : id == 1 ? "Linux" : "";
    return true;
}

// `result` in the server's envelope, stamped with `serverTime`.
inline std::string envelopeOf(const std::string& result, int32_t serverTime) {
    gs_protocol::Response reply;
    reply.set_client_ip("127.0.0.1");
    reply.set_server_timestamp(serverTime);
    reply.set_status(true);
    reply.set_result(result);
    return reply.SerializeAsString();
}

// `envelope` with its enter answer as the server gives it (see asEntered).
// The last answer is kept: a benchmark entering the same answer again times
// the game's enter, not the re-encoding of megabytes around it.
inline const std::string& enteredEnvelope(const std::string& envelope) {
    static std::string lastGiven;
    static std::string lastEntered;
    if (envelope == lastGiven && !lastEntered.empty())
        return lastEntered;
    gs_protocol::Response reply;
    proto_vantor::OwnerEnterResponse response;
    lastGiven = envelope;
    if (!reply.ParseFromString(envelope) || !response.ParseFromString(reply.result())) {
        lastEntered = envelope;
        return lastEntered;
    }
    reply.set_result(game_test::asEntered(response).SerializeAsString());
    lastEntered = reply.SerializeAsString();
    return lastEntered;
}

// The enter answer of the fixture owner `name` (tests/fixtures/owner, no
// extension); false when the fixture cannot be read.
inline bool readOwner(const std::string& name, proto_vantor::OwnerEnterResponse& response) {
    std::ifstream in(test_support::sourceDir() + "/tests/fixtures/owner/" + name + ".textproto");
    std::stringstream text;
    text << in.rdbuf();
    return in && google::protobuf::TextFormat::ParseFromString(text.str(), &response);
}

// The owner `name`'s enter answer in its envelope, sent at `now`; empty when
// the fixture cannot be read.
inline std::string ownerEnvelope(const std::string& name, int64_t now) {
    proto_vantor::OwnerEnterResponse response;
    if (!readOwner(name, response))
        return {};
    return envelopeOf(response.SerializeAsString(), static_cast<int32_t>(now));
}

// The enter answer of the typical base ("enter_base_typical") in its
// envelope, sent at `now`; empty when the fixture cannot be read.
inline std::string typicalBaseEnvelope(int64_t now) {
    return ownerEnvelope("enter_base_typical", now);
}

class GameContextWorld {
public:
    GameContextWorld() {
        platform::install::getDeviceInfo(&benchDeviceInfo);
        GSProtocol::testing::setTransportFactory(&gs_test::makeFakeTransport);
        app::setServerSettingsHook(
            [](app::ServerSettings* settings) { settings->serverURL = "https://gs.bench/"; });
        app::InitParams params;
        std::strcpy(params.deviceId, "bench-device");
        std::snprintf(params.dataPath, sizeof(params.dataPath), "%s",
                      (test_support::sourceDir() + "/data").c_str());
        params.screenMaxSide = 1024;
        params.screenMinSide = 768;
        params.renderBackend = 1;
        mStorage.fillEmpty(params);
        app::init(&params);
        loadGameFonts();
        vary::createQueue(9, {32, 0.01f, 0.05f, "VARY_ROOT_QUEUE"});
        vary::createQueue(23, {32, 0.01f, 0.05f, "VARY_FEATURE_TIMERS_QUEUE"});
        vary::createQueue(13, {32, 0.01f, 0.05f, "VARY_GLOBAL_TIMERS_QUEUE"});
        account::switchAccount("bench-account");
        PlayerProfile::installInContext();
        mContextReady = gameAPI::context::globalInit();
        game_test::registerDoublesInUnownedSlots();
    }
    ~GameContextWorld() {
        gameAPI::context::shutdown();
        game_test::unregisterDoubles();
        gameAPI::context::setProfileHooks({});
        vary::removeQueue(9);
        vary::removeQueue(23);
        vary::removeQueue(13);
        app::shutdown();
        GSProtocol::testing::setTransportFactory(nullptr);
    }
    GameContextWorld(const GameContextWorld&) = delete;
    GameContextWorld& operator=(const GameContextWorld&) = delete;

    bool isContextReady() const { return mContextReady; }

    gs_test::FakeTransport& transport() {
        return *static_cast<gs_test::FakeTransport*>(GSProtocol::testing::transport());
    }

    // Requests the owner's enter on the started context, answers it with
    // `envelope` and switches to it; false when any step fails.
    bool enterOwner(const std::string& envelope) {
        namespace context = gameAPI::context;
        // Shared with the callback, which may come after a large answer's
        // first frames.
        auto answered = std::make_shared<int>(-1);
        context::request(context::Mode::Owner,
                         [answered](context::Result result, context::Mode, const GSProtocol::Response*,
                                    const std::string&) { *answered = result == context::Result::OK; });
        GSProtocol::RequestHandle posted = GS_HANDLE_INVALID;
        for (int i = 0; i < 4 && posted == GS_HANDLE_INVALID; ++i) {
            GSProtocol::update(0.016f);
            for (GSProtocol::RequestHandle running : transport().running)
                if (std::strstr(GSProtocol::impl::findRequest(running)->url.data(), "/owner/enter"))
                    posted = running;
        }
        if (posted == GS_HANDLE_INVALID)
            return false;
        transport().finish(posted, NetworkAPI::RESULT_OK, 200, enteredEnvelope(envelope));
        for (int i = 0; i < 60 && *answered < 0; ++i)
            GSProtocol::update(0.016f);
        return *answered == 1 && context::switchToRequestedMode();
    }
    // One session's first enter, answered with `envelope` and switched to.
    bool enterSession(const std::string& envelope) {
        gameAPI::context::start();
        const bool loaded = enterOwner(envelope);
        gameAPI::context::stop();
        return loaded;
    }

    OffscreenMetalView view{bench_support::worldDevice(), 64, 32};

private:
    test_support::StorageRoots mStorage;
    bool mContextReady = false;
};

} // namespace bench_support

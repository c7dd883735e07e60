// Shared by the game context's fuzz targets: the engine started once on the
// repository's bundle and a work folder, every answer handed over by the
// in-process transport as the network layer hands a server's answer over,
// and each input run on a fresh context with the bundle's configs back in
// place afterwards; the feature slots no target's group fills hold the tests'
// recording features and neighbour fakes. Main thread only.
#pragma once

#include "TolmarEngine/native/app.h"
#include "TolmarEngine/native/common/account.h"
#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/network/protocol/gs_protocol.pb.h"
#include "TolmarEngine/native/platform.h"
#include "fuzz/fuzz_support.h"
#include "sources/Context/Neighbours/game_analytics.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Context/Protocol/protocol.h"
#include "sources/Context/context.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/request_cache.h"
#include "tests/support/context/recording_feature.h"
#include "tests/support/engine/fake_transport.h"

#include <google/protobuf/stubs/logging.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace context_harness {

namespace context = gameAPI::context;

inline constexpr const char* kEnterPath = "/proto_gs_api/owner/enter";
inline constexpr const char* kPartialUpdatePath = "/proto_gs_api/owner/partial_update";
// The game root's frame queues the context and its features use.
inline constexpr int kGameQueues[] = {9, 13, 23};

struct State {
    std::string root;
};

inline State& state() {
    static State* kept = new State;
    return *kept;
}

inline std::string cacheRoot() {
    return state().root + "/Caches";
}

inline gs_test::FakeTransport& transport() {
    return *static_cast<gs_test::FakeTransport*>(GSProtocol::testing::transport());
}

inline void frame() {
    app::update(0.016f);
}

// The running request to `path`, after the frames it takes to start.
inline GSProtocol::RequestHandle started(const char* path) {
    for (int i = 0; i < 60; ++i) {
        for (GSProtocol::RequestHandle request : transport().running) {
            const GSProtocol::PendingRequest* pending = GSProtocol::impl::findRequest(request);
            if (pending && std::strstr(pending->url.data(), path))
                return request;
        }
        frame();
    }
    return GS_HANDLE_INVALID;
}

// Answers `request` with a successful envelope around `message`, and pumps
// until the context has its answer; true when the context took it.
inline bool answer(GSProtocol::RequestHandle request, const std::string& message, const bool& answered,
                   const context::Result& result) {
    gs_protocol::Response envelope;
    envelope.set_client_ip("127.0.0.1");
    envelope.set_server_timestamp(1700000000);
    envelope.set_status(true);
    envelope.set_result(message);
    transport().finish(request, NetworkAPI::RESULT_OK, 200, envelope.SerializeAsString());
    for (int i = 0; i < 10 && !answered; ++i)
        frame();
    return answered && result == context::Result::OK;
}

// Requests the owner context, answers the request to `path` with `message`
// and switches to the answer when it parsed.
inline bool requestAndSwitch(const char* path, const std::string& message) {
    bool answered = false;
    context::Result result = context::Result::OK;
    const bool posted =
        context::request(context::Mode::Owner, [&](context::Result r, context::Mode,
                                                   const GSProtocol::Response*, const std::string&) {
            answered = true;
            result = r;
        });
    if (!posted)
        return false;
    const GSProtocol::RequestHandle request = started(path);
    fuzz_support::require(request != GS_HANDLE_INVALID);
    return answer(request, message, answered, result) && context::switchToRequestedMode();
}

// Once, from LLVMFuzzerInitialize: the engine with every module but drawing, on the
// bundle and a fresh work folder, with the game's queues and profile hooks.
inline void start(std::string pattern) {
    fuzz_support::silenceLogs();
    // Protobuf reports text fields that are no UTF-8 on its own channel.
    google::protobuf::SetLogHandler([](google::protobuf::LogLevel, const char*, int, const std::string&) {});
    fuzz_support::require(mkdtemp(pattern.data()) != nullptr);
    state().root = pattern;
    app::setServerSettingsHook(
        [](app::ServerSettings* settings) { settings->serverURL = "https://gs.test/"; });
    GSProtocol::setSigningKey("Fx7Fuzz0Key1Sign");
    // The client info every request carries reads the device's facts.
    platform::install::getDeviceInfo([](int, String& out) {
        out = "1024";
        return true;
    });
    GSProtocol::testing::setTransportFactory(&gs_test::makeFakeTransport);
    app::InitParams params;
    std::snprintf(params.deviceId, sizeof(params.deviceId), "fuzz-device");
    std::snprintf(params.dataPath, sizeof(params.dataPath), "%s/data", TOLMAR_SOURCE_DIR);
    std::snprintf(params.documentsPath, sizeof(params.documentsPath), "%s/Documents", state().root.c_str());
    std::snprintf(params.persistentPath, sizeof(params.persistentPath), "%s/PersistentStorage",
                  state().root.c_str());
    std::snprintf(params.cachePath, sizeof(params.cachePath), "%s", cacheRoot().c_str());
    for (const char* folder : {params.documentsPath, params.persistentPath, params.cachePath})
        fuzz_support::require(std::filesystem::create_directories(folder));
    params.screenMaxSide = 1024;
    params.screenMinSide = 768;
    // No answer draws anything.
    params.modules &= ~(app::MODULE_RENDER | app::MODULE_TEXT_BATCHER | app::MODULE_DEBUG_DRAW);
    app::init(&params);
    for (const int queue : kGameQueues)
        fuzz_support::require(vary::createQueue(queue, {32, 0.01f, 0.05f, "VARY_FUZZ_QUEUE"}));
    PlayerProfile::installInContext();
    account::switchAccount("acc-fuzz");
    // A target's own features registered after this take their slots over.
    game_test::registerDoublesInUnownedSlots();
    // After the engine's start, so it runs before the engine's own statics go.
    std::atexit([] {
        for (const int queue : kGameQueues)
            vary::removeQueue(queue);
        app::shutdown();
        std::error_code ignored;
        std::filesystem::remove_all(state().root, ignored);
    });
}

// A context as the game root starts it, with doubles that recorded nothing.
inline void beginSession() {
    request_cache::testing::reset();
    game_test::recordings::reset();
    game_analytics::testing::reset();
    gameAPI::protocol::testing::resetState();
    fuzz_support::require(context::globalInit());
    context::start();
}

// Stops the context and puts the bundle's configs back when an answer
// replaced any (their cached copies go first).
inline void endSession() {
    context::stop();
    request_cache::testing::reset();
    context::shutdown();
    // The protocol client frees removed queues at its next update.
    frame();
    bool replaced = false;
    for (unsigned i = 0; i < config::gNumConfigs && !replaced; ++i) {
        String cachePath;
        config::getCachePath(config::getName(i), cachePath);
        replaced = std::filesystem::exists(cacheRoot() + "/" + cachePath.data());
    }
    if (replaced) {
        std::error_code ignored;
        std::filesystem::remove_all(cacheRoot(), ignored);
        std::filesystem::create_directories(cacheRoot(), ignored);
        config::loadFromCache(config::ConfigMask::all());
        config::processDownloaded(config::ConfigMask::all());
    }
}

} // namespace context_harness

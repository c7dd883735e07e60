// Test harness of the protocol client: the engine started on the fake
// platform's device, a scriptable in-process transport, and helpers
// to build and read envelopes. Main thread of the test only.
#pragma once

#include "TolmarEngine/native/app.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/graphics/render/MT/OffscreenMetalView.h"
#include "TolmarEngine/native/network/GSProtocol/impl/GSProtocolImpl.h"
#include "TolmarEngine/native/network/tolmar_curl.h"
#include "TolmarEngine/native/platform.h"
#include "platform/metal/device.h"
#include "tests/support/base/fake_platform.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/base/paths.h"
#include "tests/support/engine/event_print.h"
#include "tests/support/engine/fake_transport.h"
#include "tests/support/engine/fixture_server.h"
#include "tests/support/engine/frame_pump.h"
#include "tests/support/engine/storage_roots.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace gs_test {

inline constexpr const char* kDeviceId = "device-0001";

// The server base URL the game's hook gives the engine.
inline std::string& serverURL() {
    static std::string url = "https://gs.test/";
    return url;
}

// The language the game's hook forces, 18 for none.
inline int& forcedLanguage() {
    static int language = 18;
    return language;
}

// An envelope the server might send.
inline std::string envelope(bool status, const std::string& result = {}, int32_t timestamp = 1700000000) {
    gs_protocol::Response response;
    response.set_client_ip("127.0.0.1");
    response.set_server_timestamp(timestamp);
    response.set_status(status);
    if (!result.empty())
        response.set_result(result);
    return response.SerializeAsString();
}

// The envelope a request carries, decoded from its body.
inline gs_protocol::Request sentEnvelope(GSProtocol::RequestHandle request) {
    gs_protocol::Request sent;
    const GSProtocol::PendingRequest* pending = GSProtocol::impl::findRequest(request);
    if (!pending) {
        ADD_FAILURE() << "the request is gone";
        return sent;
    }
    EXPECT_TRUE(sent.ParseFromArray(pending->body->bytes, static_cast<int>(pending->body->size)));
    return sent;
}

// Records every response delivered as an event, every retry event and every
// emptied queue.
class EventLog {
public:
    EventLog() {
        instance() = this;
        for (event::Id id : kIds)
            event::regHandler(id, &onEvent, true);
    }
    ~EventLog() {
        for (event::Id id : kIds)
            event::unregHandler(id, &onEvent);
        instance() = nullptr;
    }

    struct Entry {
        event::Id id{};
        int32_t result = 0;
        int32_t attempt = 0;
        int32_t errorCode = 0;
        int32_t transportCode = 0;
        std::string url;
        std::string data;
        GSProtocol::RequestHandle request;
        GSProtocol::QueueHandle queue;
    };
    std::vector<Entry> entries;

    std::vector<event::Id> ids() const {
        std::vector<event::Id> out;
        for (const Entry& e : entries)
            out.push_back(e.id);
        return out;
    }

private:
    static EventLog*& instance() {
        static EventLog* log = nullptr;
        return log;
    }
    static constexpr event::Id kIds[] = {event::Id::GSRequestFinished, event::Id::GSRetryPending,
                                         event::Id::GSRetryNotice, event::Id::GSQueueEmptied};

    static void onEvent(unsigned short number, void* parameter) {
        Entry entry;
        entry.id = event::Id{number};
        if (entry.id == event::Id::GSRequestFinished || entry.id == event::Id::GSRetryPending) {
            const auto& r = *static_cast<const GSProtocol::Response*>(parameter);
            entry.result = r.result;
            entry.attempt = r.attempt;
            entry.errorCode = r.errorCode;
            entry.transportCode = r.transportCode;
            entry.url = r.url;
            entry.data.assign(reinterpret_cast<const char*>(r.data), r.data ? r.size : 0);
            entry.request = r.request;
        } else if (entry.id == event::Id::GSRetryNotice) {
            const auto& notice = *event::payload<event::Id::GSRetryNotice>(parameter);
            entry.attempt = notice.kind;
            entry.url = notice.url;
        } else {
            entry.queue =
                GSProtocol::QueueHandle::fromValue(event::payload<event::Id::GSQueueEmptied>(parameter));
        }
        instance()->entries.push_back(std::move(entry));
    }
};

// The engine started on a virtual clock with the test device, the game's base
// URL and the test signing key; the account service makes the caller a guest
// at start.
class EngineTest : public testing::Test {
protected:
    // The platform as FakePlatform answers it, changed in `device` first.
    void SetUp() override {
        device = &test_support::FakePlatform::install();
        metalView.device()->setMode(mtl::Device::Mode::Record);
        frames.setFrameBracket([this](const auto& updateAndDraw) { metalView.frame(updateAndDraw); });
    }

    // Without the remote configs and the account service, whose start-up
    // check and authentication would be more requests in every count, so
    // the caller is a guest; `adjust` may change the start record further.
    void startEngine(const std::function<void(app::InitParams&)>& adjust = {}) {
        app::setServerSettingsHook([](app::ServerSettings* settings) {
            settings->serverURL = serverURL();
            settings->forcedLanguage = forcedLanguage();
        });
        GSProtocol::setSigningKey(test_support::kTestSigningKey);
        app::InitParams params;
        std::strcpy(params.deviceId, kDeviceId);
        std::strcpy(params.dataPath, (test_support::sourceDir() + "/data").c_str());
        params.renderBackend = 1;
        params.modules &= ~(app::MODULE_CONFIGS | app::MODULE_ACCOUNT);
        if (adjust)
            adjust(params);
        storage.fillEmpty(params);
        app::init(&params);
    }

    void TearDown() override {
        app::shutdown();
        app::setServerSettingsHook(nullptr);
        GSProtocol::testing::setTransportFactory(nullptr);
        GSProtocol::setAccountSource({});
        GSProtocol::setSigningKey(nullptr);
        serverURL() = "https://gs.test/";
        forcedLanguage() = 18;
    }

    // Frames are recorded, not shaded: only tests that compare pixels pay for
    // the software device's rasterizing, and turn it on before their first
    // frame.
    void rasterize() { metalView.device()->setMode(mtl::Device::Mode::Rasterize); }

    test_support::FramePump frames;
    // The renderer draws into the shell's Metal view.
    OffscreenMetalView metalView{std::make_shared<mtl::Device>(), 64, 32};
    test_support::FakePlatform* device = nullptr;
    test_support::StorageRoots storage;
};

// The engine test against the loopback fixture server over real libcurl,
// trusting the server's own certificate authority.
class LoopbackTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(server.start());
        serverURL() = server.baseUrl();
        tolmar_curl::setCAFile(server.caFile().c_str());
    }
    // Tests that stop the engine themselves leave nothing to stop.
    void TearDown() override {
        if (app::getInitCount() != 0)
            EngineTest::TearDown();
        tolmar_curl::setCAFile(nullptr);
    }

    test_support::FixtureServer server;
};

class ProtocolTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GSProtocol::testing::setTransportFactory(&makeFakeTransport);
        startEngine();
    }

    FakeTransport& transport() { return *static_cast<FakeTransport*>(GSProtocol::testing::transport()); }
    // One pump of the protocol client, as a frame would run it.
    void pump(float frameSeconds = 0.016f) { GSProtocol::update(frameSeconds); }
};

} // namespace gs_test

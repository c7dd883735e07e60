// A test fixture for the game's protocol layer: the engine on the in-process
// transport, the root frame queue, a ready owner context and the protocol
// module started, plus helpers to read and answer what was posted. Main
// thread of the test only.
#pragma once

#include "TolmarEngine/native/core/Vary.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Context/Protocol/protocol.h"
#include "sources/Context/context.h"
#include "sources/Tools/game_queues.h"
#include "sources/Tools/request_cache.h"
#include "tests/TolmarEngine/native/network/GSProtocol/protocol_harness.h"
#include "tests/support/game/page_hooks_recorder.h"
#include "tests/support/game/save_fixture.h"

#include <string>

namespace game_test {

inline constexpr const char* kApplyPath = "/proto_gs_api/owner/apply_actions";

// A server answer with an error, as the envelope carries it.
inline std::string errorEnvelope(int32_t code, const char* title, const char* message) {
    gs_protocol::Response response;
    response.set_client_ip("127.0.0.1");
    response.set_server_timestamp(1700000000);
    response.set_status(false);
    response.mutable_error()->set_code(code);
    response.mutable_error()->set_title(title);
    response.mutable_error()->set_msg(message);
    return response.SerializeAsString();
}

// On a started engine: the root frame queue, a ready owner context and the
// protocol module as at program start.
inline void startProtocolLayer() {
    // As the game root creates them.
    ASSERT_TRUE(game_queues::create(game_queues::kRoot));
    ASSERT_TRUE(game_queues::create(game_queues::kGlobalTimers));
    page_hooks_recorder::reset();
    request_cache::testing::reset();
    // Without the account service the caller is a guest, whose save has no
    // account node.
    useTestDocuments();
    test_support::logs().expectLog("!curId.empty()");
    gameAPI::context::globalInit();
    gameAPI::context::testing::setMode(gameAPI::context::Mode::Owner);
    gameAPI::protocol::testing::resetState();
    gameAPI::protocol::init();
}

inline void stopProtocolLayer() {
    gameAPI::protocol::shutdown();
    // Nothing the test cached reaches a cache file.
    request_cache::testing::reset();
    gameAPI::context::globalShutdown();
    dropTestSave();
    page_hooks_recorder::reset();
    vary::removeQueue(13);
    vary::removeQueue(9);
}

class ProtocolLayerTest : public gs_test::ProtocolTest {
protected:
    void SetUp() override {
        gs_test::ProtocolTest::SetUp();
        startProtocolLayer();
    }

    void TearDown() override {
        stopProtocolLayer();
        gs_test::ProtocolTest::TearDown();
    }

    void frame() { frames.frame(); }
    void runFrames(int count) {
        for (int i = 0; i < count; ++i)
            frame();
    }

    const std::vector<GSProtocol::RequestHandle>& inFlight() {
        return gameAPI::protocol::testing::applyRequestsInFlight();
    }

    // What a posted request carries: its path and its message.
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
    static proto_vantor::ApplyOwnerActionRequest batchOf(GSProtocol::RequestHandle request) {
        proto_vantor::ApplyOwnerActionRequest batch;
        EXPECT_TRUE(batch.ParseFromString(messageOf(request)));
        return batch;
    }

    // Requests the transport has started and not yet finished, oldest first.
    const std::vector<GSProtocol::RequestHandle>& running() { return transport().running; }

    // Answers a started request; the answer arrives with the next frame.
    void answer(GSProtocol::RequestHandle request, const std::string& result = {}) {
        transport().finish(request, NetworkAPI::RESULT_OK, 200, gs_test::envelope(true, result));
    }
    void answerError(GSProtocol::RequestHandle request, int32_t code, const char* title,
                     const char* message) {
        transport().finish(request, NetworkAPI::RESULT_OK, 200, errorEnvelope(code, title, message));
    }

    // Frames until the transport runs `request`'s successor or `count` frames pass.
    GSProtocol::RequestHandle waitStarted(size_t index = 0, int maxFrames = 60) {
        for (int i = 0; i < maxFrames && running().size() <= index; ++i)
            frame();
        return running().size() > index ? running()[index] : GS_HANDLE_INVALID;
    }

    const std::vector<page_hooks_recorder::Restart>& restarts() {
        return page_hooks_recorder::restarts();
    }
};

} // namespace game_test

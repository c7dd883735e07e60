// The protocol client through real libcurl on worker threads against the
// loopback fixture server, which checks envelopes and signatures with its own
// protobuf and hashlib.
#include "TolmarEngine/native/core/task.h"
#include "TolmarEngine/native/network/tolmar_curl.h"
#include "tests/TolmarEngine/native/network/GSProtocol/protocol_harness.h"

#include <chrono>
#include <functional>

namespace {

using event::Id;
using gs_test::EventLog;
using GSProtocol::Response;
using test_support::logs;

// What a listener saw, copied out of the response.
struct Answer {
    bool called = false;
    int32_t result = -1;
    int32_t errorCode = 0;
    int32_t transportCode = 0;
    std::string message;
    std::string data;
    bool timingsValid = false;
    NetworkAPI::RequestTimings timings;
};

class Loopback : public gs_test::LoopbackTest {
protected:
    void SetUp() override {
        LoopbackTest::SetUp();
        startEngine();
        // The default queue gives up after 15 s; where an answer is expected,
        // no busy machine may reach the time-out.
        roomyQueue = GSProtocol::createQueue(16, false, 60, 1, false);
    }
    void TearDown() override { LoopbackTest::TearDown(); }

    std::shared_ptr<GSProtocol::ResponseListener> listenInto(Answer& answer) {
        return std::make_shared<GSProtocol::ResponseListener>([&answer](const Response& r) {
            answer.called = true;
            answer.result = r.result;
            answer.errorCode = r.errorCode;
            answer.transportCode = r.transportCode;
            answer.message = r.errorMessage;
            answer.data.assign(reinterpret_cast<const char*>(r.data), r.data ? r.size : 0);
            answer.timingsValid = r.timingsValid;
            answer.timings = r.timings;
        });
    }

    // Runs frames until the condition holds; false after `seconds`, which
    // outlast the requests' time-out.
    bool pumpUntil(const std::function<bool()>& condition, double seconds = 120) {
        return frames.pumpUntilReal(condition, static_cast<unsigned>(seconds * 1000)) >= 0;
    }

    Answer post(const char* path, GSProtocol::QueueHandle queue, const std::string* message = nullptr) {
        Answer answer;
        auto listener = listenInto(answer);
        EXPECT_NE(GSProtocol::makeRequest(path, message, listener, queue), GS_HANDLE_INVALID);
        EXPECT_TRUE(pumpUntil([&] { return answer.called; }));
        return answer;
    }

    GSProtocol::QueueHandle roomyQueue = GS_QUEUE_INVALID;
};

TEST_F(Loopback, ArgumentRequestArrivesSignedWithItsHeaders) {
    GSProtocol::KeyValues args;
    GSProtocol::addArg(args, "config", "0123abcd");
    GSProtocol::addArg(args, "display_name", U"Zoë");
    Answer answer;
    auto listener = listenInto(answer);
    ASSERT_NE(GSProtocol::makeRequestImpl("proto_gs_api/configs/check_updates", nullptr, &args, &listener,
                                          roomyQueue),
              GS_HANDLE_INVALID);
    ASSERT_TRUE(pumpUntil([&] { return answer.called; }));
    EXPECT_EQ(answer.result, GSProtocol::RESULT_SUCCESS);
    EXPECT_TRUE(answer.timingsValid);
    EXPECT_GE(answer.timings.total, answer.timings.firstByte);

    const auto records = server.records("protocol");
    ASSERT_EQ(records.size(), 1u);
    const auto& r = records[0];
    EXPECT_EQ(r["path"], "/proto_gs_api/configs/check_updates");
    EXPECT_TRUE(r["signature_ok"].get<bool>());
    EXPECT_EQ(r["headers"]["content-type"], "application/octet-stream");
    EXPECT_EQ(r["headers"]["user-agent"], "tolmar");
    EXPECT_FALSE(r["headers"].contains("expect"));
    EXPECT_FALSE(r["has_message"].get<bool>());
    ASSERT_EQ(r["args"].size(), 2u);
    EXPECT_EQ(r["args"][0]["key"], "config");
    EXPECT_EQ(r["args"][0]["value_b64"], "MDEyM2FiY2Q=");     // base64 of "0123abcd"
    EXPECT_EQ(r["args"][1]["value_b64"], "WgAAAG8AAADrAAAA"); // "Zoë" as UTF-32LE
    const auto& info = r["client_info"];
    EXPECT_EQ(info["account"]["type"], "GUEST");
    EXPECT_EQ(info["account"]["id"], gs_test::kDeviceId);
    EXPECT_EQ(info["device"]["name"], "Test Phone 9");
    EXPECT_EQ(info["application"]["bundle_id"], "");
    EXPECT_FALSE(info["device"].contains("appsflyer_id"));
}

TEST_F(Loopback, TypedRequestCarriesItsMessageAndGetsItsResult) {
    ASSERT_TRUE(server.script({{"path", "owner/top_info"}, {"result_text", "typed answer"}}));
    const std::string message("\x08\x01\x12\x00", 4);
    const Answer answer = post("/proto_gs_api/owner/top_info", roomyQueue, &message);
    EXPECT_EQ(answer.result, GSProtocol::RESULT_SUCCESS);
    EXPECT_EQ(answer.data, "typed answer");
    const auto records = server.records("protocol");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_TRUE(records[0]["has_message"].get<bool>());
    EXPECT_EQ(records[0]["message_b64"], "CAESAA==");
    EXPECT_TRUE(records[0]["signature_ok"].get<bool>());
}

TEST_F(Loopback, ServiceUnavailableAndServerErrors) {
    ASSERT_TRUE(
        server.script({{"path", "a"}, {"action", "status"}, {"status", 503}, {"body", "maintenance"}}));
    Answer answer = post("proto_gs_api/a", roomyQueue);
    EXPECT_EQ(answer.result, GSProtocol::RESULT_ERROR);
    EXPECT_EQ(answer.errorCode, 503);
    EXPECT_EQ(answer.message, "Service unavailable");
    EXPECT_EQ(answer.data, "maintenance");

    ASSERT_TRUE(server.script({{"path", "b"},
                               {"http_status", 500},
                               {"status", false},
                               {"error", {{"code", 505}, {"title", "Update"}, {"msg", "Too old"}}}}));
    answer = post("proto_gs_api/b", roomyQueue);
    EXPECT_EQ(answer.result, GSProtocol::RESULT_ERROR);
    EXPECT_EQ(answer.errorCode, 505);
    EXPECT_EQ(answer.message, "Too old");

    ASSERT_TRUE(server.script({{"path", "c"}, {"action", "bad_envelope"}}));
    answer = post("proto_gs_api/c", roomyQueue);
    EXPECT_EQ(answer.errorCode, -100);
}

TEST_F(Loopback, ResponseWithoutLengthArrivesWhole) {
    ASSERT_TRUE(server.script({{"path", "big"}, {"result_size", 100000}, {"no_content_length", true}}));
    const Answer answer = post("proto_gs_api/big", roomyQueue);
    ASSERT_EQ(answer.result, GSProtocol::RESULT_SUCCESS);
    ASSERT_EQ(answer.data.size(), 100000u);
    for (size_t i = 0; i < answer.data.size(); i += 997)
        ASSERT_EQ(static_cast<uint8_t>(answer.data[i]), i % 251) << i;
}

TEST_F(Loopback, BodyOverTheCapStopsTheTransferAsAConnectionError) {
    GSProtocol::setMaxResponseSize(50000);
    logs().expectLog("is larger than 50000 bytes, its transfer was stopped!");
    logs().expectLog("returned network error");
    // Announced and found out while it arrives.
    for (bool announced : {true, false}) {
        ASSERT_TRUE(
            server.script({{"path", "big"}, {"result_size", 100000}, {"no_content_length", !announced}}));
        const Answer answer = post("proto_gs_api/big", roomyQueue);
        EXPECT_EQ(answer.result, GSProtocol::RESULT_CONNECTION_ERROR) << announced;
        EXPECT_EQ(answer.transportCode, CURLE_WRITE_ERROR) << announced;
        EXPECT_TRUE(answer.data.empty());
    }
    EXPECT_TRUE(logs().contains(
        "Response of '/proto_gs_api/big' is larger than 50000 bytes, its transfer was stopped!\n"));
    GSProtocol::setMaxResponseSize(GSProtocol::kDefaultMaxResponseSize);
    ASSERT_TRUE(server.script({{"path", "big"}, {"result_size", 100000}}));
    EXPECT_EQ(post("proto_gs_api/big", roomyQueue).data.size(), 100000u);
}

TEST_F(Loopback, RedirectIsNotFollowed) {
    logs().expectLog("couldn't parse response!");
    ASSERT_TRUE(server.script({{"path", "moved"},
                               {"action", "status"},
                               {"status", 302},
                               {"body", "moved"},
                               {"headers", {{"Location", server.baseUrl() + "proto_gs_api/a"}}}}));
    const Answer answer = post("proto_gs_api/moved", roomyQueue);
    EXPECT_EQ(answer.result, GSProtocol::RESULT_ERROR);
    EXPECT_EQ(answer.errorCode, -100);
    EXPECT_EQ(answer.data, "moved");
    EXPECT_EQ(server.records("protocol").size(), 1u);
}

TEST_F(Loopback, BodyCutMidTransferIsAConnectionError) {
    logs().expectLog("returned network error");
    ASSERT_TRUE(server.script({{"path", "cut"}, {"result_size", 5000}, {"cut_after", 100}}));
    const Answer answer = post("proto_gs_api/cut", roomyQueue);
    EXPECT_EQ(answer.result, GSProtocol::RESULT_CONNECTION_ERROR);
    // The TLS layer may see the cut before HTTP does.
    EXPECT_TRUE(answer.transportCode == CURLE_PARTIAL_FILE || answer.transportCode == CURLE_RECV_ERROR)
        << answer.transportCode;
    EXPECT_TRUE(answer.data.empty());
}

TEST_F(Loopback, ShutdownWhileTransfersRunDeliversNothing) {
    ASSERT_TRUE(server.script({{"path", "slow"}, {"delay", 0.5}, {"count", 2}}));
    Answer answers[2];
    std::shared_ptr<GSProtocol::ResponseListener> listeners[2] = {listenInto(answers[0]),
                                                                  listenInto(answers[1])};
    auto concurrent = GSProtocol::createQueue(2, true, 60, 1, false);
    for (auto& listener : listeners)
        ASSERT_NE(GSProtocol::makeRequest("proto_gs_api/slow", nullptr, listener, concurrent),
                  GS_HANDLE_INVALID);
    ASSERT_TRUE(pumpUntil([&] { return server.records("protocol").size() == 2; }));
    GSProtocol::shutdown();
    // The abandoned transfers end on their own and give their handles back.
    ASSERT_TRUE(pumpUntil([] { return tolmar_curl::testing::numActiveHandles() == 0; }));
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(700);
    pumpUntil([&] { return std::chrono::steady_clock::now() > until; });
    EXPECT_FALSE(answers[0].called);
    EXPECT_FALSE(answers[1].called);
    // The client starts again cleanly (the account part is filled as the
    // account service does at start).
    ASSERT_TRUE(GSProtocol::init());
    GSProtocol::updateAccountInfo();
    EXPECT_EQ(post("proto_gs_api/a", GSProtocol::getDefaultQueue()).result, GSProtocol::RESULT_SUCCESS);
}

// Nobody takes the answer of a cancelled or abandoned transfer: it stops while
// the server still holds the answer, long before the queue's 60 s time-out,
// and so does not hold up the engine's shutdown, which waits for every job.
TEST_F(Loopback, CancelledAndAbandonedTransfersStopWhileTheServerHoldsTheAnswer) {
    ASSERT_TRUE(server.script({{"path", "slow"}, {"action", "hold"}, {"count", 2}}));
    auto concurrent = GSProtocol::createQueue(2, true, 60, 1, false);
    const auto cancelled = GSProtocol::makeRequest("proto_gs_api/slow", nullptr, concurrent);
    ASSERT_NE(GSProtocol::makeRequest("proto_gs_api/slow", nullptr, concurrent), GS_HANDLE_INVALID);
    ASSERT_TRUE(pumpUntil([&] { return server.records("protocol").size() == 2; }));
    constexpr double kWellBeforeTheTimeOut = 30;
    ASSERT_TRUE(GSProtocol::cancelRequest(cancelled));
    EXPECT_TRUE(
        pumpUntil([] { return tolmar_curl::testing::numActiveHandles() == 1; }, kWellBeforeTheTimeOut));
    GSProtocol::shutdown();
    EXPECT_TRUE(
        pumpUntil([] { return tolmar_curl::testing::numActiveHandles() == 0; }, kWellBeforeTheTimeOut));
    ASSERT_TRUE(server.release());
    ASSERT_TRUE(GSProtocol::init());
    GSProtocol::updateAccountInfo();
}

TEST_F(Loopback, DelayPastTheTimeOutIsATimeout) {
    ASSERT_TRUE(server.script({{"path", "slow"}, {"delay", 2.0}}));
    const Answer answer = post("proto_gs_api/slow", GSProtocol::createQueue(1, false, 1, 0, false));
    EXPECT_EQ(answer.result, GSProtocol::RESULT_TIMEOUT);
    EXPECT_EQ(answer.transportCode, 28);
    EXPECT_EQ(answer.errorCode, -101);
}

// libcurl reads the busy answer's Retry-After; the request waits it out on
// the game's clock and is answered the second time, without a retry of the
// queue's, which has none.
TEST_F(Loopback, ABusyServersRetryAfterIsWaitedOut) {
    EventLog events;
    ASSERT_TRUE(server.script({{"path", "busy"},
                               {"action", "status"},
                               {"status", 429},
                               {"headers", {{"Retry-After", "1"}}},
                               {"body", "too many requests"}}));
    Answer answer;
    auto listener = listenInto(answer);
    const auto noRetries = GSProtocol::createQueue(1, false, 60, 0, false);
    ASSERT_NE(GSProtocol::makeRequest("proto_gs_api/busy", nullptr, listener, noRetries), GS_HANDLE_INVALID);
    const int taken = frames.pumpUntilReal([&] { return answer.called; }, 120000);
    ASSERT_GE(taken, 0);
    EXPECT_EQ(answer.result, GSProtocol::RESULT_SUCCESS);
    EXPECT_GE(static_cast<float>(taken) * frames.step(), 1.0f) << "answered before the second the server asked for";
    const auto records = server.records("protocol");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0]["fault"], "status");
    EXPECT_EQ(records[0]["signature"], records[1]["signature"]) << "the same bytes go again";
    EXPECT_EQ(events.ids(), (std::vector<Id>{Id::GSQueueEmptied}));
}

TEST_F(Loopback, DroppedConnectionIsRetried) {
    EventLog events;
    ASSERT_TRUE(server.script({{"path", "flaky"}, {"action", "drop"}}));
    const Answer answer = post("proto_gs_api/flaky", GSProtocol::createQueue(2, false, 60, 2, false));
    EXPECT_EQ(answer.result, GSProtocol::RESULT_SUCCESS);
    ASSERT_EQ(events.ids(), (std::vector<Id>{Id::GSRetryPending, Id::GSRetryNotice, Id::GSQueueEmptied}));
    EXPECT_EQ(events.entries[0].transportCode, CURLE_GOT_NOTHING);
    const auto records = server.records("protocol");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0]["signature"], records[1]["signature"]) << "the same bytes go again";
}

// A batch the server may have acted on goes again only by the queue's own
// policy: on a reused connection libcurl would re-send it by itself.
TEST_F(Loopback, ADroppedRequestOnAReusedConnectionIsSentOnce) {
    const auto noRetries = GSProtocol::createQueue(2, false, 60, 0, false);
    ASSERT_EQ(post("proto_gs_api/warm", noRetries).result, GSProtocol::RESULT_SUCCESS);
    ASSERT_TRUE(server.script({{"path", "owner/apply_actions"}, {"action", "drop"}}));
    const Answer dropped = post("proto_gs_api/owner/apply_actions", noRetries);
    EXPECT_EQ(dropped.result, GSProtocol::RESULT_CONNECTION_ERROR);
    const auto records = server.records("protocol");
    ASSERT_EQ(records.size(), 2u) << "the batch reached the server once";
    EXPECT_EQ(records[1]["path"], "/proto_gs_api/owner/apply_actions");
    // The connection is not poisoned: the next request goes through.
    EXPECT_EQ(post("proto_gs_api/after", noRetries).result, GSProtocol::RESULT_SUCCESS);
}

TEST_F(Loopback, CertificateOfAnUnknownAuthorityFails) {
    tolmar_curl::setCAFile(server.unknownCaFile().c_str());
    const Answer answer = post("proto_gs_api/a", roomyQueue);
    EXPECT_EQ(answer.result, GSProtocol::RESULT_CONNECTION_ERROR);
    EXPECT_EQ(answer.transportCode, CURLE_PEER_FAILED_VERIFICATION);
    EXPECT_TRUE(server.records("protocol").empty());
}

TEST_F(Loopback, CancelDuringTransferDeliversNothingMoreAndFreesTheHandle) {
    EventLog events;
    ASSERT_TRUE(server.script({{"path", "slow"}, {"delay", 0.5}}));
    auto request = GSProtocol::makeRequest("proto_gs_api/slow", nullptr, roomyQueue);
    ASSERT_TRUE(pumpUntil([&] { return !server.records("protocol").empty(); }));
    EXPECT_EQ(tolmar_curl::testing::numActiveHandles(), 1u);
    ASSERT_TRUE(GSProtocol::cancelRequest(request));
    ASSERT_EQ(events.ids(), (std::vector<Id>{Id::GSRequestFinished}));
    EXPECT_EQ(events.entries[0].result, GSProtocol::RESULT_CANCELLED);
    ASSERT_TRUE(pumpUntil([] { return tolmar_curl::testing::numActiveHandles() == 0; }));
    // Past the server's answer: still nothing.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(700);
    pumpUntil([&] { return std::chrono::steady_clock::now() > until; });
    EXPECT_EQ(events.ids(), (std::vector<Id>{Id::GSRequestFinished}));
}

// The job has handed back its result but its JobFinished has not come yet when the
// request is released: the transfer still goes back, with its handle.
TEST_F(Loopback, TransferReleasedBeforeItsJobIsReportedStillReturnsItsHandle) {
    auto request = GSProtocol::makeRequest("proto_gs_api/a", nullptr, roomyQueue);
    GSProtocol::update(0.016f);
    // No frame runs meanwhile, so event 50 cannot come.
    ASSERT_TRUE(task::waitForActiveJobs(120000));
    EXPECT_EQ(server.records("protocol").size(), 1u);
    EXPECT_EQ(tolmar_curl::testing::numActiveHandles(), 1u);
    ASSERT_TRUE(GSProtocol::cancelRequest(request));
    ASSERT_TRUE(pumpUntil([] { return tolmar_curl::testing::numActiveHandles() == 0; }));
}

TEST_F(Loopback, ServerClockFollowsTheServer) {
    ASSERT_TRUE(server.setServerTime(1900000000));
    post("proto_gs_api/a", roomyQueue);
    const int64_t now = GSProtocol::getServerTimeCurrent();
    EXPECT_GE(now, 1900000000);
    EXPECT_LE(now, 1900000002);
}

} // namespace

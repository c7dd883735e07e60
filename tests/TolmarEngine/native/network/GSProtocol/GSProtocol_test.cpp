// The protocol client against an in-process transport: queues, URLs, the pump
// frame by frame, every outcome, retries, the server clock, cancels and
// listeners.
#include "TolmarEngine/native/core/plist/elements.h"
#include "tests/TolmarEngine/native/network/GSProtocol/protocol_harness.h"

#include <functional>

namespace {

using event::Id;
using gs_test::envelope;
using gs_test::EventLog;
using GSProtocol::Response;
using test_support::logs;

class Protocol : public gs_test::ProtocolTest {
protected:
    GSProtocol::RequestHandle post(const char* path, GSProtocol::QueueHandle queue) {
        return GSProtocol::makeRequest(path, nullptr, queue);
    }
    GSProtocol::RequestHandle post(GSProtocol::QueueHandle queue,
                                   const std::shared_ptr<GSProtocol::ResponseListener>& listener) {
        return GSProtocol::makeRequest("proto_gs_api/x", nullptr, listener, queue);
    }
    // Pumps until the transport has started `starts` requests in all.
    int pumpUntilStarts(int starts, float frameSeconds) {
        int frames = 0;
        while (transport().starts < starts && frames < 10000) {
            pump(frameSeconds);
            ++frames;
        }
        return frames;
    }
};

TEST_F(Protocol, QueueLimits) {
    logs().expectLog("Couldn't create GS queue because params are invalid");
    EXPECT_EQ(GSProtocol::createQueue(0, false, 15, 0, false), GS_QUEUE_INVALID);
    EXPECT_EQ(GSProtocol::createQueue(33, false, 15, 0, false), GS_QUEUE_INVALID);
    EXPECT_EQ(GSProtocol::createQueue(1, false, 0, 0, false), GS_QUEUE_INVALID);
    EXPECT_TRUE(logs().contains("capacity([1..32]) = 33, timeout(>0) = 15)!"));

    // The default queue is the first of 16.
    std::vector<GSProtocol::QueueHandle> queues = {GSProtocol::createQueue(1, false, 1, 0, false),
                                                   GSProtocol::createQueue(32, true, 1, 0, false)};
    for (int i = 0; i < 13; ++i)
        queues.push_back(GSProtocol::createQueue(1, false, 1, 0, false));
    for (auto queue : queues)
        EXPECT_TRUE(GSProtocol::hasQueue(queue));
    logs().expectLog("Couldn't create GS queue because limit is reached (16)!");
    EXPECT_EQ(GSProtocol::createQueue(1, false, 1, 0, false), GS_QUEUE_INVALID);
}

TEST_F(Protocol, FullQueueRefusesAndListsWhatItHolds) {
    auto queue = GSProtocol::createQueue(3, false, 15, 0, false);
    for (int i = 0; i < 3; ++i)
        ASSERT_NE(post("proto_gs_api/x", queue), GS_HANDLE_INVALID);
    logs().clear();
    logs().expectLog("Couldn't make GS request because requests limit in queue was reached (3)!");
    EXPECT_EQ(post("proto_gs_api/y", queue), GS_HANDLE_INVALID);
    const auto texts = logs().texts();
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[1], "request 0: /proto_gs_api/x\n");
    EXPECT_EQ(texts[3], "request 2: /proto_gs_api/x\n");

    logs().expectLog("Couldn't make GS request, because queue does not exists!");
    EXPECT_EQ(post("proto_gs_api/x", GS_QUEUE_INVALID), GS_HANDLE_INVALID);
}

TEST_F(Protocol, UrlResolution) {
    const struct {
        const char* base;
        const char* path;
        const char* url;
    } cases[] = {
        {"https://gs.test/", "proto_gs_api/configs/check_updates",
         "https://gs.test/proto_gs_api/configs/check_updates"},
        {"https://gs.test/", "/proto_gs_api/configs/check_updates",
         "https://gs.test/proto_gs_api/configs/check_updates"},
        {"https://gs.test/api", "/proto_gs_api/x", "https://gs.test/api/proto_gs_api/x"},
        {"https://gs.test/", "https://cdn.test/file", "https://cdn.test/file"},
        {"https://gs.test/", "http://cdn.test/file", "http://cdn.test/file"},
    };
    for (const auto& c : cases) {
        GSProtocol::setServerURL(String(c.base));
        String url;
        EXPECT_TRUE(GSProtocol::constructURL(url, c.path));
        EXPECT_STREQ(url.data(), c.url) << c.base << " + " << c.path;
    }
    EXPECT_TRUE(GSProtocol::setServerURL(String("https://gs.test/api")));
    EXPECT_FALSE(GSProtocol::setServerURL(String("https://gs.test/api/"))) << "the same text";
    EXPECT_TRUE(GSProtocol::setServerURL(String("https://gs.test/")));

    logs().expectLog("Fail to construct URL because actionOrURL is invalid!");
    String url;
    EXPECT_FALSE(GSProtocol::constructURL(url, ""));
    EXPECT_FALSE(GSProtocol::constructURL(url, nullptr));
}

TEST_F(Protocol, SequentialQueueRunsOneAtATime) {
    auto queue = GSProtocol::createQueue(4, false, 15, 0, false);
    auto first = post("proto_gs_api/1", queue);
    auto second = post("proto_gs_api/2", queue);
    EXPECT_EQ(transport().starts, 0) << "nothing is sent before the pump";
    pump();
    ASSERT_EQ(transport().running, std::vector{first});
    pump();
    EXPECT_EQ(transport().starts, 1);
    // The answer frees the first, and the same pump starts the second.
    transport().finish(first, 0, 200, envelope(true));
    pump();
    EXPECT_FALSE(GSProtocol::hasRequest(first));
    EXPECT_EQ(transport().running, std::vector{second});
}

TEST_F(Protocol, ConcurrentQueueStartsEverythingAtOnce) {
    auto queue = GSProtocol::createQueue(4, true, 15, 0, false);
    std::vector<GSProtocol::RequestHandle> requests;
    for (int i = 0; i < 3; ++i)
        requests.push_back(post("proto_gs_api/x", queue));
    // A frame time of 0 holds nothing back.
    pump(0.0f);
    EXPECT_EQ(transport().running, requests);
}

struct Outcome {
    const char* name;
    int32_t transportResult;
    int32_t httpStatus;
    std::string body;
    int32_t result;
    int32_t errorCode;
    const char* title;
    const char* message;
    std::string data;
};

std::string failure(bool withError, bool withTrace = false) {
    gs_protocol::Response response;
    response.set_client_ip("127.0.0.1");
    response.set_server_timestamp(1);
    response.set_status(false);
    if (withError) {
        response.mutable_error()->set_code(42);
        response.mutable_error()->set_title("Oops");
        response.mutable_error()->set_msg("Broken");
        if (withTrace)
            response.mutable_error()->set_trace("at line 1");
    }
    return response.SerializeAsString();
}

std::string incomplete(void (*strip)(gs_protocol::Response&)) {
    gs_protocol::Response response;
    response.set_client_ip("127.0.0.1");
    response.set_server_timestamp(1);
    response.set_status(false);
    response.mutable_error()->set_code(1);
    response.mutable_error()->set_title("t");
    response.mutable_error()->set_msg("m");
    strip(response);
    return response.SerializePartialAsString();
}

TEST_F(Protocol, EveryOutcome) {
    const std::vector<Outcome> outcomes = {
        {"success", 0, 200, envelope(true, "payload"), 0, 0, "", "", "payload"},
        {"success without result", 0, 200, envelope(true), 0, 0, "", "", ""},
        {"server error on 500", 0, 500, failure(true, true), 1, 42, "Oops", "Broken", ""},
        {"failure without error", 0, 200, failure(false), 1, -1, "Error", "Unknown error", ""},
        {"unparsable 200", 0, 200, "garbage", 1, -100, "Error", "Invalid response", "garbage"},
        {"maintenance", 0, 503, "down", 1, 503, "Error", "Service unavailable", "down"},
        {"not found", 0, 404, "<html>", 1, -100, "Error", "Invalid response", "<html>"},
        {"time-out", 2, 0, "", 4, -101, "Error", "Operation timeout", ""},
        {"connection", 1, 0, "", 3, -101, "Error", "Connection error", ""},
        {"internal", 3, 0, "", 3, -101, "Error", "Connection error", ""},
    };
    // A reply missing any required field does not parse.
    using R = gs_protocol::Response;
    const std::vector<void (*)(R&)> strips = {
        [](R& r) { r.clear_client_ip(); },
        [](R& r) { r.clear_server_timestamp(); },
        [](R& r) { r.clear_status(); },
        [](R& r) { r.mutable_error()->clear_code(); },
        [](R& r) { r.mutable_error()->clear_title(); },
        [](R& r) { r.mutable_error()->clear_msg(); },
    };
    std::vector<Outcome> all = outcomes;
    for (auto strip : strips) {
        const std::string body = incomplete(strip);
        all.push_back({"missing required field", 0, 200, body, 1, -100, "Error", "Invalid response", body});
    }

    logs().expectLog("returned server error code");
    auto queue = GSProtocol::createQueue(1, false, 15, 0, false);
    for (const Outcome& o : all) {
        // What the listener saw, copied: the response lives only during the call.
        struct {
            bool called = false;
            int32_t result = -1, errorCode = 0;
            std::string title, message, data, url;
            bool element = false;
        } got;
        auto listener = std::make_shared<GSProtocol::ResponseListener>([&](const Response& r) {
            got.called = true;
            got.result = r.result;
            got.errorCode = r.errorCode;
            got.title = r.errorTitle;
            got.message = r.errorMessage;
            got.data.assign(reinterpret_cast<const char*>(r.data), r.data ? r.size : 0);
            got.url = r.url;
            got.element = r.element != nullptr;
        });
        auto request = post(queue, listener);
        pump();
        transport().finish(request, o.transportResult, o.httpStatus, o.body, o.transportResult == 2 ? 28 : 0);
        pump();
        ASSERT_TRUE(got.called) << o.name;
        EXPECT_EQ(got.result, o.result) << o.name;
        EXPECT_EQ(got.errorCode, o.errorCode) << o.name;
        EXPECT_EQ(got.title, o.title) << o.name;
        EXPECT_EQ(got.message, o.message) << o.name;
        EXPECT_EQ(got.data, o.data) << o.name;
        EXPECT_FALSE(got.element) << o.name;
        EXPECT_EQ(got.url, "https://gs.test/proto_gs_api/x") << o.name;
    }
    EXPECT_TRUE(logs().contains("Request to url '/proto_gs_api/x' returned error with code: Oops "
                                "(code: 42) - Broken\n"));
    EXPECT_TRUE(logs().contains("trace for error:\nat line 1\n"));
}

TEST_F(Protocol, PropertyListPayloadIsParsedForTheDelivery) {
    const std::string payload = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n"
                                "<dict><key>id</key><string>acc-7</string></dict>\n</plist>\n";
    std::string id;
    auto listener = std::make_shared<GSProtocol::ResponseListener>(
        [&](const Response& r) { id = plist::Elem(r.element).getElem("id").getString("none"); });
    auto request = post(GSProtocol::getDefaultQueue(), listener);
    pump();
    transport().finish(request, 0, 200, envelope(true, payload));
    pump();
    EXPECT_EQ(id, "acc-7");
}

TEST_F(Protocol, AnswersWithoutListenerGoToTheEventAndEmptyQueuesAreAnnounced) {
    EventLog events;
    auto queue = GSProtocol::createQueue(2, false, 15, 0, true);
    auto request = post("proto_gs_api/x", queue);
    pump();
    transport().finish(request, 0, 200, envelope(true, "ok"));
    pump();
    ASSERT_EQ(events.ids(), (std::vector<Id>{Id::GSRequestFinished, Id::GSQueueEmptied}));
    EXPECT_EQ(events.entries[0].data, "ok");
    EXPECT_EQ(events.entries[1].queue, queue);
    // Auto-remove: the empty queue is gone.
    EXPECT_FALSE(GSProtocol::hasQueue(queue));
}

TEST_F(Protocol, NetworkFailuresAreRetriedWithGrowingDelays) {
    EventLog events;
    logs().expectLog("returned network error");
    auto queue = GSProtocol::createQueue(2, false, 15, 3, false);
    auto request = post("proto_gs_api/x", queue);
    const GSProtocol::PendingRequest* pending = GSProtocol::impl::findRequest(request);
    ASSERT_NE(pending, nullptr);
    pump();

    const struct { float low, high; } delays[] = {{0.005f, 1.0f}, {1.0f, 2.0f}};
    for (int attempt = 1; attempt <= 2; ++attempt) {
        events.entries.clear();
        transport().finish(request, 1, 0, "", 7, "Couldn't connect to server");
        // A frame shorter than the least delay, so the retry cannot start in it.
        const float frame = 0.001f;
        pump(frame);
        ASSERT_EQ(events.ids(), (std::vector<Id>{Id::GSRetryPending, Id::GSRetryNotice})) << attempt;
        EXPECT_EQ(events.entries[0].result, GSProtocol::RESULT_RETRY_PENDING);
        EXPECT_EQ(events.entries[0].attempt, attempt);
        EXPECT_EQ(events.entries[1].attempt, 0);
        EXPECT_EQ(events.entries[1].url, "https://gs.test/proto_gs_api/x");
        EXPECT_TRUE(GSProtocol::hasRequest(request));
        EXPECT_FALSE(pending->running);
        // The frame that announced the retry has already counted down the drawn delay.
        EXPECT_GE(pending->delay, delays[attempt - 1].low - frame);
        EXPECT_LE(pending->delay, delays[attempt - 1].high);
        // Waits out the delay in frames, then goes again with the same bytes.
        const std::string body(reinterpret_cast<char*>(pending->body->bytes), pending->body->size);
        const int frames = pumpUntilStarts(attempt + 1, frame);
        EXPECT_GE(frames, static_cast<int>(delays[attempt - 1].low * 1000) - 1);
        EXPECT_LE(frames, static_cast<int>(delays[attempt - 1].high * 1000) + 2);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(pending->body->bytes), pending->body->size), body);
    }
    // Third start, three allowed: no retry left.
    events.entries.clear();
    transport().finish(request, 2, 0, "", 28, "Timeout was reached");
    pump();
    ASSERT_EQ(events.ids(), (std::vector<Id>{Id::GSRequestFinished, Id::GSQueueEmptied}));
    EXPECT_EQ(events.entries[0].result, GSProtocol::RESULT_TIMEOUT);
    EXPECT_EQ(events.entries[0].errorCode, -101);
    EXPECT_EQ(events.entries[0].transportCode, 28);
    EXPECT_TRUE(logs().contains("Request to url '/proto_gs_api/x' returned network error with result "
                                "'Timeout' and msg 'Timeout was reached'!\n"));
}

// A busy server's 429 names when to come back: the request waits that out
// in frames, announcing no network trouble, and goes again with the same
// bytes, whatever the queue's retries; a wait it cannot spend (none named, past
// a minute, or after five) gets the busy reply.
TEST_F(Protocol, ABusyServersRetryAfterIsWaitedOut) {
    EventLog events;
    auto queue = GSProtocol::createQueue(1, false, 15, 0, false);
    auto request = post("proto_gs_api/x", queue);
    const GSProtocol::PendingRequest* pending = GSProtocol::impl::findRequest(request);
    pump();
    const std::string body(reinterpret_cast<char*>(pending->body->bytes), pending->body->size);
    for (int wait = 1; wait <= 5; ++wait) {
        transport().finishRetryAfter(request, 429, 2);
        pump(0.5f);
        EXPECT_TRUE(events.entries.empty()) << wait;
        EXPECT_FALSE(pending->running);
        EXPECT_EQ(pumpUntilStarts(wait + 1, 0.5f), 4) << "two seconds of frames, the answer's included";
        EXPECT_EQ(std::string(reinterpret_cast<char*>(pending->body->bytes), pending->body->size), body);
    }
    transport().finishRetryAfter(request, 429, 2);
    pump();
    ASSERT_EQ(events.ids(), (std::vector<Id>{Id::GSRequestFinished, Id::GSQueueEmptied}));
    EXPECT_EQ(events.entries[0].result, GSProtocol::RESULT_ERROR);
    EXPECT_EQ(events.entries[0].errorCode, -100);
    EXPECT_EQ(events.entries[0].data, "busy");

    const struct {
        int32_t status;
        int32_t seconds;
    } answered[] = {{429, -1}, {429, 61}, {503, 2}};
    for (const auto& busy : answered) {
        events.entries.clear();
        auto once = post("proto_gs_api/x", queue);
        pump();
        transport().finishRetryAfter(once, busy.status, busy.seconds);
        pump();
        ASSERT_EQ(events.ids(), (std::vector<Id>{Id::GSRequestFinished, Id::GSQueueEmptied})) << busy.seconds;
        EXPECT_EQ(events.entries[0].result, GSProtocol::RESULT_ERROR);
    }
}

TEST_F(Protocol, RetryCountsOfZeroAndOneNeverRetry) {
    EventLog events;
    for (int retries : {0, 1}) {
        events.entries.clear();
        auto request = post("proto_gs_api/x", GSProtocol::createQueue(1, false, 15, retries, false));
        pump();
        transport().finish(request, 1, 0);
        pump();
        ASSERT_EQ(events.ids(), (std::vector<Id>{Id::GSRequestFinished, Id::GSQueueEmptied})) << retries;
        EXPECT_EQ(events.entries[0].result, GSProtocol::RESULT_CONNECTION_ERROR);
    }
}

TEST_F(Protocol, ServerClockNeverRunsBackwards) {
    auto answer = [&](int32_t timestamp, double firstByteSeconds) {
        auto request = post("proto_gs_api/x", GSProtocol::getDefaultQueue());
        pump();
        transport().responseTime = firstByteSeconds;
        transport().finish(request, 0, 200, envelope(true, "", timestamp));
        pump();
    };

    // Before any answer the clock counts from 0.
    frames.advance(3);
    EXPECT_EQ(GSProtocol::getServerTimeCurrent(), 3);

    answer(1000, 0.7);
    EXPECT_EQ(GSProtocol::getServerTimeCurrent(), 1000);
    frames.advance(2.5);
    EXPECT_EQ(GSProtocol::getServerTimeCurrent(), 1002);
    answer(1000, 1.2);
    EXPECT_EQ(GSProtocol::getServerTimeCurrent(), 1002) << "1001 is behind the clock";
    answer(900, 0);
    frames.advance(1);
    EXPECT_EQ(GSProtocol::getServerTimeCurrent(), 1003);
    answer(2000, 0);
    EXPECT_EQ(GSProtocol::getServerTimeCurrent(), 2000);
}

TEST_F(Protocol, CancelAnswersBeforeItReturns) {
    EventLog events;
    int calls = 0;
    Response got;
    auto listener = std::make_shared<GSProtocol::ResponseListener>([&](const Response& r) {
        ++calls;
        got = r;
    });
    auto queue = GSProtocol::createQueue(2, false, 15, 0, false);
    auto running = post(queue, listener);
    auto waiting = post("proto_gs_api/y", queue);
    pump();
    ASSERT_TRUE(GSProtocol::cancelRequest(running));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(got.result, GSProtocol::RESULT_CANCELLED);
    EXPECT_EQ(got.transportCode, -1);
    EXPECT_EQ(transport().cancels, 1);
    EXPECT_FALSE(GSProtocol::hasRequest(running));
    EXPECT_TRUE(events.entries.empty());

    ASSERT_TRUE(GSProtocol::cancelQueue(queue));
    ASSERT_EQ(events.ids(), (std::vector<Id>{Id::GSRequestFinished}));
    EXPECT_EQ(events.entries[0].request, waiting);
    EXPECT_EQ(events.entries[0].result, GSProtocol::RESULT_CANCELLED);

    logs().expectLog("Couldn't cancel GS request because it not exists!");
    EXPECT_FALSE(GSProtocol::cancelRequest(running));
    logs().expectLog("Couldn't cancel GS queue, because it does not exists!");
    EXPECT_FALSE(GSProtocol::cancelQueue(GS_QUEUE_INVALID));
}

// A handle kept past its request's end must not reach the request made after
// it, which takes the freed slot (and often the freed address).
TEST_F(Protocol, StaleRequestHandleLeavesTheNextRequestAlone) {
    auto queue = GSProtocol::createQueue(1, false, 15, 0, false);
    const struct {
        const char* name;
        std::function<void(GSProtocol::RequestHandle)> end;
    } endings[] = {
        {"answered",
         [&](GSProtocol::RequestHandle request) {
             transport().finish(request, 0, 200, envelope(true));
             pump();
         }},
        {"cancelled",
         [](GSProtocol::RequestHandle request) { ASSERT_TRUE(GSProtocol::cancelRequest(request)); }},
        {"queue cancelled", [&](GSProtocol::RequestHandle) { ASSERT_TRUE(GSProtocol::cancelQueue(queue)); }},
    };
    for (const auto& ending : endings) {
        auto old = post("proto_gs_api/old", queue);
        pump();
        ending.end(old);
        ASSERT_FALSE(GSProtocol::hasRequest(old)) << ending.name;

        EventLog events;
        int answers = 0;
        auto listener = std::make_shared<GSProtocol::ResponseListener>([&](const Response&) { ++answers; });
        auto next = post(queue, listener);
        ASSERT_NE(next, GS_HANDLE_INVALID) << ending.name;
        EXPECT_NE(next, old) << ending.name;
        pump();
        const int cancels = transport().cancels;

        EXPECT_FALSE(GSProtocol::hasRequest(old)) << ending.name;
        logs().expectLog("Couldn't cancel GS request because it not exists!");
        EXPECT_FALSE(GSProtocol::cancelRequest(old)) << ending.name;
        EXPECT_TRUE(GSProtocol::hasRequest(next)) << ending.name;
        EXPECT_EQ(transport().running, std::vector{next}) << ending.name;
        EXPECT_EQ(transport().cancels, cancels) << ending.name;
        EXPECT_EQ(answers, 0) << ending.name;
        EXPECT_TRUE(events.entries.empty()) << ending.name;

        transport().finish(next, 0, 200, envelope(true));
        pump();
        EXPECT_EQ(answers, 1) << ending.name;
    }
}

TEST_F(Protocol, StaleQueueHandleLeavesTheNextQueueAlone) {
    auto old = GSProtocol::createQueue(1, false, 15, 0, false);
    ASSERT_TRUE(GSProtocol::removeQueue(old));
    pump();
    ASSERT_FALSE(GSProtocol::hasQueue(old));

    EventLog events;
    auto next = GSProtocol::createQueue(1, false, 15, 0, false);
    EXPECT_NE(next, old);
    auto request = post("proto_gs_api/x", next);
    pump();

    EXPECT_FALSE(GSProtocol::hasQueue(old));
    logs().expectLog("Couldn't make GS request, because queue does not exists!");
    EXPECT_EQ(post("proto_gs_api/y", old), GS_HANDLE_INVALID);
    logs().expectLog("Couldn't cancel GS queue, because it does not exists!");
    EXPECT_FALSE(GSProtocol::cancelQueue(old));
    logs().expectLog("Couldn't remove GS queue, because it does not exists!");
    EXPECT_FALSE(GSProtocol::removeQueue(old));
    pump();
    EXPECT_TRUE(GSProtocol::hasQueue(next));
    EXPECT_TRUE(GSProtocol::hasRequest(request));
    EXPECT_EQ(transport().running, std::vector{request});
    EXPECT_TRUE(events.entries.empty());
}

TEST_F(Protocol, AnswerToAReleasedListenerGoesNowhere) {
    EventLog events;
    bool called = false;
    auto listener = std::make_shared<GSProtocol::ResponseListener>([&](const Response&) { called = true; });
    auto request = post(GSProtocol::getDefaultQueue(), listener);
    pump();
    listener.reset();
    transport().finish(request, 0, 200, envelope(true));
    pump();
    EXPECT_FALSE(called);
    EXPECT_EQ(events.ids(), (std::vector<Id>{Id::GSQueueEmptied}));
}

TEST_F(Protocol, RemovedQueueAnswersNothing) {
    EventLog events;
    bool called = false;
    auto listener = std::make_shared<GSProtocol::ResponseListener>([&](const Response&) { called = true; });
    auto queue = GSProtocol::createQueue(2, false, 15, 0, false);
    auto request = post(queue, listener);
    post("proto_gs_api/y", queue);
    pump();
    ASSERT_TRUE(GSProtocol::removeQueue(queue));
    EXPECT_TRUE(GSProtocol::hasQueue(queue)) << "freed by the next pump";
    transport().finish(request, 0, 200, envelope(true));
    pump();
    EXPECT_FALSE(GSProtocol::hasQueue(queue));
    EXPECT_FALSE(called);
    EXPECT_TRUE(events.entries.empty());
}

TEST_F(Protocol, UnstartableRequestIsCancelled) {
    EventLog events;
    logs().expectLog("Couldn't start GS request because API init failed, url is '/proto_gs_api/x'!");
    transport().failCreates = 1;
    auto request = post("proto_gs_api/x", GSProtocol::getDefaultQueue());
    pump();
    ASSERT_EQ(events.ids(), (std::vector<Id>{Id::GSRequestFinished}));
    EXPECT_EQ(events.entries[0].request, request);
    EXPECT_EQ(events.entries[0].result, GSProtocol::RESULT_CANCELLED);
    EXPECT_FALSE(GSProtocol::hasRequest(request));
}

TEST_F(Protocol, AFailedStartLetsTheNextRequestStartInTheSamePass) {
    logs().expectLog("Couldn't start GS request because API init failed");
    for (bool concurrent : {false, true}) {
        auto queue = GSProtocol::createQueue(3, concurrent, 15, 0, false);
        transport().failCreates = 1;
        post("proto_gs_api/a", queue);
        auto second = post("proto_gs_api/b", queue);
        pump();
        EXPECT_EQ(transport().running, std::vector{second}) << concurrent;
        GSProtocol::cancelQueue(queue);
    }
}

// A receiver of event 83 cancels the request: it is answered once as cancelled
// and nothing more is sent for it or its queue.
TEST_F(Protocol, CancelInsideTheRetryEventEndsTheRequest) {
    static GSProtocol::RequestHandle toCancel;
    EventLog events;
    logs().expectLog("returned network error");
    const event::Handler cancelOnRetry = [](unsigned short, void*) { GSProtocol::cancelRequest(toCancel); };
    event::regHandler(Id::GSRetryPending, cancelOnRetry, true);
    auto queue = GSProtocol::createQueue(2, false, 15, 3, false);
    toCancel = post("proto_gs_api/x", queue);
    pump();
    transport().finish(toCancel, 1, 0, "", 7, "Couldn't connect to server");
    pump();
    event::unregHandler(Id::GSRetryPending, cancelOnRetry);
    ASSERT_EQ(events.ids(), (std::vector<Id>{Id::GSRetryPending, Id::GSRequestFinished}));
    EXPECT_EQ(events.entries[1].result, GSProtocol::RESULT_CANCELLED);
    EXPECT_FALSE(GSProtocol::hasRequest(toCancel));
    EXPECT_TRUE(GSProtocol::hasQueue(queue));
    for (int frame = 0; frame < 3000; ++frame)
        pump(0.001f);
    EXPECT_EQ(transport().starts, 1);
    EXPECT_EQ(events.entries.size(), 2u);
}

TEST_F(Protocol, BuffersAreBestFitAndLargeOnesAreGivenBack) {
    auto queue = GSProtocol::createQueue(2, false, 15, 0, false);
    auto first = post("proto_gs_api/x", queue);
    const GSProtocol::PendingRequest* pending = GSProtocol::impl::findRequest(first);
    ASSERT_NE(pending, nullptr);
    NetworkAPI::DataBuffer* buffers = pending->queue->buffers;
    // Nothing had memory: the body and the 32 KiB response grow the first free ones.
    EXPECT_EQ(pending->body, &buffers[0]);
    EXPECT_EQ(pending->response, &buffers[1]);
    EXPECT_EQ(buffers[1].capacity, 32768u + 256u);
    const uint32_t bodyCapacity = buffers[0].capacity;
    EXPECT_LT(bodyCapacity, buffers[1].capacity);
    // A second request: its body takes the fitting free buffer grown for it.
    auto second = post("proto_gs_api/x", queue);
    EXPECT_EQ(GSProtocol::impl::findRequest(second)->body, &buffers[2]);

    pump();
    const std::string big(100000, 'b');
    transport().finish(first, 0, 200, envelope(true, big));
    pump();
    // Both the response block and the shared reply give their memory back.
    EXPECT_EQ(buffers[1].capacity, 0u);
    EXPECT_EQ(buffers[1].bytes, nullptr);
    EXPECT_EQ(buffers[0].capacity, bodyCapacity) << "small buffers are kept";
    EXPECT_LE(GSProtocol::testing::sharedResponse().result().capacity(), 32768u);

    // The smallest free buffer that fits is taken again.
    auto third = post("proto_gs_api/x", queue);
    EXPECT_EQ(GSProtocol::impl::findRequest(third)->body, &buffers[0]);
    GSProtocol::cancelQueue(queue);
}

TEST_F(Protocol, ListenerMayCancelOrPostWhileAnswered) {
    auto queue = GSProtocol::createQueue(4, false, 15, 0, false);
    GSProtocol::RequestHandle next = GS_HANDLE_INVALID;
    auto listener = std::make_shared<GSProtocol::ResponseListener>([&](const Response& r) {
        logs().expectLog("Couldn't cancel GS request because it not exists!");
        EXPECT_FALSE(GSProtocol::cancelRequest(r.request)) << "already answered";
        next = post("proto_gs_api/next", queue);
    });
    auto request = post(queue, listener);
    pump();
    transport().finish(request, 0, 200, envelope(true));
    pump();
    EXPECT_TRUE(GSProtocol::hasRequest(next));
    EXPECT_EQ(transport().running, std::vector{next});
}

} // namespace

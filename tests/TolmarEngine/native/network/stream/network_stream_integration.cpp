// Download streams through real libcurl against the loopback fixture server,
// whose file area answers ranges, cuts, throttles and error pages.
#include "TolmarEngine/native/core/task.h"
#include "TolmarEngine/native/network/stream/NetworkStreamAPI.h"
#include "TolmarEngine/native/network/stream/network_stream.h"
#include "TolmarEngine/native/network/tolmar_curl.h"
#include "tests/TolmarEngine/native/network/GSProtocol/protocol_harness.h"
#include "tests/TolmarEngine/native/oracle.h"

namespace {

using test_support::logs;

constexpr size_t kFileSize = 1000;

// What one stream reported.
struct Outcome {
    std::string bytes;
    std::vector<int64_t> percents;
    std::vector<int64_t> transferred;
    int completions = 0;
    bool success = false;
    bool resumeRefused = false;
    uint64_t received = 0;
};

class Streams : public gs_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(server.start());
        tolmar_curl::setCAFile(server.caFile().c_str());
        file = oracle::randomBytes(kFileSize, 7);
        oracle::writeFile(server.filesDir() + "/a.bin", file);
        oracle::writeFile(server.filesDir() + "/big.bin", oracle::randomBytes(64 * 1024, 8));
        startEngine();
    }
    void TearDown() override {
        EngineTest::TearDown();
        tolmar_curl::setCAFile(nullptr);
    }

    std::string url(const std::string& name) const { return server.baseUrl() + "files/" + name; }

    network_stream::ChunkCallbacks recorder(Outcome& out) {
        network_stream::ChunkCallbacks callbacks;
        callbacks.onComplete = [&out](bool success, const char*, uint64_t received, bool resumeRefused) {
            ++out.completions;
            out.success = success;
            out.received = received;
            out.resumeRefused = resumeRefused;
        };
        callbacks.onProgress = [&out](const char*, int64_t percent, int64_t transferred, bool*) {
            out.percents.push_back(percent);
            out.transferred.push_back(transferred);
        };
        callbacks.onData = [&out](const char*, const void* bytes, uint64_t length, bool*) {
            out.bytes.append(static_cast<const char*>(bytes), length);
        };
        return callbacks;
    }

    void waitForCompletion(const Outcome& out) {
        ASSERT_GE(frames.pumpUntilReal([&] { return out.completions > 0; }), 0);
    }
    void waitForHandlesBack() {
        ASSERT_GE(frames.pumpUntilReal([] { return tolmar_curl::testing::numActiveHandles() == 0; }), 0);
    }
    std::vector<nlohmann::json> fileRecords() const {
        std::vector<nlohmann::json> out;
        for (const auto& record : server.records("other"))
            if (record["path"].get<std::string>().starts_with("/files/"))
                out.push_back(record);
        return out;
    }

    test_support::FixtureServer server;
    std::string file;
};

TEST_F(Streams, ResumeOffsetSendsARangeAndTheTotalIsTheRest) {
    struct Case {
        uint64_t offset;
        const char* range; // as the server saw it
    };
    for (const Case& c : {Case{0, nullptr}, Case{100, "bytes=100-"}}) {
        SCOPED_TRACE(c.offset);
        ASSERT_TRUE(server.reset());
        Outcome out;
        ASSERT_TRUE(network_stream::startRequest(url("a.bin").c_str(), recorder(out), c.offset));
        waitForCompletion(out);
        const size_t expected = kFileSize - c.offset;
        EXPECT_TRUE(out.success);
        EXPECT_FALSE(out.resumeRefused);
        EXPECT_EQ(out.received, expected);
        EXPECT_EQ(out.bytes, file.substr(c.offset));
        ASSERT_FALSE(out.percents.empty());
        EXPECT_EQ(out.percents.back(), 100);
        EXPECT_EQ(out.transferred.back(), static_cast<int64_t>(expected)) << "the total is what remains";
        const auto records = fileRecords();
        ASSERT_EQ(records.size(), 1u);
        if (c.range)
            EXPECT_EQ(records[0]["range"], c.range);
        else
            EXPECT_TRUE(records[0]["range"].is_null());
    }
    waitForHandlesBack();
}

TEST_F(Streams, ASeventeenthStreamIsRefusedWhileSixteenRun) {
    // Slow answers keep the sixteen running until the test cancels them.
    ASSERT_TRUE(server.script({{"path", "/files/big.bin"}, {"count", 16}, {"throttle", 2048}}));
    std::vector<Outcome> outs(16);
    bool stop = false;
    for (Outcome& out : outs) {
        network_stream::ChunkCallbacks callbacks = recorder(out);
        callbacks.onData = [&stop](const char*, const void*, uint64_t, bool* cancel) { *cancel = stop; };
        ASSERT_TRUE(network_stream::startRequest(url("big.bin").c_str(), callbacks, 0));
    }
    const std::string refusedUrl = url("a.bin");
    // The log names the path only: the server's address is never written.
    logs().expectLog("Fail to start 'download stream' from url '/files/a.bin'!\n");
    Outcome refused;
    EXPECT_FALSE(network_stream::startRequest(refusedUrl.c_str(), recorder(refused), 0));
    EXPECT_TRUE(logs().contains("Fail to start download request from url '/files/a.bin', because max limit "
                                "reached!\n"));
    EXPECT_EQ(tolmar_curl::testing::numActiveHandles(), 16u);

    stop = true;
    waitForHandlesBack();
    for (const Outcome& out : outs)
        EXPECT_EQ(out.completions, 0);
    EXPECT_EQ(refused.completions, 0);
}

TEST_F(Streams, CancelFromTheDataOrProgressCallbackStopsWithoutCompletion) {
    for (const bool fromData : {true, false}) {
        SCOPED_TRACE(fromData ? "onData" : "onProgress");
        ASSERT_TRUE(server.reset());
        ASSERT_TRUE(server.script({{"path", "/files/big.bin"}, {"throttle", 8192}}));
        Outcome out;
        int calls = 0;
        network_stream::ChunkCallbacks callbacks = recorder(out);
        auto cancelFirst = [&calls](bool* cancel) { *cancel = ++calls == 1; };
        if (fromData)
            callbacks.onData = [&](const char*, const void*, uint64_t, bool* cancel) { cancelFirst(cancel); };
        else
            callbacks.onProgress = [&](const char*, int64_t, int64_t, bool* cancel) { cancelFirst(cancel); };
        ASSERT_TRUE(network_stream::startRequest(url("big.bin").c_str(), callbacks, 0));
        ASSERT_GE(frames.pumpUntilReal([&] { return calls > 0; }), 0);
        waitForHandlesBack();
        for (int i = 0; i < 10; ++i)
            frames.frame();
        EXPECT_EQ(calls, 1) << "nothing is delivered after the cancel";
        EXPECT_EQ(out.completions, 0);
    }
}

TEST_F(Streams, WholeBufferIsTheCalleesOnlyWhenKept) {
    for (const bool keep : {true, false}) {
        SCOPED_TRACE(keep);
        bool done = false;
        void* kept = nullptr;
        std::string body;
        ASSERT_TRUE(network_stream::startRequest(
            url("a.bin").c_str(), [&](bool success, const char*, void* data, uint32_t size, bool* keepFlag) {
                EXPECT_TRUE(success);
                body.assign(static_cast<const char*>(data), size);
                *keepFlag = keep;
                kept = keep ? data : nullptr;
                done = true;
            }));
        ASSERT_GE(frames.pumpUntilReal([&] { return done; }), 0);
        EXPECT_EQ(body, file);
        // A block freed twice or never fails the sanitizer run.
        tolmar_free(kept);
    }
}

TEST_F(Streams, ErrorAnswersDeliverNoBytesAndFail) {
    struct Case {
        const char* name;
        const char* file;
        uint64_t offset;
        nlohmann::json script;
        bool resumeRefused;
    };
    const Case cases[] = {
        {"404 page", "missing.bin", 0, nullptr, false},
        {"416", "a.bin", 5000, nullptr, true},
        {"range ignored", "a.bin", 100, {{"path", "/files/a.bin"}, {"ignore_range", true}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(server.reset());
        if (!c.script.is_null()) {
            ASSERT_TRUE(server.script(c.script));
        }
        Outcome out;
        ASSERT_TRUE(network_stream::startRequest(url(c.file).c_str(), recorder(out), c.offset));
        waitForCompletion(out);
        EXPECT_FALSE(out.success);
        EXPECT_EQ(out.resumeRefused, c.resumeRefused);
        EXPECT_EQ(out.bytes, "");
        EXPECT_EQ(out.received, 0u);
    }
}

TEST_F(Streams, UnknownLengthAndCutTransfers) {
    ASSERT_TRUE(server.script({{"path", "/files/a.bin"}, {"no_content_length", true}}));
    Outcome whole;
    ASSERT_TRUE(network_stream::startRequest(url("a.bin").c_str(), recorder(whole), 0));
    waitForCompletion(whole);
    EXPECT_TRUE(whole.success);
    EXPECT_EQ(whole.bytes, file);
    EXPECT_EQ(whole.percents, std::vector<int64_t>(whole.percents.size(), 0)) << "no total, no percent";

    ASSERT_TRUE(server.script({{"path", "/files/a.bin"}, {"cut_after", 300}}));
    Outcome cut;
    ASSERT_TRUE(network_stream::startRequest(url("a.bin").c_str(), recorder(cut), 0));
    waitForCompletion(cut);
    EXPECT_FALSE(cut.success);
    EXPECT_EQ(cut.received, 300u);
    EXPECT_EQ(cut.bytes, file.substr(0, 300));
    waitForHandlesBack();
}

TEST_F(Streams, AStreamOfADestroyedTransportIsFreedOnceByItsJob) {
    ASSERT_TRUE(server.script({{"path", "/files/big.bin"}, {"throttle", 4096}}));
    Outcome out;
    ASSERT_TRUE(network_stream::startRequest(url("big.bin").c_str(), recorder(out), 0));
    ASSERT_GE(frames.pumpUntilReal([&] { return !out.bytes.empty(); }), 0);
    network_stream::shutdown();
    // The job owns the stream now; the sanitizer run fails on a leak or a
    // second free.
    for (int i = 0; i < 2000 && tolmar_curl::testing::numActiveHandles() != 0; ++i)
        task::sleep(10);
    EXPECT_EQ(tolmar_curl::testing::numActiveHandles(), 0u);
    EXPECT_EQ(out.completions, 0);
    ASSERT_TRUE(network_stream::init());
}

TEST_F(Streams, TheTransportRefusesKindsItDoesNotKnow) {
    struct Silent : NetworkStreamAPI::Listener {
        void onComplete(NetworkStreamAPI::Request*, int32_t, int32_t, const char*, int32_t, bool) override {}
        void onData(NetworkStreamAPI::Request*, const void*, uint64_t) override {}
        void onProgress(NetworkStreamAPI::Request*, int64_t, int64_t) override {}
    } listener;
    NetworkStreamAPI* transport = NetworkStreamAPI::create(0, &listener);
    ASSERT_NE(transport, nullptr);
    for (int kind : {3, 7, -1}) {
        logs().expectLog("type < Request::numTypes");
        EXPECT_EQ(transport->createRequest(kind, url("a.bin").c_str(), nullptr, 0, nullptr, 0), nullptr)
            << kind;
    }
    EXPECT_EQ(logs().count("with expresion 'type < Request::numTypes'"), 3u);
    NetworkStreamAPI::destroy(transport);
}

} // namespace

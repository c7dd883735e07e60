// Requests per second and client CPU per request through the protocol client
// (signed envelopes, queues, worker jobs, the frame pump) against the loopback
// fixture server, next to a plain libcurl loop posting the same bodies over
// one reused handle. "vs_curl" is the client's rate over the plain loop's.
#include "TolmarEngine/native/app.h"
#include "TolmarEngine/native/core/task.h"
#include "TolmarEngine/native/core/work_in_flight.h"
#include "TolmarEngine/native/graphics/render/MT/OffscreenMetalView.h"
#include "TolmarEngine/native/network/GSProtocol/impl/GSProtocolImpl.h"
#include "TolmarEngine/native/network/tolmar_curl.h"
#include "TolmarEngine/native/platform.h"
#include "bench/support/smoke_size.h"
#include "tests/support/engine/fixture_server.h"
#include "tests/support/engine/storage_roots.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <string>
#include <sys/resource.h>

namespace gs_rps_bench {
namespace {

// One batch fills a queue of the largest capacity; the smoke run's still
// overlaps requests.
const int kBatch = bench_support::bySmoke(32, 4);

test_support::FixtureServer& server() {
    static test_support::FixtureServer s;
    return s;
}

std::string gServerURL;
// Requests per second of the plain loop, measured first in the same run.
double gCurlRate = 0;

double wallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

bool deviceInfo(int id, String& out) {
    static const char* const answers[] = {"Bench", "Linux", "6.1", "UTC", "+0", "en_US", "", "Apple"};
    out = id >= 0 && id < 8 ? answers[id] : "";
    return true;
}

// The engine on the bench device, drawing into an offscreen Metal view.
struct Engine {
    OffscreenMetalView view{std::make_shared<mtl::Device>(), 64, 32};
    test_support::StorageRoots mStorage;

    Engine() {
        platform::install::getDeviceInfo(&deviceInfo);
        GSProtocol::setSigningKey(test_support::kTestSigningKey);
        // The game's hook: the base URL of the fixture server.
        app::setServerSettingsHook([](app::ServerSettings* settings) { settings->serverURL = gServerURL; });
        app::InitParams params;
        std::strcpy(params.deviceId, "bench-device");
        params.renderBackend = 1;
        mStorage.fillEmpty(params);
        app::init(&params);
    }
    // Ended workers leave on their own; as the test main does, they are let go
    // before the process ends, or the TLS state their transfers made per thread
    // is still held at exit and reported as leaked.
    ~Engine() {
        app::shutdown();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (task::testing::numLiveWorkerThreads() > 0 && std::chrono::steady_clock::now() < deadline)
            task::sleep(10);
    }
};

bool startAll() {
    if (!server().running() && !server().start())
        return false;
    gServerURL = server().baseUrl();
    tolmar_curl::setCAFile(server().caFile().c_str());
    return true;
}

// A request of about 200 bytes of arguments.
void fillArgs(GSProtocol::KeyValues& args) {
    GSProtocol::addArg(args, "config", std::string(64, 'c').c_str());
    GSProtocol::addArg(args, "content", std::string(64, 'd').c_str());
    GSProtocol::addArg(args, "purchases", std::string(64, 'e').c_str());
}

void reportPerRequest(benchmark::State& state, double cpu, int64_t requests) {
    state.SetItemsProcessed(requests);
    state.counters["cpu_us_per_req"] = benchmark::Counter(cpu * 1e6 / static_cast<double>(requests));
    state.counters["req_per_s"] =
        benchmark::Counter(static_cast<double>(requests), benchmark::Counter::kIsRate);
}

size_t discard(char*, size_t size, size_t count, void*) {
    return size * count;
}

void BM_PlainCurl(benchmark::State& state) {
    if (!startAll()) {
        state.SkipWithError("fixture server did not start");
        return;
    }
    // The body is the client's own envelope, taken from a first request.
    std::string body;
    {
        Engine engine;
        GSProtocol::KeyValues args;
        fillArgs(args);
        auto request = GSProtocol::makeRequest("proto_gs_api/bench", args, GSProtocol::getDefaultQueue());
        const GSProtocol::PendingRequest* pending = GSProtocol::impl::findRequest(request);
        if (!pending) {
            state.SkipWithError("the client refused the first request");
            return;
        }
        body.assign(reinterpret_cast<const char*>(pending->body->bytes), pending->body->size);
        GSProtocol::cancelRequest(request);
    }

    const std::string url = gServerURL + "proto_gs_api/bench";
    const std::string ca = server().caFile();
    CURL* curl = curl_easy_init();
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type:application/octet-stream");
    headers = curl_slist_append(headers, "Expect:");
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_CAINFO, ca.c_str());
    curl_easy_setopt(curl, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_3));
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "tolmar");
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, discard);
    int64_t requests = 0;
    const double cpuStart = cpuSeconds();
    const double wallStart = wallSeconds();
    for (auto _ : state) {
        for (int i = 0; i < kBatch; ++i)
            if (curl_easy_perform(curl) != CURLE_OK)
                state.SkipWithError("plain libcurl request failed");
        requests += kBatch;
    }
    const double cpu = cpuSeconds() - cpuStart;
    gCurlRate = static_cast<double>(requests) / (wallSeconds() - wallStart);
    reportPerRequest(state, cpu, requests);
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
}

void BM_ProtocolClient(benchmark::State& state) {
    if (!startAll()) {
        state.SkipWithError("fixture server did not start");
        return;
    }
    const bool concurrent = state.range(0) != 0;
    Engine engine;
    // A time-out no loaded machine reaches: a slow answer is measured, not failed.
    auto queue = GSProtocol::createQueue(32, concurrent, 120, 0, false);
    GSProtocol::KeyValues args;
    fillArgs(args);
    int answered = 0;
    int handshakes = 0;
    bool failed = false;
    auto listener = std::make_shared<GSProtocol::ResponseListener>([&](const GSProtocol::Response& r) {
        ++answered;
        failed = failed || r.result != GSProtocol::RESULT_SUCCESS;
        // A reused connection reports no TLS phase.
        handshakes += r.timingsValid && r.timings.tls >= 0;
    });

    int64_t requests = 0;
    const double cpuStart = cpuSeconds();
    const double wallStart = wallSeconds();
    for (auto _ : state) {
        answered = 0;
        for (int i = 0; i < kBatch; ++i)
            GSProtocol::makeRequestImpl("proto_gs_api/bench", nullptr, &args, &listener, queue);
        // Frames as the headless host runs them, at most a millisecond apart:
        // between two, the loop waits for the outside work in flight, so an
        // answer is pumped in the frame after it lands rather than after a
        // fixed sleep that a sequential queue would pay once a request.
        while (answered < kBatch) {
            app::update(0.016f);
            work_in_flight::waitForAll(0.001);
        }
        requests += kBatch;
    }
    const double cpu = cpuSeconds() - cpuStart;
    const double rate = static_cast<double>(requests) / (wallSeconds() - wallStart);
    if (failed)
        state.SkipWithError("a request failed");
    reportPerRequest(state, cpu, requests);
    state.counters["tls_handshakes_per_req"] =
        benchmark::Counter(static_cast<double>(handshakes) / static_cast<double>(requests));
    if (gCurlRate > 0)
        state.counters["vs_curl"] = benchmark::Counter(rate / gCurlRate);
}

} // namespace

BENCHMARK(BM_PlainCurl)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ProtocolClient)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("concurrent")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace gs_rps_bench

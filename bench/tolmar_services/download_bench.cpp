// Content downloads over HTTPS on loopback at 60 frames a second: one file
// through the download stream and the content module's data callback into the
// persistent storage, from nginx (sendfile, TLS 1.3) when it is installed and
// from the fixture server, next to the curl command line fetching the same
// file into /dev/shm. Reported: MB/s from the start of the download to its
// last byte and its ratio to curl's, the seconds to the batch's end with the
// installation (validation on the applier), the longest main-thread frame over
// both, peak RSS; again resuming at half the file.
// DOWNLOAD_BENCH_MB sets the file size in MiB (8 unless set, 1 in the smoke run; 256 for the figures).
#include "TolmarEngine/native/app.h"
#include "TolmarEngine/native/common/content.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/task.h"
#include "TolmarEngine/native/graphics/render/MT/OffscreenMetalView.h"
#include "TolmarEngine/native/network/GSProtocol/GSProtocol.h"
#include "TolmarEngine/native/network/tolmar_curl.h"
#include "TolmarEngine/native/platform.h"
#include "bench/support/smoke_size.h"
#include "tests/support/base/paths.h"
#include "tests/support/engine/fixture_server.h"
#include "tests/support/engine/storage_roots.h"

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace download_bench {
namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kFrame = std::chrono::microseconds(16667);

uint64_t fileMiB() {
    const char* mb = std::getenv("DOWNLOAD_BENCH_MB");
    return mb ? std::strtoull(mb, nullptr, 10) : bench_support::bySmoke(8ull, 1ull);
}

std::string servedFile();

uint64_t fileBytes() {
    return std::filesystem::file_size(servedFile());
}

test_support::FixtureServer& fixture() {
    static test_support::FixtureServer server;
    return server;
}

std::string gServerURL;
double gCurlMBps[2] = {0, 0};

double peakRssMB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

int freePort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

// nginx serving the fixture's files folder with the fixture's certificate.
class Nginx {
public:
    bool start(const std::string& certs, const std::string& root) {
        if (!std::filesystem::exists("/usr/sbin/nginx"))
            return false;
        mDir = root + "/../nginx";
        std::filesystem::create_directories(mDir);
        mPort = freePort();
        std::ofstream(mDir + "/nginx.conf")
            << "daemon off; worker_processes 1; user " << (geteuid() == 0 ? "root" : "nobody") << "; pid "
            << mDir << "/nginx.pid; error_log " << mDir
            << "/error.log;\nevents {}\nhttp { access_log off; sendfile on; client_body_temp_path " << mDir
            << "; proxy_temp_path " << mDir << "; fastcgi_temp_path " << mDir << "; uwsgi_temp_path " << mDir
            << "; scgi_temp_path " << mDir << ";\n server { listen 127.0.0.1:" << mPort
            << " ssl; ssl_protocols TLSv1.3; ssl_certificate " << certs << "/server.pem; ssl_certificate_key "
            << certs << "/server.key; location /files/ { alias " << root << "/; } } }\n";
        mPid = fork();
        if (mPid == 0) {
            execl("/usr/sbin/nginx", "nginx", "-e", (mDir + "/error.log").c_str(), "-c",
                  (mDir + "/nginx.conf").c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        const std::string probe = "curl -s -o /dev/null --cacert " + certs + "/ca.pem " + baseUrl();
        for (int i = 0; i < 100; ++i) {
            if (std::system(probe.c_str()) == 0)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }
    ~Nginx() {
        if (mPid > 0) {
            kill(mPid, SIGTERM);
            waitpid(mPid, nullptr, 0);
        }
    }
    std::string baseUrl() const { return "https://127.0.0.1:" + std::to_string(mPort) + "/"; }

private:
    std::string mDir;
    int mPort = 0;
    pid_t mPid = -1;
};

Nginx& nginx() {
    static Nginx server;
    return server;
}

// The served file, and whether nginx serves it too (index 0 nginx, 1 fixture).
bool gHaveNginx = false;

bool startAll() {
    if (fixture().running())
        return true;
    if (!fixture().start())
        return false;
    gServerURL = fixture().baseUrl();
    tolmar_curl::setCAFile(fixture().caFile().c_str());
    // A stored archive of 1 MiB random entries, so installing it is real work
    // for the applier while the frames run.
    const std::string generate = "/usr/bin/python3 -c 'import random, sys, zipfile\n"
                                 "rng = random.Random(1)\n"
                                 "with zipfile.ZipFile(sys.argv[1], \"w\") as z:\n"
                                 "    for i in range(int(sys.argv[2])):\n"
                                 "        z.writestr(\"e%05d\" % i, rng.randbytes(1 << 20))' " +
                                 fixture().filesDir() + "/big.bin " + std::to_string(fileMiB());
    if (std::system(generate.c_str()) != 0)
        return false;
    gHaveNginx =
        nginx().start(std::filesystem::path(fixture().caFile()).parent_path().string(), fixture().filesDir());
    return true;
}

// The downloads' home, made at first use and removed when the program ends.
const std::string& home() {
    static const struct Home {
        std::string path = test_support::makeTempDir("download_bench_").string();
        ~Home() {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    } home;
    return home.path;
}

std::string servedFile() {
    return fixture().filesDir() + "/big.bin";
}

std::string fileUrl(int server) {
    return (server == 0 ? nginx().baseUrl() : gServerURL) + "files/big.bin";
}

void BM_CurlCli(benchmark::State& state) {
    const int server = static_cast<int>(state.range(0));
    if (!startAll() || (server == 0 && !gHaveNginx)) {
        state.SkipWithError("server not available");
        return;
    }
    const std::string command =
        "curl -sf --cacert " + fixture().caFile() + " -o /dev/shm/download_bench " + fileUrl(server);
    double seconds = 0;
    int runs = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        if (std::system(command.c_str()) != 0)
            state.SkipWithError("curl failed");
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
        ++runs;
    }
    std::filesystem::remove("/dev/shm/download_bench");
    gCurlMBps[server] = static_cast<double>(fileBytes()) * runs / seconds / 1048576.0;
    state.counters["MB_per_s"] = gCurlMBps[server];
}

bool deviceInfo(int id, String& out) {
    static const char* const answers[] = {"Bench", "Linux", "6.1", "UTC", "+0", "en_US", "", "Apple"};
    out = id >= 0 && id < 8 ? answers[id] : "";
    return true;
}

// The engine on the bench device, with its persistent storage in the bench's folder.
struct Engine {
    OffscreenMetalView view{std::make_shared<mtl::Device>(), 64, 32};
    test_support::StorageRoots mStorage;
    Engine() {
        platform::install::getDeviceInfo(&deviceInfo);
        GSProtocol::setSigningKey(test_support::kTestSigningKey);
        app::setServerSettingsHook([](app::ServerSettings* settings) { settings->serverURL = gServerURL; });
        app::InitParams params;
        std::strcpy(params.deviceId, "bench-device");
        std::snprintf(params.persistentPath, sizeof(params.persistentPath), "%s", home().c_str());
        params.renderBackend = 1;
        params.modules &= ~app::MODULE_CONFIGS;
        mStorage.fillEmpty(params);
        app::init(&params);
    }
    ~Engine() {
        app::shutdown();
        const auto deadline = Clock::now() + std::chrono::seconds(60);
        while (task::testing::numLiveWorkerThreads() > 0 && Clock::now() < deadline)
            task::sleep(10);
    }
};

bool gBatchEnded = false;
Clock::time_point gTransferEnd;
void onContentEvent(unsigned short id, void* param) {
    if (event::Id{id} == event::Id::ContentDownloadFinished)
        gBatchEnded = true;
    else if (event::payload<event::Id::ContentDownloadProgress>(param) == 10000 &&
             gTransferEnd == Clock::time_point{})
        gTransferEnd = Clock::now();
}

struct Run {
    bool transferEnded = false; // the progress reached the whole file
    double transferSeconds = 0; // from the start of the download to its last byte
    double seconds = 0;         // to the batch's end, the installation included
    double longestFrameMs = 0;
};

// One content download of the file, frames paced at 60 a second.
Run downloadAtSixtyFrames(int server, bool resumeHalf) {
    Engine engine;
    const std::string partial = home() + "/big_v1";
    std::filesystem::remove_all(home() + "/downloadable_content");
    std::filesystem::remove(partial);
    if (resumeHalf)
        std::filesystem::copy_file(fixture().filesDir() + "/big.bin", partial);
    if (resumeHalf)
        std::filesystem::resize_file(partial, fileBytes() / 2);
    fixture().serveContent({{"entries",
                             {{{"name", "big"},
                               {"type", "archive"},
                               {"url", fileUrl(server)},
                               {"size", fileBytes()},
                               {"state", "v1"}}}}});
    // The start-up chain ends with a content batch of its own (nothing to
    // download): its end is not this download's.
    const auto startUpLimit = Clock::now() + std::chrono::seconds(60);
    while (!app::isInitialLoadingComplete()) {
        if (Clock::now() > startUpLimit)
            return Run();
        engine.view.frame([] { app::update(1.0f / 60.0f); });
    }
    content::requestDiffs({String("big")});
    event::regHandler(event::Id::ContentDownloadFinished, onContentEvent);
    event::regHandler(event::Id::ContentDownloadProgress, onContentEvent);
    bool started = false;
    gBatchEnded = false;
    gTransferEnd = {};
    Run run;
    Clock::time_point startedAt;
    auto next = Clock::now();
    while (!gBatchEnded) {
        next += kFrame;
        const auto start = Clock::now();
        engine.view.frame([] {
            app::update(1.0f / 60.0f);
            app::draw();
        });
        // Frames of the download and its installation only, not the start's.
        if (started)
            run.longestFrameMs = std::max(
                run.longestFrameMs, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        if (!started && content::getDownloadSize({String("big")}) > 0) {
            started = true;
            startedAt = Clock::now();
            content::startDownload({});
        }
        std::this_thread::sleep_until(next);
    }
    run.seconds = std::chrono::duration<double>(Clock::now() - startedAt).count();
    run.transferEnded = gTransferEnd != Clock::time_point{};
    run.transferSeconds = std::chrono::duration<double>(gTransferEnd - startedAt).count();
    event::unregHandler(event::Id::ContentDownloadFinished, onContentEvent);
    event::unregHandler(event::Id::ContentDownloadProgress, onContentEvent);
    return run;
}

void BM_ContentDownload(benchmark::State& state) {
    const int server = static_cast<int>(state.range(0));
    const bool resumeHalf = state.range(1) != 0;
    if (!startAll() || (server == 0 && !gHaveNginx)) {
        state.SkipWithError("server not available");
        return;
    }
    double seconds = 0;
    double transferSeconds = 0;
    double longest = 0;
    int runs = 0;
    for (auto _ : state) {
        const Run run = downloadAtSixtyFrames(server, resumeHalf);
        if (!run.transferEnded) {
            state.SkipWithError("the download never reached the whole file");
            return;
        }
        longest = std::max(longest, run.longestFrameMs);
        seconds += run.seconds;
        transferSeconds += run.transferSeconds;
        ++runs;
    }
    const double bytes = static_cast<double>(resumeHalf ? fileBytes() - fileBytes() / 2 : fileBytes());
    const double rate = bytes * runs / transferSeconds / 1048576.0;
    state.counters["MB_per_s"] = rate;
    state.counters["with_install_s"] = seconds / runs;
    if (gCurlMBps[server] > 0)
        state.counters["vs_curl"] = rate / gCurlMBps[server];
    state.counters["longest_frame_ms"] = longest;
    state.counters["peak_rss_MB"] = peakRssMB();
}

} // namespace

BENCHMARK(BM_CurlCli)
    ->ArgName("nginx0_fixture1")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_ContentDownload)
    ->ArgNames({"nginx0_fixture1", "resume"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace download_bench

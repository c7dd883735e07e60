#include "tests/support/engine/fixture_server.h"
#include "tests/support/base/paths.h"

#include <curl/curl.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace test_support {

namespace {

// A start may make the day's certificates first; a busy machine may take
// long, and only a server that never comes up should reach this.
constexpr auto kStartTimeout = std::chrono::seconds(120);
constexpr auto kStopTimeout = std::chrono::seconds(5);

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

size_t discardBody(char*, size_t size, size_t count, void*) {
    return size * count;
}

} // namespace

FixtureServer::~FixtureServer() {
    stop();
}

bool FixtureServer::start(const std::string& basePath) {
    if (running())
        return true;
    mBasePath = basePath;
    std::string pattern = test_support::binaryDir() + "/fixture-runs";
    std::filesystem::create_directories(pattern);
    pattern += "/server-XXXXXX";
    if (!mkdtemp(pattern.data())) {
        std::perror("fixture server: mkdtemp");
        return false;
    }
    mWorkDir = pattern;
    std::filesystem::create_directories(filesDir());
    mPort = 0;
    return launch(false);
}

void FixtureServer::kill() {
    if (mPid <= 0)
        return;
    ::kill(mPid, SIGKILL);
    int status = 0;
    waitpid(mPid, &status, 0);
    mPid = -1;
}

bool FixtureServer::restart() {
    kill();
    return !mWorkDir.empty() && mPort > 0 && launch(true);
}

bool FixtureServer::launch(bool restart) {
    const std::string portFile = mWorkDir + "/port";
    std::filesystem::remove(portFile);
    const std::string script = test_support::sourceDir() + "/tests/server/gs_fixture.py";
    // Both made once: the modules by the build, the certificates by the first
    // start of the day (UTC) in this build tree.
    const std::string modules = test_support::binaryDir() + "/fixture_server_py";
    const std::string certs = test_support::binaryDir() + "/fixture-certs";
    const std::string ownerDir = test_support::sourceDir() + "/tests/fixtures/owner";
    const std::string contentDir = test_support::sourceDir() + "/tests/fixtures/content";
    std::vector<std::string> args = {TOLMAR_SYSTEM_PYTHON, script,     "--work-dir",  mWorkDir,
                                     "--python-modules",   modules,    "--port-file", portFile,
                                     "--base-path",        mBasePath,  "--files",     filesDir(),
                                     "--certs-cache",      certs,      "--owner-dir", ownerDir,
                                     "--content-dir",      contentDir, "--port",      std::to_string(mPort)};
    if (restart)
        args.emplace_back("--restart");
    std::vector<char*> argv;
    for (auto& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    std::vector<std::string> envStrings = {std::string("GS_FIXTURE_SIGNING_KEY=") + kTestSigningKey};
    for (char** e = environ; *e; ++e)
        if (std::string_view(*e).rfind("GS_FIXTURE_SIGNING_KEY=", 0) != 0)
            envStrings.emplace_back(*e);
    std::vector<char*> envp;
    for (auto& entry : envStrings)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    // The server's chatter goes to a file in its folder, not the test output;
    // a restart's follows the killed one's.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string outFile = mWorkDir + "/server.out";
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    const int rc = posix_spawn(&mPid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        mPid = -1;
        std::fprintf(stderr, "fixture server: spawn failed: %d\n", rc);
        return false;
    }

    const auto deadline = std::chrono::steady_clock::now() + kStartTimeout;
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        if (waitpid(mPid, &status, WNOHANG) == mPid) {
            mPid = -1;
            std::fprintf(stderr, "fixture server exited at start:\n%s\n", readFile(outFile).c_str());
            return false;
        }
        const std::string port = readFile(portFile);
        if (!port.empty()) {
            mPort = std::atoi(port.c_str());
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::fprintf(stderr, "fixture server did not start in time:\n%s\n", readFile(outFile).c_str());
    stop();
    return false;
}

void FixtureServer::stop() {
    if (mPid > 0) {
        ::kill(mPid, SIGTERM);
        const auto deadline = std::chrono::steady_clock::now() + kStopTimeout;
        int status = 0;
        while (waitpid(mPid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                ::kill(mPid, SIGKILL);
                waitpid(mPid, &status, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        mPid = -1;
    }
    if (!mWorkDir.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(mWorkDir, ignored);
        mWorkDir.clear();
    }
    mPort = 0;
}

std::string FixtureServer::baseUrl() const {
    return "https://127.0.0.1:" + std::to_string(mPort) + mBasePath;
}

std::string FixtureServer::caFile() const {
    return mWorkDir + "/certs/ca.pem";
}

std::string FixtureServer::unknownCaFile() const {
    return mWorkDir + "/certs/unknown_ca.pem";
}

std::string FixtureServer::filesDir() const {
    return mWorkDir + "/files";
}

bool FixtureServer::control(const std::string& name, const nlohmann::json& body) {
    CURL* curl = curl_easy_init();
    if (!curl)
        return false;
    const std::string url = "https://127.0.0.1:" + std::to_string(mPort) + "/__ctl/" + name;
    const std::string text = body.dump();
    const std::string ca = caFile();
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_CAINFO, ca.c_str());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, text.c_str());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(text.size()));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, discardBody);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 60L);
    const CURLcode code = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);
    if (code != CURLE_OK || status != 200) {
        std::fprintf(stderr, "fixture control %s failed: %s, HTTP %ld\n", name.c_str(),
                     curl_easy_strerror(code), status);
        return false;
    }
    return true;
}

bool FixtureServer::script(const nlohmann::json& entry) {
    return control("script", entry);
}

bool FixtureServer::reset() {
    return control("reset", nlohmann::json::object());
}

bool FixtureServer::release() {
    return control("release", nlohmann::json::object());
}

bool FixtureServer::setServerTime(const nlohmann::json& timestamp) {
    return control("time", {{"server_timestamp", timestamp}});
}

bool FixtureServer::serveConfigs(const nlohmann::json& base64ByName) {
    return control("configs", base64ByName);
}

bool FixtureServer::enterConfigs(const nlohmann::json& base64ByName) {
    return control("enter_configs", base64ByName);
}

bool FixtureServer::serveContent(const nlohmann::json& answer) {
    return control("content", answer);
}

bool FixtureServer::offerContent(const std::vector<std::string>& names) {
    return control("offer_content", {{"names", names}});
}

bool FixtureServer::scenario(const std::string& ownerFile) {
    return control("scenario", {{"name", ownerFile}});
}

bool FixtureServer::edgeScenario(const std::string& ownerFile) {
    return control("scenario", {{"name", ownerFile}, {"edges", true}});
}

bool FixtureServer::formations(const std::string& ownerFile) {
    return control("formations", {{"name", ownerFile}});
}

bool FixtureServer::partialUpdate(const std::string& ownerFile) {
    return control("partial", {{"name", ownerFile}});
}

std::vector<nlohmann::json> FixtureServer::records(const std::string& kind) const {
    std::vector<nlohmann::json> out;
    std::istringstream lines(readFile(mWorkDir + "/requests.jsonl"));
    for (std::string line; std::getline(lines, line);) {
        if (line.empty())
            continue;
        auto record = nlohmann::json::parse(line, nullptr, false);
        if (record.is_discarded())
            continue;
        if (kind.empty() || record.value("kind", "") == kind)
            out.push_back(std::move(record));
    }
    return out;
}

nlohmann::json FixtureServer::keptProgress() const {
    const auto progress = nlohmann::json::parse(readFile(mWorkDir + "/owner_progress.json"), nullptr, false);
    return progress.is_discarded() ? nlohmann::json() : progress;
}

} // namespace test_support

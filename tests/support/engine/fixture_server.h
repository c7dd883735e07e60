// Starts the loopback fixture game server (tests/server/gs_fixture.py) for one
// test process, scripts its faults and reads the requests it recorded.
// Main thread of the test only; the records returned are copies the caller owns.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <sys/types.h>
#include <vector>

namespace test_support {

// The key the fixture server checks signatures with; tests give the same key
// to the client. A test value, never a product one.
inline constexpr const char* kTestSigningKey = "Fx7Test0Key1Sign";

class FixtureServer {
public:
    FixtureServer() = default;
    FixtureServer(const FixtureServer&) = delete;
    FixtureServer& operator=(const FixtureServer&) = delete;
    ~FixtureServer();

    // Starts the server in a fresh work folder and waits until it listens.
    // basePath is the path part of the base URL the client is given.
    bool start(const std::string& basePath = "/");
    // Stops the process this object started and removes its work folder.
    void stop();
    bool running() const { return mPid > 0; }
    // Kills the process at once, as a crash or an operator would; its work
    // folder and port stay for restart().
    void kill();
    // Starts the server again in the same folder on the same port, with the
    // same certificates; its request log goes on, and the owner enter's
    // scenario, the tutorial progress, the base's collects, the batches it
    // answered and the uids it received and handed out stay. Scripts and
    // other control state start over.
    bool restart();

    int port() const { return mPort; }
    // "https://127.0.0.1:PORT" + basePath.
    std::string baseUrl() const;
    // The CA that signed the server's certificate, and one that signed nothing.
    std::string caFile() const;
    std::string unknownCaFile() const;
    // Folder whose files the server serves under <base>/files/.
    std::string filesDir() const;

    // Queues one fault or scripted answer (see gs_fixture.py).
    bool script(const nlohmann::json& entry);
    bool reset();
    // Answers every request held by a "hold" script.
    bool release();
    // Fixes the server_timestamp of the answers; null goes back to real time.
    bool setServerTime(const nlohmann::json& timestamp);
    // The configs the check answer serves: name -> base64 of the bytes.
    bool serveConfigs(const nlohmann::json& base64ByName);
    // The content check's answer: {"entries": [{name, type, url, size,
    // state}, ...], "info": text}.
    bool serveContent(const nlohmann::json& answer);
    // The content check offers these archives of tests/fixtures/content
    // (names without ".zip"), served from the files folder, in place of
    // every archive of the folder, which a start offers.
    bool offerContent(const std::vector<std::string>& names);
    // The file of tests/fixtures/owner the owner enter answers with;
    // "enter_typical.textproto" after a start or a reset.
    bool scenario(const std::string& ownerFile);
    // The same with a file of tests/fixtures/owner_edges.
    bool edgeScenario(const std::string& ownerFile);
    // Game configs (name -> base64 of the bytes) every owner enter carries
    // from now on, compressed as the server sends them; none after a reset.
    bool enterConfigs(const nlohmann::json& base64ByName);
    // The saved formations the owner enter carries from now on, from a
    // SavedFormations file of tests/fixtures/owner; the enter's own after a
    // start, a reset or another scenario.
    bool formations(const std::string& ownerFile);
    // The file of tests/fixtures/owner the partial update answers with;
    // "partial_update.textproto" after a start or a reset.
    bool partialUpdate(const std::string& ownerFile);

    // Every request recorded so far, oldest first; `kind` "protocol" filters
    // to envelope posts.
    std::vector<nlohmann::json> records(const std::string& kind = "") const;
    // What the server keeps of its owner's progress for the next enters and
    // across a restart, as it writes it down (its "tutorial" step and skip,
    // the "campaign" place and the rest its apply batches changed); null
    // before it wrote any.
    nlohmann::json keptProgress() const;

private:
    // Spawns the server on mPort (0: any free one) and waits until it
    // listens; a restart keeps the folder's certificates and request log.
    bool launch(bool restart);
    bool control(const std::string& name, const nlohmann::json& body);

    pid_t mPid = -1;
    int mPort = 0;
    std::string mWorkDir;
    std::string mBasePath = "/";
};

} // namespace test_support

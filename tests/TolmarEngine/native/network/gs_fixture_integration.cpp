// The loopback fixture server itself: byte ranges, records and scripted
// faults, seen through plain libcurl, since later download and protocol
// tests lean on them.
#include "tests/support/base/paths.h"
#include "tests/support/engine/fixture_server.h"

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

struct Reply {
    CURLcode code = CURLE_OK;
    long status = 0;
    std::string body;
    std::string contentRange;
};

size_t collect(char* data, size_t size, size_t count, void* out) {
    static_cast<std::string*>(out)->append(data, size * count);
    return size * count;
}

size_t collectHeader(char* data, size_t size, size_t count, void* out) {
    const std::string line(data, size * count);
    const std::string name = "content-range: ";
    if (line.size() > name.size() && strncasecmp(line.c_str(), name.c_str(), name.size()) == 0)
        *static_cast<std::string*>(out) = line.substr(name.size(), line.find_first_of("\r\n") - name.size());
    return size * count;
}

Reply fetch(const test_support::FixtureServer& server, const std::string& path, const char* range = nullptr,
            const std::string* postBody = nullptr) {
    Reply reply;
    CURL* curl = curl_easy_init();
    const std::string url = server.baseUrl() + path;
    const std::string ca = server.caFile();
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_CAINFO, ca.c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply.body);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, collectHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &reply.contentRange);
    if (range)
        curl_easy_setopt(curl, CURLOPT_RANGE, range);
    if (postBody) {
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, postBody->data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(postBody->size()));
    }
    reply.code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply.status);
    curl_easy_cleanup(curl);
    return reply;
}

class GsFixture : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.start()); }
    test_support::FixtureServer server;
};

TEST_F(GsFixture, ServesByteRanges) {
    std::string content(1000, '\0');
    for (size_t i = 0; i < content.size(); ++i)
        content[i] = static_cast<char>(i % 251);
    std::ofstream(server.filesDir() + "/pack.zip", std::ios::binary) << content;

    const Reply whole = fetch(server, "files/pack.zip");
    EXPECT_EQ(whole.status, 200);
    EXPECT_EQ(whole.body, content);

    const Reply tail = fetch(server, "files/pack.zip", "100-");
    EXPECT_EQ(tail.status, 206);
    EXPECT_EQ(tail.contentRange, "bytes 100-999/1000");
    EXPECT_EQ(tail.body, content.substr(100));

    EXPECT_EQ(fetch(server, "files/pack.zip", "1000-").status, 416);
    EXPECT_EQ(fetch(server, "files/missing.zip").status, 404);
    EXPECT_EQ(fetch(server, "files/..%2Fport").status, 404);

    ASSERT_TRUE(server.script({{"path", "pack.zip"}, {"ignore_range", true}}));
    EXPECT_EQ(fetch(server, "files/pack.zip", "100-").status, 200);

    const auto records = server.records();
    ASSERT_EQ(records.size(), 6u);
    EXPECT_EQ(records[1]["range"], "bytes=100-");
}

// Downloadable content as a deployment serves it: only archives of the
// checkout's content folder, named plainly, are offered and served as they are.
TEST_F(GsFixture, OffersArchivesOfTheContentFolderByPlainNameOnly) {
    ASSERT_TRUE(server.offerContent({"campaign", "region_france"}));
    std::ifstream in(test_support::sourceDir() + "/tests/fixtures/content/campaign.zip", std::ios::binary);
    const std::string archive((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(archive.empty());
    const Reply served = fetch(server, "files/campaign.zip");
    EXPECT_EQ(served.status, 200);
    EXPECT_EQ(served.body, archive);
    for (const char* bad : {"../owner/enter_typical", ".hidden", "missing", ""})
        EXPECT_FALSE(server.offerContent({bad})) << bad;
}

TEST_F(GsFixture, RecordsRefusedEnvelopesAndTakesScriptedFaults) {
    const std::string garbage = "not an envelope";
    EXPECT_EQ(fetch(server, "proto_gs_api/configs/check_updates", nullptr, &garbage).status, 400);

    ASSERT_TRUE(server.script({{"path", "*"}, {"action", "status"}, {"status", 503}}));
    EXPECT_EQ(fetch(server, "files/any", nullptr).status, 503);

    ASSERT_TRUE(server.script({{"path", "gone"}, {"action", "drop"}}));
    EXPECT_EQ(fetch(server, "files/gone").code, CURLE_GOT_NOTHING);

    const auto protocol = server.records("protocol");
    ASSERT_EQ(protocol.size(), 1u);
    EXPECT_FALSE(protocol[0]["envelope_ok"].get<bool>());
    EXPECT_EQ(protocol[0]["path"], "/proto_gs_api/configs/check_updates");

    ASSERT_TRUE(server.reset());
    EXPECT_TRUE(server.records().empty());
}

TEST_F(GsFixture, CertificateChainsToItsOwnCaOnly) {
    CURL* curl = curl_easy_init();
    const std::string url = server.baseUrl() + "__ctl/ping";
    const std::string ca = server.unknownCaFile();
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_CAINFO, ca.c_str());
    EXPECT_EQ(curl_easy_perform(curl), CURLE_PEER_FAILED_VERIFICATION);
    curl_easy_cleanup(curl);
}

// openssl is most of a start's cost: starts serve the certificate set the
// build tree keeps for the day, linked into their own folders.
TEST_F(GsFixture, ServesTheBuildTreesCertificateSet) {
    test_support::FixtureServer second;
    ASSERT_TRUE(second.start());
    for (const auto* started : {&server, &second}) {
        bool shared = false;
        for (const auto& set :
             std::filesystem::directory_iterator(test_support::binaryDir() + "/fixture-certs"))
            shared = shared || (std::filesystem::exists(set.path() / "ca.pem") &&
                                std::filesystem::equivalent(set.path() / "ca.pem", started->caFile()));
        EXPECT_TRUE(shared) << started->caFile();
    }
    EXPECT_EQ(fetch(second, "__ctl/log").status, 200);
}

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A killed server refuses connections; started again it is the same server
// to its clients: the port, the certificate they trust and the request log,
// which goes on numbering.
TEST_F(GsFixture, ARestartAfterAKillKeepsThePortTheCertificateAndTheLog) {
    ASSERT_EQ(fetch(server, "files/before").status, 404);
    const int port = server.port();
    const std::string ca = fileText(server.caFile());

    server.kill();
    EXPECT_EQ(fetch(server, "files/down").code, CURLE_COULDNT_CONNECT);
    ASSERT_TRUE(server.restart());
    EXPECT_EQ(server.port(), port);
    EXPECT_EQ(fileText(server.caFile()), ca);
    EXPECT_EQ(fetch(server, "files/after").status, 404);

    const auto records = server.records();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0]["path"], "/files/before");
    EXPECT_EQ(records[1]["path"], "/files/after");
    EXPECT_EQ(records[1]["seq"], 2);
}

} // namespace

// Pooled handles against the loopback fixture server: a handle handed out
// again carries nothing of its last transfer, verifies its peer and speaks
// only http and https.
#include "TolmarEngine/native/network/tolmar_curl.h"

#include "tests/support/engine/fixture_server.h"

#include <gtest/gtest.h>

#include <string>

namespace {

size_t discard(char*, size_t size, size_t count, void*) {
    return size * count;
}

class TolmarCurlPool : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.start());
        ASSERT_TRUE(tolmar_curl::init());
        tolmar_curl::setCAFile(server.caFile().c_str());
    }
    void TearDown() override { tolmar_curl::setCAFile(nullptr); }

    CURLcode get(CURL* handle, const std::string& url) {
        curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
        curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, discard);
        return curl_easy_perform(handle);
    }

    test_support::FixtureServer server;
};

TEST_F(TolmarCurlPool, HandleHandedOutAgainForgetsItsPost) {
    CURL* handle = tolmar_curl::obtainHandle();
    ASSERT_TRUE(handle);
    const std::string body = "payload";
    curl_slist* headers = curl_slist_append(nullptr, "X-Stale: 1");
    curl_easy_setopt(handle, CURLOPT_POST, 1L);
    curl_easy_setopt(handle, CURLOPT_POSTFIELDS, body.c_str());
    curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
    curl_easy_setopt(handle, CURLOPT_USERAGENT, "tolmar");
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers);
    EXPECT_EQ(get(handle, server.baseUrl() + "files/first"), CURLE_OK);
    // Set after the transfer, so only a time-out the pool failed to clear can
    // cut anything: the server holds the next answer back for longer.
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, 300L);
    tolmar_curl::freeHandle(handle);
    curl_slist_free_all(headers);

    CURL* again = tolmar_curl::obtainHandle();
    ASSERT_EQ(again, handle);
    // The old time-out would cut this one.
    ASSERT_TRUE(server.script({{"path", "second"}, {"delay", 0.6}}));
    EXPECT_EQ(get(again, server.baseUrl() + "files/second"), CURLE_OK);
    tolmar_curl::freeHandle(again);

    const auto records = server.records();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0]["method"], "POST");
    EXPECT_EQ(records[0]["headers"]["user-agent"], "tolmar");
    EXPECT_EQ(records[0]["headers"]["x-stale"], "1");
    EXPECT_EQ(records[1]["method"], "GET");
    EXPECT_FALSE(records[1]["headers"].contains("user-agent"));
    EXPECT_FALSE(records[1]["headers"].contains("x-stale"));
    EXPECT_FALSE(records[1]["headers"].contains("content-length"));
}

TEST_F(TolmarCurlPool, VerifiesPeerAndRefusesOtherSchemes) {
    CURL* handle = tolmar_curl::obtainHandle();
    ASSERT_TRUE(handle);
    EXPECT_EQ(get(handle, "file:///etc/hostname"), CURLE_UNSUPPORTED_PROTOCOL);
    tolmar_curl::freeHandle(handle);

    tolmar_curl::setCAFile(server.unknownCaFile().c_str());
    handle = tolmar_curl::obtainHandle();
    EXPECT_EQ(get(handle, server.baseUrl() + "__ctl/ping"), CURLE_PEER_FAILED_VERIFICATION);
    tolmar_curl::freeHandle(handle);

    // The certificate names 127.0.0.1 and localhost only: another name for
    // the same address fails host verification.
    tolmar_curl::setCAFile(server.caFile().c_str());
    handle = tolmar_curl::obtainHandle();
    const std::string port = std::to_string(server.port());
    curl_slist* resolve = curl_slist_append(nullptr, ("other.test:" + port + ":127.0.0.1").c_str());
    curl_easy_setopt(handle, CURLOPT_RESOLVE, resolve);
    EXPECT_EQ(get(handle, "https://other.test:" + port + "/__ctl/ping"), CURLE_PEER_FAILED_VERIFICATION);
    curl_easy_setopt(handle, CURLOPT_RESOLVE, nullptr);
    curl_slist_free_all(resolve);
    tolmar_curl::freeHandle(handle);
}

} // namespace

// The request cache's freshness and removal, on the server clock: an entry
// is fresh below its lifetime, still answered at exactly its lifetime, and
// removed one key at a time.
#include "sources/Context/request_cache.h"
#include "tests/support/base/check_text.h"
#include "tests/support/game/protocol_fixture.h"

namespace {

constexpr const char* kPath = "/proto_gs_api/owner/top_info";

class RequestCache : public game_test::ProtocolLayerTest {
protected:
    void store(const std::string& request, const std::string& response) {
        request_cache::setResponse(kPath, request, response.data(), static_cast<int>(response.size()));
    }
};

TEST_F(RequestCache, AnEntryIsFreshBelowItsLifetimeAndAnsweredUpToIt) {
    store("a", "answer");
    EXPECT_FALSE(request_cache::isFresh(kPath, "a"));
    EXPECT_TRUE(request_cache::getResponse(kPath, "a").empty());

    request_cache::setLifetime(kPath, 10);
    store("a", "answer");
    EXPECT_TRUE(request_cache::isFresh(kPath, "a"));
    EXPECT_FALSE(request_cache::isFresh(kPath, "b"));
    frames.advance(10);
    EXPECT_FALSE(request_cache::isFresh(kPath, "a"));
    EXPECT_EQ(request_cache::getResponse(kPath, "a"), "answer");
    frames.advance(1);
    EXPECT_TRUE(request_cache::getResponse(kPath, "a").empty());
}

TEST_F(RequestCache, RemovingDropsOnlyThatRequestsEntry) {
    request_cache::setLifetime(kPath, 3600);
    store("a", "first");
    store("b", "second");
    request_cache::remove(kPath, "a");
    request_cache::remove(kPath, "never stored");
    EXPECT_FALSE(request_cache::isFresh(kPath, "a"));
    EXPECT_TRUE(request_cache::getResponse(kPath, "a").empty());
    EXPECT_EQ(request_cache::getResponse(kPath, "b"), "second");

    const std::string report = test_support::checkReport("!\"Fail to \" \"url != nullptr && *url\"\" !!!\"");
    test_support::logs().expectLog(report);
    request_cache::remove("", "b");
    EXPECT_FALSE(request_cache::isFresh(nullptr, "b"));
    EXPECT_EQ(test_support::logs().count(report), 2u);
    EXPECT_TRUE(request_cache::isFresh(kPath, "b"));
}

} // namespace

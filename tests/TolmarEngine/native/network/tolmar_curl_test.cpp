#include "TolmarEngine/native/network/tolmar_curl.h"

#include "tests/support/base/log_capture.h"

#include <gtest/gtest.h>

namespace {

using tolmar_curl::TransferTimes;

TEST(TolmarCurlTimings, CumulativeTimesBecomePhases) {
    struct Case {
        const char* name;
        TransferTimes times;
        NetworkAPI::RequestTimings expected;
    };
    const Case cases[] = {
        {"fresh connection",
         {0.25, 0.5, 1.0, 1.25, 2.0, 2.5, 1000.9, 20.2},
         {250, 250, 500, 250, 750, 500, 2500, 1000, 20}},
        // A reused connection reports no lookup, connect or handshake: those
        // stay unknown and pre-transfer counts from 0.
        {"reused connection", {0, 0, 0, 0.125, 0.375, 0.5, 0, 0}, {-1, -1, -1, 125, 250, 125, 500, 0, 0}},
        {"nothing measured", {}, {-1, -1, -1, -1, -1, -1, -1, 0, 0}},
    };
    for (const Case& c : cases) {
        NetworkAPI::RequestTimings t;
        tolmar_curl::timingsFromTransferTimes(c.times, t);
        const NetworkAPI::RequestTimings& e = c.expected;
        EXPECT_EQ(t.dns, e.dns) << c.name;
        EXPECT_EQ(t.connect, e.connect) << c.name;
        EXPECT_EQ(t.tls, e.tls) << c.name;
        EXPECT_EQ(t.preTransfer, e.preTransfer) << c.name;
        EXPECT_EQ(t.firstByte, e.firstByte) << c.name;
        EXPECT_EQ(t.download, e.download) << c.name;
        EXPECT_EQ(t.total, e.total) << c.name;
        EXPECT_EQ(t.downloadSpeed, e.downloadSpeed) << c.name;
        EXPECT_EQ(t.uploadSpeed, e.uploadSpeed) << c.name;
    }
}

TEST(TolmarCurlPool, HandlesComeBackLastInFirstOut) {
    ASSERT_TRUE(tolmar_curl::init());
    const size_t freeBefore = tolmar_curl::testing::numFreeHandles();
    CURL* a = tolmar_curl::obtainHandle();
    CURL* b = tolmar_curl::obtainHandle();
    ASSERT_TRUE(a && b);
    EXPECT_EQ(tolmar_curl::testing::numActiveHandles(), 2u);
    tolmar_curl::freeHandle(a);
    tolmar_curl::freeHandle(b);
    EXPECT_EQ(tolmar_curl::obtainHandle(), b);
    EXPECT_EQ(tolmar_curl::obtainHandle(), a);
    tolmar_curl::freeHandle(a);
    tolmar_curl::freeHandle(b);
    EXPECT_EQ(tolmar_curl::testing::numActiveHandles(), 0u);
    EXPECT_GE(tolmar_curl::testing::numFreeHandles(), freeBefore);

    test_support::logs().expectLog("Curl handle is not active, WTF?!");
    CURL* stray = curl_easy_init();
    tolmar_curl::freeHandle(stray);
    EXPECT_EQ(tolmar_curl::obtainHandle(), stray);
    tolmar_curl::freeHandle(stray);
}

} // namespace

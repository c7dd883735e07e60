#include "TolmarEngine/ios/services/Base64.h"
#include "TolmarEngine/ios/services/Reachability.h"
#include "platform/testing/reset_all.h"

#include <gtest/gtest.h>

namespace {

TEST(ReachabilityTest, StatusRules) {
    using namespace reach;
    struct Case {
        uint32_t flags;
        int network, local;
    };
    for (const Case& c :
         {Case{0, 0, 0}, Case{kReachable, 1, 0}, Case{kReachable | kIsCellular, 2, 0},
          Case{kReachable | kConnectionRequired, 0, 0},
          Case{kReachable | kConnectionRequired | kConnectionOnDemand, 1, 0},
          Case{kReachable | kConnectionRequired | kConnectionOnTraffic, 1, 0},
          Case{kReachable | kConnectionRequired | kConnectionOnTraffic | kInterventionRequired, 0, 0},
          Case{kReachable | kIsDirect, 1, 1}, Case{kIsDirect, 0, 0}}) {
        EXPECT_EQ(Reachability::networkStatusForFlags(c.flags), c.network) << c.flags;
        EXPECT_EQ(Reachability::localWiFiStatusForFlags(c.flags), c.local) << c.flags;
    }
}

TEST(ReachabilityTest, MonitorsReadTheirTarget) {
    platform::testing::resetAll();
    reach::testing::setFlags(reach::kReachable | reach::kConnectionRequired);
    auto internet = Reachability::reachabilityForInternetConnection();
    auto local = Reachability::reachabilityForLocalWiFi();
    ASSERT_TRUE(internet && local);
    EXPECT_TRUE(local->localWiFiRef);
    EXPECT_TRUE(internet->connectionRequired());
    EXPECT_EQ(internet->currentReachabilityStatus(), 0);
    reach::testing::failGetFlags(true);
    EXPECT_EQ(internet->currentReachabilityStatus(), 0);
    EXPECT_FALSE(internet->connectionRequired());
    reach::testing::refuseCreate(true);
    EXPECT_FALSE(Reachability::reachabilityWithHostName("example.org"));
    platform::testing::resetAll();
}

std::vector<uint8_t> bytes(const std::string& s) {
    return {s.begin(), s.end()};
}

TEST(Base64Test, StandardVectorsAndLenientDecoding) {
    // RFC 4648 test vectors.
    for (const auto& [plain, encoded] :
         std::vector<std::pair<std::string, std::string>>{{"", ""},
                                                          {"f", "Zg=="},
                                                          {"fo", "Zm8="},
                                                          {"foo", "Zm9v"},
                                                          {"foob", "Zm9vYg=="},
                                                          {"fooba", "Zm9vYmE="},
                                                          {"foobar", "Zm9vYmFy"}}) {
        EXPECT_EQ(Base64Support::base64StringFromData(bytes(plain)), encoded);
        const auto decoded = NSStringAdditions::base64DataFromString(encoded);
        if (plain.empty())
            EXPECT_FALSE(decoded);
        else
            EXPECT_EQ(decoded, bytes(plain)) << encoded;
    }
    EXPECT_EQ(Base64Support::base64StringFromData({0xFF, 0xFE}), "//4=");
    // White space, line breaks and stray bytes are skipped; padding does not matter.
    EXPECT_EQ(NSStringAdditions::base64DataFromString(" Zm9v\nYmFy\r\n"), bytes("foobar"));
    EXPECT_EQ(NSStringAdditions::base64DataFromString("Zm9vYg"), bytes("foob"));
    EXPECT_EQ(NSStringAdditions::base64DataFromString("Zm9vYmE=="), bytes("fooba"));
    EXPECT_EQ(NSStringAdditions::base64DataFromString("Zm\xc3\xa9"
                                                      "9v"),
              bytes("foo"));
    // A single leftover character decodes to nothing.
    EXPECT_FALSE(NSStringAdditions::base64DataFromString("Z"));
    EXPECT_EQ(NSStringAdditions::base64DataFromString("Zm9vY"), bytes("foo"));
}

} // namespace

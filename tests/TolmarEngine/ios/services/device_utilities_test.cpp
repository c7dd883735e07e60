#include "TolmarEngine/ios/services/Base64.h"
#include "TolmarEngine/ios/services/MacUdid.h"
#include "TolmarEngine/ios/services/Reachability.h"
#include "platform/device/device.h"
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

// Digests checked with Python's hashlib.
TEST(MacUdidTest, AddressTextHashedAndPlain) {
    platform::testing::resetAll();
    const struct {
        std::optional<device::HardwareAddress> address;
        const char* plain;
        const char* hashed;
    } cases[] = {
        {device::HardwareAddress{0x02, 0, 0, 0, 0, 0}, "2156d67402a797550f8839afb3be156f",
         "C1976429369BFE063ED8B3409DB7C7E7D87196D9"},
        {device::HardwareAddress{0xA4, 0x5E, 0x60, 0x0F, 0x1B, 0xC2}, "fd9a958af365f252d304872e75ed3e59",
         "243BE81017953541436D934105DAF84100A1845A"},
        // No "en0" address: the prefix alone.
        {std::nullopt, "9e304d4e8df1b74cfa009913198428ab", "DA39A3EE5E6B4B0D3255BFEF95601890AFD80709"},
    };
    for (const auto& c : cases) {
        device::testing::setLinkLayerAddress("en0", c.address);
        EXPECT_EQ(MacUdid::getMacUDID(), c.plain);
        EXPECT_EQ(MacUdid::getMacUDID(false), c.plain);
        EXPECT_EQ(MacUdid::getMacUDID(true), c.hashed);
    }
    // Interfaces that cannot be listed give no identifier at all.
    device::testing::setInterfacesUnlisted(true);
    EXPECT_EQ(MacUdid::getMacUDID(false), "");
    EXPECT_EQ(MacUdid::getMacUDID(true), "");
    EXPECT_EQ(MacUdid::sha1("abc"), "A9993E364706816ABA3E25717850C26C9CD0D89D");
    platform::testing::resetAll();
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

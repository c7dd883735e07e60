#include "platform/device/device.h"
#include "platform/testing/reset_all.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

std::string hex(const device::Sha1Digest& d) {
    std::string out;
    char b[3];
    for (uint8_t v : d) {
        std::snprintf(b, sizeof b, "%02x", v);
        out += b;
    }
    return out;
}

TEST(DeviceTest, Sha1MatchesTheStandardVectors) {
    struct Case {
        std::string input;
        const char* digest;
    };
    const std::string million(1000000, 'a');
    for (const Case& c : {Case{"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
                          Case{"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
                          Case{"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
                               "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
                          // Lengths around the padding boundaries (digests from Python's hashlib).
                          Case{std::string(55, 'a'), "c1c8bbdc22796e28c0e15163d20899b65621d65a"},
                          Case{std::string(56, 'a'), "c2db330f6083854c99d4b5bfb6e8f29f201be699"},
                          Case{std::string(64, 'a'), "0098ba824b5c16427bd7a1122a5a442a25ec644d"},
                          Case{std::string(119, 'a'), "ee971065aaa017e0632a8ca6c77bb3bf8b1dfc56"},
                          Case{million, "34aa973cd4c4daa4f61eeb2bdbad27316534016f"}}) {
        EXPECT_EQ(hex(device::sha1(c.input.data(), c.input.size())), c.digest) << c.input.size();
    }
}

TEST(DeviceTest, ScriptedFactsReplaceTheSystemsAndResetRestoresThem) {
    platform::testing::resetAll();
    device::testing::setMachineId("Board7,2");
    device::testing::setPhysicalMemoryBytes(3ull << 30);
    device::testing::setLinkLayerAddress("en0", device::HardwareAddress{2, 0, 0, 0, 0, 1});
    EXPECT_EQ(device::machineId(), "Board7,2");
    EXPECT_EQ(device::physicalMemoryBytes(), 3ull << 30);
    EXPECT_TRUE(device::linkLayerAddress("en0").listed);
    EXPECT_EQ(device::linkLayerAddress("en0").address, (device::HardwareAddress{2, 0, 0, 0, 0, 1}));
    EXPECT_TRUE(device::linkLayerAddress("eth0").listed);
    EXPECT_EQ(device::linkLayerAddress("eth0").address, std::nullopt);
    device::testing::setInterfacesUnlisted(true);
    EXPECT_FALSE(device::linkLayerAddress("en0").listed);
    EXPECT_EQ(device::linkLayerAddress("en0").address, std::nullopt);
    platform::testing::resetAll();
    EXPECT_NE(device::machineId(), "Board7,2");
    EXPECT_GT(device::physicalMemoryBytes(), 0u);
}

TEST(DeviceTest, FreeSpaceReportsTheErrorOfAMissingPath) {
    EXPECT_TRUE(device::freeSpace("/").ok);
    const auto missing = device::freeSpace("/no/such/folder/anywhere");
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.errorDomain, "posix");
    EXPECT_NE(missing.errorCode, 0);
}

} // namespace

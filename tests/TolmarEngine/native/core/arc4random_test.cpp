#include "TolmarEngine/native/core/arc4random.h"

#include "tests/TolmarEngine/native/oracle.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace {

TEST(Arc4random, BlockFunctionGivesThePublishedKeystream) {
    uint32_t key[8];
    for (uint32_t i = 0; i < 8; ++i) // bytes 00 01 .. 1f
        key[i] = (4 * i) | (4 * i + 1) << 8 | (4 * i + 2) << 16 | (4 * i + 3) << 24;
    const uint32_t nonce[3] = {0x09000000, 0x4a000000, 0x00000000};
    const std::array<uint32_t, 16> expected = {0xe4e7f110, 0x15593bd1, 0x1fdd0f50, 0xc47120a3,
                                               0xc7f4d1c7, 0x0368c033, 0x9aaa2204, 0x4e6cd4c3,
                                               0x466482d2, 0x09aa9f07, 0x05d7c214, 0xa2028bd9,
                                               0xd19c12b5, 0xb94e16de, 0xe883d0cb, 0x4e3c50a2};
    std::array<uint32_t, 16> out{};
    platform::chacha20::block(key, 1, nonce, out.data());
    EXPECT_EQ(out, expected);
}

// Bytes as hex, and little-endian words as their bytes, as openssl takes keys
// and IVs.
std::string hex(const uint8_t* bytes, size_t count) {
    std::string text;
    char pair[3];
    for (size_t i = 0; i < count; ++i) {
        std::snprintf(pair, sizeof pair, "%02x", unsigned(bytes[i]));
        text += pair;
    }
    return text;
}
std::string hexWords(const uint32_t* words, size_t count) {
    std::string bytes;
    for (size_t i = 0; i < count; ++i)
        for (int b = 0; b < 4; ++b)
            bytes += char(uint8_t(words[i] >> (8 * b)));
    return hex(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

TEST(Arc4random, BlocksFollowEachOtherAsOpensslsKeystream) {
    if (!oracle::haveTool("openssl"))
        GTEST_SKIP() << "no openssl";
    const uint32_t key[8] = {0x8f1e2d3c, 0x01234567, 0x89abcdef, 0xdeadbeef,
                             0x0badf00d, 0x13579bdf, 0x2468ace0, 0xfedcba98};
    const uint32_t nonce[3] = {0x11223344, 0x55667788, 0x99aabbcc};
    constexpr uint32_t kCounter = 0xfffffffe; // the last two blocks of a nonce
    const uint32_t iv[4] = {kCounter, nonce[0], nonce[1], nonce[2]};
    const oracle::Result keystream = oracle::run("head -c 128 /dev/zero | openssl enc -chacha20 -K " +
                                                 hexWords(key, 8) + " -iv " + hexWords(iv, 4));
    ASSERT_EQ(keystream.status, 0);
    ASSERT_EQ(keystream.out.size(), 128u);
    for (uint32_t b = 0; b < 2; ++b) {
        std::array<uint32_t, 16> out{};
        platform::chacha20::block(key, kCounter + b, nonce, out.data());
        EXPECT_EQ(hexWords(out.data(), 16),
                  hex(reinterpret_cast<const uint8_t*>(keystream.out.data()) + 64 * b, 64))
            << "block " << b;
    }
}

TEST(Arc4random, EveryBitIsSetAboutHalfTheTime) {
    constexpr int kDraws = 4096;
    std::array<int, 32> set{};
    for (int i = 0; i < kDraws; ++i) {
        const uint32_t value = platform::arc4random();
        for (int bit = 0; bit < 32; ++bit)
            set[bit] += (value >> bit) & 1;
    }
    for (int bit = 0; bit < 32; ++bit) { // 11 standard deviations either side
        EXPECT_GT(set[bit], kDraws / 2 - 350) << "bit " << bit;
        EXPECT_LT(set[bit], kDraws / 2 + 350) << "bit " << bit;
    }
}

TEST(Arc4random, AForkedChildDrawsDifferentlyFromItsParent) {
    platform::arc4random(); // the parent's state is keyed before the fork
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    std::array<uint32_t, 4> draws{};
    for (uint32_t& value : draws)
        value = platform::arc4random();
    if (child == 0) {
        const bool written = write(fds[1], draws.data(), sizeof draws) == ssize_t(sizeof draws);
        _exit(written ? 0 : 1);
    }
    close(fds[1]);
    std::array<uint32_t, 4> childDraws{};
    const ssize_t got = read(fds[0], childDraws.data(), sizeof childDraws);
    close(fds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_EQ(got, ssize_t(sizeof childDraws));
    EXPECT_NE(childDraws, draws);
}

} // namespace

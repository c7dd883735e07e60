#include "TolmarEngine/native/tools/encoding/md5.h"

#include "tests/TolmarEngine/native/oracle.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

std::string digestHex(const uint8_t digest[16]) {
    std::string text;
    char pair[3];
    for (int i = 0; i < 16; ++i) {
        std::snprintf(pair, sizeof(pair), "%02x", digest[i]);
        text += pair;
    }
    return text;
}

// Feeds the data in pieces of the given lengths (cycled) to exercise the block buffer.
std::string md5Of(const std::string& data, std::initializer_list<size_t> pieces = {}) {
    MD5Context context;
    md5Init(&context);
    size_t pos = 0;
    while (pieces.size() && pos < data.size()) {
        for (size_t piece : pieces) {
            const size_t n = std::min(piece, data.size() - pos);
            md5Update(&context, data.data() + pos, n);
            pos += n;
        }
    }
    md5Update(&context, data.data() + pos, data.size() - pos);
    uint8_t digest[16];
    md5Final(&context, digest);
    return digestHex(digest);
}

TEST(Md5, Rfc1321TestSuite) {
    const std::pair<const char*, const char*> suite[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& [text, digest] : suite)
        EXPECT_EQ(md5Of(text), digest) << text;
}

TEST(Md5, PaddingBoundariesAndSplitUpdatesMatchMd5sum) {
    ASSERT_TRUE(oracle::haveTool("md5sum"));
    oracle::TempDir dir;
    for (size_t size : {55u, 56u, 63u, 64u, 65u, 119u, 120u, 1000u, 70000u}) {
        const std::string data = oracle::randomBytes(size, static_cast<unsigned>(size) * 7);
        oracle::writeFile(dir.file("blob"), data);
        const std::string expected = oracle::run("md5sum " + dir.file("blob")).out.substr(0, 32);
        EXPECT_EQ(md5Of(data), expected) << size;
        EXPECT_EQ(md5Of(data, {1, 63, 7, 130}), expected) << size;
    }
}

} // namespace

#include "TolmarEngine/native/tools/encoding/base64.h"

#include "tests/TolmarEngine/native/oracle.h"
#include "tests/support/base/log_capture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using test_support::logs;

namespace {

std::string encode(const std::string& data) {
    std::string text(base64_encoded_len(static_cast<unsigned>(data.size())), '\0');
    const unsigned n = base64_encode(data.data(), static_cast<unsigned>(data.size()), text.data(),
                                     static_cast<unsigned>(text.size()));
    text.resize(n);
    return text;
}

std::string decode(const std::string& text, unsigned capacity) {
    std::string bytes(capacity, '\0');
    bytes.resize(base64_decode(text.data(), static_cast<unsigned>(text.size()), bytes.data(), capacity));
    return bytes;
}

std::string decode(const std::string& text) {
    return decode(text, base64_decoded_len(static_cast<unsigned>(text.size())));
}

TEST(Base64, Rfc4648Vectors) {
    const std::pair<const char*, const char*> cases[] = {
        {"f", "Zg=="},        {"fo", "Zm8="},        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, coded] : cases) {
        EXPECT_EQ(encode(plain), coded);
        EXPECT_EQ(decode(coded), plain) << coded;
    }
}

TEST(Base64, EncodingMatchesCoreutils) {
    ASSERT_TRUE(oracle::haveTool("base64"));
    oracle::TempDir dir;
    for (size_t size : {1u, 2u, 3u, 57u, 58u, 255u, 1000u}) {
        const std::string data = oracle::randomBytes(size, static_cast<unsigned>(size));
        oracle::writeFile(dir.file("blob"), data);
        const auto expected = oracle::run("base64 -w0 " + dir.file("blob"));
        ASSERT_EQ(expected.status, 0);
        EXPECT_EQ(encode(data), expected.out) << size;
        EXPECT_EQ(decode(expected.out), data) << size;
    }
}

TEST(Base64, DecodingStopsAtPaddingLineBreakOrForeignCharacter) {
    logs().expectLog("!(base64len % 4)"); // the 9-character text with a line break
    // Text after the first "=" is never read, even when it looks valid.
    EXPECT_EQ(decode("Zg==Zm9v"), "f");
    EXPECT_EQ(decode("Zm9v\nYmFy", 6), "foo");
    EXPECT_EQ(decode("Zm9v*mFy"), "foo");
}

TEST(Base64, BadLengthIsReportedAndNeverWritesPastTheResult) {
    logs().expectLog("!(base64len % 4)");
    EXPECT_EQ(base64_decoded_len(5), 0u);

    // The length check passes with a decoded length of 0; the guard bytes after
    // the 2-byte result stay untouched.
    logs().expectLog("does not fit");
    std::vector<char> out(8, '#');
    EXPECT_EQ(base64_decode("Zm9vYmFyZ", 9, out.data(), 2), 2u);
    EXPECT_EQ(std::string(out.data(), 2), "fo");
    EXPECT_EQ(std::string(out.data() + 2, 6), "######");
}

TEST(Base64, EmptyInputOrShortBufferIsRefused) {
    logs().expectLog("data && dataSize && resBuffer");
    char out[8];
    EXPECT_EQ(base64_encode("abc", 0, out, sizeof(out)), 0u);
    EXPECT_EQ(base64_encode("abc", 3, out, 3), 0u);
    EXPECT_EQ(base64_decode("", 0, out, sizeof(out)), 0u);
    EXPECT_EQ(base64_decode("Zm9vYmFy", 8, out, 5), 0u);
}

} // namespace

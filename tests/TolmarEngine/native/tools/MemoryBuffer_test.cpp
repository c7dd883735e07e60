#include "TolmarEngine/native/tools/MemoryBuffer.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "tests/support/base/log_capture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using test_support::logs;

namespace {

constexpr uint8_t kGrowing = MemoryBuffer::fAutoGrow;

TEST(MemoryBuffer, GrowthDoublesOrAddsTheNeed) {
    const char bytes[6000] = {};
    MemoryBuffer buffer(kGrowing);
    ASSERT_TRUE(buffer.write(bytes, 10));
    EXPECT_EQ(buffer.getSize(), 1034u);

    ASSERT_TRUE(buffer.write(bytes, 1090)); // needs 1100
    EXPECT_EQ(buffer.getSize(), 2068u);

    MemoryBuffer other(kGrowing);
    ASSERT_TRUE(other.write(bytes, 10));
    ASSERT_TRUE(other.write(bytes, 4990)); // needs 5000
    EXPECT_EQ(other.getSize(), 6034u);
}

TEST(MemoryBuffer, GrowthKeepsContentAndReleaseHandsOutWrittenBytes) {
    MemoryBuffer buffer(kGrowing);
    ASSERT_TRUE(buffer.write("0123456789", 10));
    ASSERT_TRUE(buffer.setPosition(3000)); // growing through positioning
    ASSERT_TRUE(buffer.setPosition(10));
    unsigned size = 0;
    void* block = buffer.release(&size);
    EXPECT_EQ(size, 10u);
    EXPECT_EQ(std::memcmp(block, "0123456789", 10), 0);
    EXPECT_EQ(buffer.getData(), nullptr);
    EXPECT_EQ(buffer.getSize(), 0u);
    tolmar_free(block);
}

TEST(MemoryBuffer, ReadsAndPeeksWithinTheData) {
    char data[] = "abcdef";
    MemoryBuffer buffer(data, 6, MemoryBuffer::fReadOnly);
    char out[4] = {};
    ASSERT_TRUE(buffer.peek(out, 2));
    EXPECT_EQ(buffer.getPosition(), 0u);
    ASSERT_TRUE(buffer.read(out, 3));
    EXPECT_EQ(std::string(out, 3), "abc");
    EXPECT_EQ(buffer.getRemainedSize(), 3u);
    EXPECT_FALSE(buffer.isEnd());
    ASSERT_TRUE(buffer.read(out, 3));
    EXPECT_TRUE(buffer.isEnd());
}

TEST(MemoryBuffer, MisuseFailsQuietlyInSafeModeAndIsReportedOtherwise) {
    char data[] = "abc";
    char out[4];
    MemoryBuffer quiet(data, 3, MemoryBuffer::fReadOnly | MemoryBuffer::fSafeMode);
    EXPECT_FALSE(quiet.write("x", 1));
    EXPECT_FALSE(quiet.read(out, 4));
    EXPECT_EQ(quiet.getPosition(), 0u);
    EXPECT_TRUE(logs().lines().empty());

    logs().expectLog("!hasFlag(fReadOnly) || hasFlag(fSafeMode)");
    logs().expectLog("hasFlag(fSafeMode)");
    logs().expectLog("(newPos <= mSize && mBuffer) || hasFlag(fSafeMode)");
    MemoryBuffer loud(data, 3, MemoryBuffer::fReadOnly);
    EXPECT_FALSE(loud.write("x", 1));
    EXPECT_TRUE(logs().contains("'!hasFlag(fReadOnly) || hasFlag(fSafeMode)'"));
    EXPECT_FALSE(loud.read(out, 4)); // 3 remain
    EXPECT_EQ(loud.getPosition(), 0u);

    MemoryBuffer fixed(data, 3, 0);
    ASSERT_TRUE(fixed.write("xy", 2));
    EXPECT_FALSE(fixed.write("zw", 2));
    EXPECT_EQ(fixed.getPosition(), 2u);
    EXPECT_FALSE(fixed.setPosition(4));
}

TEST(MemoryBuffer, CopyFromOwnsACopyAndRefusesNothing) {
    const char data[] = "hello";
    MemoryBuffer buffer;
    ASSERT_TRUE(buffer.copyFrom(data, 5));
    EXPECT_TRUE(buffer.hasFlag(MemoryBuffer::fOwnsBuffer));
    EXPECT_NE(static_cast<const void*>(buffer.getData()), static_cast<const void*>(data));
    EXPECT_EQ(std::memcmp(buffer.getData(), "hello", 5), 0);

    MemoryBuffer quiet(MemoryBuffer::fSafeMode);
    EXPECT_FALSE(quiet.copyFrom(nullptr, 5));
    EXPECT_TRUE(logs().lines().empty());
}

} // namespace

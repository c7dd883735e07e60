// Texture storage: uploads and read-backs, and the textures the device refuses.
#include "platform/metal/mtl.h"
#include "tests/support/base/log_capture.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

using test_support::logs;

TEST(MetalTextureTest, RegionsRoundTripWithOriginAndRowPitch) {
    mtl::Device device;
    auto texture = device.newTexture(
        mtl::TextureDescriptor::texture2DDescriptor(mtl::PixelFormat::RGBA8Unorm, 64, 32, false));
    ASSERT_TRUE(texture);
    std::vector<uint8_t> zeros(64 * 32 * 4, 1);
    texture->getBytes(zeros.data(), 64 * 4, {0, 0, 64, 32}, 0);
    EXPECT_EQ(std::count(zeros.begin(), zeros.end(), 0), 64 * 32 * 4) << "textures start zeroed";

    // 8 × 8 texels at (24, 16) from rows of 40 bytes (8 padding bytes each).
    std::vector<uint8_t> source(40 * 8);
    std::iota(source.begin(), source.end(), uint8_t(1));
    texture->replaceRegion({24, 16, 8, 8}, 0, source.data(), 40);
    std::vector<uint8_t> back(8 * 8 * 4);
    texture->getBytes(back.data(), 32, {24, 16, 8, 8}, 0);
    for (int row = 0; row < 8; ++row)
        EXPECT_TRUE(
            std::equal(back.begin() + row * 32, back.begin() + row * 32 + 32, source.begin() + row * 40))
            << row;
    uint8_t outside[4];
    texture->getBytes(outside, 4, {23, 16, 1, 1}, 0);
    EXPECT_EQ(outside[0], 0);
    EXPECT_EQ(device.count(mtl::Stat::TextureUploadBytes), 8u * 8u * 4u);
}

TEST(MetalTextureTest, RegionsOutsideTheTextureAreRefusedUntouched) {
    mtl::Device device;
    auto texture = device.newTexture(
        mtl::TextureDescriptor::texture2DDescriptor(mtl::PixelFormat::RGBA8Unorm, 64, 64, false));
    logs().expectLog("does not fit the 64x64 texture");
    const std::vector<uint8_t> texels(8 * 8 * 4, 0xFF);
    texture->replaceRegion({60, 0, 8, 8}, 0, texels.data(), 32);
    texture->replaceRegion({0, 0, 8, 8}, 0, texels.data(), 16); // rows too short
    texture->replaceRegion({0, 0xFFFFFFF0u, 8, 0x20}, 0, texels.data(), 32);
    std::vector<uint8_t> back(64 * 64 * 4);
    texture->getBytes(back.data(), 64 * 4, {0, 0, 64, 64}, 0);
    EXPECT_EQ(std::count(back.begin(), back.end(), 0), 64 * 64 * 4);
    EXPECT_EQ(device.count(mtl::Stat::Faults), 3u);
}

TEST(MetalTextureTest, DeviceRefusesTexturesItCannotMake) {
    using F = mtl::PixelFormat;
    struct Case {
        mtl::TextureDescriptor descriptor;
        const char* log;
    };
    auto make = [](F format, uint32_t w, uint32_t h, bool mipmapped = false, uint32_t usage = 1) {
        auto d = mtl::TextureDescriptor::texture2DDescriptor(format, w, h, mipmapped);
        d.usage = usage;
        return d;
    };
    const Case cases[] = {
        {make(F::Invalid, 4, 4), "invalid pixel format"},
        {make(F::RGBA8Unorm, 0, 4), "size outside 1..8192"},
        {make(F::RGBA8Unorm, 8193, 4), "size outside 1..8192"},
        {make(F::RGBA8Unorm, 64, 64, true), "mipmaps are not supported"},
        {make(F::PVRTC_RGBA_4BPP, 60, 60), "PVRTC sides must be powers of two"},
        {make(F::ABGR4Unorm, 8, 8, false, mtl::TextureUsageRenderTarget), "format cannot be a render target"},
    };
    mtl::Device device;
    for (const Case& c : cases) {
        logs().expectLog(c.log);
        EXPECT_FALSE(device.newTexture(c.descriptor)) << c.log;
        EXPECT_TRUE(logs().contains(c.log)) << c.log;
    }
    EXPECT_TRUE(device.newTexture(make(F::PVRTC_RGBA_2BPP, 64, 64)));
    EXPECT_EQ(device.count(mtl::Stat::Textures), 1u);
}

TEST(MetalTextureTest, CompressedTexturesAreReplacedWhole) {
    mtl::Device device;
    auto texture = device.newTexture(
        mtl::TextureDescriptor::texture2DDescriptor(mtl::PixelFormat::PVRTC_RGBA_4BPP, 8, 8, false));
    const std::vector<uint8_t> blocks(32, 0xFF);
    logs().expectLog("a compressed texture is replaced whole");
    texture->replaceRegion({0, 0, 4, 4}, 0, blocks.data(), 0);
    EXPECT_EQ(device.count(mtl::Stat::TextureUploads), 0u);
    texture->replaceRegion({0, 0, 8, 8}, 0, blocks.data(), 0);
    EXPECT_EQ(device.count(mtl::Stat::TextureUploads), 1u);
}

} // namespace

#include "TolmarEngine/native/graphics/render/Texture.h"

#include "TolmarEngine/native/graphics/render/MT/TextureMT.h"
#include "tests/TolmarEngine/native/graphics/render_fixture.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

using test_support::logs;

namespace {

class Textures : public graphics_test::RenderFixture {
protected:
    // The device texture's bytes, row by row (uncompressed formats).
    static std::vector<uint8_t> deviceBytes(Texture* texture, uint32_t bytesPerTexel) {
        const auto& metal = static_cast<TextureMT*>(texture)->getMetalTexture();
        std::vector<uint8_t> bytes(size_t(metal->width()) * metal->height() * bytesPerTexel);
        metal->getBytes(bytes.data(), size_t(metal->width()) * bytesPerTexel,
                        {0, 0, metal->width(), metal->height()}, 0);
        return bytes;
    }
};

// Padding is zero, or opaque white where RGB888 is widened to RGBA8888.
TEST_F(Textures, TexelsArePaddedToPowerOfTwoSidesAndRgb888IsWidened) {
    struct Case {
        int format;
        unsigned width, height;
        unsigned deviceWidth, deviceHeight;
    };
    const Case cases[] = {
        {TF_RGB888, 3, 3, 4, 4},   {TF_RGB888, 2, 4, 2, 4}, {TF_RGBA8888, 3, 2, 4, 2},
        {TF_RGBA8888, 4, 5, 4, 8}, {TF_RGB565, 5, 3, 8, 4},
    };
    for (const Case& c : cases) {
        const bool widened = c.format == TF_RGB888;
        const unsigned sourceBytes = formatGetBitsPerPixel(c.format) / 8;
        const unsigned deviceBytesPerTexel = widened ? 4 : sourceBytes;
        std::vector<uint8_t> texels(size_t(c.width) * c.height * sourceBytes);
        for (size_t i = 0; i < texels.size(); ++i)
            texels[i] = uint8_t(i + 1);
        Texture* t =
            Texture::create(c.format, c.width, c.height, texels.data(), unsigned(texels.size()), "padded");
        ASSERT_TRUE(t);
        EXPECT_EQ(t->getError(), TE_OK);
        EXPECT_EQ(t->getFormat(), widened ? TF_RGBA8888 : c.format);
        EXPECT_EQ(t->getWidth(), c.deviceWidth);
        EXPECT_EQ(t->getHeight(), c.deviceHeight);
        const std::vector<uint8_t> bytes = deviceBytes(t, deviceBytesPerTexel);
        for (unsigned y = 0; y < c.deviceHeight; ++y)
            for (unsigned x = 0; x < c.deviceWidth; ++x) {
                const uint8_t* p = &bytes[(y * c.deviceWidth + x) * deviceBytesPerTexel];
                const std::vector<uint8_t> texel(p, p + deviceBytesPerTexel);
                std::vector<uint8_t> expected(deviceBytesPerTexel, widened ? 255 : 0);
                if (x < c.width && y < c.height)
                    std::copy_n(&texels[(y * c.width + x) * sourceBytes], sourceBytes, expected.begin());
                EXPECT_EQ(texel, expected)
                    << "format " << c.format << " " << c.width << "x" << c.height << " at " << x << "," << y;
            }
        t->release();
    }
    EXPECT_EQ(logs().count("Fail to create texture with format rgb888, autoconverting to rgba8888...\n"), 2u);
}

TEST_F(Textures, FillColourFormulasPerFormat) {
    // Colour bytes from the least significant: C0 40 80 FF.
    const uint32_t colour = 0xFF8040C0u;
    struct Case {
        int format;
        uint32_t bytesPerTexel;
        std::vector<uint8_t> texel;
    };
    const Case cases[] = {
        {TF_RGBA8888, 4, {0xC0, 0x40, 0x80, 0xFF}},
        {TF_RGBA4444, 2, {0x4C, 0xF8}}, // F84C
        {TF_RGB565, 2, {0x18, 0x82}},   // 8218
    };
    for (const Case& c : cases) {
        Texture* t = Texture::create(c.format, 2, 2, colour, nullptr);
        ASSERT_TRUE(t);
        EXPECT_EQ(t->getError(), TE_OK);
        const std::vector<uint8_t> bytes = deviceBytes(t, c.bytesPerTexel);
        for (size_t i = 0; i < 4; ++i)
            EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + i * c.bytesPerTexel,
                                           bytes.begin() + (i + 1) * c.bytesPerTexel),
                      c.texel)
                << "format " << c.format;
        t->release();
    }
    Texture* rgb = Texture::create(TF_RGB888, 2, 2, colour, nullptr);
    EXPECT_EQ(deviceBytes(rgb, 4), std::vector<uint8_t>({0xC0, 0x40, 0x80, 0xFF, 0xC0, 0x40, 0x80, 0xFF, 0xC0,
                                                         0x40, 0x80, 0xFF, 0xC0, 0x40, 0x80, 0xFF}));
    rgb->release();
    Texture* compressed = Texture::create(TF_PVRTC4_RGBA, 8, 8, colour, nullptr);
    EXPECT_EQ(compressed->getError(), TE_INVALID_FORMAT);
    compressed->release();
}

TEST_F(Textures, ErrorCodesAndTheirTexts) {
    std::vector<uint8_t> texels(4 * 4 * 4);
    logs().clear();
    Texture* shortTexels =
        Texture::create(TF_RGBA8888, 4, 4, texels.data(), unsigned(texels.size() - 1), "short");
    ASSERT_TRUE(shortTexels);
    EXPECT_TRUE(logs().contains("Invalid texels size while creating texture\n"));
    EXPECT_EQ(shortTexels->getError(), TE_INVALID_PARAM);
    EXPECT_STREQ(Texture::getErrorText(shortTexels->getError()), "Invalid param");
    EXPECT_EQ(Texture::find("short"), shortTexels) << "a failed texture is still registered";

    // Compressed texels must come in power-of-two sides.
    Texture* pvr = Texture::create(TF_RGBA8888, 1, 1, 0u, "pvr");
    std::vector<uint8_t> blocks(64 * 64 / 2);
    pvr->createImpl(TF_PVRTC4_RGBA, 60, 60, blocks.data(), unsigned(blocks.size()));
    EXPECT_EQ(pvr->getError(), TE_NOT_POWER_OF_TWO);
    Texture* pvrEmpty = Texture::create(TF_RGBA8888, 1, 1, 0u, "pvr_empty");
    pvrEmpty->createImpl(TF_PVRTC4_RGBA, 60, 60, nullptr, 0);
    EXPECT_EQ(pvrEmpty->getError(), TE_OK);
    EXPECT_EQ(pvrEmpty->getWidth(), 64u);
    EXPECT_EQ(static_cast<TextureMT*>(pvrEmpty)->getMetalTexture()->pixelFormat(),
              mtl::PixelFormat::PVRTC_RGBA_4BPP);

    // The device side checks the size it is given, whoever calls it.
    Texture* tooFew = Texture::create(TF_RGBA8888, 1, 1, 0u, "too_few");
    tooFew->createImpl(TF_RGBA8888, 16, 16, texels.data(), unsigned(texels.size()));
    EXPECT_EQ(tooFew->getError(), TE_INVALID_PARAM);
    Texture* pvrShort = Texture::create(TF_RGBA8888, 1, 1, 0u, "pvr_short");
    pvrShort->createImpl(TF_PVRTC4_RGBA, 64, 64, blocks.data(), unsigned(blocks.size() - 8));
    EXPECT_EQ(pvrShort->getError(), TE_INVALID_PARAM);

    const char* texts[] = {
        "OK",        "Invalid param", "Invalid format", "Size not power of two", "Not enough memory",
        "API error", "Invalid state", "Unknown"};
    for (int code = 0; code < 8; ++code)
        EXPECT_STREQ(Texture::getErrorText(code), texts[code]);
    EXPECT_STREQ(Texture::getErrorText(9), "Unknown error!");
    EXPECT_STREQ(Texture::getErrorText(-1), "Unknown error!");

    for (Texture* t : {shortTexels, pvr, pvrEmpty, tooFew, pvrShort})
        t->release();
}

// A side of 0 (a hostile image header) uploads nothing, whatever the other
// side would pad to.
TEST_F(Textures, ZeroSideTexelsMakeNoStorage) {
    const std::vector<uint8_t> texels(64);
    const struct {
        int format;
        unsigned width, height;
    } cases[] = {{TF_RGBA8888, 0, 3}, {TF_RGB888, 5, 0}, {TF_RGBA4444, 0, 0}, {TF_PVRTC4_RGBA, 0, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        Texture* texture = Texture::create(TF_RGBA8888, 1, 1, 0u, "zero_side");
        texture->createImpl(c.format, c.width, c.height, texels.data(), unsigned(texels.size()));
        EXPECT_EQ(texture->getError(), TE_OK);
        EXPECT_EQ(uint64_t(texture->getWidth()) * texture->getHeight(), 0u);
        texture->release();
    }
}

TEST_F(Textures, UpdateWritesRegionsInsideTheTextureOnly) {
    Texture* t = Texture::create(TF_RGBA8888, 64, 64, 0u, "canvas");
    std::vector<uint8_t> patch(8 * 8 * 4, 0xAB);
    EXPECT_TRUE(t->update(24, 16, 8, 8, patch.data()));
    const std::vector<uint8_t> bytes = deviceBytes(t, 4);
    EXPECT_EQ(bytes[(16 * 64 + 24) * 4], 0xAB);
    EXPECT_EQ(bytes[(23 * 64 + 31) * 4 + 3], 0xAB);
    EXPECT_EQ(bytes[(16 * 64 + 23) * 4], 0);
    EXPECT_EQ(bytes[(24 * 64 + 24) * 4], 0);
    EXPECT_FALSE(t->update(60, 0, 8, 8, patch.data()));
    EXPECT_FALSE(t->update(0, 60, 8, 8, patch.data()));
    EXPECT_FALSE(t->update(0xFFFFFFF0u, 0, 32, 8, patch.data())) << "no wrap-around";
    EXPECT_FALSE(t->update(0, 0, 8, 8, nullptr));
    t->release();
}

TEST_F(Textures, RegistryNamesAndDuplicates) {
    Texture* a = Texture::create(TF_RGBA8888, 2, 2, 0u, nullptr);
    Texture* b = Texture::create(TF_RGBA8888, 2, 2, 0u, "");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(std::strncmp(a->getName().data(), "_tex_", 5), 0);
    EXPECT_EQ(std::strncmp(b->getName().data(), "_tex_", 5), 0);
    EXPECT_NE(a->getName(), b->getName());

    Texture* first = Texture::create(TF_RGBA8888, 2, 2, 0xFFFFFFFFu, "same");
    logs().expectLog("Fail to create texture! Texture with name 'same' already exist!\n");
    EXPECT_EQ(Texture::create(TF_RGBA8888, 4, 4, 0u, "same"), nullptr);
    EXPECT_EQ(Texture::find("same"), first);
    EXPECT_EQ(first->getWidth(), 2u);
    EXPECT_EQ(Texture::find(nullptr), nullptr);
    EXPECT_EQ(Texture::find(""), nullptr);
    // The render targets have no storage before the first frame; the
    // materials' placeholder texture is 128 × 128 RGBA.
    EXPECT_EQ(Texture::getUsedMemory(), 3u * 2 * 2 * 4 + 128 * 128 * 4);

    for (Texture* t : {a, b, first})
        t->release();
    EXPECT_EQ(Texture::find("same"), nullptr) << "the last reference unregisters";
}

TEST_F(Textures, RenderTargetSizePolicies) {
    Texture* rt = Texture::createRT("relative");
    EXPECT_TRUE(rt->isRT());
    EXPECT_EQ(rt->getWidth(), 0u) << "no storage before the first sizing";
    EXPECT_TRUE(rt->setRTSizePolicy(RTSP_SCREEN_RELATIVE, 50, 50));
    EXPECT_TRUE(rt->updateRTSize(1136, 640));
    EXPECT_EQ(rt->getRTWidth(), 568);
    EXPECT_EQ(rt->getRTHeight(), 320);
    EXPECT_EQ(rt->getWidth(), 1024u);
    EXPECT_EQ(rt->getHeight(), 512u);
    EXPECT_EQ(rt->getRTUsedFraction(), glm::vec2(0.5546875f, 0.625f));
    EXPECT_FALSE(rt->isRTFilled());

    EXPECT_TRUE(rt->setRTSizePolicy(RTSP_SCREEN_RELATIVE, 150, 100));
    EXPECT_TRUE(rt->updateRTSize(1000, 500));
    EXPECT_EQ(rt->getRTWidth(), 1000) << "at most 100 %";

    EXPECT_FALSE(rt->setRTSizePolicy(RTSP_FIXED, 0, 10));
    EXPECT_FALSE(rt->setRTSizePolicy(2, 10, 10));
    EXPECT_EQ(rt->getRTSizePolicy(), RTSP_SCREEN_RELATIVE);

    rt->setRTFilled();
    EXPECT_TRUE(rt->updateRTSize(1000, 500));
    EXPECT_TRUE(rt->isRTFilled()) << "unchanged storage stays filled";
    EXPECT_TRUE(rt->updateRTSize(2000, 500));
    EXPECT_FALSE(rt->isRTFilled()) << "reallocation forgets the contents";

    Texture* plain = Texture::create(TF_RGBA8888, 2, 2, 0u, "plain");
    logs().expectLog(test_support::checkReport("mIsRT"));
    plain->setRTFilled();
    EXPECT_TRUE(logs().contains(test_support::checkReport("mIsRT")));
    plain->release();
    rt->release();
}

TEST_F(Textures, ShutdownReleasesForgottenTextures) {
    Texture::create(TF_RGBA8888, 2, 2, 0u, "forgotten");
    render::shutdown();
    EXPECT_TRUE(logs().contains("Not all textures released while shutdown: 1\n"));
}

TEST(TextureFormats, TableAndUnknownFormats) {
    EXPECT_FALSE(formatIsCompressed(TF_RGB565));
    EXPECT_TRUE(formatIsCompressed(TF_PVRTC2_RGBA));
    EXPECT_EQ(formatGetBitsPerPixel(TF_RGB888), 24u);
    EXPECT_EQ(formatGetBitsPerPixel(TF_PVRTC2_RGBA), 2u);
    EXPECT_EQ(formatGetBitsPerPixel(12), 5u);
    EXPECT_EQ(Texture::getMaxTextureSize(), 4096) << "without a back end";
    EXPECT_DEATH(formatGetBitsPerPixel(15), test_support::hardCheckStop("format < numFormats"));
}

} // namespace

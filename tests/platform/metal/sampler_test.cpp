// Texture sampling: filters, address modes and the texel layouts of the
// packed formats.
#include "tests/platform/metal/scene.h"

#include <gtest/gtest.h>

namespace {

using metal_test::Scene;

// Samples texture 0 at one (u, v) with the given sampler, as a fragment
// function would.
std::array<float, 4> sampleAt(const mtl::Texture& texture, const mtl::SamplerState* sampler, float u, float v,
                              float footprint = 0.0f) {
    float us[1] = {u}, vs[1] = {v};
    mtl::FragmentSpan span;
    span.count = 1;
    span.varyings[0] = us;
    span.varyings[1] = vs;
    span.ddx[0] = footprint / float(texture.width());
    mtl::StageBuffers buffers;
    mtl::ColorSpan out;
    mtl::sampleTexture0(span, {buffers, &texture, sampler}, 0, 1, out);
    return {out.r[0], out.g[0], out.b[0], out.a[0]};
}

mtl::SamplerState makeSampler(mtl::SamplerMinMagFilter filter, mtl::SamplerAddressMode wrap) {
    mtl::SamplerDescriptor descriptor;
    descriptor.minFilter = descriptor.magFilter = filter;
    descriptor.sAddressMode = descriptor.tAddressMode = wrap;
    return mtl::SamplerState(descriptor);
}

TEST(MetalSamplerTest, AddressModesAndFiltersOnARowOfFourTexels) {
    Scene scene;
    // Red values 10, 50, 90, 250 in a 4 × 1 texture.
    auto texture = scene.makeTexture(4, 1, {10, 0, 0, 255, 50, 0, 0, 255, 90, 0, 0, 255, 250, 0, 0, 255});
    using W = mtl::SamplerAddressMode;
    using F = mtl::SamplerMinMagFilter;
    struct Case {
        F filter;
        W wrap;
        float u;
        float red; // expected value × 255
    };
    const Case cases[] = {
        {F::Nearest, W::ClampToEdge, -0.25f, 10},  {F::Nearest, W::Repeat, -0.25f, 250},
        {F::Nearest, W::MirrorRepeat, -0.25f, 10}, {F::Nearest, W::ClampToEdge, 1.25f, 250},
        {F::Nearest, W::Repeat, 1.25f, 50},        {F::Nearest, W::MirrorRepeat, 1.25f, 90},
        {F::Nearest, W::ClampToEdge, 2.6f, 250},   {F::Nearest, W::Repeat, 2.6f, 90},
        {F::Nearest, W::MirrorRepeat, 2.6f, 90},   {F::Nearest, W::ClampToEdge, 0.125f, 10},
        {F::Linear, W::ClampToEdge, 0.375f, 50},   {F::Linear, W::ClampToEdge, 0.25f, 30},
        {F::Linear, W::ClampToEdge, 0.3125f, 40},  {F::Linear, W::ClampToEdge, 0.0f, 10},
        {F::Linear, W::Repeat, 0.0f, 130},         {F::Linear, W::MirrorRepeat, 0.0f, 10},
        {F::Linear, W::Repeat, 1.0f, 130},         {F::Linear, W::MirrorRepeat, 1.0f, 250},
    };
    for (const Case& c : cases) {
        const auto sampler = makeSampler(c.filter, c.wrap);
        const auto result = sampleAt(*texture, &sampler, c.u, 0.5f);
        EXPECT_FLOAT_EQ(result[0] * 255.0f, c.red)
            << "filter " << int(c.filter) << " wrap " << int(c.wrap) << " u " << c.u;
    }
}

TEST(MetalSamplerTest, MinificationUsesTheMinFilter) {
    Scene scene;
    auto texture = scene.makeTexture(4, 1, {0, 0, 0, 255, 200, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255});
    mtl::SamplerDescriptor descriptor;
    descriptor.minFilter = mtl::SamplerMinMagFilter::Linear;
    descriptor.magFilter = mtl::SamplerMinMagFilter::Nearest;
    const mtl::SamplerState sampler(descriptor);
    EXPECT_FLOAT_EQ(sampleAt(*texture, &sampler, 0.25f, 0.5f, 1.0f)[0] * 255.0f, 200.0f);
    EXPECT_FLOAT_EQ(sampleAt(*texture, &sampler, 0.25f, 0.5f, 2.0f)[0] * 255.0f, 100.0f);
}

TEST(MetalSamplerTest, NoTextureIsTransparentBlackAndNoSamplerIsLinearClamped) {
    Scene scene;
    auto texture = scene.makeTexture(2, 1, {0, 0, 0, 255, 255, 0, 0, 255});
    mtl::StageBuffers buffers;
    float us[1] = {0.5f}, vs[1] = {0.5f};
    mtl::FragmentSpan span;
    span.count = 1;
    span.varyings[0] = us;
    span.varyings[1] = vs;
    mtl::ColorSpan out;
    mtl::sampleTexture0(span, {buffers, nullptr, nullptr}, 0, 1, out);
    EXPECT_EQ(out.a[0], 0.0f);
    mtl::sampleTexture0(span, {buffers, texture.get(), nullptr}, 0, 1, out);
    EXPECT_FLOAT_EQ(out.r[0] * 255.0f, 127.5f);
}

TEST(MetalSamplerTest, PackedFormatsDecodeFromTheLeastSignificantBit) {
    Scene scene;
    struct Case {
        mtl::PixelFormat format;
        std::vector<uint8_t> bytes;
        std::array<int, 4> rgba;
    };
    const Case cases[] = {
        {mtl::PixelFormat::RGBA8Unorm, {1, 2, 3, 4}, {1, 2, 3, 4}},
        {mtl::PixelFormat::BGRA8Unorm, {1, 2, 3, 4}, {3, 2, 1, 4}},
        // 0xF84C: A = 0xC, B = 0x4, G = 0x8, R = 0xF.
        {mtl::PixelFormat::ABGR4Unorm, {0x4C, 0xF8}, {255, 136, 68, 204}},
        // 0x8218: B = 24, G = 16, R = 16.
        {mtl::PixelFormat::B5G6R5Unorm, {0x18, 0x82}, {132, 65, 198, 255}},
    };
    const auto sampler = makeSampler(mtl::SamplerMinMagFilter::Nearest, mtl::SamplerAddressMode::ClampToEdge);
    for (const Case& c : cases) {
        auto texture = scene.makeTexture(1, 1, c.bytes, c.format);
        const auto result = sampleAt(*texture, &sampler, 0.5f, 0.5f);
        for (int i = 0; i < 4; ++i)
            EXPECT_FLOAT_EQ(result[i] * 255.0f, float(c.rgba[i]))
                << "format " << int(c.format) << " channel " << i;
        const auto image = texture->toImage(false);
        EXPECT_EQ((std::array<int, 4>{image.rgba[0], image.rgba[1], image.rgba[2], image.rgba[3]}), c.rgba);
    }
}

} // namespace

// Texture sampling: filters, address modes and the texel layouts of the
// packed formats.
#include "platform/metal/unorm.h"
#include "tests/platform/metal/scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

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

// The texel of index i on an axis of `size` texels, by the address modes'
// definitions: clamped, or taken modulo the period, the mirrored half folded
// back.
int64_t wrapIndex(int64_t i, int64_t size, mtl::SamplerAddressMode mode) {
    if (mode == mtl::SamplerAddressMode::ClampToEdge)
        return std::clamp<int64_t>(i, 0, size - 1);
    const int64_t period = mode == mtl::SamplerAddressMode::MirrorRepeat ? 2 * size : size;
    const int64_t m = (i % period + period) % period;
    return m < size ? m : 2 * size - 1 - m;
}

// Coordinates a texel or less apart, within texels, far outside and not
// numbers, sampled a whole span at a time (every lane its own), on axes of
// a power-of-two size and of another, against the texels and bilinear
// weights the definitions give.
TEST(MetalSamplerTest, EveryLaneOfASpanTakesTheTexelsOfItsCoordinate) {
    Scene scene;
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<float> us = {-1.3f, -0.25f, 0.0f, 0.1f,  0.3f, 0.49f, 0.5f, 0.99f, 1.0f,  1.01f,
                                   2.7f,  -2.7f,  1e9f, -1e9f, inf,  -inf,  nan,  0.6f,  0.75f, 0.2f};
    using W = mtl::SamplerAddressMode;
    using F = mtl::SamplerMinMagFilter;
    for (const int width : {4, 5, 6}) {
        std::vector<uint8_t> rgba;
        for (int i = 0; i < width; ++i)
            rgba.insert(rgba.end(), {uint8_t(10 + 40 * i), 0, 0, 255});
        auto texture = scene.makeTexture(uint32_t(width), 1, rgba);
        for (const F filter : {F::Nearest, F::Linear}) {
            for (const W wrap : {W::ClampToEdge, W::Repeat, W::MirrorRepeat}) {
                const auto sampler = makeSampler(filter, wrap);
                mtl::FragmentSpan span;
                span.count = uint32_t(us.size());
                const std::vector<float> vs(us.size(), 0.5f);
                span.varyings[0] = us.data();
                span.varyings[1] = vs.data();
                span.uniform[1] = true;
                mtl::StageBuffers buffers;
                mtl::ColorSpan out;
                mtl::sampleTexture0(span, {buffers, texture.get(), &sampler}, 0, 1, out);
                for (size_t lane = 0; lane < us.size(); ++lane) {
                    // Coordinates are clamped to ±2^24 texels, NaN to the lower limit.
                    float t = us[lane] * float(width) - (filter == F::Linear ? 0.5f : 0.0f);
                    t = std::isnan(t) ? -16777216.0f : std::clamp(t, -16777216.0f, 16777216.0f);
                    const int64_t first = int64_t(std::floor(t));
                    const int red0 = rgba[size_t(wrapIndex(first, width, wrap)) * 4];
                    float red = float(red0);
                    if (filter == F::Linear) {
                        // Weights in 1/256, rounded.
                        const int red1 = rgba[size_t(wrapIndex(first + 1, width, wrap)) * 4];
                        const int weight = int((t - float(first)) * 256.0f + 0.5f);
                        red = float(red0 * (256 - weight) + red1 * weight) / 256.0f;
                    }
                    EXPECT_FLOAT_EQ(out.r[lane] * 255.0f, red)
                        << "width " << width << " filter " << int(filter) << " wrap " << int(wrap) << " u "
                        << us[lane];
                }
            }
        }
    }
}

// Bilinear samples of two-dimensional textures are the filter's integer sums
// exactly: every channel, both byte orders, a span of lanes that each take
// their own four texels, some folded at an edge.
TEST(MetalSamplerTest, BilinearSamplesAreTheIntegerFilterExactly) {
    Scene scene;
    std::mt19937 random(11);
    const auto between = [&](float low, float high) { return std::uniform_real_distribution<float>(low, high)(random); };
    struct Kind {
        uint32_t width, height;
        mtl::PixelFormat format;
        mtl::SamplerAddressMode wrap;
    };
    for (const Kind kind : {Kind{5, 3, mtl::PixelFormat::RGBA8Unorm, mtl::SamplerAddressMode::Repeat},
                            Kind{8, 4, mtl::PixelFormat::BGRA8Unorm, mtl::SamplerAddressMode::MirrorRepeat},
                            Kind{6, 7, mtl::PixelFormat::RGBA8Unorm, mtl::SamplerAddressMode::ClampToEdge}}) {
        std::vector<uint8_t> bytes(size_t(kind.width) * kind.height * 4);
        for (uint8_t& b : bytes)
            b = uint8_t(random());
        auto texture = scene.makeTexture(kind.width, kind.height, bytes, kind.format);
        const auto sampler = makeSampler(mtl::SamplerMinMagFilter::Linear, kind.wrap);
        constexpr uint32_t kLanes = 61;
        alignas(16) float us[64], vs[64];
        for (uint32_t i = 0; i < kLanes; ++i) {
            us[i] = between(-1, 2);
            vs[i] = between(-1, 2);
        }
        mtl::FragmentSpan span;
        span.count = kLanes;
        span.varyings[0] = us;
        span.varyings[1] = vs;
        mtl::StageBuffers buffers;
        mtl::ColorSpan out;
        mtl::sampleTexture0(span, {buffers, texture.get(), &sampler}, 0, 1, out);
        // R, G, B, A at their places in a texel of the format.
        const bool bgra = kind.format == mtl::PixelFormat::BGRA8Unorm;
        const size_t place[4] = {bgra ? 2u : 0u, 1, bgra ? 0u : 2u, 3};
        const float* channels[4] = {out.r, out.g, out.b, out.a};
        for (uint32_t lane = 0; lane < kLanes; ++lane) {
            const float tx = us[lane] * float(kind.width) - 0.5f, ty = vs[lane] * float(kind.height) - 0.5f;
            const int64_t x = int64_t(std::floor(tx)), y = int64_t(std::floor(ty));
            const int wx = int((tx - float(x)) * 256.0f + 0.5f), wy = int((ty - float(y)) * 256.0f + 0.5f);
            const auto texel = [&](int64_t i, int64_t j, int c) {
                const int64_t at = wrapIndex(j, kind.height, kind.wrap) * kind.width + wrapIndex(i, kind.width, kind.wrap);
                return int(bytes[size_t(at) * 4 + place[c]]);
            };
            for (int c = 0; c < 4; ++c) {
                const int top = texel(x, y, c) * (256 - wx) + texel(x + 1, y, c) * wx;
                const int bottom = texel(x, y + 1, c) * (256 - wx) + texel(x + 1, y + 1, c) * wx;
                const float expected = float(top * (256 - wy) + bottom * wy) / (255.0f * 65536.0f);
                ASSERT_EQ(channels[c][lane], expected) << "lane " << lane << " channel " << c;
            }
        }
    }
}

// Taps at offsets along one axis of a row of lanes, summed with their
// weights in one call, are each tap sampled on its own with the shortcuts
// off and added in order, bit for bit: random textures of both byte orders
// and sizes, every address mode, spans that step one texel a lane, shrink,
// grow or run backwards, offsets as the blur sets them and further, past
// the edges, and offsets off the axes.
// Every sum the bilinear filter can reach becomes the float nearest to it
// over the scale, in four lanes and in eight.
TEST(MetalSamplerTest, EveryBilinearSumBecomesItsCorrectlyRoundedValue) {
    constexpr uint32_t kLargest = 255 * 65536, kBatch = 4096;
    const bool wide = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
    std::vector<float> sums(kBatch), narrow(kBatch), eight(kBatch);
    uint64_t wrong = 0;
    for (uint32_t first = 0; first <= kLargest; first += kBatch) {
        for (uint32_t i = 0; i < kBatch; ++i)
            sums[i] = float(std::min(first + i, kLargest));
        mtl::detail::linearValues(sums.data(), kBatch, narrow.data());
        if (wide)
            mtl::detail::linearValuesWide(sums.data(), kBatch, eight.data());
        for (uint32_t i = 0; i < kBatch; ++i) {
            const float expected = float(double(sums[i]) / (255.0 * 65536.0));
            wrong += narrow[i] != expected || (wide && eight[i] != expected);
        }
    }
    EXPECT_EQ(wrong, 0u);
}

TEST(MetalSamplerTest, TapsAlongAnAxisSumEachTapSampledOnItsOwn) {
    Scene scene;
    std::mt19937 random(23);
    const auto between = [&](float low, float high) { return std::uniform_real_distribution<float>(low, high)(random); };
    using W = mtl::SamplerAddressMode;
    constexpr uint32_t kTaps = 9;
    for (int round = 0; round < 400; ++round) {
        SCOPED_TRACE(round);
        const uint32_t width = 1 + random() % 200, height = 1 + random() % 70;
        const auto format = random() % 2 ? mtl::PixelFormat::BGRA8Unorm : mtl::PixelFormat::RGBA8Unorm;
        std::vector<uint8_t> bytes(size_t(width) * height * 4);
        for (uint8_t& b : bytes)
            b = uint8_t(random());
        auto texture = scene.makeTexture(width, height, bytes, format);
        const W wraps[] = {W::ClampToEdge, W::Repeat, W::MirrorRepeat};
        mtl::SamplerDescriptor descriptor;
        descriptor.minFilter = descriptor.magFilter = mtl::SamplerMinMagFilter::Linear;
        descriptor.sAddressMode = wraps[random() % 3];
        descriptor.tAddressMode = wraps[random() % 3];
        const mtl::SamplerState sampler(descriptor);

        const uint32_t lanes = 4 * (1 + random() % 16);
        const float scales[] = {1.0f, 1.0f, 2.857f, 0.35f, -1.0f, between(-4, 4)};
        const float step = scales[random() % 6] / float(width);
        // Often on texel centres and inside the texture, as blur passes are.
        const float start = round % 3 == 2 ? between(-0.3f, 1.3f)
                                           : (float(random() % std::max(1u, width - lanes)) + 0.5f) / float(width);
        alignas(16) float us[64], vs[64];
        const float v = round % 7 == 0 ? between(-2, 3) : (float(random() % height) + 0.5f) / float(height);
        for (uint32_t i = 0; i < lanes; ++i) {
            us[i] = start + float(i) * step;
            vs[i] = v;
        }
        mtl::FragmentSpan span;
        span.count = lanes;
        span.active = lanes - random() % 4;
        span.varyings[0] = us;
        span.varyings[1] = vs;
        span.uniform[1] = true;
        span.ddx[0] = step;
        span.ddy[1] = between(0.2f, 3.0f) / float(height);

        const int axis = round % 5 == 4 ? 2 : round % 2;
        const float reach = round % 3 == 0 ? between(0.5f, 30.0f) : 2.5f;
        float offsets[kTaps][2] = {};
        float weights[kTaps];
        for (uint32_t k = 0; k < kTaps; ++k) {
            const float sign = k % 2 ? 1.0f : -1.0f, distance = sign * float((k + 1) / 2) * reach;
            offsets[k][0] = axis == 1 ? (k % 2 ? 0.0f : -0.0f) : distance / float(width);
            offsets[k][1] = axis == 0 ? 0.0f : distance / float(height);
            weights[k] = between(0, 1);
        }
        mtl::StageBuffers buffers;
        const mtl::FragmentResources resources{buffers, texture.get(), &sampler};
        mtl::ColorSpan summed, expected{}, tap;
        mtl::sampleTexture0Taps(span, resources, 0, 1, offsets, weights, kTaps, summed);
        mtl::testing::setShortcuts(false);
        for (uint32_t k = 0; k < kTaps; ++k) {
            alignas(16) float tapUs[64], tapVs[64];
            for (uint32_t i = 0; i < lanes; ++i) {
                tapUs[i] = us[i] + offsets[k][0];
                tapVs[i] = vs[i] + offsets[k][1];
            }
            mtl::FragmentSpan moved = span;
            moved.varyings[0] = tapUs;
            moved.varyings[1] = tapVs;
            mtl::sampleTexture0(moved, resources, 0, 1, tap);
            for (uint32_t i = 0; i < lanes; ++i) {
                expected.r[i] += tap.r[i] * weights[k];
                expected.g[i] += tap.g[i] * weights[k];
                expected.b[i] += tap.b[i] * weights[k];
                expected.a[i] += tap.a[i] * weights[k];
            }
        }
        mtl::testing::reset();
        const float* got[4] = {summed.r, summed.g, summed.b, summed.a};
        const float* want[4] = {expected.r, expected.g, expected.b, expected.a};
        for (int c = 0; c < 4; ++c)
            for (uint32_t lane = 0; lane < span.active; ++lane)
                ASSERT_EQ(std::bit_cast<uint32_t>(got[c][lane]), std::bit_cast<uint32_t>(want[c][lane]))
                    << "channel " << c << " lane " << lane << " of " << width << "x" << height;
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

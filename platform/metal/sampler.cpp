// Texture sampling for shader functions. Coordinates become integer texel
// indices in one pass per axis (the wrap mode is chosen once per run), then
// texels are fetched; bilinear filtering runs in integers on weights
// quantized to 1/256, so a sample at a texel centre returns that texel.
#include "platform/metal/shader.h"

#include "platform/metal/unorm.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace mtl {
namespace {

// Coordinates beyond this many texels are clamped before becoming integers.
constexpr float kCoordinateLimit = 16777216.0f;

using detail::kUnorm;

int floorToInt(float t) {
    if (!(t >= -kCoordinateLimit))
        t = -kCoordinateLimit;
    if (t > kCoordinateLimit)
        t = kCoordinateLimit;
    return int(std::floor(t));
}

// Maps indices outside [0, size) back inside for one address mode.
void wrapIndices(int32_t* index, uint32_t n, int32_t size, SamplerAddressMode mode) {
    const bool powerOfTwo = (size & (size - 1)) == 0;
    switch (mode) {
    case SamplerAddressMode::ClampToEdge:
        for (uint32_t i = 0; i < n; ++i)
            index[i] = std::clamp(index[i], 0, size - 1);
        break;
    case SamplerAddressMode::Repeat:
        for (uint32_t i = 0; i < n; ++i) {
            const int32_t m = powerOfTwo ? (index[i] & (size - 1)) : index[i] % size;
            index[i] = m < 0 ? m + size : m;
        }
        break;
    case SamplerAddressMode::MirrorRepeat:
        for (uint32_t i = 0; i < n; ++i) {
            const int32_t period = 2 * size;
            int32_t m = powerOfTwo ? (index[i] & (period - 1)) : index[i] % period;
            m = m < 0 ? m + period : m;
            index[i] = m < size ? m : period - 1 - m;
        }
        break;
    }
}

void nearestIndices(const float* coord, uint32_t n, int32_t size, SamplerAddressMode mode, int32_t* index) {
    for (uint32_t i = 0; i < n; ++i)
        index[i] = floorToInt(coord[i] * float(size));
    wrapIndices(index, n, size, mode);
}

void linearIndices(const float* coord, uint32_t n, int32_t size, SamplerAddressMode mode, int32_t* first,
                   int32_t* second, int32_t* weight) {
    for (uint32_t i = 0; i < n; ++i) {
        const float t = coord[i] * float(size) - 0.5f;
        first[i] = floorToInt(t);
        const float fraction = std::clamp(t - float(first[i]), 0.0f, 1.0f);
        weight[i] = int32_t(fraction * 256.0f + 0.5f);
        second[i] = first[i] + 1;
    }
    wrapIndices(first, n, size, mode);
    wrapIndices(second, n, size, mode);
}

void clearSpan(uint32_t n, ColorSpan& out) {
    std::fill_n(out.r, n, 0.0f);
    std::fill_n(out.g, n, 0.0f);
    std::fill_n(out.b, n, 0.0f);
    std::fill_n(out.a, n, 0.0f);
}

} // namespace

void sampleTexture0(const FragmentSpan& span, const FragmentResources& resources, uint32_t uVarying,
                    uint32_t vVarying, ColorSpan& out) {
    const uint32_t n = span.count;
    const Texture* texture = resources.texture0;
    const Texture::Texels texels = texture ? texture->sampleTexels() : Texture::Texels{nullptr, false};
    if (!texels.bytes) {
        clearSpan(n, out);
        return;
    }
    SamplerDescriptor sampler;
    sampler.minFilter = sampler.magFilter = SamplerMinMagFilter::Linear;
    if (resources.sampler0)
        sampler = resources.sampler0->descriptor();

    const int32_t width = int32_t(texture->width());
    const int32_t height = int32_t(texture->height());
    const float footprintX =
        std::hypot(span.ddx[uVarying] * float(width), span.ddx[vVarying] * float(height));
    const float footprintY =
        std::hypot(span.ddy[uVarying] * float(width), span.ddy[vVarying] * float(height));
    const bool minifying = std::max(footprintX, footprintY) > 1.0f;
    const SamplerMinMagFilter filter = minifying ? sampler.minFilter : sampler.magFilter;

    const float* u = span.varyings[uVarying];
    const float* v = span.varyings[vVarying];
    const int rOffset = texels.bgra ? 2 : 0;
    const int bOffset = texels.bgra ? 0 : 2;
    const uint8_t* base = texels.bytes;
    auto texel = [&](int32_t x, int32_t y) { return base + (size_t(y) * size_t(width) + size_t(x)) * 4; };

    if (filter == SamplerMinMagFilter::Nearest) {
        int32_t x[kSpanChunk], y[kSpanChunk];
        nearestIndices(u, n, width, sampler.sAddressMode, x);
        nearestIndices(v, n, height, sampler.tAddressMode, y);
        for (uint32_t i = 0; i < n; ++i) {
            const uint8_t* p = texel(x[i], y[i]);
            out.r[i] = kUnorm.values[p[rOffset]];
            out.g[i] = kUnorm.values[p[1]];
            out.b[i] = kUnorm.values[p[bOffset]];
            out.a[i] = kUnorm.values[p[3]];
        }
        return;
    }

    int32_t x0[kSpanChunk], x1[kSpanChunk], wx[kSpanChunk];
    int32_t y0[kSpanChunk], y1[kSpanChunk], wy[kSpanChunk];
    linearIndices(u, n, width, sampler.sAddressMode, x0, x1, wx);
    linearIndices(v, n, height, sampler.tAddressMode, y0, y1, wy);
    constexpr float kScale = 255.0f * 65536.0f;
    float* channels[4] = {out.r, out.g, out.b, out.a};
    const int offsets[4] = {rOffset, 1, bOffset, 3};
    for (uint32_t i = 0; i < n; ++i) {
        const uint8_t* p00 = texel(x0[i], y0[i]);
        const uint8_t* p10 = texel(x1[i], y0[i]);
        const uint8_t* p01 = texel(x0[i], y1[i]);
        const uint8_t* p11 = texel(x1[i], y1[i]);
        const int32_t fx = wx[i], fy = wy[i];
        for (int c = 0; c < 4; ++c) {
            const int o = offsets[c];
            const int32_t top = p00[o] * (256 - fx) + p10[o] * fx;
            const int32_t bottom = p01[o] * (256 - fx) + p11[o] * fx;
            // At most 255 × 65536, exact in a float.
            channels[c][i] = float(top * (256 - fy) + bottom * fy) / kScale;
        }
    }
}

} // namespace mtl

// Texture sampling for shader functions. Per run of fragments: texel
// indices for both axes in one pass, then a gather of the texels and their
// conversion to floats. Bilinear filtering sums texels times weights
// quantized to 1/256 as integers (held exactly in floats), so a sample at a
// texel centre returns that texel.
// Shortcuts: texels side by side in a row are read without the gather,
// bilinear samples whose weights are all 0 read only their first texel, and
// bilinear samples of one pair of rows read those rows directly.
#include "platform/metal/shader.h"

#include "platform/metal/shortcuts.h"
#include "platform/metal/simd.h"
#include "platform/metal/texel_run_finder.h"
#include "platform/metal/unorm.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace mtl {
namespace {

using detail::Float4;
using detail::Int4;
using detail::Word4;

// Coordinates beyond this many texels are clamped before becoming integers.
constexpr float kCoordinateLimit = 16777216.0f;

// The index passes below work on four lanes at a time in vector registers,
// so that both compilers take the same instructions for them. Their helpers
// share their instrumentation, or a sanitized build would call each one.
MTL_UNINSTRUMENTED_LOOP Float4 splat(float value) {
    return Float4{value, value, value, value};
}

MTL_UNINSTRUMENTED_LOOP Int4 splat(int32_t value) {
    return Int4{value, value, value, value};
}

template <class V, class T> MTL_UNINSTRUMENTED_LOOP V loadGroup(const T* p) {
    V v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

MTL_UNINSTRUMENTED_LOOP void storeGroup(int32_t* p, Int4 v) {
    std::memcpy(p, &v, sizeof v);
}

// Lanes [i, i + 4) of a varying of `n` lanes; those past n read as 0. The
// index arrays hold whole groups of lanes.
MTL_UNINSTRUMENTED_LOOP Float4 groupAt(const float* values, uint32_t i, uint32_t n) {
    return i + kSpanLanes <= n ? loadGroup<Float4>(values + i)
                               : detail::loadFirst4<Float4>(values + i, n - i);
}

// NaN becomes the lower limit. The SSE maximum gives its second operand
// when a lane is NaN and the minimum its second unless the first is less:
// the selects below exactly, which g++ does not make of them itself.
MTL_UNINSTRUMENTED_LOOP Float4 clampCoordinate(Float4 t) {
    const Float4 lower = splat(-kCoordinateLimit), upper = splat(kCoordinateLimit);
#if defined(__SSE__)
    return __builtin_ia32_minps(__builtin_ia32_maxps(t, lower), upper);
#else
    t = t > lower ? t : lower;
    return t < upper ? t : upper;
#endif
}

// Of clamped coordinates: truncation, less one where that rounded up.
MTL_UNINSTRUMENTED_LOOP Int4 floorToInt(Float4 t) {
    const Int4 truncated = __builtin_convertvector(t, Int4);
    return truncated + (t < __builtin_convertvector(truncated, Float4));
}

// Maps texel indices of one axis into [0, size). Clamping works for any
// size; repeat and mirrored repeat use a mask on power-of-two sizes (the
// usual case) and a remainder otherwise. Mirrored repeat has a period of
// 2 × size whose second half is folded back: m becomes 2 × size - 1 - m.
struct Axis {
    int32_t size = 0;
    int32_t period = 0;     // of the address mode: size, or 2 × size when mirrored
    int32_t mask = -1;      // all bits for clamping, else period - 1
    int32_t highest = 0;    // largest index before folding
    bool remainder = false; // a period that is not a power of two

    Axis() = default;
    Axis(int32_t side, SamplerAddressMode mode) : size(side) {
        const bool clamp = mode == SamplerAddressMode::ClampToEdge;
        period = mode == SamplerAddressMode::MirrorRepeat ? 2 * side : side;
        remainder = !clamp && (side & (side - 1)) != 0;
        mask = clamp ? -1 : period - 1;
        highest = clamp ? side - 1 : period - 1;
    }

    // Branch-free unless `Remainder`.
    template <bool Remainder> MTL_UNINSTRUMENTED_LOOP Int4 wrap(Int4 i) const {
        const Int4 size4 = splat(size);
        Int4 m;
        if (Remainder && remainder) {
            const Int4 period4 = splat(period);
            m = i % period4;
            m = m < 0 ? m + period4 : m;
        } else {
            const Int4 highest4 = splat(highest);
            m = i & mask;
            m &= m > 0;
            m = m < highest4 ? m : highest4;
        }
        return m < size4 ? m : splat(2 * size - 1) - m;
    }
};

void clearSpan(uint32_t n, ColorSpan& out) {
    std::fill_n(out.r, n, 0.0f);
    std::fill_n(out.g, n, 0.0f);
    std::fill_n(out.b, n, 0.0f);
    std::fill_n(out.a, n, 0.0f);
}

struct Texels {
    const uint8_t* base;
    int32_t width;
    uint32_t redShift, blueShift;

    // Little-endian words of the texels at (x, y).
    MTL_UNINSTRUMENTED_LOOP void gather(const int32_t* x, const int32_t* y, uint32_t n, uint32_t* words) const {
        for (uint32_t i = 0; i < n; ++i)
            std::memcpy(&words[i], base + (size_t(y[i]) * size_t(width) + size_t(x[i])) * 4, 4);
    }
    // The texels at (x0, y) and (x1, y), in one read where they are
    // neighbours (all but the lanes an address mode folds at an edge).
    MTL_UNINSTRUMENTED_LOOP void gatherPairs(const int32_t* x0, const int32_t* x1, const int32_t* y, uint32_t n,
                                             uint32_t* first, uint32_t* second) const {
        for (uint32_t i = 0; i < n; ++i) {
            const uint8_t* row = base + size_t(y[i]) * size_t(width) * 4;
            if (x1[i] == x0[i] + 1) {
                uint32_t pair[2];
                std::memcpy(pair, row + size_t(x0[i]) * 4, 8);
                first[i] = pair[0];
                second[i] = pair[1];
            } else {
                std::memcpy(&first[i], row + size_t(x0[i]) * 4, 4);
                std::memcpy(&second[i], row + size_t(x1[i]) * 4, 4);
            }
        }
    }
};

// Texel indices and bilinear weights (of the second texel, in 1/256) of
// each lane, as sampling takes them.
struct NearestIndices {
    alignas(16) int32_t x[kSpanChunk], y[kSpanChunk];
};
struct LinearIndices {
    alignas(16) int32_t x0[kSpanChunk], x1[kSpanChunk], y0[kSpanChunk], y1[kSpanChunk];
    alignas(16) int32_t wx[kSpanChunk], wy[kSpanChunk];
};

template <bool Remainder>
MTL_UNINSTRUMENTED_LOOP void nearestIndices(const Axis ax, const Axis ay, const float* u, const float* v,
                                            uint32_t n, NearestIndices& out) {
    const Float4 w = splat(float(ax.size)), h = splat(float(ay.size));
    for (uint32_t i = 0; i < n; i += kSpanLanes) {
        const Float4 tx = clampCoordinate(groupAt(u, i, n) * w);
        const Float4 ty = clampCoordinate(groupAt(v, i, n) * h);
        storeGroup(out.x + i, ax.template wrap<Remainder>(floorToInt(tx)));
        storeGroup(out.y + i, ay.template wrap<Remainder>(floorToInt(ty)));
    }
}

// The bilinear weight of the second texel, in 1/256, for a clamped
// coordinate and the texel at or below it.
MTL_UNINSTRUMENTED_LOOP Int4 weight(Float4 t, Int4 below) {
    return __builtin_convertvector((t - __builtin_convertvector(below, Float4)) * splat(256.0f) + splat(0.5f),
                                   Int4);
}

// `Rows`: v is the same in every lane, so every lane takes lane 0's row
// indices and weight.
template <bool Remainder, bool Rows = false>
MTL_UNINSTRUMENTED_LOOP void linearIndices(const Axis ax, const Axis ay, const float* u, const float* v,
                                           uint32_t n, LinearIndices& out) {
    const Float4 w = splat(float(ax.size)), h = splat(float(ay.size)), half = splat(0.5f);
    Int4 wy{}, y0{}, y1{};
    auto rowsOf = [&](Float4 vs) {
        const Float4 ty = clampCoordinate(vs * h - half);
        const Int4 fy = floorToInt(ty);
        wy = weight(ty, fy);
        y0 = ay.template wrap<Remainder>(fy);
        y1 = ay.template wrap<Remainder>(fy + 1);
    };
    if constexpr (Rows)
        rowsOf(splat(v[0]));
    for (uint32_t i = 0; i < n; i += kSpanLanes) {
        const Float4 tx = clampCoordinate(groupAt(u, i, n) * w - half);
        const Int4 fx = floorToInt(tx);
        if constexpr (!Rows)
            rowsOf(groupAt(v, i, n));
        storeGroup(out.wx + i, weight(tx, fx));
        storeGroup(out.wy + i, wy);
        storeGroup(out.x0 + i, ax.template wrap<Remainder>(fx));
        storeGroup(out.x1 + i, ax.template wrap<Remainder>(fx + 1));
        storeGroup(out.y0 + i, y0);
        storeGroup(out.y1 + i, y1);
    }
}

// The texels at (x, y) when they lie side by side in one row, else null.
MTL_UNINSTRUMENTED_LOOP const uint8_t* sideBySide(const Texels& texels, const int32_t* x, const int32_t* y, uint32_t n) {
    bool row = true;
    for (uint32_t i = 0; i < n; ++i)
        row &= (x[i] == x[0] + int32_t(i)) & (y[i] == y[0]);
    return row ? texels.base + (size_t(y[0]) * size_t(texels.width) + size_t(x[0])) * 4 : nullptr;
}

// Every lane's weights are 0: the sample is the first texel alone.
MTL_UNINSTRUMENTED_LOOP bool unweighted(const LinearIndices& indices, uint32_t n) {
    int32_t any = 0;
    for (uint32_t i = 0; i < n; ++i)
        any |= indices.wx[i] | indices.wy[i];
    return any == 0;
}

void convertNearest(const Texels& texels, const uint32_t* words, uint32_t n, ColorSpan& out) {
    for (uint32_t i = 0; i < n; ++i) {
        out.r[i] = detail::fromUnorm8((words[i] >> texels.redShift) & 0xFF);
        out.g[i] = detail::fromUnorm8((words[i] >> 8) & 0xFF);
        out.b[i] = detail::fromUnorm8((words[i] >> texels.blueShift) & 0xFF);
        out.a[i] = detail::fromUnorm8(words[i] >> 24);
    }
}

// The bilinear filter's value for weights summing to 256 × 256 × 255 at most.
constexpr float kLinearScale = 255.0f * 65536.0f;

// What the bilinear filter gives when every weight is 0: texel × 65536 / scale.
MTL_UNINSTRUMENTED_LOOP void convertUnweighted(const Texels& texels, const uint32_t* words, uint32_t n, ColorSpan& out) {
    const uint32_t shifts[4] = {texels.redShift, 8, texels.blueShift, 24};
    float* channels[4] = {out.r, out.g, out.b, out.a};
    for (int c = 0; c < 4; ++c)
        for (uint32_t i = 0; i < n; ++i)
            channels[c][i] = float(int32_t((words[i] >> shifts[c]) & 0xFF) * 65536) / kLinearScale;
}

// The bilinear filter of four lanes at a time over the texels of each
// lane's corners, in integers held in floats: a texel times a weight, and
// their sums, stay below 2^24, where a float is exact, so this gives the
// bytes of the same sums taken in integers.
MTL_UNINSTRUMENTED_LOOP void filterBilinear(const Texels& texels, const LinearIndices& ix, const uint32_t* w00,
                                            const uint32_t* w10, const uint32_t* w01, const uint32_t* w11,
                                            uint32_t n, ColorSpan& out) {
    const uint32_t shifts[4] = {texels.redShift, 8, texels.blueShift, 24};
    float* channels[4] = {out.r, out.g, out.b, out.a};
    // At most 255 × 65536 before the scale.
    const Float4 whole = splat(256.0f), scale = splat(kLinearScale);
    const Word4 byte = {0xFF, 0xFF, 0xFF, 0xFF};
    for (uint32_t i = 0; i < n; i += kSpanLanes) {
        const Float4 fx = __builtin_convertvector(loadGroup<Int4>(ix.wx + i), Float4);
        const Float4 fy = __builtin_convertvector(loadGroup<Int4>(ix.wy + i), Float4);
        const Float4 gx = whole - fx, gy = whole - fy;
        const Word4 t00 = loadGroup<Word4>(w00 + i), t10 = loadGroup<Word4>(w10 + i);
        const Word4 t01 = loadGroup<Word4>(w01 + i), t11 = loadGroup<Word4>(w11 + i);
        for (int c = 0; c < 4; ++c) {
            const auto channel = [&](Word4 t) {
                return __builtin_convertvector(std::bit_cast<Int4>((t >> shifts[c]) & byte), Float4);
            };
            const Float4 top = channel(t00) * gx + channel(t10) * fx;
            const Float4 bottom = channel(t01) * gx + channel(t11) * fx;
            const Float4 value = (top * gy + bottom * fy) / scale;
            std::memcpy(channels[c] + i, &value, sizeof value);
        }
    }
}

// What sampling texture 0 over a span takes: its texels, addressing and filter.
// Filled in place and passed by reference: a copy of it that g++ makes
// field by field and reads back in wide loads stalls every run.
struct SamplePlan {
    Texels texels{};
    Axis ax, ay;
    bool linear = false;
    bool remainder = false;
    bool bgra = false;
};

template <bool Remainder>
MTL_UNINSTRUMENTED_LOOP void sampleNearest(const SamplePlan& p, const float* u, const float* v, uint32_t n,
                                           bool shortcuts, ColorSpan& out) {
    const Texels& texels = p.texels;
    NearestIndices indices;
    nearestIndices<Remainder>(p.ax, p.ay, u, v, n, indices);
    alignas(16) uint32_t words[kSpanChunk];
    if (const uint8_t* row = shortcuts ? sideBySide(texels, indices.x, indices.y, n) : nullptr)
        std::memcpy(words, row, size_t(n) * 4);
    else
        texels.gather(indices.x, indices.y, n, words);
    convertNearest(texels, words, n, out);
}

// Lanes that all sample one pair of texel rows (the same v in every lane):
// their texels are read from the two rows without the gather's row
// arithmetic, or in place when the lanes take texels side by side, each
// with its right neighbour.
MTL_UNINSTRUMENTED_LOOP void filterRows(const Texels& texels, const LinearIndices& ix, uint32_t lanes,
                                        ColorSpan& out) {
    const auto* words = reinterpret_cast<const uint32_t*>(texels.base);
    const uint32_t* row0 = words + size_t(ix.y0[0]) * size_t(texels.width);
    const uint32_t* row1 = words + size_t(ix.y1[0]) * size_t(texels.width);
    int32_t stepped = 0;
    for (uint32_t i = 0; i < lanes; ++i)
        stepped |= (ix.x1[i] - ix.x0[i] - 1) | (ix.x0[i] - ix.x0[0] - int32_t(i));
    if (stepped == 0) {
        const int32_t x = ix.x0[0];
        filterBilinear(texels, ix, row0 + x, row0 + x + 1, row1 + x, row1 + x + 1, lanes, out);
        return;
    }
    alignas(16) uint32_t w00[kSpanChunk], w10[kSpanChunk], w01[kSpanChunk], w11[kSpanChunk];
    for (uint32_t i = 0; i < lanes; ++i) {
        const int32_t x0 = ix.x0[i], x1 = ix.x1[i];
        if (x1 == x0 + 1) {
            uint32_t pair[2];
            std::memcpy(pair, row0 + x0, 8);
            w00[i] = pair[0];
            w10[i] = pair[1];
            std::memcpy(pair, row1 + x0, 8);
            w01[i] = pair[0];
            w11[i] = pair[1];
        } else {
            std::memcpy(&w00[i], row0 + x0, 4);
            std::memcpy(&w10[i], row0 + x1, 4);
            std::memcpy(&w01[i], row1 + x0, 4);
            std::memcpy(&w11[i], row1 + x1, 4);
        }
    }
    filterBilinear(texels, ix, w00, w10, w01, w11, lanes, out);
}

// `rows`: v is the same in every lane.
template <bool Remainder>
MTL_UNINSTRUMENTED_LOOP void sampleLinear(const SamplePlan& p, const float* u, const float* v, uint32_t n,
                                          bool shortcuts, bool rows, ColorSpan& out) {
    const Texels& texels = p.texels;
    LinearIndices ix;
    if (shortcuts && rows)
        linearIndices<Remainder, true>(p.ax, p.ay, u, v, n, ix);
    else
        linearIndices<Remainder>(p.ax, p.ay, u, v, n, ix);
    alignas(16) uint32_t w00[kSpanChunk], w10[kSpanChunk], w01[kSpanChunk], w11[kSpanChunk];
    if (shortcuts && unweighted(ix, n)) {
        if (const uint8_t* row = sideBySide(texels, ix.x0, ix.y0, n))
            std::memcpy(w00, row, size_t(n) * 4);
        else
            texels.gather(ix.x0, ix.y0, n, w00);
        convertUnweighted(texels, w00, n, out);
        return;
    }
    // Whole groups of lanes: the index pass fills the lanes of a last group
    // past n with indices in range, and what they give is never read.
    const uint32_t lanes = (n + kSpanLanes - 1) / kSpanLanes * kSpanLanes;
    if (shortcuts && rows)
        return filterRows(texels, ix, lanes, out);
    texels.gatherPairs(ix.x0, ix.x1, ix.y0, lanes, w00, w10);
    texels.gatherPairs(ix.x0, ix.x1, ix.y1, lanes, w01, w11);
    filterBilinear(texels, ix, w00, w10, w01, w11, lanes, out);
}

// False without a texture that can be sampled. `settled`: a clear of the
// texture that still waits is carried out first.
bool planSampling(const FragmentSpan& span, const FragmentResources& resources, uint32_t uVarying,
                  uint32_t vVarying, SamplePlan& plan, bool settled = true) {
    const Texture* texture = resources.texture0;
    const Texture::Texels source = !texture  ? Texture::Texels{nullptr, false}
                                   : settled ? texture->sampleTexels()
                                             : texture->storedTexels();
    if (!source.bytes)
        return false;
    SamplerDescriptor sampler;
    sampler.minFilter = sampler.magFilter = SamplerMinMagFilter::Linear;
    if (resources.sampler0)
        sampler = resources.sampler0->descriptor();

    const int32_t width = int32_t(texture->width());
    const int32_t height = int32_t(texture->height());
    // Minifying when one pixel step covers more than a texel (squared lengths).
    auto squared = [](float a, float b) { return a * a + b * b; };
    const float stepX = squared(span.ddx[uVarying] * float(width), span.ddx[vVarying] * float(height));
    const float stepY = squared(span.ddy[uVarying] * float(width), span.ddy[vVarying] * float(height));
    const bool minifying = std::max(stepX, stepY) > 1.0f;

    plan.texels = {source.bytes, width, source.bgra ? 16u : 0u, source.bgra ? 0u : 16u};
    plan.ax = Axis(width, sampler.sAddressMode);
    plan.ay = Axis(height, sampler.tAddressMode);
    plan.linear = (minifying ? sampler.minFilter : sampler.magFilter) == SamplerMinMagFilter::Linear;
    plan.remainder = plan.ax.remainder || plan.ay.remainder;
    plan.bgra = source.bgra;
    return true;
}

// Whether lane i of `u` samples texel first + i of an axis of `size` texels,
// all inside it (where every address mode leaves an index as it is) and, for
// the bilinear filter, with weight 0. The same arithmetic as the index
// passes above, four lanes at a time; floor is truncation for the
// non-negative coordinates accepted.
bool consecutiveTexels(const float* u, uint32_t n, int32_t size, bool linear, int32_t& first) {
    const float scale = float(size), offset = linear ? 0.5f : 0.0f;
    const Float4 scale4 = {scale, scale, scale, scale}, offset4 = {offset, offset, offset, offset};
    const Float4 zero = {0, 0, 0, 0},
                 limit = {kCoordinateLimit, kCoordinateLimit, kCoordinateLimit, kCoordinateLimit};
    const Float4 steps = {256, 256, 256, 256}, half = {0.5f, 0.5f, 0.5f, 0.5f};
    const float t0 = u[0] * scale - offset;
    if (!(t0 >= 0 && t0 < kCoordinateLimit))
        return false;
    first = int32_t(t0);
    Int4 expected = Int4{0, 1, 2, 3} + first;
    Int4 wrong = {0, 0, 0, 0};
    uint32_t i = 0;
    for (; i + kSpanLanes <= n; i += kSpanLanes, expected += 4) {
        const Float4 t = detail::load4<Float4>(u + i) * scale4 - offset4;
        const Int4 inside = (t >= zero) & (t < limit);
        const Float4 clamped = detail::select(inside, t, zero);
        const Int4 index = __builtin_convertvector(clamped, Int4);
        Int4 bad = ~inside | (index != expected);
        if (linear)
            bad |= __builtin_convertvector((clamped - __builtin_convertvector(index, Float4)) * steps + half,
                                           Int4);
        wrong |= bad;
    }
    for (; i < n; ++i) {
        const float t = u[i] * scale - offset;
        if (!(t >= 0 && t < kCoordinateLimit))
            return false;
        const int32_t index = int32_t(t);
        if (index != first + int32_t(i) || (linear && int32_t((t - float(index)) * 256.0f + 0.5f) != 0))
            return false;
    }
    for (int lane = 0; lane < 4; ++lane)
        if (wrong[lane])
            return false;
    return int64_t(first) + n <= size;
}

// The texels the first `n` samples take when they are side by side in one
// row: `v` is the same in every lane and `u` steps one texel per lane.
const uint8_t* rowOfTexels(const SamplePlan& p, const FragmentSpan& span, uint32_t uVarying,
                           uint32_t vVarying, uint32_t n) {
    if (!span.uniform[vVarying])
        return nullptr;
    int32_t y;
    if (p.linear) {
        LinearIndices lane0;
        (p.remainder ? linearIndices<true> : linearIndices<false>)(p.ax, p.ay, span.varyings[uVarying],
                                                                   span.varyings[vVarying], 1, lane0);
        if (lane0.wy[0] != 0)
            return nullptr;
        y = lane0.y0[0];
    } else {
        NearestIndices lane0;
        (p.remainder ? nearestIndices<true> : nearestIndices<false>)(p.ax, p.ay, span.varyings[uVarying],
                                                                     span.varyings[vVarying], 1, lane0);
        y = lane0.y[0];
    }
    int32_t x;
    if (!consecutiveTexels(span.varyings[uVarying], n, p.ax.size, p.linear, x))
        return nullptr;
    return p.texels.base + (size_t(y) * size_t(p.texels.width) + size_t(x)) * 4;
}

} // namespace

void sampleTexture0(const FragmentSpan& span, const FragmentResources& resources, uint32_t uVarying,
                    uint32_t vVarying, ColorSpan& out) {
    const uint32_t n = span.count;
    SamplePlan p;
    if (!planSampling(span, resources, uVarying, vVarying, p)) {
        clearSpan(n, out);
        return;
    }
    const bool shortcuts = detail::shortcutsEnabled();
    const float* u = span.varyings[uVarying];
    const float* v = span.varyings[vVarying];
    // Only the run's own fragments need to be a row; the lanes after them
    // are discarded, so they take transparent black.
    const uint32_t active = span.active ? std::min(span.active, n) : n;
    if (const uint8_t* row = shortcuts ? rowOfTexels(p, span, uVarying, vVarying, active) : nullptr) {
        alignas(16) uint32_t words[kSpanChunk] = {};
        std::memcpy(words, row, size_t(active) * 4);
        (p.linear ? convertUnweighted : convertNearest)(p.texels, words, n, out);
        return;
    }
    if (!p.linear)
        (p.remainder ? sampleNearest<true> : sampleNearest<false>)(p, u, v, n, shortcuts, out);
    else
        (p.remainder ? sampleLinear<true> : sampleLinear<false>)(p, u, v, n, shortcuts, span.uniform[vVarying],
                                                                 out);
}

TexelRun texelRun0(const FragmentSpan& span, const FragmentResources& resources, uint32_t uVarying,
                   uint32_t vVarying, uint32_t n) {
    SamplePlan plan;
    if (!planSampling(span, resources, uVarying, vVarying, plan))
        return {};
    return {rowOfTexels(plan, span, uVarying, vVarying, n), plan.bgra};
}

namespace detail {

bool steppedTexels(float start, float step, uint32_t n, int32_t size, bool linear, int32_t& first) {
    alignas(16) float u[kSpanChunk];
    rampLanes(start, step, (n + kSpanLanes - 1) / kSpanLanes * kSpanLanes, u);
    return consecutiveTexels(u, n, size, linear, first);
}

bool TexelRunFinder::prepare(const FragmentSpan& span, const FragmentResources& resources, uint32_t uVarying,
                             uint32_t vVarying) {
    SamplePlan plan;
    if (!planSampling(span, resources, uVarying, vVarying, plan, false))
        return false;
    texels_ = plan.texels.base;
    width_ = plan.ax.size;
    widthF_ = float(width_);
    height_ = float(plan.ay.size);
    linear_ = plan.linear;
    offset_ = linear_ ? 0.5f : 0.0f;
    unitStep_ = 1.0f / widthF_;
    powerOfTwoWidth_ = (width_ & (width_ - 1)) == 0;
    bgra_ = plan.bgra;
    return true;
}

} // namespace detail

} // namespace mtl

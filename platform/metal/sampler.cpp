// Texture sampling for shader functions. Per run of fragments: texel
// indices for both axes in one pass, then a gather of the texels and their
// conversion to floats. Bilinear filtering sums texels times weights
// quantized to 1/256 as integers (held exactly in floats), so a sample at a
// texel centre returns that texel.
// Shortcuts: texels side by side in a row are read without the gather,
// bilinear samples whose weights are all 0 read only their first texel,
// bilinear samples of one pair of rows read those rows directly, and taps
// at offsets along one axis of such a row share the half of their filter
// that their texels share.
#include "platform/metal/shader.h"

#include "platform/metal/color_output.h"
#include "platform/metal/shortcuts.h"
#include "platform/metal/simd.h"
#include "platform/metal/texel_run_finder.h"
#include "platform/metal/unorm.h"

#include <algorithm>
#include <bit>
#include <cstring>
#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace mtl {
namespace {

using detail::Float4;
using detail::Float8;
using detail::Int4;
using detail::Word4;
using detail::Word8;

// Inner loops that have a form in eight lanes take it where the processor
// has AVX2 (and FMA, which every such processor has): the same IEEE
// operations lane by lane, or ones proven to give the same results.
bool wideRegisters() {
    static const bool wide = detail::ColorOutput::hasWideRegisters() && __builtin_cpu_supports("fma");
    return wide;
}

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
    // The texels at (x0, y0), (x1, y0), (x0, y1) and (x1, y1), each pair in
    // one read where they are neighbours (all but the lanes an address mode
    // folds at an edge).
    MTL_UNINSTRUMENTED_LOOP void gatherCorners(const int32_t* x0, const int32_t* x1, const int32_t* y0,
                                               const int32_t* y1, uint32_t n, uint32_t* w00, uint32_t* w10,
                                               uint32_t* w01, uint32_t* w11) const {
        for (uint32_t i = 0; i < n; ++i) {
            const uint8_t* row0 = base + size_t(y0[i]) * size_t(width) * 4;
            const uint8_t* row1 = base + size_t(y1[i]) * size_t(width) * 4;
            if (x1[i] == x0[i] + 1) {
                uint32_t pair[2];
                std::memcpy(pair, row0 + size_t(x0[i]) * 4, 8);
                w00[i] = pair[0];
                w10[i] = pair[1];
                std::memcpy(pair, row1 + size_t(x0[i]) * 4, 8);
                w01[i] = pair[0];
                w11[i] = pair[1];
            } else {
                std::memcpy(&w00[i], row0 + size_t(x0[i]) * 4, 4);
                std::memcpy(&w10[i], row0 + size_t(x1[i]) * 4, 4);
                std::memcpy(&w01[i], row1 + size_t(x0[i]) * 4, 4);
                std::memcpy(&w11[i], row1 + size_t(x1[i]) * 4, 4);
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

// A bilinear sum (an integer up to 255 × 65536) over the scale, correctly
// rounded: divided, or in eight lanes multiplied by the scale's reciprocal
// and corrected once by the remainder, which fused operations give
// exactly. For every such integer the two agree (tests try them all).
template <class F> [[gnu::always_inline]] inline F linearValue(F sum) {
    return sum / (F{} + kLinearScale);
}
#if defined(__x86_64__)
// Lanes [0, n / 8 × 8) of `values`, sums before, values after.
[[gnu::target("avx2,fma"), gnu::always_inline]] inline void linearValuesOfEight(float* values, uint32_t n) {
    const __m256 reciprocal = _mm256_set1_ps(1.0f / kLinearScale), scale = _mm256_set1_ps(kLinearScale);
    for (uint32_t i = 0; i + 8 <= n; i += 8) {
        const __m256 sum = _mm256_loadu_ps(values + i);
        const __m256 q = _mm256_mul_ps(sum, reciprocal);
        const __m256 remainder = _mm256_fnmadd_ps(q, scale, sum);
        _mm256_storeu_ps(values + i, _mm256_fmadd_ps(remainder, reciprocal, q));
    }
}
#endif

// The bilinear filter of four lanes at a time over the texels of each
// lane's corners, in integers held in floats: a texel times a weight, and
// their sums, stay below 2^24, where a float is exact, so this gives the
// bytes of the same sums taken in integers.
// `SkipClear`: lanes whose corners are all transparent black, as the clear
// margins of an atlas's cells are, give zeros without the arithmetic.
template <class F, class U, bool SkipClear>
[[gnu::always_inline]] inline void filterLanes(const Texels& texels, const LinearIndices& ix, const uint32_t* w00,
                                               const uint32_t* w10, const uint32_t* w01, const uint32_t* w11,
                                               uint32_t from, uint32_t to, ColorSpan& out) {
    constexpr uint32_t width = sizeof(F) / sizeof(float);
    using I = typename detail::IntLanes<F>::Type;
    const uint32_t shifts[4] = {texels.redShift, 8, texels.blueShift, 24};
    float* channels[4] = {out.r, out.g, out.b, out.a};
    const F whole = F{} + 256.0f;
    // Read in place, not through calls: wide vectors stay in the function
    // made for them.
    for (uint32_t i = from; i + width <= to; i += width) {
        I wx, wy;
        U t[4];
        std::memcpy(&wx, ix.wx + i, sizeof wx);
        std::memcpy(&wy, ix.wy + i, sizeof wy);
        std::memcpy(&t[0], w00 + i, sizeof t[0]);
        std::memcpy(&t[1], w10 + i, sizeof t[1]);
        std::memcpy(&t[2], w01 + i, sizeof t[2]);
        std::memcpy(&t[3], w11 + i, sizeof t[3]);
        if constexpr (SkipClear) {
            const U any = t[0] | t[1] | t[2] | t[3];
            uint64_t halves[sizeof any / 8];
            std::memcpy(halves, &any, sizeof any);
            uint64_t set = 0;
            for (const uint64_t half : halves)
                set |= half;
            if (set == 0) {
                for (float* channel : channels)
                    std::fill_n(channel + i, width, 0.0f);
                continue;
            }
        }
        const F fx = __builtin_convertvector(wx, F), fy = __builtin_convertvector(wy, F);
        const F gx = whole - fx, gy = whole - fy;
        for (int c = 0; c < 4; ++c) {
            F channel[4];
            for (int j = 0; j < 4; ++j)
                channel[j] = __builtin_convertvector((I)((t[j] >> shifts[c]) & 0xFF), F);
            const F top = channel[0] * gx + channel[1] * fx;
            const F bottom = channel[2] * gx + channel[3] * fx;
            // At most 255 × 65536.
            const F sum = top * gy + bottom * fy;
            std::memcpy(channels[c] + i, &sum, sizeof sum);
        }
    }
}

// The sums filterLanes leaves in lanes [from, to) as the filter's values.
template <class F> [[gnu::always_inline]] inline void linearValues(uint32_t from, uint32_t to, ColorSpan& out) {
    constexpr uint32_t width = sizeof(F) / sizeof(float);
    for (float* channel : {out.r, out.g, out.b, out.a})
        for (uint32_t i = from; i + width <= to; i += width) {
            F sum;
            std::memcpy(&sum, channel + i, sizeof sum);
            const F value = linearValue(sum);
            std::memcpy(channel + i, &value, sizeof value);
        }
}

template <bool SkipClear>
MTL_UNINSTRUMENTED_LOOP void filterNarrow(const Texels& texels, const LinearIndices& ix, const uint32_t* w00,
                                          const uint32_t* w10, const uint32_t* w01, const uint32_t* w11,
                                          uint32_t n, ColorSpan& out) {
    filterLanes<Float4, Word4, SkipClear>(texels, ix, w00, w10, w01, w11, 0, n, out);
    linearValues<Float4>(0, n, out);
}

template <bool SkipClear>
[[gnu::target("avx2,fma")]] MTL_UNINSTRUMENTED_LOOP void filterWide(const Texels& texels, const LinearIndices& ix,
                                                                const uint32_t* w00, const uint32_t* w10,
                                                                const uint32_t* w01, const uint32_t* w11,
                                                                uint32_t n, ColorSpan& out) {
    const uint32_t wide = n / 8 * 8;
    filterLanes<Float8, Word8, SkipClear>(texels, ix, w00, w10, w01, w11, 0, wide, out);
    filterLanes<Float4, Word4, SkipClear>(texels, ix, w00, w10, w01, w11, wide, n, out);
    for (float* channel : {out.r, out.g, out.b, out.a})
        linearValuesOfEight(channel, wide);
    linearValues<Float4>(wide, n, out);
}

// The same IEEE operations lane by lane, in vectors of four or eight.
// `shortcuts`: transparent black corners are skipped.
void filterBilinear(const Texels& texels, const LinearIndices& ix, const uint32_t* w00, const uint32_t* w10,
                    const uint32_t* w01, const uint32_t* w11, uint32_t n, bool shortcuts, ColorSpan& out) {
    const auto filter = wideRegisters() ? (shortcuts ? filterWide<true> : filterWide<false>)
                                        : (shortcuts ? filterNarrow<true> : filterNarrow<false>);
    filter(texels, ix, w00, w10, w01, w11, n, out);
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

// Lanes whose first texels lie side by side, each with its right neighbour.
MTL_UNINSTRUMENTED_LOOP bool steppedColumns(const LinearIndices& ix, uint32_t lanes) {
    int32_t stepped = 0;
    for (uint32_t i = 0; i < lanes; ++i)
        stepped |= (ix.x1[i] - ix.x0[i] - 1) | (ix.x0[i] - ix.x0[0] - int32_t(i));
    return stepped == 0;
}

#if defined(__x86_64__)
// The texels of a pair of rows at columns x0 and x1 of eight lanes at a
// time. Where a group's columns lie within eight of the row's (a magnified
// sprite's), those eight are loaded once and each lane takes its own from
// them, in place of a gather per corner.
[[gnu::target("avx2")]] MTL_UNINSTRUMENTED_LOOP uint32_t gatherRowsWide(const uint32_t* row0, const uint32_t* row1,
                                                                        int32_t width, const LinearIndices& ix,
                                                                        uint32_t n, uint32_t* w00, uint32_t* w10,
                                                                        uint32_t* w01, uint32_t* w11) {
    const auto* top = reinterpret_cast<const int*>(row0);
    const auto* bottom = reinterpret_cast<const int*>(row1);
    const uint32_t wide = n / 8 * 8;
    const auto store = [](uint32_t* to, __m256i words) __attribute__((target("avx2"))) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to), words);
    };
    for (uint32_t i = 0; i < wide; i += 8) {
        const __m256i x0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(ix.x0 + i));
        const __m256i x1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(ix.x1 + i));
        // Counted from lane 0's first column; a lane before it or more than
        // seven after it sends the group to the gathers.
        const int32_t first = ix.x0[i];
        const __m256i from = _mm256_sub_epi32(x0, _mm256_set1_epi32(first));
        const __m256i to = _mm256_sub_epi32(x1, _mm256_set1_epi32(first));
        const __m256i outside = _mm256_or_si256(
            _mm256_or_si256(from, to),
            _mm256_cmpgt_epi32(_mm256_max_epu32(from, to), _mm256_set1_epi32(7)));
        if (first + 8 <= width && _mm256_movemask_ps(_mm256_castsi256_ps(outside)) == 0) {
            const __m256i topEight = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row0 + first));
            const __m256i bottomEight = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row1 + first));
            store(w00 + i, _mm256_permutevar8x32_epi32(topEight, from));
            store(w10 + i, _mm256_permutevar8x32_epi32(topEight, to));
            store(w01 + i, _mm256_permutevar8x32_epi32(bottomEight, from));
            store(w11 + i, _mm256_permutevar8x32_epi32(bottomEight, to));
            continue;
        }
        store(w00 + i, _mm256_i32gather_epi32(top, x0, 4));
        store(w10 + i, _mm256_i32gather_epi32(top, x1, 4));
        store(w01 + i, _mm256_i32gather_epi32(bottom, x0, 4));
        store(w11 + i, _mm256_i32gather_epi32(bottom, x1, 4));
    }
    return wide;
}

#endif

// Lanes that all sample one pair of texel rows (the same v in every lane):
// their texels are read from the two rows without the gather's row
// arithmetic, or in place when the lanes take texels side by side, each
// with its right neighbour.
MTL_UNINSTRUMENTED_LOOP void filterRows(const Texels& texels, const LinearIndices& ix, uint32_t lanes,
                                        ColorSpan& out) {
    const auto* words = reinterpret_cast<const uint32_t*>(texels.base);
    const uint32_t* row0 = words + size_t(ix.y0[0]) * size_t(texels.width);
    const uint32_t* row1 = words + size_t(ix.y1[0]) * size_t(texels.width);
    if (steppedColumns(ix, lanes)) {
        const int32_t x = ix.x0[0];
        filterBilinear(texels, ix, row0 + x, row0 + x + 1, row1 + x, row1 + x + 1, lanes, true, out);
        return;
    }
    alignas(16) uint32_t w00[kSpanChunk], w10[kSpanChunk], w01[kSpanChunk], w11[kSpanChunk];
    uint32_t gathered = 0;
#if defined(__x86_64__)
    if (wideRegisters())
        gathered = gatherRowsWide(row0, row1, texels.width, ix, lanes, w00, w10, w01, w11);
#endif
    for (uint32_t i = gathered; i < lanes; ++i) {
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
    filterBilinear(texels, ix, w00, w10, w01, w11, lanes, true, out);
}

#if defined(__x86_64__)
// One clamped axis of eight lanes as the index passes take it:
// clampCoordinate, floorToInt, the weight, and the two indices clamped.
[[gnu::target("avx2"), gnu::always_inline]] inline void clampedAxisWide(__m256 t, __m256i last, __m256i& first,
                                                                       __m256i& second, __m256i& weight) {
    t = _mm256_min_ps(_mm256_max_ps(t, _mm256_set1_ps(-kCoordinateLimit)), _mm256_set1_ps(kCoordinateLimit));
    const __m256i truncated = _mm256_cvttps_epi32(t);
    const __m256i below = _mm256_castps_si256(_mm256_cmp_ps(t, _mm256_cvtepi32_ps(truncated), _CMP_LT_OQ));
    const __m256i floor = _mm256_add_epi32(truncated, below);
    weight = _mm256_cvttps_epi32(_mm256_add_ps(
        _mm256_mul_ps(_mm256_sub_ps(t, _mm256_cvtepi32_ps(floor)), _mm256_set1_ps(256.0f)), _mm256_set1_ps(0.5f)));
    const __m256i zero = _mm256_setzero_si256();
    first = _mm256_min_epi32(_mm256_max_epi32(floor, zero), last);
    second = _mm256_min_epi32(_mm256_max_epi32(_mm256_add_epi32(floor, _mm256_set1_epi32(1)), zero), last);
}

// The texels at `at` and the next ones of eight lanes, as pairs of words
// read at once and parted into `first` and `second`.
[[gnu::target("avx2"), gnu::always_inline]] inline void gatherPairsWide(const int* base, __m256i at,
                                                                       uint32_t* first, uint32_t* second) {
    const auto* pairs = reinterpret_cast<const long long*>(base);
    const __m256 low = _mm256_castsi256_ps(_mm256_i32gather_epi64(pairs, _mm256_castsi256_si128(at), 4));
    const __m256 high = _mm256_castsi256_ps(_mm256_i32gather_epi64(pairs, _mm256_extracti128_si256(at, 1), 4));
    // Each half holds lanes 0, 1, 4, 5 then 2, 3, 6, 7: put back in order.
    const auto inOrder = [](__m256 v) __attribute__((target("avx2"))) {
        return _mm256_permute4x64_epi64(_mm256_castps_si256(v), _MM_SHUFFLE(3, 1, 2, 0));
    };
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(first),
                        inOrder(_mm256_shuffle_ps(low, high, _MM_SHUFFLE(2, 0, 2, 0))));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(second),
                        inOrder(_mm256_shuffle_ps(low, high, _MM_SHUFFLE(3, 1, 3, 1))));
}

// linearIndices and gatherCorners at once for two axes clamped to their
// edges (where an index's wrap is clamping alone), eight lanes at a time:
// the same IEEE operations lane by lane, the indices kept in registers for
// gathers of the texels. All `n` lanes (whole groups of kSpanLanes): a last
// group of four is taken with four copies of its last lane after it, which
// fill lanes never read. Whether any lane has a weight that is not 0.
[[gnu::target("avx2")]] MTL_UNINSTRUMENTED_LOOP bool clampedCornersWide(const SamplePlan& p, const float* u,
                                                                        const float* v, uint32_t n,
                                                                        LinearIndices& ix, uint32_t* w00,
                                                                        uint32_t* w10, uint32_t* w01,
                                                                        uint32_t* w11) {
    const __m256 w = _mm256_set1_ps(float(p.ax.size)), h = _mm256_set1_ps(float(p.ay.size));
    const __m256 half = _mm256_set1_ps(0.5f);
    const __m256i lastX = _mm256_set1_epi32(p.ax.size - 1), lastY = _mm256_set1_epi32(p.ay.size - 1);
    const __m256i width = _mm256_set1_epi32(p.texels.width);
    const auto* base = reinterpret_cast<const int*>(p.texels.base);
    __m256i weighted = _mm256_setzero_si256();
    const auto group = [&](uint32_t i, __m256 us, __m256 vs) __attribute__((target("avx2"))) {
        __m256i x0, x1, y0, y1, wx, wy;
        clampedAxisWide(_mm256_sub_ps(_mm256_mul_ps(us, w), half), lastX, x0, x1, wx);
        clampedAxisWide(_mm256_sub_ps(_mm256_mul_ps(vs, h), half), lastY, y0, y1, wy);
        weighted = _mm256_or_si256(weighted, _mm256_or_si256(wx, wy));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(ix.wx + i), wx);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(ix.wy + i), wy);
        const __m256i row0 = _mm256_mullo_epi32(y0, width), row1 = _mm256_mullo_epi32(y1, width);
        const __m256i at0 = _mm256_add_epi32(row0, x0), at1 = _mm256_add_epi32(row1, x0);
        // Inside the texture each lane's two columns are neighbours: one
        // read of eight bytes takes both.
        const __m256i apart = _mm256_sub_epi32(x1, x0);
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(apart, _mm256_set1_epi32(1))) == -1) {
            gatherPairsWide(base, at0, w00 + i, w10 + i);
            gatherPairsWide(base, at1, w01 + i, w11 + i);
            return;
        }
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(w00 + i), _mm256_i32gather_epi32(base, at0, 4));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(w10 + i),
                            _mm256_i32gather_epi32(base, _mm256_add_epi32(row0, x1), 4));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(w01 + i), _mm256_i32gather_epi32(base, at1, 4));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(w11 + i),
                            _mm256_i32gather_epi32(base, _mm256_add_epi32(row1, x1), 4));
    };
    const uint32_t wide = n / 8 * 8;
    for (uint32_t i = 0; i < wide; i += 8)
        group(i, _mm256_loadu_ps(u + i), _mm256_loadu_ps(v + i));
    if (wide < n) {
        const auto lastFour = [](const float* values) __attribute__((target("avx2"))) {
            const __m128 four = _mm_loadu_ps(values);
            return _mm256_insertf128_ps(_mm256_castps128_ps256(four), _mm_shuffle_ps(four, four, 0xFF), 1);
        };
        group(wide, lastFour(u + wide), lastFour(v + wide));
    }
    return !_mm256_testz_si256(weighted, weighted);
}
#endif

// linearIndices<Remainder, true> for a u axis clamped to its edges: the
// rows as lane 0 takes them, then the columns eight lanes at a time with
// the same IEEE operations lane by lane. Lanes [0, n / 8 × 8); how many.
[[gnu::target("avx2")]] MTL_UNINSTRUMENTED_LOOP uint32_t clampedColumnsWide(const SamplePlan& p, const float* u,
                                                                            uint32_t n, LinearIndices& ix) {
    const __m256 w = _mm256_set1_ps(float(p.ax.size)), half = _mm256_set1_ps(0.5f);
    const __m256i lastX = _mm256_set1_epi32(p.ax.size - 1);
    const __m256i wy = _mm256_set1_epi32(ix.wy[0]), y0 = _mm256_set1_epi32(ix.y0[0]), y1 = _mm256_set1_epi32(ix.y1[0]);
    const uint32_t wide = n / 8 * 8;
    for (uint32_t i = 0; i < wide; i += 8) {
        __m256i x0, x1, wx;
        clampedAxisWide(_mm256_sub_ps(_mm256_mul_ps(_mm256_loadu_ps(u + i), w), half), lastX, x0, x1, wx);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(ix.x0 + i), x0);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(ix.x1 + i), x1);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(ix.wx + i), wx);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(ix.wy + i), wy);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(ix.y0 + i), y0);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(ix.y1 + i), y1);
    }
    return wide;
}

// Whether both axes clamp to their edges.
bool clamped(const SamplePlan& p) {
    return p.ax.mask == -1 && p.ay.mask == -1;
}

// `rows`: v is the same in every lane.
template <bool Remainder>
MTL_UNINSTRUMENTED_LOOP void sampleLinear(const SamplePlan& p, const float* u, const float* v, uint32_t n,
                                          bool shortcuts, bool rows, ColorSpan& out) {
    const Texels& texels = p.texels;
    LinearIndices ix;
    alignas(16) uint32_t w00[kSpanChunk], w10[kSpanChunk], w01[kSpanChunk], w11[kSpanChunk];
#if defined(__x86_64__)
    // Lanes of any v, clamped: indices and texels in one pass, the rest
    // as below.
    if (shortcuts && !rows && clamped(p) && wideRegisters() && n % kSpanLanes == 0) {
        const bool weighted = clampedCornersWide(p, u, v, n, ix, w00, w10, w01, w11);
        if (!weighted)
            return convertUnweighted(texels, w00, n, out);
        return filterBilinear(texels, ix, w00, w10, w01, w11, n, true, out);
    }
#endif
#if defined(__x86_64__)
    if (shortcuts && rows && clamped(p) && wideRegisters() && n >= 8) {
        // Lane 0's rows, shared by every lane, then the columns eight wide.
        linearIndices<Remainder, true>(p.ax, p.ay, u, v, kSpanLanes, ix);
        const uint32_t wide = clampedColumnsWide(p, u, n, ix);
        if (wide < n) {
            LinearIndices tail;
            linearIndices<Remainder, true>(p.ax, p.ay, u + wide, v, n - wide, tail);
            std::copy_n(tail.x0, n - wide, ix.x0 + wide);
            std::copy_n(tail.x1, n - wide, ix.x1 + wide);
            std::copy_n(tail.y0, n - wide, ix.y0 + wide);
            std::copy_n(tail.y1, n - wide, ix.y1 + wide);
            std::copy_n(tail.wx, n - wide, ix.wx + wide);
            std::copy_n(tail.wy, n - wide, ix.wy + wide);
        }
    } else
#endif
        if (shortcuts && rows)
        linearIndices<Remainder, true>(p.ax, p.ay, u, v, n, ix);
    else
        linearIndices<Remainder>(p.ax, p.ay, u, v, n, ix);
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
    texels.gatherCorners(ix.x0, ix.x1, ix.y0, ix.y1, lanes, w00, w10, w01, w11);
    filterBilinear(texels, ix, w00, w10, w01, w11, lanes, shortcuts, out);
}

// Taps of a linear filter at offsets along one axis of a span whose v is
// the same in every lane (a row of an axis-aligned draw). Offsets along u
// leave every tap the span's pair of texel rows and its row weight; offsets
// along v leave every lane its pair of columns and its column weight. That
// shared half of the filter is taken once per texel column or row, and each
// tap takes the other half: both orders give the integer sum filterBilinear
// holds exactly in floats,
//   gx·(t00·gy + t01·fy) + fx·(t10·gy + t11·fy) = gy·(t00·gx + t10·fx) + fy·(t01·gx + t11·fx),
// so each tap's colours are those of sampling it on its own.
constexpr uint32_t kMaxTaps = 16;
// Columns one span's taps along u may reach, or the gather is cheaper.
constexpr uint32_t kMaxTapColumns = 4 * kSpanChunk;
// Per channel, the shared half of the filter of each column or lane:
// integers below 2^16, held exactly in floats.
template <uint32_t N> struct TapChannels {
    alignas(16) float c[4][N];
};

// What one tap takes of each lane: per channel, the shared halves of its
// first and second texels (or texel rows), and the second's weight.
struct TapLanes {
    const float* first[4];
    const float* second[4];
    const float* weight;
};

// Lanes [from, to) of a × (256 - w) + b × w per channel of pairs of
// texels a and b, in whole vectors F of floats (U of words).
template <class F, class U>
[[gnu::always_inline]] inline void blendLanes(const Texels& texels, const uint32_t* a, const uint32_t* b,
                                              const float* w, uint32_t from, uint32_t to, float* const* out) {
    constexpr uint32_t width = sizeof(F) / sizeof(float);
    using I = typename detail::IntLanes<F>::Type;
    const uint32_t shifts[4] = {texels.redShift, 8, texels.blueShift, 24};
    for (uint32_t i = from; i + width <= to; i += width) {
        // Read in place, not through a call: wide vectors stay in the
        // function made for them.
        U first, second;
        F weight;
        std::memcpy(&first, a + i, sizeof first);
        std::memcpy(&second, b + i, sizeof second);
        std::memcpy(&weight, w + i, sizeof weight);
        const F rest = (F{} + 256.0f) - weight;
        for (int c = 0; c < 4; ++c) {
            const F value = __builtin_convertvector((I)((first >> shifts[c]) & 0xFF), F) * rest +
                            __builtin_convertvector((I)((second >> shifts[c]) & 0xFF), F) * weight;
            std::memcpy(out[c] + i, &value, sizeof value);
        }
    }
}

MTL_UNINSTRUMENTED_LOOP void blendNarrow(const Texels& texels, const uint32_t* a, const uint32_t* b,
                                         const float* w, uint32_t n, float* const* out) {
    blendLanes<Float4, Word4>(texels, a, b, w, 0, n, out);
}

[[gnu::target("avx2")]] MTL_UNINSTRUMENTED_LOOP void blendWide(const Texels& texels, const uint32_t* a,
                                                               const uint32_t* b, const float* w, uint32_t n,
                                                               float* const* out) {
    const uint32_t wide = n / 8 * 8;
    blendLanes<Float8, Word8>(texels, a, b, w, 0, wide, out);
    blendLanes<Float4, Word4>(texels, a, b, w, wide, n, out);
}

// Per channel, a × (256 - w) + b × w of `n` (a multiple of four) pairs of
// texels, into out.c[channel]: the same IEEE operations lane by lane in
// vectors of four or eight.
template <uint32_t N>
void blendPairs(const Texels& texels, const uint32_t* a, const uint32_t* b, const float* w, uint32_t n,
                TapChannels<N>& out) {
    float* const channels[4] = {out.c[0], out.c[1], out.c[2], out.c[3]};
    (wideRegisters() ? blendWide : blendNarrow)(texels, a, b, w, n, channels);
}

// Lanes [from, to) of the weighted sum of the taps, in whole vectors V:
// each tap's filter finished, as a unorm value, times its weight, added in
// the taps' order to a sum from 0.
template <class V>
[[gnu::always_inline]] inline void sumTapLanes(const TapLanes* taps, const float* weights, uint32_t count,
                                               uint32_t from, uint32_t to, ColorSpan& out) {
    constexpr uint32_t width = sizeof(V) / sizeof(float);
    const V whole = V{} + 256.0f, scale = V{} + kLinearScale;
    float* channels[4] = {out.r, out.g, out.b, out.a};
    for (uint32_t i = from; i + width <= to; i += width)
        for (int c = 0; c < 4; ++c) {
            V sum = V{};
            for (uint32_t k = 0; k < count; ++k) {
                // Read in place, not through a call: wide vectors stay in
                // the function made for them.
                const TapLanes& tap = taps[k];
                V w, first, second;
                std::memcpy(&w, tap.weight + i, sizeof w);
                std::memcpy(&first, tap.first[c] + i, sizeof first);
                std::memcpy(&second, tap.second[c] + i, sizeof second);
                const V filtered = first * (whole - w) + second * w;
                sum = sum + filtered / scale * weights[k];
            }
            std::memcpy(channels[c] + i, &sum, sizeof sum);
        }
}

MTL_UNINSTRUMENTED_LOOP void sumTapsNarrow(const TapLanes* taps, const float* weights, uint32_t count,
                                           uint32_t lanes, ColorSpan& out) {
    sumTapLanes<Float4>(taps, weights, count, 0, lanes, out);
}

[[gnu::target("avx2")]] MTL_UNINSTRUMENTED_LOOP void sumTapsWide(const TapLanes* taps, const float* weights,
                                                                 uint32_t count, uint32_t lanes,
                                                                 ColorSpan& out) {
    const uint32_t wide = lanes / 8 * 8;
    sumTapLanes<Float8>(taps, weights, count, 0, wide, out);
    sumTapLanes<Float4>(taps, weights, count, wide, lanes, out);
}

// The same IEEE operations lane by lane, in vectors of four or eight.
void sumTaps(const TapLanes* taps, const float* weights, uint32_t count, uint32_t lanes, ColorSpan& out) {
    (wideRegisters() ? sumTapsWide : sumTapsNarrow)(taps, weights, count, lanes, out);
}

// The first texel column of a tap along u whose lanes take columns side by
// side, all inside the texture (where every address mode leaves an index as
// it is), with each lane's weight; false for any other tap. The arithmetic
// of linearIndices.
MTL_UNINSTRUMENTED_LOOP bool steppedTap(const Axis& ax, const float* u, float du, uint32_t lanes, int32_t& first,
                                        float* weights) {
    const Float4 w = splat(float(ax.size)), half = splat(0.5f);
    const float t0 = (u[0] + du) * float(ax.size) - 0.5f;
    if (!(t0 >= 0 && t0 < kCoordinateLimit))
        return false;
    first = int32_t(t0);
    Int4 expected = Int4{0, 1, 2, 3} + first, wrong = splat(0);
    for (uint32_t i = 0; i < lanes; i += kSpanLanes, expected += kSpanLanes) {
        const Float4 tx = clampCoordinate((loadGroup<Float4>(u + i) + splat(du)) * w - half);
        const Int4 fx = floorToInt(tx);
        wrong |= fx != expected;
        const Float4 weight4 = __builtin_convertvector(weight(tx, fx), Float4);
        std::memcpy(weights + i, &weight4, sizeof weight4);
    }
    return !(wrong[0] | wrong[1] | wrong[2] | wrong[3]) && int64_t(first) + lanes < ax.size;
}

// Offsets along u whose taps all take columns side by side: the rows' blend
// of the columns they reach, then each tap's.
MTL_UNINSTRUMENTED_LOOP bool steppedTapsAlongRows(const SamplePlan& p, const float* u, const int32_t (&rows)[3],
                                                  uint32_t lanes, const float (*offsets)[2], const float* weights,
                                                  uint32_t taps, ColorSpan& out) {
    alignas(16) float tapWeights[kMaxTaps][kSpanChunk];
    int32_t columns[kMaxTaps];
    for (uint32_t k = 0; k < taps; ++k)
        if (!steppedTap(p.ax, u, offsets[k][0], lanes, columns[k], tapWeights[k]))
            return false;
    const int32_t first = *std::min_element(columns, columns + taps);
    // Whole groups of columns, those past the texture's row never read.
    const uint32_t reach = uint32_t(*std::max_element(columns, columns + taps) - first) + lanes + 1;
    const uint32_t count = (reach + kSpanLanes - 1) / kSpanLanes * kSpanLanes;
    if (count > kMaxTapColumns || int64_t(first) + count > p.texels.width)
        return false;
    const Texels& texels = p.texels;
    const auto* words = reinterpret_cast<const uint32_t*>(texels.base);
    const uint32_t* row0 = words + size_t(rows[0]) * size_t(texels.width) + first;
    const uint32_t* row1 = words + size_t(rows[1]) * size_t(texels.width) + first;
    alignas(16) float fy[kMaxTapColumns];
    std::fill_n(fy, count, float(rows[2]));
    TapChannels<kMaxTapColumns> blended;
    blendPairs(texels, row0, row1, fy, count, blended);
    TapLanes lanesOf[kMaxTaps];
    for (uint32_t k = 0; k < taps; ++k) {
        lanesOf[k].weight = tapWeights[k];
        for (int c = 0; c < 4; ++c) {
            lanesOf[k].first[c] = blended.c[c] + (columns[k] - first);
            lanesOf[k].second[c] = lanesOf[k].first[c] + 1;
        }
    }
    sumTaps(lanesOf, weights, taps, lanes, out);
    return true;
}

// Offsets along u: the rows' blend of every column the taps reach, then
// each tap's columns.
template <bool Remainder>
MTL_UNINSTRUMENTED_LOOP bool tapsAlongRows(const SamplePlan& p, const float* u, const float* v, uint32_t lanes,
                                           const float (*offsets)[2], const float* weights, uint32_t taps,
                                           ColorSpan& out) {
    LinearIndices rowsAt;
    const float row[1] = {v[0] + offsets[0][1]};
    linearIndices<Remainder, true>(p.ax, p.ay, u, row, 1, rowsAt);
    if (steppedTapsAlongRows(p, u, {rowsAt.y0[0], rowsAt.y1[0], rowsAt.wy[0]}, lanes, offsets, weights, taps, out))
        return true;
    LinearIndices ix[kMaxTaps];
    Int4 low = splat(INT32_MAX), high = splat(INT32_MIN);
    for (uint32_t k = 0; k < taps; ++k) {
        alignas(16) float shifted[kSpanChunk];
        for (uint32_t i = 0; i < lanes; ++i)
            shifted[i] = u[i] + offsets[k][0];
        const float row[1] = {v[0] + offsets[k][1]};
        linearIndices<Remainder, true>(p.ax, p.ay, shifted, row, lanes, ix[k]);
        for (uint32_t i = 0; i < lanes; i += kSpanLanes) {
            const Int4 x0 = loadGroup<Int4>(ix[k].x0 + i), x1 = loadGroup<Int4>(ix[k].x1 + i);
            low = low < x0 ? low : x0;
            low = low < x1 ? low : x1;
            high = high > x0 ? high : x0;
            high = high > x1 ? high : x1;
        }
    }
    const int32_t first = std::min({low[0], low[1], low[2], low[3]});
    const int32_t last = std::max({high[0], high[1], high[2], high[3]});
    // Whole groups of columns, those past the texture's row never read.
    const uint32_t columns = (uint32_t(last - first) + kSpanLanes) / kSpanLanes * kSpanLanes;
    if (columns > kMaxTapColumns || int64_t(first) + columns > p.texels.width)
        return false;
    const Texels& texels = p.texels;
    const auto* words = reinterpret_cast<const uint32_t*>(texels.base);
    const uint32_t* row0 = words + size_t(ix[0].y0[0]) * size_t(texels.width) + first;
    const uint32_t* row1 = words + size_t(ix[0].y1[0]) * size_t(texels.width) + first;
    alignas(16) float fy[kMaxTapColumns];
    std::fill_n(fy, columns, float(ix[0].wy[0]));
    TapChannels<kMaxTapColumns> blended;
    blendPairs(texels, row0, row1, fy, columns, blended);

    TapLanes lanesOf[kMaxTaps];
    alignas(16) float tapWeights[kMaxTaps][kSpanChunk];
    // The shared halves of the lanes' texels, where a tap's lanes do not
    // take columns side by side.
    TapChannels<kSpanChunk> gathered[2][kMaxTaps];
    for (uint32_t k = 0; k < taps; ++k) {
        TapLanes& tap = lanesOf[k];
        for (uint32_t i = 0; i < lanes; ++i)
            tapWeights[k][i] = float(ix[k].wx[i]);
        tap.weight = tapWeights[k];
        const bool stepped = steppedColumns(ix[k], lanes);
        for (int c = 0; c < 4; ++c) {
            if (stepped) {
                tap.first[c] = blended.c[c] + (ix[k].x0[0] - first);
                tap.second[c] = tap.first[c] + 1;
                continue;
            }
            for (uint32_t i = 0; i < lanes; ++i) {
                gathered[0][k].c[c][i] = blended.c[c][ix[k].x0[i] - first];
                gathered[1][k].c[c][i] = blended.c[c][ix[k].x1[i] - first];
            }
            tap.first[c] = gathered[0][k].c[c];
            tap.second[c] = gathered[1][k].c[c];
        }
    }
    sumTaps(lanesOf, weights, taps, lanes, out);
    return true;
}

// Offsets along v: each lane's blend of its columns in every row the taps
// reach, then each tap's rows.
template <bool Remainder>
MTL_UNINSTRUMENTED_LOOP bool tapsAlongColumns(const SamplePlan& p, const float* u, const float* v,
                                              uint32_t lanes, const float (*offsets)[2], const float* weights,
                                              uint32_t taps, ColorSpan& out) {
    LinearIndices ix;
    alignas(16) float shifted[kSpanChunk];
    for (uint32_t i = 0; i < lanes; ++i)
        shifted[i] = u[i] + offsets[0][0];
    linearIndices<Remainder, true>(p.ax, p.ay, shifted, v, lanes, ix);
    const Texels& texels = p.texels;
    const auto* words = reinterpret_cast<const uint32_t*>(texels.base);
    const bool stepped = steppedColumns(ix, lanes);
    alignas(16) float wx[kSpanChunk];
    for (uint32_t i = 0; i < lanes; ++i)
        wx[i] = float(ix.wx[i]);
    // Rows met so far, each with its lanes' blends.
    TapChannels<kSpanChunk> blended[2 * kMaxTaps];
    int32_t rows[2 * kMaxTaps];
    uint32_t rowCount = 0;
    auto blendOf = [&](int32_t y) -> const TapChannels<kSpanChunk>& {
        for (uint32_t r = 0; r < rowCount; ++r)
            if (rows[r] == y)
                return blended[r];
        TapChannels<kSpanChunk>& row = blended[rowCount];
        rows[rowCount++] = y;
        const uint32_t* texelRow = words + size_t(y) * size_t(texels.width);
        if (stepped) {
            blendPairs(texels, texelRow + ix.x0[0], texelRow + ix.x0[0] + 1, wx, lanes, row);
        } else {
            alignas(16) uint32_t a[kSpanChunk], b[kSpanChunk];
            for (uint32_t i = 0; i < lanes; ++i) {
                a[i] = texelRow[ix.x0[i]];
                b[i] = texelRow[ix.x1[i]];
            }
            blendPairs(texels, a, b, wx, lanes, row);
        }
        return row;
    };
    TapLanes lanesOf[kMaxTaps];
    alignas(16) float tapWeights[kMaxTaps][kSpanChunk];
    for (uint32_t k = 0; k < taps; ++k) {
        LinearIndices rowsAt;
        const float row[1] = {v[0] + offsets[k][1]};
        linearIndices<Remainder, true>(p.ax, p.ay, shifted, row, 1, rowsAt);
        const auto& top = blendOf(rowsAt.y0[0]);
        const auto& bottom = blendOf(rowsAt.y1[0]);
        std::fill_n(tapWeights[k], lanes, float(rowsAt.wy[0]));
        lanesOf[k].weight = tapWeights[k];
        for (int c = 0; c < 4; ++c) {
            lanesOf[k].first[c] = top.c[c];
            lanesOf[k].second[c] = bottom.c[c];
        }
    }
    sumTaps(lanesOf, weights, taps, lanes, out);
    return true;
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

void sampleTexture0Taps(const FragmentSpan& span, const FragmentResources& resources, uint32_t uVarying,
                        uint32_t vVarying, const float (*offsets)[2], const float* weights, uint32_t taps,
                        ColorSpan& out) {
    const uint32_t n = span.count;
    const float* u = span.varyings[uVarying];
    const float* v = span.varyings[vVarying];
    bool alongU = true, alongV = true;
    for (uint32_t k = 0; k < taps; ++k) {
        alongU = alongU && offsets[k][1] == 0;
        alongV = alongV && offsets[k][0] == 0;
    }
    SamplePlan p;
    if (detail::shortcutsEnabled() && n > 0 && taps <= kMaxTaps && span.uniform[vVarying] &&
        (alongU || alongV) && planSampling(span, resources, uVarying, vVarying, p) && p.linear) {
        const bool taken = alongU ? (p.remainder ? tapsAlongRows<true> : tapsAlongRows<false>)(p, u, v, n, offsets,
                                                                                             weights, taps, out)
                                  : (p.remainder ? tapsAlongColumns<true> : tapsAlongColumns<false>)(
                                        p, u, v, n, offsets, weights, taps, out);
        if (taken)
            return;
    }
    clearSpan(n, out);
    alignas(16) float shiftedU[kSpanChunk], shiftedV[kSpanChunk];
    FragmentSpan shifted = span;
    shifted.varyings[uVarying] = shiftedU;
    shifted.varyings[vVarying] = shiftedV;
    ColorSpan tap;
    for (uint32_t k = 0; k < taps; ++k) {
        for (uint32_t i = 0; i < n; ++i) {
            shiftedU[i] = u[i] + offsets[k][0];
            shiftedV[i] = v[i] + offsets[k][1];
        }
        sampleTexture0(shifted, resources, uVarying, vVarying, tap);
        for (uint32_t i = 0; i < n; ++i) {
            out.r[i] += tap.r[i] * weights[k];
            out.g[i] += tap.g[i] * weights[k];
            out.b[i] += tap.b[i] * weights[k];
            out.a[i] += tap.a[i] * weights[k];
        }
    }
}

TexelRun texelRun0(const FragmentSpan& span, const FragmentResources& resources, uint32_t uVarying,
                   uint32_t vVarying, uint32_t n) {
    SamplePlan plan;
    if (!planSampling(span, resources, uVarying, vVarying, plan))
        return {};
    return {rowOfTexels(plan, span, uVarying, vVarying, n), plan.bgra};
}

namespace detail {

void linearValues(const float* sums, uint32_t n, float* out) {
    for (uint32_t i = 0; i < n; ++i)
        out[i] = linearValue(sums[i]);
}

#if defined(__x86_64__)
[[gnu::target("avx2,fma")]] void linearValuesWide(const float* sums, uint32_t n, float* out) {
    std::copy_n(sums, n, out);
    linearValuesOfEight(out, n);
}
#endif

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

void TexelRunFinder::tintedColors(const uint8_t* texels, uint32_t n, uint32_t lanes, const float* tint,
                                  ColorSpan& out) const {
    alignas(16) uint32_t words[kSpanChunk] = {};
    std::memcpy(words, texels, size_t(n) * 4);
    const Texels layout = {texels_, width_, bgra_ ? 16u : 0u, bgra_ ? 0u : 16u};
    (linear_ ? convertUnweighted : convertNearest)(layout, words, lanes, out);
    float* channels[4] = {out.r, out.g, out.b, out.a};
    for (int c = 0; c < 4; ++c)
        for (uint32_t i = 0; i < lanes; ++i)
            channels[c][i] *= tint[c];
}

} // namespace detail

} // namespace mtl

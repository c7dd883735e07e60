// Works on groups of four or eight pixels in registers, with GCC vector types. Every
// operation is elementwise IEEE arithmetic, so results do not depend on the
// vector width or the optimisation level. The blend factor combinations the
// renderer uses get kernels with their factors fixed at compile time; any
// other combination takes the kernel that reads them at run time.
#include "platform/metal/color_output.h"

#include "platform/metal/shortcuts.h"
#include "platform/metal/simd.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <immintrin.h>
#include <utility>

static_assert(std::endian::native == std::endian::little, "pixels are packed as little-endian words");

namespace mtl::detail {
namespace {

// The helpers of eight lanes are always inlined into the AVX2 kernels: no
// vector crosses a call.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpsabi"

// A group of pixels' channels, four or eight lanes F.
template <class F> struct Pixels {
    F r, g, b, a;

    template <int C> const F& channel() const {
        if constexpr (C == 0)
            return r;
        else if constexpr (C == 1)
            return g;
        else if constexpr (C == 2)
            return b;
        else
            return a;
    }
};

// One blend factor for channel C; "colour" factors use the alpha component
// in the alpha channel.
template <int C, class F>
[[gnu::always_inline]] inline F factor(BlendFactor f, const Pixels<F>& s, const Pixels<F>& d) {
    const F one = F{} + 1.0f;
    switch (f) {
    case BlendFactor::Zero:
        return F{};
    case BlendFactor::One:
        return one;
    case BlendFactor::SourceColor:
        return s.template channel<C>();
    case BlendFactor::OneMinusSourceColor:
        return one - s.template channel<C>();
    case BlendFactor::SourceAlpha:
        return s.a;
    case BlendFactor::OneMinusSourceAlpha:
        return one - s.a;
    case BlendFactor::DestinationColor:
        return d.template channel<C>();
    case BlendFactor::OneMinusDestinationColor:
        return one - d.template channel<C>();
    case BlendFactor::DestinationAlpha:
        return d.a;
    case BlendFactor::OneMinusDestinationAlpha:
        return one - d.a;
    }
    return F{};
}

template <int C, class F>
[[gnu::always_inline]] inline F blendChannel(BlendFactor source, BlendFactor destination, const Pixels<F>& s,
                                             const Pixels<F>& d) {
    return s.template channel<C>() * factor<C>(source, s, d) +
           d.template channel<C>() * factor<C>(destination, s, d);
}

struct Replace {
    static constexpr bool kReadsDestination = false;
    static constexpr bool kKeepsUnderClear = false;
    template <class F>
    [[gnu::always_inline]] static Pixels<F> apply(const Pixels<F>& s, const Pixels<F>&,
                                                  const ColorOutput::Params&) {
        return s;
    }
};

template <BlendFactor SourceRGB, BlendFactor SourceAlpha, BlendFactor DestinationRGB,
          BlendFactor DestinationAlpha>
struct FixedBlend {
    static constexpr bool kReadsDestination = true;
    // A source of alpha 0 leaves the destination as it is: its colour is
    // taken times 0 and the destination's times 1. Unpacked and packed
    // again, a destination byte is that byte.
    static constexpr bool kKeepsUnderClear =
        (SourceRGB == BlendFactor::Zero || SourceRGB == BlendFactor::SourceAlpha) &&
        (DestinationRGB == BlendFactor::One || DestinationRGB == BlendFactor::OneMinusSourceAlpha) &&
        (DestinationAlpha == BlendFactor::One || DestinationAlpha == BlendFactor::OneMinusSourceAlpha);
    template <class F>
    [[gnu::always_inline]] static Pixels<F> apply(const Pixels<F>& s, const Pixels<F>& d,
                                                  const ColorOutput::Params&) {
        return {blendChannel<0>(SourceRGB, DestinationRGB, s, d),
                blendChannel<1>(SourceRGB, DestinationRGB, s, d),
                blendChannel<2>(SourceRGB, DestinationRGB, s, d),
                blendChannel<3>(SourceAlpha, DestinationAlpha, s, d)};
    }
};

struct RuntimeBlend {
    static constexpr bool kReadsDestination = true;
    static constexpr bool kKeepsUnderClear = false;
    template <class F>
    [[gnu::always_inline]] static Pixels<F> apply(const Pixels<F>& s, const Pixels<F>& d,
                                                  const ColorOutput::Params& p) {
        const BlendFactor(&f)[2][4] = p.factors;
        return {blendChannel<0>(f[0][0], f[1][0], s, d), blendChannel<1>(f[0][1], f[1][1], s, d),
                blendChannel<2>(f[0][2], f[1][2], s, d), blendChannel<3>(f[0][3], f[1][3], s, d)};
    }
};

// Byte positions of red and blue in a packed pixel: BGRA8 or RGBA8.
template <bool Bgra> struct Layout { static constexpr uint32_t kRed = Bgra ? 16 : 0, kBlue = Bgra ? 0 : 16; };

[[gnu::always_inline]] inline Float4 clampUnit(Float4 c) {
    return clampUnit4(c);
}

// clampUnit4's answers eight lanes at a time: lanes not above 0 (NaN among
// them) become +0, those not below 1 become 1.
[[gnu::always_inline]] inline Float8 clampUnit(Float8 c) {
    const Float8 one = Float8{} + 1.0f;
    const Int8 above = c > Float8{};
    const Int8 positive = std::bit_cast<Int8>(c) & above;
    const Int8 below = std::bit_cast<Float8>(positive) < one;
    return std::bit_cast<Float8>((positive & below) | (std::bit_cast<Int8>(one) & ~below));
}

template <class F, class W> [[gnu::always_inline]] inline F unpack(W pixels, uint32_t shift) {
    using I = typename IntLanes<F>::Type;
    return __builtin_convertvector(std::bit_cast<I>((pixels >> shift) & 0xFF), F) * (F{} + 1 / 255.0f);
}

template <class F, class W> [[gnu::always_inline]] inline W pack(F value, uint32_t shift) {
    using I = typename IntLanes<F>::Type;
    return std::bit_cast<W>(__builtin_convertvector(clampUnit(value) * (F{} + 255.0f) + (F{} + 0.5f), I))
           << shift;
}

// Whether every bit of the lanes is 0.
template <class V> [[gnu::always_inline]] inline bool allZero(V v) {
    uint64_t halves[sizeof v / 8];
    std::memcpy(halves, &v, sizeof v);
    uint64_t set = 0;
    for (const uint64_t half : halves)
        set |= half;
    return set == 0;
}

// Pixels [from, to) of the row in whole groups of F's lanes (W their words).
// `SkipClear`: groups whose fragments all have alpha 0 are left as they are
// where the blend keeps the destination under them.
template <class Blend, bool Bgra, bool SkipClear, class F, class W>
[[gnu::always_inline]] inline void writeGroups(uint32_t* row, uint32_t from, uint32_t to,
                                               const ColorSpan& color, uint32_t first, const uint32_t* pass,
                                               const ColorOutput::Params& p) {
    using L = Layout<Bgra>;
    constexpr uint32_t width = sizeof(F) / sizeof(float);
    for (uint32_t i = from; i + width <= to; i += width) {
        // Unorm targets take the fragment colour clamped to [0, 1].
        const uint32_t f = first + i;
        const Pixels<F> s = {clampUnit(load4<F>(color.r + f)), clampUnit(load4<F>(color.g + f)),
                             clampUnit(load4<F>(color.b + f)), clampUnit(load4<F>(color.a + f))};
        // Clamped, an alpha of 0 is +0; the target is not even read.
        if constexpr (SkipClear)
            if (allZero(s.a))
                continue;
        const W old = load4<W>(row + i);
        Pixels<F> d{};
        if constexpr (Blend::kReadsDestination)
            d = {unpack<F>(old, L::kRed), unpack<F>(old, 8), unpack<F>(old, L::kBlue), unpack<F>(old, 24)};
        const Pixels<F> out = Blend::apply(s, d, p);
        const W packed = pack<F, W>(out.r, L::kRed) | pack<F, W>(out.g, 8) | pack<F, W>(out.b, L::kBlue) |
                         pack<F, W>(out.a, 24);
        const W written = load4<W>(pass + f) & p.writeMask;
        store4(row + i, (packed & written) | (old & ~written));
    }
}

template <class Blend, bool Bgra, bool SkipClear>
void writeLanes(uint32_t* row, uint32_t lanes, const ColorSpan& color, uint32_t first, const uint32_t* pass,
                const ColorOutput::Params& p) {
    writeGroups<Blend, Bgra, SkipClear, Float4, Word4>(row, 0, lanes, color, first, pass, p);
}

// The same IEEE operations lane by lane, eight at a time.
template <class Blend, bool Bgra, bool SkipClear>
[[gnu::target("avx2")]] void writeLanesWide(uint32_t* row, uint32_t lanes, const ColorSpan& color,
                                            uint32_t first, const uint32_t* pass,
                                            const ColorOutput::Params& p) {
    const uint32_t wide = lanes / 8 * 8;
    writeGroups<Blend, Bgra, SkipClear, Float8, Word8>(row, 0, wide, color, first, pass, p);
    writeGroups<Blend, Bgra, SkipClear, Float4, Word4>(row, wide, lanes, color, first, pass, p);
}

#pragma GCC diagnostic pop

// RGBA8 and BGRA8 targets; the same with wide registers; all four skipping
// clear fragments where the blend keeps the destination under them.

template <class Blend, bool SkipClear> constexpr std::array<ColorOutput::Kernel, 4> kernelsOf() {
    return {&writeLanes<Blend, false, SkipClear>, &writeLanes<Blend, true, SkipClear>,
            &writeLanesWide<Blend, false, SkipClear>, &writeLanesWide<Blend, true, SkipClear>};
}
template <class Blend> constexpr std::array<ColorOutput::Kernel, 8> kernels() {
    const auto plain = kernelsOf<Blend, false>();
    const auto skipping = kernelsOf<Blend, Blend::kKeepsUnderClear>();
    return {plain[0], plain[1], plain[2], plain[3], skipping[0], skipping[1], skipping[2], skipping[3]};
}

// P pixels as bytes, and their channels as 16-bit lanes, in the target's
// channel order. The helpers below take and return these vectors by value
// but are always inlined into the row functions, which also exist for a
// wider instruction set: no vector crosses a call.
// Each width is spelled out: g++ drops a vector size that depends on a
// template parameter, which would leave one byte for four pixels.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpsabi"
template <uint32_t P> struct PixelVectors;
template <> struct PixelVectors<1> {
    typedef uint8_t Bytes __attribute__((vector_size(4)));
    typedef uint16_t Shorts __attribute__((vector_size(8)));
    typedef int16_t SignedShorts __attribute__((vector_size(8)));
    typedef uint32_t Words __attribute__((vector_size(4)));
};
template <> struct PixelVectors<2> {
    typedef uint8_t Bytes __attribute__((vector_size(8)));
    typedef uint16_t Shorts __attribute__((vector_size(16)));
    typedef int16_t SignedShorts __attribute__((vector_size(16)));
    typedef uint32_t Words __attribute__((vector_size(8)));
};
template <> struct PixelVectors<4> {
    typedef uint8_t Bytes __attribute__((vector_size(16)));
    typedef uint16_t Shorts __attribute__((vector_size(32)));
    typedef int16_t SignedShorts __attribute__((vector_size(32)));
    typedef uint32_t Words __attribute__((vector_size(16)));
};
template <uint32_t P> using PixelBytes = typename PixelVectors<P>::Bytes;
template <uint32_t P> using PixelShorts = typename PixelVectors<P>::Shorts;
template <uint32_t P> using PixelWords = typename PixelVectors<P>::Words;

// The lane-wise minimum of unsigned 16-bit lanes. Wide registers (groups of
// four) come with an unsigned minimum; the baseline instruction set has only
// the signed one, taken with the top bits flipped, where g++ would otherwise
// compare the unsigned lanes one at a time.
template <uint32_t P>
[[gnu::always_inline]] inline PixelShorts<P> minUnsigned(PixelShorts<P> a, PixelShorts<P> b) {
    if constexpr (P == 4)
        return a < b ? a : b;
    using Signed = typename PixelVectors<P>::SignedShorts;
    const PixelShorts<P> top = PixelShorts<P>{} + uint16_t(0x8000);
    const Signed x = reinterpret_cast<Signed>(a ^ top), y = reinterpret_cast<Signed>(b ^ top);
    return reinterpret_cast<PixelShorts<P>>(x < y ? x : y) ^ top;
}

template <uint32_t P> [[gnu::always_inline]] inline PixelShorts<P> splatShorts(uint16_t value) {
    return PixelShorts<P>{} + value;
}

// Bytes widened to 16-bit lanes by interleaving them with zero bytes, which
// g++ does in one instruction per register where it splits a conversion.
template <class V, size_t... I>
[[gnu::always_inline]] inline auto interleaveWithZero(V v, std::index_sequence<I...>) {
    return __builtin_shufflevector(v, V{}, (I % 2 == 0 ? I / 2 : sizeof(V) + I / 2)...);
}
template <uint32_t P> [[gnu::always_inline]] inline PixelShorts<P> widen(PixelBytes<P> bytes) {
    return std::bit_cast<PixelShorts<P>>(interleaveWithZero(bytes, std::make_index_sequence<8 * P>()));
}

// Each pixel's alpha in all four of its lanes, widened: made in 32-bit lanes
// rather than by shuffling 16-bit ones, which g++ does lane by lane once a
// vector is wider than a register.
// With wide registers a byte shuffle spreads them in one instruction.
template <class V, size_t... I> [[gnu::always_inline]] inline V spreadAlphas(V v, std::index_sequence<I...>) {
    return __builtin_shufflevector(v, v, ((I & ~size_t(3)) | 3)...);
}
template <uint32_t P> [[gnu::always_inline]] inline PixelShorts<P> alphas(PixelBytes<P> pixels) {
    if constexpr (P == 4)
        return widen<P>(spreadAlphas(pixels, std::make_index_sequence<4 * P>()));
    const PixelWords<P> alpha = (std::bit_cast<PixelWords<P>>(pixels) >> 24) * 0x01010101u;
    return widen<P>(std::bit_cast<PixelBytes<P>>(alpha));
}

// The colour lanes of `colour` with the alpha lanes of `alpha`: a constant
// shuffle, which both compilers make one blend instruction.
template <class V, size_t... I>
[[gnu::always_inline]] inline V mergeAlphaLanes(V colour, V alpha, std::index_sequence<I...>) {
    return __builtin_shufflevector(colour, alpha, (I % 4 == 3 ? sizeof(V) / 2 + I : I)...);
}

// Red and blue of each pixel exchanged.
template <class V, size_t... I>
[[gnu::always_inline]] inline V swapRedBlueOf(V v, std::index_sequence<I...>) {
    return __builtin_shufflevector(v, v,
                                   ((I & ~size_t(3)) | (I % 4 == 1 || I % 4 == 3 ? I % 4 : 2 - I % 4))...);
}

// 16-bit lanes of at most 255 as bytes. Wide registers take the two
// halves' saturating pack (exact for such lanes), where g++ would mask the
// lanes, pack them within each half and then reorder the halves.
template <uint32_t P> [[gnu::always_inline]] inline PixelBytes<P> narrow(PixelShorts<P> lanes) {
    if constexpr (P == 4) {
        typedef int16_t Half __attribute__((vector_size(16)));
        const Half low =
            reinterpret_cast<Half>(__builtin_shufflevector(lanes, lanes, 0, 1, 2, 3, 4, 5, 6, 7));
        const Half high =
            reinterpret_cast<Half>(__builtin_shufflevector(lanes, lanes, 8, 9, 10, 11, 12, 13, 14, 15));
        return std::bit_cast<PixelBytes<P>>(__builtin_ia32_packuswb128(low, high));
    } else {
        return __builtin_convertvector(lanes, PixelBytes<P>);
    }
}

// The source and destination pixels widened, and their alphas.
template <uint32_t P> struct WidePixels { PixelShorts<P> s, d, sa, da; };

// A blend factor as bytes (the factor × 255); "colour" factors give each
// lane its own channel, which in the alpha lane is the alpha.
template <BlendFactor F, uint32_t P>
[[gnu::always_inline]] inline PixelShorts<P> byteFactor(const WidePixels<P>& w) {
    const PixelShorts<P>&s = w.s, &d = w.d;
    const PixelShorts<P> full = splatShorts<P>(255);
    switch (F) {
    case BlendFactor::Zero:
        return splatShorts<P>(0);
    case BlendFactor::One:
        return full;
    case BlendFactor::SourceColor:
        return s;
    case BlendFactor::OneMinusSourceColor:
        return full - s;
    case BlendFactor::SourceAlpha:
        return w.sa;
    case BlendFactor::OneMinusSourceAlpha:
        return full - w.sa;
    case BlendFactor::DestinationColor:
        return d;
    case BlendFactor::OneMinusDestinationColor:
        return full - d;
    case BlendFactor::DestinationAlpha:
        return w.da;
    case BlendFactor::OneMinusDestinationAlpha:
        return full - w.da;
    }
    return splatShorts<P>(0);
}

// The float kernels' result for unorm source bytes: with every operand a
// byte / 255, a channel blends to the rational N / 255 for the integer
// N = s·fs + d·fd (factors as bytes), clamped to 255. The float arithmetic
// stays within 2^-12 of it, while N / 255 lies at least 1/510 from any
// rounding boundary (x.5), so rounding either gives floor((N + 127) / 255):
// here in 16-bit lanes, with N capped where the result reaches 255 and the
// division done by shifts, exact below 65535.
template <class Factors, uint32_t P>
[[gnu::always_inline]] inline PixelBytes<P> blendBytes(PixelBytes<P> source, PixelBytes<P> destination) {
    using Shorts = PixelShorts<P>;
    const WidePixels<P> w = {widen<P>(source), widen<P>(destination), alphas<P>(source),
                             alphas<P>(destination)};
    const auto lanes = std::make_index_sequence<4 * P>();
    const Shorts fs = mergeAlphaLanes(byteFactor<Factors::kSourceRGB, P>(w),
                                      byteFactor<Factors::kSourceAlpha, P>(w), lanes);
    const Shorts fd = mergeAlphaLanes(byteFactor<Factors::kDestinationRGB, P>(w),
                                      byteFactor<Factors::kDestinationAlpha, P>(w), lanes);
    // min(s·fs + d·fd, cap) without overflow, as s·fs never exceeds the cap.
    const Shorts cap = splatShorts<P>(255 * 255);
    const Shorts p = w.s * fs;
    const Shorts x = p + minUnsigned<P>(w.d * fd, cap - p) + splatShorts<P>(128);
    return narrow<P>((x + (x >> 8)) >> 8);
}

// P pixels of `source` onto `old`, written where `writeMask` is set.
template <class Factors, bool SwapRedBlue, uint32_t P>
[[gnu::always_inline]] inline PixelBytes<P> blendGroup(PixelBytes<P> source, PixelBytes<P> old,
                                                       uint32_t writeMask) {
    if constexpr (SwapRedBlue)
        source = swapRedBlueOf(source, std::make_index_sequence<4 * P>());
    const PixelBytes<P> mask = std::bit_cast<PixelBytes<P>>(PixelWords<P>{} + writeMask);
    return (blendBytes<Factors, P>(source, old) & mask) | (old & ~mask);
}

template <class Factors, bool SwapRedBlue, uint32_t P>
[[gnu::always_inline]] inline void blendPixels(uint8_t* pixels, const uint8_t* texels, uint32_t writeMask) {
    store4(pixels, blendGroup<Factors, SwapRedBlue, P>(load4<PixelBytes<P>>(texels),
                                                       load4<PixelBytes<P>>(pixels), writeMask));
}

// A group holds as many pixels as one register holds in 16-bit lanes: two
// with the baseline instruction set, four with wide registers. g++ splits the
// arithmetic of a wider vector but compares it one lane at a time.
template <class Factors, bool SwapRedBlue>
void blendTexelRow(uint32_t* row, const uint8_t* texels, uint32_t n, uint32_t writeMask) {
    auto* pixels = reinterpret_cast<uint8_t*>(row);
    uint32_t i = 0;
    for (; i + 2 <= n; i += 2)
        blendPixels<Factors, SwapRedBlue, 2>(pixels + size_t(i) * 4, texels + size_t(i) * 4, writeMask);
    if (i < n)
        blendPixels<Factors, SwapRedBlue, 1>(pixels + size_t(i) * 4, texels + size_t(i) * 4, writeMask);
}

// The same integers in wider registers; the last few pixels are loaded and
// stored under a mask, which touches no other pixel.
template <class Factors, bool SwapRedBlue>
[[gnu::target("avx2")]] void blendTexelRowAvx2(uint32_t* row, const uint8_t* texels, uint32_t n,
                                               uint32_t writeMask) {
    auto* pixels = reinterpret_cast<uint8_t*>(row);
    uint32_t i = 0;
#pragma GCC unroll 2
    for (; i + 4 <= n; i += 4)
        blendPixels<Factors, SwapRedBlue, 4>(pixels + size_t(i) * 4, texels + size_t(i) * 4, writeMask);
    if (i == n)
        return;
    const __m128i lanes = _mm_cmpgt_epi32(_mm_set1_epi32(int32_t(n - i)), _mm_setr_epi32(0, 1, 2, 3));
    auto* last = reinterpret_cast<int*>(pixels + size_t(i) * 4);
    // The helpers take pointers: no wide vector is passed to them.
    alignas(16) uint8_t lastTexels[16], lastPixels[16];
    _mm_store_si128(reinterpret_cast<__m128i*>(lastTexels),
                    _mm_maskload_epi32(reinterpret_cast<const int*>(texels + size_t(i) * 4), lanes));
    _mm_store_si128(reinterpret_cast<__m128i*>(lastPixels), _mm_maskload_epi32(last, lanes));
    blendPixels<Factors, SwapRedBlue, 4>(lastPixels, lastTexels, writeMask);
    _mm_maskstore_epi32(last, lanes, _mm_load_si128(reinterpret_cast<const __m128i*>(lastPixels)));
}
#pragma GCC diagnostic pop

template <BlendFactor A, BlendFactor B, BlendFactor C, BlendFactor D> struct TexelFactors {
    static constexpr BlendFactor kSourceRGB = A, kSourceAlpha = B, kDestinationRGB = C, kDestinationAlpha = D;
};

// Texels in the target's channel order and swapped, with and without wide
// registers.
template <BlendFactor A, BlendFactor B, BlendFactor C, BlendFactor D>
constexpr std::array<ColorOutput::TexelKernel, 4> texelKernels() {
    using Factors = TexelFactors<A, B, C, D>;
    return {&blendTexelRow<Factors, false>, &blendTexelRow<Factors, true>, &blendTexelRowAvx2<Factors, false>,
            &blendTexelRowAvx2<Factors, true>};
}

using F = BlendFactor;
struct FixedKernel {
    BlendFactor factors[4]; // source RGB, source alpha, destination RGB, destination alpha
    std::array<ColorOutput::Kernel, 8> kernels; // as kernels() orders them
    // Texels in the target's order, swapped; the same with wide registers.
    std::array<ColorOutput::TexelKernel, 4> texelKernels;
};
template <F A, F B, F C, F D> constexpr FixedKernel fixed() {
    return {{A, B, C, D}, kernels<FixedBlend<A, B, C, D>>(), texelKernels<A, B, C, D>()};
}
// The renderer's twelve blend modes.
constexpr FixedKernel kFixedKernels[] = {
    fixed<F::SourceAlpha, F::One, F::OneMinusSourceAlpha, F::One>(),
    fixed<F::SourceAlpha, F::One, F::One, F::One>(),
    fixed<F::DestinationColor, F::DestinationColor, F::Zero, F::Zero>(),
    fixed<F::OneMinusDestinationColor, F::OneMinusDestinationColor, F::One, F::One>(),
    fixed<F::DestinationColor, F::DestinationColor, F::One, F::One>(),
    fixed<F::DestinationColor, F::DestinationColor, F::SourceAlpha, F::SourceAlpha>(),
    fixed<F::One, F::One, F::Zero, F::Zero>(),
    fixed<F::Zero, F::One, F::Zero, F::Zero>(),
    fixed<F::Zero, F::DestinationColor, F::Zero, F::Zero>(),
    fixed<F::OneMinusDestinationAlpha, F::OneMinusDestinationAlpha, F::Zero, F::Zero>(),
    fixed<F::DestinationAlpha, F::DestinationAlpha, F::OneMinusDestinationAlpha,
          F::OneMinusDestinationAlpha>(),
    fixed<F::DestinationAlpha, F::DestinationAlpha, F::One, F::One>(),
};

} // namespace

void ColorOutput::blendTexels(uint8_t* pixels, const uint8_t* texels, bool texelsBgra, uint32_t n) const {
    texelKernels_[texelsBgra ? 1 : 0](reinterpret_cast<uint32_t*>(pixels), texels, n, params_.writeMask);
}

bool ColorOutput::hasWideRegisters() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

void ColorOutput::setup(const RenderPipelineColorAttachmentDescriptor& attachment, PixelFormat targetFormat,
                        bool wideRegisters) {
    const bool bgra = targetFormat == PixelFormat::BGRA8Unorm;
    const uint32_t red = bgra ? 16 : 0, blue = bgra ? 0 : 16;
    const uint8_t mask = attachment.writeMask;
    params_.writeMask =
        ((mask & ColorWriteMaskRed) ? 0xFFu << red : 0) | ((mask & ColorWriteMaskGreen) ? 0xFF00u : 0) |
        ((mask & ColorWriteMaskBlue) ? 0xFFu << blue : 0) | ((mask & ColorWriteMaskAlpha) ? 0xFF000000u : 0);
    const BlendFactor factors[4] = {attachment.sourceRGBBlendFactor, attachment.sourceAlphaBlendFactor,
                                    attachment.destinationRGBBlendFactor,
                                    attachment.destinationAlphaBlendFactor};
    for (int c = 0; c < 4; ++c) {
        params_.factors[0][c] = factors[c < 3 ? 0 : 1];
        params_.factors[1][c] = factors[c < 3 ? 2 : 3];
    }
    std::array<Kernel, 8> chosen = kernels<Replace>();
    // One × source + zero × destination is the source itself.
    const BlendFactor keepSource[4] = {BlendFactor::One, BlendFactor::One, BlendFactor::Zero,
                                       BlendFactor::Zero};
    copiesSource_ = mask == ColorWriteMaskAll &&
                    (!attachment.blendingEnabled ||
                     std::equal(std::begin(factors), std::end(factors), std::begin(keepSource)));
    bgra_ = bgra;
    texelKernels_ = {};
    if (attachment.blendingEnabled) {
        chosen = kernels<RuntimeBlend>();
        for (const FixedKernel& fixed : kFixedKernels) {
            if (std::equal(std::begin(factors), std::end(factors), std::begin(fixed.factors))) {
                chosen = fixed.kernels;
                // Indexed by whether texels are BGRA8.
                const size_t wide = wideRegisters ? 2 : 0;
                texelKernels_ = {fixed.texelKernels[wide + (bgra ? 1 : 0)],
                                 fixed.texelKernels[wide + (bgra ? 0 : 1)]};
            }
        }
    }
    kernel_ = chosen[(shortcutsEnabled() ? 4 : 0) + (wideRegisters ? 2 : 0) + (bgra ? 1 : 0)];
}

void ColorOutput::write(uint8_t* pixels, uint32_t n, const ColorSpan& color, const uint32_t* pass) const {
    // Whole groups of lanes straight on the row; a partial last group goes
    // through a copy, whose lanes past the run are never written back.
    const uint32_t whole = n / kSpanLanes * kSpanLanes;
    auto* row = reinterpret_cast<uint32_t*>(pixels);
    if (whole)
        kernel_(row, whole, color, 0, pass, params_);
    if (whole == n)
        return;
    // The copy is made in a register and stored whole, so that the kernel's
    // load of the group takes it from that one store; a copy stored in
    // pieces would hold the load until they all reach the cache.
    alignas(16) uint32_t tail[kSpanLanes];
    store4(tail, loadFirst4<Word4>(row + whole, n - whole));
    kernel_(tail, kSpanLanes, color, whole, pass, params_);
    std::memcpy(row + whole, tail, size_t(n - whole) * 4);
}

} // namespace mtl::detail

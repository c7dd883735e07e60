// Works on groups of four pixels in registers, with GCC vector types. Every
// operation is elementwise IEEE arithmetic, so results do not depend on the
// vector width or the optimisation level. The blend factor combinations the
// renderer uses get kernels with their factors fixed at compile time; any
// other combination takes the kernel that reads them at run time.
#include "platform/metal/color_output.h"

#include "platform/metal/simd.h"

#include <algorithm>
#include <array>
#include <cstring>

static_assert(std::endian::native == std::endian::little, "pixels are packed as little-endian words");

namespace mtl::detail {
namespace {

struct Pixels4 {
    Float4 r, g, b, a;

    template <int C> const Float4& channel() const {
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
template <int C>
[[gnu::always_inline]] inline Float4 factor(BlendFactor f, const Pixels4& s, const Pixels4& d) {
    const Float4 one = {1, 1, 1, 1};
    switch (f) {
    case BlendFactor::Zero:
        return Float4{0, 0, 0, 0};
    case BlendFactor::One:
        return one;
    case BlendFactor::SourceColor:
        return s.channel<C>();
    case BlendFactor::OneMinusSourceColor:
        return one - s.channel<C>();
    case BlendFactor::SourceAlpha:
        return s.a;
    case BlendFactor::OneMinusSourceAlpha:
        return one - s.a;
    case BlendFactor::DestinationColor:
        return d.channel<C>();
    case BlendFactor::OneMinusDestinationColor:
        return one - d.channel<C>();
    case BlendFactor::DestinationAlpha:
        return d.a;
    case BlendFactor::OneMinusDestinationAlpha:
        return one - d.a;
    }
    return Float4{0, 0, 0, 0};
}

template <int C>
[[gnu::always_inline]] inline Float4 blendChannel(BlendFactor source, BlendFactor destination,
                                                  const Pixels4& s, const Pixels4& d) {
    return s.channel<C>() * factor<C>(source, s, d) + d.channel<C>() * factor<C>(destination, s, d);
}

struct Replace {
    static constexpr bool kReadsDestination = false;
    static Pixels4 apply(const Pixels4& s, const Pixels4&, const ColorOutput::Params&) { return s; }
};

template <BlendFactor SourceRGB, BlendFactor SourceAlpha, BlendFactor DestinationRGB,
          BlendFactor DestinationAlpha>
struct FixedBlend {
    static constexpr bool kReadsDestination = true;
    static Pixels4 apply(const Pixels4& s, const Pixels4& d, const ColorOutput::Params&) {
        return {blendChannel<0>(SourceRGB, DestinationRGB, s, d),
                blendChannel<1>(SourceRGB, DestinationRGB, s, d),
                blendChannel<2>(SourceRGB, DestinationRGB, s, d),
                blendChannel<3>(SourceAlpha, DestinationAlpha, s, d)};
    }
};

struct RuntimeBlend {
    static constexpr bool kReadsDestination = true;
    static Pixels4 apply(const Pixels4& s, const Pixels4& d, const ColorOutput::Params& p) {
        const BlendFactor(&f)[2][4] = p.factors;
        return {blendChannel<0>(f[0][0], f[1][0], s, d), blendChannel<1>(f[0][1], f[1][1], s, d),
                blendChannel<2>(f[0][2], f[1][2], s, d), blendChannel<3>(f[0][3], f[1][3], s, d)};
    }
};

// Byte positions of red and blue in a packed pixel: BGRA8 or RGBA8.
template <bool Bgra> struct Layout { static constexpr uint32_t kRed = Bgra ? 16 : 0, kBlue = Bgra ? 0 : 16; };

Float4 unpack(Word4 pixels, uint32_t shift) {
    const Float4 inverse = {1 / 255.0f, 1 / 255.0f, 1 / 255.0f, 1 / 255.0f};
    return __builtin_convertvector(std::bit_cast<Int4>((pixels >> shift) & 0xFF), Float4) * inverse;
}

Word4 pack(Float4 value, uint32_t shift) {
    const Float4 scale = {255, 255, 255, 255}, half = {0.5f, 0.5f, 0.5f, 0.5f};
    return std::bit_cast<Word4>(__builtin_convertvector(clampUnit4(value) * scale + half, Int4)) << shift;
}

template <class Blend, bool Bgra>
void writeLanes(uint32_t* row, uint32_t lanes, const ColorSpan& color, uint32_t first, const uint32_t* pass,
                const ColorOutput::Params& p) {
    using L = Layout<Bgra>;
    for (uint32_t i = 0; i < lanes; i += kSpanLanes) {
        const Word4 old = load4<Word4>(row + i);
        // Unorm targets take the fragment colour clamped to [0, 1].
        const uint32_t f = first + i;
        const Pixels4 s = {clampUnit4(load4<Float4>(color.r + f)), clampUnit4(load4<Float4>(color.g + f)),
                           clampUnit4(load4<Float4>(color.b + f)), clampUnit4(load4<Float4>(color.a + f))};
        Pixels4 d{};
        if constexpr (Blend::kReadsDestination)
            d = {unpack(old, L::kRed), unpack(old, 8), unpack(old, L::kBlue), unpack(old, 24)};
        const Pixels4 out = Blend::apply(s, d, p);
        const Word4 packed = pack(out.r, L::kRed) | pack(out.g, 8) | pack(out.b, L::kBlue) | pack(out.a, 24);
        const Word4 written = load4<Word4>(pass + f) & p.writeMask;
        const Word4 merged = (packed & written) | (old & ~written);
        store4(row + i, merged);
    }
}

template <class Blend> constexpr std::array<ColorOutput::Kernel, 2> kernels() {
    return {&writeLanes<Blend, false>, &writeLanes<Blend, true>};
}

// Four pixels as bytes, and two pixels' channels as 16-bit lanes, in the
// target's channel order.
using Bytes16 = uint8_t __attribute__((vector_size(16)));
using Bytes8 = uint8_t __attribute__((vector_size(8)));
using Shorts8 = uint16_t __attribute__((vector_size(16)));

inline Shorts8 splat8(uint16_t value) {
    return Shorts8{value, value, value, value, value, value, value, value};
}

// Each pixel's alpha in all four of its lanes.
inline Shorts8 alphas(Shorts8 v) {
    return __builtin_shufflevector(v, v, 3, 3, 3, 3, 7, 7, 7, 7);
}

// A blend factor as bytes (the factor × 255); "colour" factors give each
// lane its own channel, which in the alpha lane is the alpha.
template <BlendFactor F> inline Shorts8 byteFactor(Shorts8 s, Shorts8 d) {
    const Shorts8 full = splat8(255);
    switch (F) {
    case BlendFactor::Zero:
        return splat8(0);
    case BlendFactor::One:
        return full;
    case BlendFactor::SourceColor:
        return s;
    case BlendFactor::OneMinusSourceColor:
        return full - s;
    case BlendFactor::SourceAlpha:
        return alphas(s);
    case BlendFactor::OneMinusSourceAlpha:
        return full - alphas(s);
    case BlendFactor::DestinationColor:
        return d;
    case BlendFactor::OneMinusDestinationColor:
        return full - d;
    case BlendFactor::DestinationAlpha:
        return alphas(d);
    case BlendFactor::OneMinusDestinationAlpha:
        return full - alphas(d);
    }
    return splat8(0);
}

// The float kernels' result for unorm source bytes: with every operand a
// byte / 255, a channel blends to the rational N / 255 for the integer
// N = s·fs + d·fd (factors as bytes), clamped to 255. The float arithmetic
// stays within 2^-12 of it, while N / 255 lies at least 1/510 from any
// rounding boundary (x.5), so rounding either gives floor((N + 127) / 255):
// here in 16-bit lanes, with N capped where the result reaches 255 and the
// division done by shifts, exact below 65535.
template <BlendFactor SourceRGB, BlendFactor SourceAlpha, BlendFactor DestinationRGB,
          BlendFactor DestinationAlpha>
inline Bytes8 blendBytes(Bytes8 source, Bytes8 destination) {
    const Shorts8 s = __builtin_convertvector(source, Shorts8);
    const Shorts8 d = __builtin_convertvector(destination, Shorts8);
    const Shorts8 alphaLanes = {0, 0, 0, 0xFFFF, 0, 0, 0, 0xFFFF};
    const Shorts8 fs =
        (byteFactor<SourceRGB>(s, d) & ~alphaLanes) | (byteFactor<SourceAlpha>(s, d) & alphaLanes);
    const Shorts8 fd =
        (byteFactor<DestinationRGB>(s, d) & ~alphaLanes) | (byteFactor<DestinationAlpha>(s, d) & alphaLanes);
    const Shorts8 p = s * fs;
    Shorts8 n = p + d * fd;
    n |= reinterpret_cast<Shorts8>(n < p); // an overflow saturates
    const Shorts8 cap = splat8(255 * 255);
    const Shorts8 over = reinterpret_cast<Shorts8>(n > cap);
    const Shorts8 x = ((n & ~over) | (cap & over)) + splat8(128);
    return __builtin_convertvector((x + (x >> 8)) >> 8, Bytes8);
}

template <BlendFactor SourceRGB, BlendFactor SourceAlpha, BlendFactor DestinationRGB,
          BlendFactor DestinationAlpha, bool TargetBgra, bool TexelsBgra>
void blendTexelRow(uint32_t* row, const uint8_t* texels, uint32_t n, uint32_t writeMask) {
    const uint32_t maskWords[4] = {writeMask, writeMask, writeMask, writeMask};
    const Bytes16 mask = load4<Bytes16>(maskWords);
    // Four pixels of `texels` onto `pixels`.
    auto blend4 = [&mask](uint8_t* pixels, const uint8_t* from) {
        Bytes16 source = load4<Bytes16>(from);
        if constexpr (TargetBgra != TexelsBgra)
            source =
                __builtin_shufflevector(source, source, 2, 1, 0, 3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15);
        const Bytes16 old = load4<Bytes16>(pixels);
        constexpr auto blend2 = blendBytes<SourceRGB, SourceAlpha, DestinationRGB, DestinationAlpha>;
        const Bytes8 low = blend2(__builtin_shufflevector(source, source, 0, 1, 2, 3, 4, 5, 6, 7),
                                  __builtin_shufflevector(old, old, 0, 1, 2, 3, 4, 5, 6, 7));
        const Bytes8 high = blend2(__builtin_shufflevector(source, source, 8, 9, 10, 11, 12, 13, 14, 15),
                                   __builtin_shufflevector(old, old, 8, 9, 10, 11, 12, 13, 14, 15));
        const Bytes16 blended =
            __builtin_shufflevector(low, high, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
        store4(pixels, (blended & mask) | (old & ~mask));
    };
    auto* pixels = reinterpret_cast<uint8_t*>(row);
    const uint32_t whole = n / 4 * 4;
    for (uint32_t i = 0; i < whole; i += 4)
        blend4(pixels + size_t(i) * 4, texels + size_t(i) * 4);
    if (whole == n)
        return;
    const size_t tail = size_t(n - whole) * 4;
    alignas(16) uint8_t lastPixels[16] = {}, lastTexels[16] = {};
    std::memcpy(lastPixels, pixels + size_t(whole) * 4, tail);
    std::memcpy(lastTexels, texels + size_t(whole) * 4, tail);
    blend4(lastPixels, lastTexels);
    std::memcpy(pixels + size_t(whole) * 4, lastPixels, tail);
}

template <BlendFactor A, BlendFactor B, BlendFactor C, BlendFactor D>
constexpr std::array<ColorOutput::TexelKernel, 4> texelKernels() {
    return {&blendTexelRow<A, B, C, D, false, false>, &blendTexelRow<A, B, C, D, false, true>,
            &blendTexelRow<A, B, C, D, true, false>, &blendTexelRow<A, B, C, D, true, true>};
}

using F = BlendFactor;
struct FixedKernel {
    BlendFactor factors[4]; // source RGB, source alpha, destination RGB, destination alpha
    std::array<ColorOutput::Kernel, 2> kernels; // RGBA8, BGRA8
    // Targets RGBA8, BGRA8, each from RGBA and BGRA texels.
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

void ColorOutput::setup(const RenderPipelineColorAttachmentDescriptor& attachment, PixelFormat targetFormat) {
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
    std::array<Kernel, 2> chosen = kernels<Replace>();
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
                texelKernels_ = {fixed.texelKernels[bgra ? 2 : 0], fixed.texelKernels[bgra ? 3 : 1]};
            }
        }
    }
    kernel_ = chosen[bgra ? 1 : 0];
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
    alignas(16) uint32_t tail[kSpanLanes] = {};
    std::memcpy(tail, row + whole, size_t(n - whole) * 4);
    kernel_(tail, kSpanLanes, color, whole, pass, params_);
    std::memcpy(row + whole, tail, size_t(n - whole) * 4);
}

} // namespace mtl::detail

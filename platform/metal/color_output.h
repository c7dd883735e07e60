// The colour output stage of the rasterizer (internal): clamps fragment
// colours to the unorm range, blends them with the attachment, applies the
// write mask and packs BGRA8 or RGBA8 pixels. Chosen once per draw; part of
// the rasterizer, on its thread.
#pragma once

#include "platform/metal/shader.h"
#include "platform/metal/states.h"

#include <array>

namespace mtl::detail {

class ColorOutput {
public:
    // With `wideRegisters`, write and blendTexels use AVX2 (same bytes);
    // only where hasWideRegisters().
    void setup(const RenderPipelineColorAttachmentDescriptor& attachment, PixelFormat targetFormat,
               bool wideRegisters = hasWideRegisters());
    static bool hasWideRegisters();
    // Writes `n` pixels of one row from the first `n` fragments; `pass` is
    // all-ones for fragments that passed the stencil test. `color` and
    // `pass` hold whole groups of kSpanLanes.
    void write(uint8_t* pixels, uint32_t n, const ColorSpan& color, const uint32_t* pass) const;
    // Every pixel written becomes the fragment's colour as it is (no blending
    // in effect, all channels written), and the target's layout is BGRA8.
    bool copiesSource() const { return copiesSource_; }
    bool bgra() const { return bgra_; }
    // Whether blendTexels can take fragments that are texels as they are:
    // blending with one of the renderer's twelve blend modes.
    bool blendsTexels() const { return texelKernels_[0] != nullptr; }
    // Writes `n` pixels of one row from `n` texels taken as the fragments'
    // colours (RGBA8, or BGRA8 when `texelsBgra`), in integer arithmetic
    // that gives write's bytes exactly; every fragment passes.
    void blendTexels(uint8_t* pixels, const uint8_t* texels, bool texelsBgra, uint32_t n) const;

    struct Params {
        BlendFactor factors[2][4]; // source, destination; per channel R, G, B, A
        uint32_t writeMask;        // bits of the pixel that are written
    };
    // Writes `lanes` pixels at `row` from the fragments and `pass` entries
    // that start at lane `first`.
    using Kernel = void (*)(uint32_t* row, uint32_t lanes, const ColorSpan& color, uint32_t first,
                            const uint32_t* pass, const Params& params);
    using TexelKernel = void (*)(uint32_t* row, const uint8_t* texels, uint32_t n, uint32_t writeMask);

private:
    Kernel kernel_ = nullptr;
    // From RGBA8 and BGRA8 texels; null without an exact integer kernel.
    std::array<TexelKernel, 2> texelKernels_{};
    Params params_{};
    bool copiesSource_ = false;
    bool bgra_ = false;
};

} // namespace mtl::detail

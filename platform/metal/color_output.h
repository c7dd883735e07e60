// The colour output stage of the rasterizer (internal): clamps fragment
// colours to the unorm range, blends them with the attachment, applies the
// write mask and packs BGRA8 or RGBA8 pixels. Chosen once per draw; part of
// the rasterizer, on its thread.
#pragma once

#include "platform/metal/shader.h"
#include "platform/metal/states.h"

namespace mtl::detail {

class ColorOutput {
public:
    void setup(const RenderPipelineColorAttachmentDescriptor& attachment, PixelFormat targetFormat);
    // Writes `n` pixels of one row from the first `n` fragments; `pass` is
    // all-ones for fragments that passed the stencil test. `color` and
    // `pass` hold whole groups of kSpanLanes.
    void write(uint8_t* pixels, uint32_t n, const ColorSpan& color, const uint32_t* pass) const;

    struct Params {
        BlendFactor factors[2][4]; // source, destination; per channel R, G, B, A
        uint32_t writeMask;        // bits of the pixel that are written
    };
    using Kernel = void (*)(uint32_t* row, uint32_t lanes, const ColorSpan& color, const uint32_t* pass,
                            const Params& params);

private:
    Kernel kernel_ = nullptr;
    Params params_{};
};

} // namespace mtl::detail

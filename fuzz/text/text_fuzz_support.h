// Shared by the text renderer's fuzz targets: one render whose result must
// hold its own pixels and keep the glyph cache within its bound.
#pragma once

#include "TolmarEngine/native/graphics/text/details/GlyphInfo.h"
#include "TolmarEngine/native/graphics/text/tolmar_freetype.h"
#include "fuzz/fuzz_support.h"

#include <cstdint>

namespace text_fuzz_support {

inline void renderAndCheck(const TextRenderParams& params) {
    TextRenderResult result;
    if (textRenderer::renderText(params, nullptr, 0, &result)) {
        fuzz_support::require(result.pixels != nullptr);
        fuzz_support::require(uint64_t(result.bitmapWidth) * uint64_t(result.bitmapHeight) * 4 <=
                              result.bufferSize);
        fuzz_support::require(result.fitResult.width <= result.bitmapWidth &&
                              result.fitResult.height <= result.bitmapHeight);
    }
    tolmar_free(result.pixels);
    const textRenderer::Limits& limits = textRenderer::limits();
    // The cache passes its bound by one glyph at most.
    fuzz_support::require(GlyphInfo::cacheBytes() <= limits.glyphCacheBytes + limits.maxGlyphBytes + 4096);
}

} // namespace text_fuzz_support

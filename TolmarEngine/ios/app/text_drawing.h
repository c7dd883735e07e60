// The platform's text drawing behind the engine's renderGlyph slot: lays a
// text out in the requested font (shrinking it to the height when asked, or
// cutting it at the tail), and paints it into a premultiplied RGBA bitmap, in
// the caller's buffer when it is large enough, else in a new tolmar_malloc
// block the caller then owns. Any one thread at a time (the glyph builder's).
#pragma once

#include "TolmarEngine/native/graphics/text/TextRenderParams.h"

#include <cstdint>

namespace text_drawing {

// A bitmap needing more than this many bytes is refused.
constexpr uint64_t kMaxBitmapBytes = 64ull << 20;

// The bitmap for a laid-out text of w × h pixels: h gains 0.01, sides are
// rounded up (to powers of two when asked) and at least 1; the text's own
// sizes are truncated.
struct BitmapSize {
    uint64_t width = 0, height = 0;
    int textWidth = 0, textHeight = 0;
};
BitmapSize bitmapSizeFor(double w, double h, bool powerOfTwo);

// False, leaving the result untouched, when nothing was drawn.
bool renderText(const TextRenderParams* params, void* buffer, unsigned bufferSize, TextRenderResult* result);

} // namespace text_drawing

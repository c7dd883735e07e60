// The engine's text renderer: fonts over FreeType, inline markup, bidi over
// FriBidi, line breaking, shrinking to fit, ellipsis and drawing into a 32-bit
// bitmap; and the text batcher's switch. Main thread, or under the materials'
// text lock; the box list and the right-to-left flag are valid until the next
// render, a pixel block returned in the result is the caller's.
#pragma once

#include "TolmarEngine/native/core/FreetypeHeap.h"
#include "TolmarEngine/native/graphics/text/TextRenderParams.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace textRenderer {

struct BoxRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// What one font or text may cost: both come with downloaded content, so the
// time and memory they take are bounded here, never by what they claim.
struct Limits {
    // Larger requested sizes, and larger sizes in markup, are drawn at this size.
    int maxGlyphPixelSize = 1024;
    // A glyph whose coverage bitmap would be larger is left out, with an error.
    unsigned maxGlyphBytes = 4u << 20;
    // Glyph bitmaps kept between texts; the least recently used go first.
    size_t glyphCacheBytes = 32u << 20;
    // FreeType's own heap (faces, sizes, hinting state, rasters): a font or
    // size that would take more is refused memory.
    size_t freetypeBytes = freetype_heap::kDefaultCeiling;
    // Longer texts (tags included), and texts with more markup tags, are refused.
    unsigned maxTextCodePoints = 16384;
    unsigned maxMarkupTags = 1024;
};
// Takes effect from the next glyph drawn and the next text rendered.
void setLimits(const Limits& limits);
const Limits& limits();
// What FreeType holds now, within `freetypeBytes`.
size_t freetypeBytesInUse();

bool init();
void shutdown();
bool loadFont(const char* name, const char* path);
bool renderText(const TextRenderParams& params, void* buffer, unsigned bufferSize, TextRenderResult* result);
// The inline boxes of the last render, in text order, in the bitmap's pixels.
const std::vector<BoxRect>& getBoxRects();
bool wasRightToLeft();
// The code points of the last render in the order they were drawn (lines in
// visual order), shaping and "..." included.
const std::vector<uint32_t>& getDrawnCodePoints();

// Outside text shown literally: '<' and '[' become reserved code points that
// no tag scan takes as tags and the renderer draws as '<' and '['.
constexpr char32_t kLiteralLess = 0xE03C;
constexpr char32_t kLiteralBracket = 0xE05B;
std::string escapeMarkup(const std::string& text);

} // namespace textRenderer

namespace textBatcher {
void init();
void shutdown();
// Whether rendered texts may share sheet textures; nothing turns it on.
bool isEnabled();
} // namespace textBatcher

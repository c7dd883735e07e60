// The engine's text renderer: fonts over FreeType, inline markup, bidi over
// FriBidi, line breaking, shrinking to fit, ellipsis and drawing into a 32-bit
// bitmap; and the text batcher's switch. Main thread, or under the materials'
// text lock; the box list and the right-to-left flag are valid until the next
// render, a pixel block returned in the result is the caller's.
#pragma once

#include "TolmarEngine/native/graphics/text/TextRenderParams.h"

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

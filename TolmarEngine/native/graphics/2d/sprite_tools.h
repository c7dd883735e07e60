// One-call creation of aligned sprites, animated sprites and text sprites for
// pictures and texts placed outside the UI tree. Main thread only; the caller
// owns the returned sprite and ends it with Sprite::destroy.
#pragma once

#include "TolmarEngine/native/graphics/text/TextRenderParams.h"

#include <glm/vec2.hpp>

#include <cstdint>

class Sprite;
class AnimSprite;

namespace tools {

// Alignment flags: the given position is where this part of the sprite lands.
// Right wins over horizontal centre, bottom over vertical centre.
enum SpriteAlign : unsigned {
    SPRITE_ALIGN_RIGHT = 0x2,
    SPRITE_ALIGN_BOTTOM = 0x8,
    SPRITE_ALIGN_HCENTER = 0x10,
    SPRITE_ALIGN_VCENTER = 0x20,
};

// Without the material (or sprite) the program stops unless ignoreAssert is
// set; then null.
Sprite* createSprite(const char* materialName, int layer, const glm::vec2& position, unsigned spriteFlags,
                     unsigned alignFlags, bool ignoreAssert);
AnimSprite* createAnimSprite(int animationId, int layer, const glm::vec2& position, unsigned spriteFlags,
                             unsigned alignFlags, bool ignoreAssert);

// Renders the text into a material of its own (the sprite holds its only
// reference); null when the render fails. `options` gives the rest of the
// request (area, alignment, lines, ellipsis); its text, font and colour fields
// are replaced.
Sprite* createText(const char* text, int layer, const glm::vec2& position, unsigned spriteFlags,
                   const char* fontName, int fontSize, uint32_t colour, unsigned alignFlags,
                   const TextRenderParams& options = {});
// The same for a wide (UTF-32) text.
Sprite* createText(const wchar_t* text, int layer, const glm::vec2& position, unsigned spriteFlags,
                   const char* fontName, int fontSize, uint32_t colour, unsigned alignFlags,
                   const TextRenderParams& options = {});

} // namespace tools

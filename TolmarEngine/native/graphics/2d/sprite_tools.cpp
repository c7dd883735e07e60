#include "TolmarEngine/native/graphics/2d/sprite_tools.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/graphics/2d/AnimSprite.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/tools/string_tools.h"

namespace tools {

namespace {

glm::vec2 alignedPosition(const glm::vec2& position, const glm::vec2& size, unsigned alignFlags) {
    glm::vec2 result = position;
    if (alignFlags & SPRITE_ALIGN_RIGHT)
        result.x -= size.x;
    else if (alignFlags & SPRITE_ALIGN_HCENTER)
        result.x -= size.x * 0.5f;
    if (alignFlags & SPRITE_ALIGN_BOTTOM)
        result.y -= size.y;
    else if (alignFlags & SPRITE_ALIGN_VCENTER)
        result.y -= size.y * 0.5f;
    return result;
}

void place(Sprite* sprite, const glm::vec2& position, unsigned spriteFlags, unsigned alignFlags) {
    sprite->setPosition(alignedPosition(position, sprite->getSize(), alignFlags));
    sprite->setFlags(spriteFlags);
}

Sprite* createTextSprite(const TextRenderParams& request, const char* textForLog, int layer,
                         const glm::vec2& position, unsigned spriteFlags, unsigned alignFlags) {
    Material* material = Material::createText(request);
    if (!material) {
        LOG_ERROR("Could not render text '%s' with fontName '%s'", textForLog,
                  request.fontName ? request.fontName : "");
        return nullptr;
    }
    Sprite* sprite = Sprite::create(material, layer);
    TOLMAR_ASSERT(sprite);
    material->release();
    place(sprite, position, spriteFlags, alignFlags);
    return sprite;
}

TextRenderParams textRequest(const TextRenderParams& options, const void* text, bool utf32,
                             const char* fontName, int fontSize, uint32_t colour) {
    TextRenderParams request = options;
    request.text = text;
    request.utf32 = utf32;
    request.fontName = fontName;
    request.size = fontSize;
    request.color = colour;
    return request;
}

} // namespace

Sprite* createSprite(const char* materialName, int layer, const glm::vec2& position, unsigned spriteFlags,
                     unsigned alignFlags, bool ignoreAssert) {
    Material* mat = Material::get(materialName);
    if (!mat) {
        LOG_ERROR("Could not get material '%s' from atlas", materialName ? materialName : "");
        TOLMAR_ASSERT(mat || ignoreAssert);
        return nullptr;
    }
    Sprite* sprite = Sprite::create(mat, layer);
    TOLMAR_ASSERT(sprite || ignoreAssert);
    if (sprite)
        place(sprite, position, spriteFlags, alignFlags);
    return sprite;
}

AnimSprite* createAnimSprite(int animationId, int layer, const glm::vec2& position, unsigned spriteFlags,
                             unsigned alignFlags, bool ignoreAssert) {
    AnimSprite* sprite = AnimSprite::create(animationId, layer);
    TOLMAR_ASSERT(sprite || ignoreAssert);
    if (sprite)
        place(sprite, position, spriteFlags, alignFlags);
    return sprite;
}

Sprite* createText(const char* text, int layer, const glm::vec2& position, unsigned spriteFlags,
                   const char* fontName, int fontSize, uint32_t colour, unsigned alignFlags,
                   const TextRenderParams& options) {
    return createTextSprite(textRequest(options, text, false, fontName, fontSize, colour), text ? text : "",
                            layer, position, spriteFlags, alignFlags);
}

Sprite* createText(const wchar_t* text, int layer, const glm::vec2& position, unsigned spriteFlags,
                   const char* fontName, int fontSize, uint32_t colour, unsigned alignFlags,
                   const TextRenderParams& options) {
    static_assert(sizeof(wchar_t) == 4, "wide texts are UTF-32");
    const std::string utf8 = text ? string_tools::wideToUtf8(text) : std::string();
    return createTextSprite(textRequest(options, text, true, fontName, fontSize, colour), utf8.c_str(), layer,
                            position, spriteFlags, alignFlags);
}

} // namespace tools

#include "TolmarEngine/native/graphics/2d/SSI/SSISpriteDefault.h"

#include "TolmarEngine/native/graphics/render/VertexDecl.h"

namespace {

// Uniform slots of the sprite functions: the projection at vertex buffer 1,
// the texture at unit 0.
constexpr int kSpriteProjMatHandle = 1;
constexpr int kSpriteTextureHandle = 0;

ssi_detail::SharedKind gSpriteKind;

} // namespace

bool SSISpriteDefault::init() {
    static const char* const kAttribs[] = {"position", "texCoord", "color"};
    const VertexDecl decl = VertexDecl::make({{VU_POSITION, 2}, {VU_TEXCOORD, 2}, {VU_COLOR, 4}});
    return gSpriteKind.init("sprite", "vertexSprite", "fragmentSprite", decl, kAttribs, 3,
                            []() -> SpriteShaderInfo* { return new SSISpriteDefault(); });
}

void SSISpriteDefault::shutdown() {
    gSpriteKind.shutdown();
}

SpriteShaderInfo* SSISpriteDefault::obtain() {
    return gSpriteKind.obtain();
}

void SSISpriteDefault::apply(Sprite*, const glm::mat4& projection, const void* vertexSource) {
    ssi_detail::bindWithProjection(gSpriteKind.shader, projection, vertexSource, kSpriteProjMatHandle,
                                   kSpriteTextureHandle);
}

bool SSISpriteDefault::isCompatible(const SpriteShaderInfo* other) const {
    return other->getType() == getType();
}

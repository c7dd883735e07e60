#include "TolmarEngine/native/graphics/2d/SSI/SSISpriteBatching.h"

#include "TolmarEngine/native/graphics/render/VertexDecl.h"

namespace {

// Slots of the sprite vertex function and the colour fragment function: the
// projection at vertex buffer 1, "u_color" at fragment buffer 1.
constexpr int kBatchingProjMatHandle = 1;
constexpr int kBatchingColorHandle = 1;

ssi_detail::SharedKind gBatchingKind;

} // namespace

bool SSISpriteBatching::init() {
    static const char* const kAttribs[] = {"position", "texCoord", "color"};
    const VertexDecl decl = VertexDecl::make({{VU_POSITION, 2}, {VU_TEXCOORD, 2}, {VU_COLOR, 4}});
    return gBatchingKind.init("sprite_batching", "vertexSprite", "fragmentSpriteColor", decl, kAttribs, 3,
                              []() -> SpriteShaderInfo* { return new SSISpriteBatching(); });
}

void SSISpriteBatching::shutdown() {
    gBatchingKind.shutdown();
}

SpriteShaderInfo* SSISpriteBatching::obtain() {
    return gBatchingKind.obtain();
}

void SSISpriteBatching::apply(Sprite* sprite, const glm::mat4& projection, const void* vertexSource) {
    ssi_detail::applyMesh(gBatchingKind.shader, sprite, projection, vertexSource, kBatchingProjMatHandle,
                          kBatchingColorHandle);
}

bool SSISpriteBatching::isCompatible(const SpriteShaderInfo* other) const {
    return other->getType() == getType();
}

#include "TolmarEngine/native/graphics/2d/SSI/SSISpriteStencil.h"

#include "TolmarEngine/native/graphics/render/VertexDecl.h"

namespace {

// The stencil functions read positions only; the projection is at vertex
// buffer 1.
constexpr int kStencilProjMatHandle = 1;

ssi_detail::SharedKind gStencilKind;

} // namespace

bool SSISpriteStencil::init() {
    static const char* const kAttribs[] = {"position"};
    const VertexDecl decl = VertexDecl::make({{VU_POSITION, 2}});
    return gStencilKind.init("stencil", "vertexStencil", "fragmentStencil", decl, kAttribs, 1,
                             []() -> SpriteShaderInfo* { return new SSISpriteStencil(); });
}

void SSISpriteStencil::shutdown() {
    gStencilKind.shutdown();
}

SpriteShaderInfo* SSISpriteStencil::obtain() {
    return gStencilKind.obtain();
}

void SSISpriteStencil::apply(Sprite*, const glm::mat4& projection, const void* vertexSource) {
    ssi_detail::bindWithProjection(gStencilKind.shader, projection, vertexSource, kStencilProjMatHandle, -1);
}

bool SSISpriteStencil::isCompatible(const SpriteShaderInfo* other) const {
    return other->getType() == getType();
}

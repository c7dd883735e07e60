#include "TolmarEngine/native/graphics/2d/SSI/SSISpriteMesh.h"

#include "TolmarEngine/native/graphics/render/VertexDecl.h"

namespace {

// Slots of the mesh functions: the MVP at vertex buffer 2, the colour at
// fragment buffer 1.
constexpr int kMeshMvpHandle = 2;
constexpr int kMeshColorHandle = 1;

ssi_detail::SharedKind gMeshKind;

} // namespace

bool SSISpriteMesh::init() {
    static const char* const kAttribs[] = {"position", "texCoord"};
    const VertexDecl decl = VertexDecl::make({{VU_POSITION, 2}, {VU_TEXCOORD, 2}});
    return gMeshKind.init("mesh_sprite", "vertexSpriteMesh", "fragmentSpriteMesh", decl, kAttribs, 2,
                          []() -> SpriteShaderInfo* { return new SSISpriteMesh(); });
}

void SSISpriteMesh::shutdown() {
    gMeshKind.shutdown();
}

SpriteShaderInfo* SSISpriteMesh::obtain() {
    return gMeshKind.obtain();
}

void SSISpriteMesh::apply(Sprite* sprite, const glm::mat4& projection, const void* vertexSource) {
    ssi_detail::applyMesh(gMeshKind.shader, sprite, projection, vertexSource, kMeshMvpHandle, kMeshColorHandle);
}

// Every mesh is its own draw.
bool SSISpriteMesh::isCompatible(const SpriteShaderInfo*) const {
    return false;
}

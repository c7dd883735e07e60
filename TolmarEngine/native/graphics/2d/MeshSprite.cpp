#include "TolmarEngine/native/graphics/2d/MeshSprite.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/graphics/render/Mesh.h"
#include "TolmarEngine/native/graphics/render/Texture.h"

MeshSprite* MeshSprite::create(Mesh* mesh, Texture* texture, int layer) {
    return new MeshSprite(mesh, texture, layer);
}

MeshSprite::MeshSprite(Mesh* mesh, Texture* texture, int layer)
    : Sprite(layer), mMesh(mesh), mTexture(texture) {
    if (mMesh) {
        mMesh->addRef();
        mSize = glm::vec2(mMesh->getBoundsSize());
    }
    if (mTexture)
        mTexture->addRef();
}

MeshSprite::~MeshSprite() {
    if (mMesh)
        mMesh->release();
    if (mTexture)
        mTexture->release();
}

void MeshSprite::setStaticBatching(bool) {
    TOLMAR_SOFT_ASSERT(!"Not available!");
}

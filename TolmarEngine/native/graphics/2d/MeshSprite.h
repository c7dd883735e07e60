// A sprite that draws a mesh with one texture instead of a quad, as static
// batches do. Main thread only; it holds a reference to its mesh and texture.
#pragma once

#include "TolmarEngine/native/graphics/2d/Sprite.h"

class Mesh;
class Texture;

class MeshSprite : public Sprite {
public:
    static void init() {}
    static void shutdown() {}

    static MeshSprite* create(Mesh* mesh, Texture* texture, int layer);

    int getType() const override { return 1; }
    // Not available for mesh sprites (reported).
    void setStaticBatching(bool on) override;

    Mesh* getMesh() const { return mMesh; }
    Texture* getTexture() const { return mTexture; }

protected:
    MeshSprite(Mesh* mesh, Texture* texture, int layer);
    ~MeshSprite() override;

private:
    Mesh* mMesh;
    Texture* mTexture;
};

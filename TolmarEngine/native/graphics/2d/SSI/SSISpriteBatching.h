// The shader info of static batches over the "sprite_batching" shader: one shared instance, loaded while
// the renderer starts. Main thread only; obtain hands the caller one reference
// to the shared instance.
#pragma once

#include "TolmarEngine/native/graphics/2d/SSI/SpriteShaderInfo.h"

class SSISpriteBatching : public SpriteShaderInfo {
public:
    static bool init();
    static void shutdown();
    // Null (logged) while the kind is not initialised.
    static SpriteShaderInfo* obtain();

    // The sprite is the MeshSprite being drawn.
    void apply(Sprite* sprite, const glm::mat4& projection, const void* vertexSource) override;
    bool isCompatible(const SpriteShaderInfo* other) const override;
    int getType() const override { return SSIT_BATCHING; }
};

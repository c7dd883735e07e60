// The default sprite shader info: one shared instance over the "sprite" shader,
// loaded while the renderer starts. Main thread only; obtain hands the caller
// one reference to the shared instance.
#pragma once

#include "TolmarEngine/native/graphics/2d/SSI/SpriteShaderInfo.h"

class SSISpriteDefault : public SpriteShaderInfo {
public:
    static bool init();
    static void shutdown();
    // Null (logged) while the kind is not initialised.
    static SpriteShaderInfo* obtain();

    void apply(Sprite* sprite, const glm::mat4& projection, const void* vertexSource) override;
    bool isCompatible(const SpriteShaderInfo* other) const override;
    int getType() const override { return SSIT_DEFAULT; }
};

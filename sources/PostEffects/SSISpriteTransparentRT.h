// The transparent render-target sprite shader info (kind 104, program
// "sprite_transparent_rt"): draws render-target images as they are stored.
// One shared object for the whole run. Main thread only; obtain hands the
// caller one more reference to it.
#pragma once

#include "TolmarEngine/native/graphics/2d/SSI/SpriteShaderInfo.h"

class SSISpriteTransparentRT : public SpriteShaderInfo {
public:
    static constexpr int kType = 104;

    static bool init();
    // The shared object stays, for the users that still hold it.
    static void shutdown();
    // Null (logged) while the program is not loaded.
    static SSISpriteTransparentRT* obtain();

    void apply(Sprite* sprite, const glm::mat4& projection, const void* binding) override;
    bool isCompatible(const SpriteShaderInfo* other) const override;
    int getType() const override { return kType; }
};

// The alpha-clamp sprite shader info (kind 101, program "clamp_alpha_sprite"):
// the sprite's alpha is kept between mMinAlpha and mMaxAlpha. Main thread
// only; obtain hands the caller a new object with one reference.
#pragma once

#include "TolmarEngine/native/graphics/2d/SSI/SpriteShaderInfo.h"

class SSISpriteAlphaClamp : public SpriteShaderInfo {
public:
    static constexpr int kType = 101;
    // Bounds closer than this count as equal for batching.
    static constexpr float kTolerance = 0.001f;

    static bool init();
    static void shutdown();
    // Bounds 0 to 1; null (logged) while the program is not loaded.
    static SSISpriteAlphaClamp* obtain();

    void apply(Sprite* sprite, const glm::mat4& projection, const void* binding) override;
    bool isCompatible(const SpriteShaderInfo* other) const override;
    int getType() const override { return kType; }

    // Users set the bounds directly.
    float mMaxAlpha = 1.0f;
    float mMinAlpha = 0.0f;
};

// The blur sprite shader info (kind 102, program "sprite_blur"): one blur pass
// along a direction, four texture-coordinate offsets of the instance's step
// in texels. Main thread only; obtain hands the caller a new object with one
// reference.
#pragma once

#include "TolmarEngine/native/graphics/2d/SSI/SpriteShaderInfo.h"

#include <glm/vec2.hpp>

class SSISpriteBlur : public SpriteShaderInfo {
public:
    static constexpr int kType = 102;
    static constexpr unsigned kNumOffsets = 4;
    // The texel size when no texture with a size is bound.
    static constexpr float kDefaultTexel = 0.001f;

    static bool init();
    // Drops the shared program; instances stay but no longer draw.
    static void shutdown();
    // Step (1, 0); null (logged) while the program is not loaded.
    static SSISpriteBlur* obtain();

    void setStep(float x, float y) { mStep = {x, y}; }
    const glm::vec2& getStep() const { return mStep; }

    // The offsets for texture unit 0 as the renderer has it bound.
    void computeOffsets(glm::vec2 (&offsets)[kNumOffsets]) const;

    void apply(Sprite* sprite, const glm::mat4& projection, const void* binding) override;
    // Any two blurs batch together, whatever their steps.
    bool isCompatible(const SpriteShaderInfo* other) const override;
    int getType() const override { return kType; }

private:
    glm::vec2 mStep{1.0f, 0.0f};
};

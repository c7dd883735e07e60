// The colour-matrix sprite shader info: hue, saturation and brightness effects
// over the "hue_sprite" shader, one instance per sprite. Main thread only;
// obtain hands the caller a new instance with one reference.
#pragma once

#include "TolmarEngine/native/graphics/2d/SSI/SpriteShaderInfo.h"

class SSISpriteColorMatrix : public SpriteShaderInfo {
public:
    static bool init();
    static void shutdown();
    // A new instance with the identity matrix; null (logged) while the kind is
    // not initialised.
    static SpriteShaderInfo* obtain();
    // The sprite's colour-matrix shader info, made and set when it has another
    // kind; the sprite holds the reference, so the caller takes none. Null
    // while the kind is not initialised.
    static SSISpriteColorMatrix* attachTo(Sprite* sprite);

    // Hue in radians; saturation −1 and brightness 0 leave colours unchanged.
    void setHSB(float hue, float saturation, float brightness);
    const glm::mat4& getMatrix() const { return mMatrix; }

    void apply(Sprite* sprite, const glm::mat4& projection, const void* vertexSource) override;
    bool isCompatible(const SpriteShaderInfo* other) const override;
    int getType() const override { return SSIT_COLOR_MATRIX; }

private:
    glm::mat4 mMatrix{1.0f};
};

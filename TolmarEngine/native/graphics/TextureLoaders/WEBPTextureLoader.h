// The WebP reader over libwebp: RGBA8888 for images with alpha, RGB888
// otherwise. The texels are allocated only once the headers and the first
// rows have decoded. Same threading and ownership as TextureLoader.
#pragma once

#include "TolmarEngine/native/graphics/TextureLoader.h"

class WEBPTextureLoader : public TextureLoader {
public:
    int getType() const override { return ltWEBP; }
    bool isCacheable() const override { return true; }

protected:
    void decode(void* data, unsigned size) override;
};

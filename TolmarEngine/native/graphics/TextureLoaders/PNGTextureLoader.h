// The PNG reader over libpng: palette, low-bit grey and transparency are
// expanded and 16-bit samples stripped, giving RGB888 or RGBA8888 texels. A
// chunk running past the end of the file, or image data too short to inflate
// to the declared pixels, is refused before the texels are allocated. Same
// threading and ownership as TextureLoader.
#pragma once

#include "TolmarEngine/native/graphics/TextureLoader.h"

class PNGTextureLoader : public TextureLoader {
public:
    int getType() const override { return ltPNG; }

protected:
    void decode(void* data, unsigned size) override;

private:
    void readPNGData(const uint8_t* data, unsigned size);
};

// The JPEG reader, which refuses every file (status 8), and its module start
// and stop for the engine's start-up (main thread). Same threading and
// ownership as TextureLoader.
#pragma once

#include "TolmarEngine/native/graphics/TextureLoaders/RefusingTextureLoader.h"

class JPGTextureLoader : public RefusingTextureLoader {
public:
    // Nothing to set up: the reader keeps no state.
    static void init() {}
    static void shutdown() {}

    int getType() const override { return ltJPG; }
};

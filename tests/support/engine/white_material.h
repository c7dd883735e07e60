// The white material the game's UI library makes at its set-up
// ("_white_4x4_", a 4 x 4 opaque white texture), for a test that draws the
// game's UI or battle views without starting the library. Main thread, on a
// running engine.
#pragma once

#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/graphics/render/Texture.h"

namespace test_support {

// The caller holds the material's one reference and releases it before the
// engine stops.
inline Material* makeWhiteMaterial() {
    Texture* texture = Texture::create(TF_RGBA8888, 4, 4, 0xFFFFFFFFu, "_white_4x4_");
    Material* white = Material::create(texture, "_white_4x4_");
    texture->release();
    return white;
}

} // namespace test_support

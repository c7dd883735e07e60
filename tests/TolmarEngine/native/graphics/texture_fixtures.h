// Where the texture and atlas fixtures live (made by
// tests/fixtures/textures/make_fixtures.py).
#pragma once

#include <string>

namespace texture_fixtures {
inline const std::string kDir = TOLMAR_SOURCE_DIR "/tests/fixtures/textures";
} // namespace texture_fixtures

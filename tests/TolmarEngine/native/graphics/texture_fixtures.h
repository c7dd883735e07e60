// Where the texture and atlas fixtures live (made by
// tests/fixtures/textures/make_fixtures.py).
#pragma once
#include "tests/support/base/paths.h"

#include <string>

namespace texture_fixtures {
inline const std::string kDir = test_support::sourceDir() + "/tests/fixtures/textures";
} // namespace texture_fixtures

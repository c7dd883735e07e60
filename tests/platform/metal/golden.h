// Golden frames of the software device: exact comparison with the PNGs under
// tests/fixtures/golden/metal (see tests/support/engine/golden.h).
#pragma once

#include "tests/support/engine/golden.h"

namespace metal_test {

inline void expectMatchesGolden(const png_io::Image& actual, const std::string& name) {
    test_support::expectMatchesGolden(actual, "metal", name);
}

} // namespace metal_test

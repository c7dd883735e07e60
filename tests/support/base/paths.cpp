#include "tests/support/base/paths.h"

namespace test_support {

const std::string& sourceDir() {
    static const std::string path = TOLMAR_CHECKOUT_DIR;
    return path;
}

const std::string& binaryDir() {
    static const std::string path = TOLMAR_BUILD_DIR;
    return path;
}

} // namespace test_support

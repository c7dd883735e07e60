#include "tests/support/base/paths.h"

#include <filesystem>
#include <system_error>

namespace test_support {

const std::string& sourceDir() {
    static const std::string path = TOLMAR_CHECKOUT_DIR;
    return path;
}

const std::string& binaryDir() {
    static const std::string path = TOLMAR_BUILD_DIR;
    return path;
}

bool copyPlaceholderData(const std::string& to) {
    std::error_code error;
    std::filesystem::copy(binaryDir() + "/placeholder_data", to,
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing,
                          error);
    return !error;
}

} // namespace test_support

#include "tests/support/base/paths.h"

#include <stdlib.h>

#include <cerrno>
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

std::filesystem::path makeTempDir(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "XXXXXX")).string();
    if (!mkdtemp(pattern.data()))
        throw std::filesystem::filesystem_error("mkdtemp", pattern, std::error_code(errno, std::generic_category()));
    return pattern;
}

} // namespace test_support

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
    // Links, not copies: some 570 files per test, which the engine only reads.
    // Copies where the folder is on another file system than the build tree.
    const std::filesystem::path from = binaryDir() + "/placeholder_data";
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(from, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        const std::filesystem::path target = to / it->path().lexically_relative(from);
        if (it->is_directory(error)) {
            std::filesystem::create_directories(target, error);
            continue;
        }
        std::filesystem::remove(target, error);
        if (error)
            break;
        std::filesystem::create_hard_link(it->path(), target, error);
        if (error == std::errc::cross_device_link)
            std::filesystem::copy_file(it->path(), target, error);
    }
    return !error;
}

std::filesystem::path makeTempDir(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "XXXXXX")).string();
    if (!mkdtemp(pattern.data()))
        throw std::filesystem::filesystem_error("mkdtemp", pattern, std::error_code(errno, std::generic_category()));
    return pattern;
}

} // namespace test_support

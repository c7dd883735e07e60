// Where the checkout and the build tree are, for tests and benchmarks that
// read fixtures or start programs. Any thread. The paths are compiled into one
// object only, so no other object depends on where the checkout lies and a
// fresh clone reuses them from the compiler cache.
#pragma once

#include <filesystem>
#include <string>

namespace test_support {
const std::string& sourceDir();
const std::string& binaryDir();
// Copies the game's placeholder data, as the build made it, into `to` (which
// the caller owns and may change); answers false when a file cannot be copied.
bool copyPlaceholderData(const std::string& to);
// A new empty folder "<prefix>" plus six unique characters under the
// temporary directory (mkdtemp), so no folder another test left behind is
// ever reused; the caller removes it. Throws on failure.
std::filesystem::path makeTempDir(const std::string& prefix);
} // namespace test_support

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
// Puts the game's placeholder data, as the build made it, into `to`, over
// what `to` holds. Its folders are the caller's; its files may be links to
// the build tree's, so a caller replaces such a file (removes it, then
// writes anew) and never writes into it. Answers false when a file cannot be
// linked or copied.
bool copyPlaceholderData(const std::string& to);
// A new empty folder "<prefix>" plus six unique characters under the
// temporary directory (mkdtemp), so no folder another test left behind is
// ever reused; the caller removes it. Throws on failure.
std::filesystem::path makeTempDir(const std::string& prefix);
} // namespace test_support

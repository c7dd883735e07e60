// Files whose copy on disk is behind what the process holds: their last write
// failed (a full disk, a folder gone) and none has succeeded since. A process
// that ends with one has lost the player's data and says so in its exit.
// Any thread; the list is a copy.
#pragma once

#include <string>
#include <vector>

namespace unsaved_files {

// `reason` says why, as the system gave it.
void writeFailed(const std::string& path, const std::string& reason);
void written(const std::string& path);

// "path: reason", one a file, in the order they first failed.
std::vector<std::string> list();

namespace testing {
void clear();
} // namespace testing

} // namespace unsaved_files

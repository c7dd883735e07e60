// Files of the home found damaged when they were read. Their owner keeps what
// could be read of one; the file itself is moved aside beside it, never
// overwritten, so nothing it held is lost, and the game tells the player what
// he lost the use of. Any thread; the list is a copy.
#pragma once

#include <string>
#include <vector>

namespace damaged_files {

// What the file held, for the player's notice.
enum class Holds { Purchases, Progress };

struct File {
    std::string path;
    // Where the damaged file now is; empty when it could not be moved.
    std::string keptAs;
    Holds holds;
};

// Moves the file at `path` to the first free name of "<path>.unreadable",
// "<path>.unreadable-2", ... and logs it at warning level with `why` (what is
// wrong with it, as "holds a line it cannot read"). Answers the new name,
// empty when the file could not be moved (it then stays where it is).
std::string setAside(const std::string& path, Holds holds, const std::string& why);

// In the order they were set aside.
std::vector<File> list();

namespace testing {
void clear();
} // namespace testing

} // namespace damaged_files

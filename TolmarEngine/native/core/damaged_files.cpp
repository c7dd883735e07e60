#include "TolmarEngine/native/core/damaged_files.h"

#include "TolmarEngine/native/core/prerequisites.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <sys/stat.h>

namespace damaged_files {
namespace {

struct State {
    std::mutex mutex;
    std::vector<File> files;
};

State& state() {
    // Never destroyed: a file may be set aside while the process exits.
    static auto* instance = new State;
    return *instance;
}

bool exists(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0;
}

} // namespace

std::string setAside(const std::string& path, Holds holds, const std::string& why) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    // An earlier damaged copy is kept too: it may hold what this one lacks.
    std::string aside = path + ".unreadable";
    for (int n = 2; exists(aside); ++n)
        aside = path + ".unreadable-" + std::to_string(n);
    if (std::rename(path.c_str(), aside.c_str()) != 0) {
        LOG_WARNING("'%s' %s, and it could not be kept aside as '%s': %s\n", path.c_str(), why.c_str(),
                    aside.c_str(), std::strerror(errno));
        aside.clear();
    } else {
        LOG_WARNING("'%s' %s; kept as '%s'\n", path.c_str(), why.c_str(), aside.c_str());
    }
    s.files.push_back({path, aside, holds});
    return aside;
}

std::vector<File> list() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    return s.files;
}

namespace testing {
void clear() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.files.clear();
}
} // namespace testing

} // namespace damaged_files

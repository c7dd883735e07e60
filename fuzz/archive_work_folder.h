// The work folder of the archive fuzz targets: a fresh folder under /tmp that
// serves as the Cache storage, with the entry cap small enough that reading
// every entry of a bomb stays quick. It and the files written into it go when
// the run ends.
#pragma once

#include "TolmarEngine/native/core/file.h"
#include "fuzz/fuzz_support.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace archive_work_folder {

// Kept for the whole run: the exit handler that removes the folder runs after
// static objects are destroyed.
struct State {
    std::string root;
    std::vector<std::string> written;
};

inline State& state() {
    static State* kept = new State;
    return *kept;
}

inline std::string& root() {
    return state().root;
}

inline std::vector<std::string>& written() {
    return state().written;
}

inline void removeAll() {
    for (const std::string& name : written())
        std::remove((root() + "/" + name).c_str());
    rmdir(root().c_str());
}

// Creates a unique folder from `pattern` (a mkdtemp template, whose last six
// characters are replaced) and makes it the Cache storage; called once from
// the target's LLVMFuzzerInitialize.
inline void start(std::string pattern) {
    fuzz_support::silenceLogs();
    fuzz_support::require(mkdtemp(pattern.data()) != nullptr);
    root() = pattern;
    std::atexit(removeAll);
    file::init();
    file::setStorageRoot(file::stCache, root().c_str());
    file::setMaxEntrySize(16u << 20);
}

inline bool write(const char* name, const uint8_t* data, size_t size) {
    bool known = false;
    for (const std::string& listed : written())
        known = known || listed == name;
    if (!known)
        written().emplace_back(name);
    FILE* f = std::fopen((root() + "/" + name).c_str(), "wb");
    if (!f)
        return false;
    const bool complete = std::fwrite(data, 1, size, f) == size;
    return std::fclose(f) == 0 && complete;
}

} // namespace archive_work_folder

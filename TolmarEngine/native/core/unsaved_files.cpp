#include "TolmarEngine/native/core/unsaved_files.h"

#include <algorithm>
#include <mutex>
#include <utility>

namespace unsaved_files {
namespace {

struct State {
    std::mutex mutex;
    std::vector<std::pair<std::string, std::string>> files;
};

State& state() {
    // Never destroyed: a write may fail while the process exits.
    static auto* instance = new State;
    return *instance;
}

auto find(State& s, const std::string& path) {
    return std::find_if(s.files.begin(), s.files.end(), [&](const auto& file) { return file.first == path; });
}

} // namespace

void writeFailed(const std::string& path, const std::string& reason) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    const auto found = find(s, path);
    if (found == s.files.end())
        s.files.emplace_back(path, reason);
    else
        found->second = reason;
}

void written(const std::string& path) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    const auto found = find(s, path);
    if (found != s.files.end())
        s.files.erase(found);
}

std::vector<std::string> list() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    std::vector<std::string> out;
    for (const auto& [path, reason] : s.files)
        out.push_back(path + ": " + reason);
    return out;
}

namespace testing {
void clear() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.files.clear();
}
} // namespace testing

} // namespace unsaved_files

#include "platform/kit/user_defaults.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/core/unsaved_files.h"
#include "platform/kit/detail/reset.h"
#include "platform/kit/storage.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

namespace kit {
namespace {

// One line per value: kind ('d' data, 's' text), key and value in hex, so keys and
// values may hold any byte.
constexpr const char* kHeader = "kit-user-defaults 1";

struct Entry {
    char kind;
    std::vector<uint8_t> bytes;
};

struct DefaultsState {
    std::mutex mutex;
    bool loaded = false;
    std::string loadedPath; // a new home means other values
    bool dirty = false;
    std::map<std::string, Entry> values;
};

DefaultsState& defaultsState() {
    static DefaultsState s;
    return s;
}

constexpr const char* kFileName = "user_defaults";

std::string filePath() {
    const std::string folder = preferencesDirectory();
    return folder.empty() ? std::string() : folder + "/" + kFileName;
}

// Keeps an unreadable file aside, so a new one never destroys what was there.
void setAside(const std::string& path) {
    const std::string aside = path + ".unreadable";
    LOG_WARNING("User defaults file '%s' is unreadable; kept as '%s'\n", path.c_str(), aside.c_str());
    std::rename(path.c_str(), aside.c_str());
}

void loadLocked(DefaultsState& s) {
    const std::string path = filePath();
    s.loaded = true;
    s.loadedPath = path;
    s.values.clear();
    if (path.empty())
        return;
    removePartialWrites(path);
    std::ifstream in(path);
    if (!in)
        return;
    std::string line;
    if (!std::getline(in, line) || line != kHeader) {
        in.close();
        setAside(path);
        return;
    }
    size_t number = 1;
    bool bad = false;
    bool cut = false;
    while (std::getline(in, line)) {
        ++number;
        // Every line is written whole with its newline: one without it was
        // cut, and a value cut at an even digit would still read as hex.
        if (in.eof()) {
            LOG_WARNING("User defaults file '%s': line %zu is cut short and skipped\n", path.c_str(), number);
            bad = cut = true;
            break;
        }
        std::istringstream fields(line);
        std::string kind, key, value;
        fields >> kind >> key >> value;
        auto keyBytes = fromHex(key);
        auto valueBytes = fromHex(value);
        if ((kind != "d" && kind != "s") || key.empty() || !keyBytes || !valueBytes) {
            LOG_WARNING("User defaults file '%s': line %zu skipped\n", path.c_str(), number);
            bad = true;
            continue;
        }
        s.values[std::string(keyBytes->begin(), keyBytes->end())] = {kind[0], std::move(*valueBytes)};
    }
    // Rewrite without the bad lines at the next synchronize; a cut file is
    // kept aside first, so nothing it held is lost.
    s.dirty = bad;
    if (cut) {
        in.close();
        setAside(path);
    }
}

DefaultsState& loaded() {
    DefaultsState& s = defaultsState();
    if (!s.loaded || s.loadedPath != filePath())
        loadLocked(s);
    return s;
}

bool writeAtomically(const std::string& path, const std::string& text) {
    std::string error;
    if (!writeFileAtomically(path, text, error)) {
        LOG_ERROR("Couldn't write user defaults to '%s': %s\n", path.c_str(), error.c_str());
        unsaved_files::writeFailed(path, error);
        return false;
    }
    unsaved_files::written(path);
    return true;
}

} // namespace

UserDefaults& UserDefaults::standard() {
    static UserDefaults defaults;
    return defaults;
}

std::optional<std::vector<uint8_t>> UserDefaults::dataForKey(const std::string& key) const {
    std::lock_guard lock(defaultsState().mutex);
    DefaultsState& s = loaded();
    auto it = s.values.find(key);
    if (it == s.values.end())
        return std::nullopt;
    return it->second.bytes;
}

void UserDefaults::setData(const std::string& key, std::vector<uint8_t> data) {
    std::lock_guard lock(defaultsState().mutex);
    DefaultsState& s = loaded();
    s.values[key] = {'d', std::move(data)};
    s.dirty = true;
}

std::optional<std::string> UserDefaults::stringForKey(const std::string& key) const {
    std::lock_guard lock(defaultsState().mutex);
    DefaultsState& s = loaded();
    auto it = s.values.find(key);
    if (it == s.values.end() || it->second.kind != 's')
        return std::nullopt;
    return std::string(it->second.bytes.begin(), it->second.bytes.end());
}

void UserDefaults::setString(const std::string& key, const std::string& value) {
    std::lock_guard lock(defaultsState().mutex);
    DefaultsState& s = loaded();
    s.values[key] = {'s', std::vector<uint8_t>(value.begin(), value.end())};
    s.dirty = true;
}

void UserDefaults::removeObjectForKey(const std::string& key) {
    std::lock_guard lock(defaultsState().mutex);
    DefaultsState& s = loaded();
    s.dirty = s.values.erase(key) != 0 || s.dirty;
}

bool UserDefaults::synchronize() {
    std::lock_guard lock(defaultsState().mutex);
    DefaultsState& s = loaded();
    const std::string path = filePath();
    if (path.empty())
        return false;
    if (!s.dirty)
        return true;
    std::string text = std::string(kHeader) + "\n";
    for (const auto& [key, entry] : s.values) {
        text += entry.kind;
        text += ' ' + toHex(reinterpret_cast<const uint8_t*>(key.data()), key.size()) + ' ' +
                toHex(entry.bytes.data(), entry.bytes.size()) + '\n';
    }
    if (!writeAtomically(path, text))
        return false;
    s.dirty = false;
    return true;
}

namespace driver {

void reloadUserDefaults() {
    std::lock_guard lock(defaultsState().mutex);
    defaultsState().dirty = false;
    loadLocked(defaultsState());
}

std::string userDefaultsPath() {
    return filePath();
}

} // namespace driver

namespace detail {
void resetUserDefaults() {
    std::lock_guard lock(defaultsState().mutex);
    defaultsState().loaded = false;
    defaultsState().dirty = false;
    defaultsState().values.clear();
}
} // namespace detail
} // namespace kit

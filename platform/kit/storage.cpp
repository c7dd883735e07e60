#include "platform/kit/storage.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "platform/kit/detail/reset.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <set>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kit {
namespace {

struct StorageState {
    std::mutex mutex;
    std::string home;
    std::string resourcePath;
    std::string identifier;
    std::map<std::string, std::string> info;
    std::map<std::string, std::string> localized;
    std::set<std::string> excludedFromBackup;
};

StorageState& storageState() {
    static StorageState s;
    return s;
}

std::string underHome(const char* name) {
    std::lock_guard lock(storageState().mutex);
    return storageState().home.empty() ? std::string() : storageState().home + "/" + name;
}

// mkdir -p, with 0700 for every folder it creates.
bool makeFolders(const std::string& path) {
    for (size_t at = 1; at <= path.size(); ++at) {
        if (at != path.size() && path[at] != '/')
            continue;
        const std::string part = path.substr(0, at);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            LOG_ERROR("Couldn't create folder '%s': %s\n", part.c_str(), std::strerror(errno));
            return false;
        }
    }
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

} // namespace

std::string homeDirectory() {
    std::lock_guard lock(storageState().mutex);
    return storageState().home;
}
std::string documentsDirectory() {
    return underHome("Documents");
}
std::string cachesDirectory() {
    return underHome("Caches");
}
std::string preferencesDirectory() {
    return underHome("Preferences");
}

Bundle& Bundle::main() {
    static Bundle bundle;
    return bundle;
}

std::string Bundle::resourcePath() const {
    std::lock_guard lock(storageState().mutex);
    return storageState().resourcePath;
}

std::string Bundle::bundleIdentifier() const {
    std::lock_guard lock(storageState().mutex);
    return storageState().identifier;
}

std::string Bundle::infoString(const std::string& key) const {
    std::lock_guard lock(storageState().mutex);
    auto it = storageState().info.find(key);
    return it == storageState().info.end() ? std::string() : it->second;
}

std::string Bundle::localizedString(const std::string& key, const std::string& value) const {
    std::lock_guard lock(storageState().mutex);
    auto it = storageState().localized.find(key);
    return it == storageState().localized.end() ? value : it->second;
}

void markExcludedFromBackup(const std::string& path) {
    std::lock_guard lock(storageState().mutex);
    storageState().excludedFromBackup.insert(path);
}

bool isExcludedFromBackup(const std::string& path) {
    std::lock_guard lock(storageState().mutex);
    return storageState().excludedFromBackup.count(path) != 0;
}

std::string uuidString() {
    uint8_t b[16] = {};
    size_t got = 0;
    while (got < sizeof b) {
        const ssize_t n = getrandom(b + got, sizeof b - got, 0);
        if (n > 0)
            got += static_cast<size_t>(n);
        else
            TOLMAR_ASSERT_MSG(errno == EINTR, "getrandom failed: %s", std::strerror(errno));
    }
    b[6] = static_cast<uint8_t>((b[6] & 0x0F) | 0x40); // version 4
    b[8] = static_cast<uint8_t>((b[8] & 0x3F) | 0x80); // RFC 4122 variant
    char text[37];
    std::snprintf(text, sizeof text, "%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X",
                  b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13],
                  b[14], b[15]);
    return text;
}

namespace {
// A file being written, renamed over its target once complete.
constexpr const char* kPartialMark = ".partial-";
} // namespace

bool writeFileAtomically(const std::string& path, const std::string& bytes, std::string& error) {
    std::string temp = path + kPartialMark + "XXXXXX";
    const int fd = mkstemp(temp.data());
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    bool ok = fchmod(fd, 0600) == 0;
    for (size_t done = 0; ok && done < bytes.size();) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        ok = n > 0;
        done += n > 0 ? static_cast<size_t>(n) : 0;
    }
    ok = ok && fsync(fd) == 0;
    int failure = ok ? 0 : errno;
    if (close(fd) != 0 && ok) {
        ok = false;
        failure = errno;
    }
    if (ok && std::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        failure = errno;
    }
    if (!ok) {
        // A short write leaves errno unset.
        error = std::strerror(failure ? failure : ENOSPC);
        unlink(temp.c_str());
    }
    return ok;
}

void removePartialWrites(const std::string& path) {
    const std::filesystem::path target(path);
    const std::string prefix = target.filename().string() + kPartialMark;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(target.parent_path(), error)) {
        const std::string name = entry.path().filename();
        if (name.rfind(prefix, 0) == 0 && entry.is_regular_file(error))
            std::filesystem::remove(entry.path(), error);
    }
}

std::string toHex(const uint8_t* data, size_t size) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(size * 2);
    for (size_t i = 0; i < size; ++i) {
        out.push_back(digits[data[i] >> 4]);
        out.push_back(digits[data[i] & 15]);
    }
    return out;
}

std::optional<std::vector<uint8_t>> fromHex(const std::string& text) {
    if (text.size() % 2)
        return std::nullopt;
    std::vector<uint8_t> out;
    out.reserve(text.size() / 2);
    for (size_t i = 0; i < text.size(); i += 2) {
        int v = 0;
        for (char c : {text[i], text[i + 1]}) {
            int d;
            if (c >= '0' && c <= '9')
                d = c - '0';
            else if (c >= 'a' && c <= 'f')
                d = c - 'a' + 10;
            else
                return std::nullopt;
            v = v * 16 + d;
        }
        out.push_back(static_cast<uint8_t>(v));
    }
    return out;
}

namespace driver {

bool setHomeDirectory(const std::string& path) {
    std::string home = path;
    while (home.size() > 1 && home.back() == '/')
        home.pop_back();
    if (home.empty())
        return false;
    for (const char* sub : {"", "/Documents", "/Caches", "/Preferences"})
        if (!makeFolders(home + sub))
            return false;
    std::lock_guard lock(storageState().mutex);
    storageState().home = home;
    return true;
}

void setBundle(const std::string& resourcePath, const std::string& identifier,
               std::map<std::string, std::string> info) {
    std::lock_guard lock(storageState().mutex);
    storageState().resourcePath = resourcePath;
    storageState().identifier = identifier;
    storageState().info = std::move(info);
}

void setLocalizedStrings(std::map<std::string, std::string> strings) {
    std::lock_guard lock(storageState().mutex);
    storageState().localized = std::move(strings);
}

} // namespace driver
} // namespace kit

namespace kit::detail {
void resetStorage() {
    std::lock_guard lock(storageState().mutex);
    storageState().home.clear();
    storageState().resourcePath.clear();
    storageState().identifier.clear();
    storageState().info.clear();
    storageState().localized.clear();
    storageState().excludedFromBackup.clear();
}
} // namespace kit::detail

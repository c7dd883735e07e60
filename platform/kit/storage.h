// Where the application keeps its files (the home folder with Documents, Caches
// and Preferences) and its read-only bundle (resource path, identifier, version,
// localized texts). The host sets both before launch; main thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kit {

// Empty until the host sets a home.
std::string homeDirectory();
std::string documentsDirectory();
std::string cachesDirectory();
std::string preferencesDirectory();

class Bundle {
public:
    static Bundle& main();
    std::string resourcePath() const;
    std::string bundleIdentifier() const;
    // Info texts such as "CFBundleShortVersionString"; empty when unknown.
    std::string infoString(const std::string& key) const;
    // The bundle's text for `key`, or `value` when it has none.
    std::string localizedString(const std::string& key, const std::string& value) const;
};

// Marks a file as one the system's backups leave out. There is no such backup
// on this system, so the mark is only remembered for the process.
void markExcludedFromBackup(const std::string& path);
bool isExcludedFromBackup(const std::string& path);

// A new random UUID in the 36-character upper-case textual form.
std::string uuidString();

// Replaces the file at `path` with `bytes` in one step: they go to a partial
// file beside it (mode 0600), are synced and renamed over it, so a kill or a
// full disk leaves the earlier file whole. False with the system's reason in
// `error`. Any thread, one writer a path.
bool writeFileAtomically(const std::string& path, const std::string& bytes, std::string& error);
// Removes the partial files a kill in the middle of a write left beside `path`.
void removePartialWrites(const std::string& path);

// Bytes as the kit's text files keep them: two lower-case hex digits a byte.
std::string toHex(const uint8_t* data, size_t size);
// Empty for text that is not such digits.
std::optional<std::vector<uint8_t>> fromHex(const std::string& text);

namespace driver {
// Makes `path` the home and creates it and its three folders, mode 0700 for those
// it creates. False (logged) when a folder cannot be made.
bool setHomeDirectory(const std::string& path);
void setBundle(const std::string& resourcePath, const std::string& identifier,
               std::map<std::string, std::string> info);
void setLocalizedStrings(std::map<std::string, std::string> strings);
} // namespace driver

} // namespace kit

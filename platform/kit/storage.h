// Where the application keeps its files (the home folder with Documents, Caches
// and Preferences) and its read-only bundle (resource path, identifier, version,
// localized texts). The host sets both before launch; main thread.
#pragma once

#include <map>
#include <string>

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

namespace driver {
// Makes `path` the home and creates it and its three folders, mode 0700 for those
// it creates. False (logged) when a folder cannot be made.
bool setHomeDirectory(const std::string& path);
void setBundle(const std::string& resourcePath, const std::string& identifier,
               std::map<std::string, std::string> info);
void setLocalizedStrings(std::map<std::string, std::string> strings);
} // namespace driver

} // namespace kit

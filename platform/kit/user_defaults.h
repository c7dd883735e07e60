// Small persistent settings of the application, kept in one file under the home's
// Preferences folder (mode 0600, replaced atomically on every synchronize).
// Any thread; values are copies.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kit {

class UserDefaults {
public:
    static UserDefaults& standard();

    std::optional<std::vector<uint8_t>> dataForKey(const std::string& key) const;
    void setData(const std::string& key, std::vector<uint8_t> data);
    std::optional<std::string> stringForKey(const std::string& key) const;
    void setString(const std::string& key, const std::string& value);
    void removeObjectForKey(const std::string& key);
    // Writes pending changes; false when there is no home or the file could not
    // be written (the values stay in memory).
    bool synchronize();
};

namespace driver {
// Forgets the values in memory and reads the file again, as a new launch does.
void reloadUserDefaults();
// The file the values live in (empty without a home).
std::string userDefaultsPath();
} // namespace driver

} // namespace kit

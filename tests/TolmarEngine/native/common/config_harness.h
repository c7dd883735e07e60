// Remote-config tests: a copy of the repository's bundle data and an empty
// cache folder per test, the engine started on them, and a record of the
// check and install events. Main thread of the test only.
#pragma once

#include "TolmarEngine/native/common/config.h"
#include "tests/TolmarEngine/native/network/GSProtocol/protocol_harness.h"
#include "tests/TolmarEngine/native/oracle.h"
#include "tests/support/base/paths.h"

#include <filesystem>
#include <fstream>

namespace config_test {

inline std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// coreutils' digest of a file.
inline std::string md5sum(const std::string& path) {
    return oracle::run("md5sum '" + path + "'").out.substr(0, 32);
}

// Events 30 and 31 as they arrive.
class ConfigEvents {
public:
    ConfigEvents() {
        instance() = this;
        event::regHandler(event::Id::ConfigsChecked, onEvent, true);
        event::regHandler(event::Id::ConfigsApplied, onEvent, true);
    }
    ~ConfigEvents() {
        event::unregHandler(event::Id::ConfigsChecked, onEvent);
        event::unregHandler(event::Id::ConfigsApplied, onEvent);
        instance() = nullptr;
    }
    std::vector<int> checked;
    std::vector<config::ConfigMask> applied;

private:
    static ConfigEvents*& instance() {
        static ConfigEvents* events = nullptr;
        return events;
    }
    static void onEvent(unsigned short id, void* param) {
        if (event::Id{id} == event::Id::ConfigsChecked)
            instance()->checked.push_back(*event::payload<event::Id::ConfigsChecked>(param));
        else
            instance()->applied.push_back(*event::payload<event::Id::ConfigsApplied>(param));
    }
};

inline std::vector<unsigned> indices(const config::ConfigMask& mask) {
    std::vector<unsigned> out;
    for (unsigned i = 0; i < 100; ++i)
        if (mask.test(i))
            out.push_back(i);
    return out;
}

inline std::vector<unsigned> allConfigs() {
    std::vector<unsigned> out;
    for (unsigned i = 0; i < config::gNumConfigs; ++i)
        out.push_back(i);
    return out;
}

// A bundle copied from the repository's data folder and a cache folder.
struct Storage {
    Storage() {
        std::filesystem::copy(test_support::sourceDir() + "/data", bundle.path(),
                              std::filesystem::copy_options::recursive);
    }
    std::string defaultFile(unsigned index) const {
        return bundle.file(std::string(index < 3 ? "configs/" : "configs/game/") + config::getName(index) +
                           ".plist");
    }
    std::string cacheFile(unsigned index) const {
        return cache.file(std::string(config::getName(index)) + ".plist");
    }
    // The storage roots, and every module but the account service, so the
    // check goes out at once as a guest's.
    void roots(app::InitParams& params) const {
        params.modules = app::kAllModules & ~app::MODULE_ACCOUNT;
        std::snprintf(params.dataPath, sizeof(params.dataPath), "%s", bundle.path().c_str());
        std::snprintf(params.cachePath, sizeof(params.cachePath), "%s", cache.path().c_str());
    }

    oracle::TempDir bundle;
    oracle::TempDir cache;
};

// An XML property list in the engine's own form.
inline std::string xmlPlist(const std::string& dictBody) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>" + dictBody +
           "</dict>\n</plist>\n";
}

} // namespace config_test

// Remote configs for game-model tests: the small plists under
// tests/fixtures/configs/ installed by index through the config module, the
// configs-applied event that tells the game a config changed, and a fixture
// that starts the engine's configs for them. Main
// thread of the test only; installed trees belong to the config module.
#pragma once

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "tests/TolmarEngine/native/network/GSProtocol/protocol_harness.h"
#include "tests/TolmarEngine/native/oracle.h"
#include "tests/support/base/paths.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <initializer_list>
#include <map>
#include <string>

namespace game_test {

// A tree in one of its encodings.
inline std::string encodePlist(const plist::Element* root, bool binary) {
    unsigned size = 0;
    void* bytes = plist::saveToMemory(root, binary, &size);
    std::string encoded(static_cast<const char*>(bytes), size);
    tolmar_free(bytes);
    return encoded;
}

// A new tree of tests/fixtures/configs/<name>.plist, which the caller owns;
// null when the file is missing or malformed. Fixtures install the same
// files test after test: each is read and parsed once per process and kept
// in the binary encoding, which loads far faster than the XML, and only
// once its tree was found to encode back to the very same XML.
inline plist::Element* loadConfigFixture(const std::string& name) {
    static std::map<std::string, std::string> binaries;
    auto kept = binaries.find(name);
    if (kept == binaries.end()) {
        const std::string xml =
            oracle::readFile(test_support::sourceDir() + "/tests/fixtures/configs/" + name + ".plist");
        plist::Elem parsed(plist::loadFromMemory(xml.data(), static_cast<unsigned>(xml.size())));
        if (!parsed.isValid())
            return nullptr;
        const std::string binary = encodePlist(parsed.get(), true);
        plist::Elem reloaded(plist::loadFromMemory(binary.data(), static_cast<unsigned>(binary.size())));
        const bool same =
            reloaded.isValid() && encodePlist(reloaded.get(), false) == encodePlist(parsed.get(), false);
        reloaded.destroy();
        if (!same) {
            ADD_FAILURE() << name << ": the binary encoding does not keep the tree";
            return parsed.get();
        }
        parsed.destroy();
        kept = binaries.emplace(name, binary).first;
    }
    return plist::loadFromMemory(kept->second.data(), static_cast<unsigned>(kept->second.size()));
}

// Reads tests/fixtures/configs/<name>.plist and installs it as config `index`.
inline void installConfigPlist(unsigned index, const std::string& name) {
    plist::Element* root = loadConfigFixture(name);
    ASSERT_NE(root, nullptr) << name;
    ASSERT_TRUE(config::set(index, root, nullptr)) << name;
}

// Reads the bundle's data/configs/game/<name>.plist and installs it as config `index`.
inline void installBundleConfig(unsigned index, const std::string& name) {
    const std::string xml =
        oracle::readFile(test_support::sourceDir() + "/data/configs/game/" + name + ".plist");
    plist::Element* root = plist::loadFromMemory(xml.data(), static_cast<unsigned>(xml.size()));
    ASSERT_NE(root, nullptr) << name;
    ASSERT_TRUE(config::set(index, root, nullptr)) << name;
}

// Installs as config `index` a plist whose root dictionary holds `body`.
inline void installConfigText(unsigned index, const std::string& body) {
    const std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>" + body + "</dict></plist>";
    plist::Element* root = plist::loadFromMemory(xml.data(), static_cast<unsigned>(xml.size()));
    ASSERT_NE(root, nullptr) << body;
    ASSERT_TRUE(config::set(index, root, nullptr)) << body;
}

// Event 31 for the given configs.
inline void sendConfigsApplied(std::initializer_list<unsigned> indices) {
    config::ConfigMask mask;
    for (unsigned index : indices)
        mask.set(index);
    event::send<event::Id::ConfigsApplied>(&mask);
}

// The equipment, medal and ability configs every model test starts from.
inline void installModelConfigs() {
    installConfigPlist(3, "abilities_stats");
    installConfigPlist(57, "units_equipment");
    installConfigPlist(58, "units_equipment_stats");
    installConfigPlist(62, "units_medals");
    installConfigPlist(63, "units_medals_stats");
}

// The unit configs: arena league bonus, roles, special levels and units,
// formations, researches, stats and highest tiers.
inline void installUnitConfigs() {
    installConfigPlist(31, "modes_arena_single");
    installConfigPlist(52, "simplified_onboarding");
    installConfigPlist(56, "units");
    installConfigPlist(60, "units_formations");
    installConfigPlist(64, "units_researches");
    installConfigPlist(65, "units_stats");
    installConfigPlist(66, "units_summon");
}

// The commander configs: orders and special levels and commanders, stats and
// coefficients, highest tiers.
inline void installCommanderConfigs() {
    installConfigPlist(14, "commanders_config");
    installConfigPlist(16, "commanders_stats");
    installConfigPlist(17, "commanders_summon");
}

// The periodic event's configs: the bundle's "modes_event" (33), nine
// missions and the three multipliers, and "vip" (68) with four levels and the
// event's abilities.
inline void installPeriodicEventConfigs() {
    installBundleConfig(33, "modes_event");
    installConfigPlist(68, "vip");
}

// The dictionary at a '.'-separated path of config `index` (an empty path is
// the root), made where missing.
inline plist::Elem configDict(unsigned index, const std::string& path) {
    plist::Elem dict(config::get(index));
    size_t start = 0;
    while (dict.isValid() && start < path.size()) {
        const size_t dot = std::min(path.find('.', start), path.size());
        const std::string name = path.substr(start, dot - start);
        plist::Elem next = dict.getElem(name.c_str());
        dict = next.isValid() ? next : dict.addDict(name.c_str());
        start = dot + 1;
    }
    return dict;
}

// Replaces a value of a config dictionary.
inline void setConfigFloat(unsigned index, const std::string& path, const char* key, float value) {
    plist::Elem dict = configDict(index, path);
    dict.removeElem(key);
    dict.addFloat(key, value);
}
inline void setConfigInt(unsigned index, const std::string& path, const char* key, int value) {
    plist::Elem dict = configDict(index, path);
    dict.removeElem(key);
    dict.addInt(key, value);
}

// A JSON value as a plist element named `name` (null inside arrays) of
// `parent`: objects become dictionaries, and arrays, integers, reals,
// booleans and texts their plist kinds.
inline void addJsonElem(plist::Elem parent, const char* name, const nlohmann::json& value) {
    if (value.is_array()) {
        plist::Elem array = parent.addArray(name);
        for (const nlohmann::json& item : value)
            addJsonElem(array, nullptr, item);
    } else if (value.is_object()) {
        plist::Elem dict = parent.addDict(name);
        for (const auto& [key, item] : value.items())
            addJsonElem(dict, key.c_str(), item);
    } else if (value.is_boolean()) {
        parent.addBool(name, value.get<bool>());
    } else if (value.is_number_integer()) {
        parent.addInt(name, value.get<int>());
    } else if (value.is_number()) {
        parent.addFloat(name, value.get<float>());
    } else {
        parent.addString(name, value.get<std::string>().c_str());
    }
}

// Replaces a value of a config dictionary with the JSON text's value.
inline void setConfigJson(unsigned index, const std::string& path, const char* key, const char* json) {
    plist::Elem dict = configDict(index, path);
    dict.removeElem(key);
    addJsonElem(dict, key, nlohmann::json::parse(json));
}

// The engine's core with the remote configs on the repository's bundle and a
// fresh cache, then the model configs above installed over them.
class ModelConfigTest : public gs_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GSProtocol::testing::setTransportFactory(&gs_test::makeFakeTransport);
        startEngine([this](app::InitParams& params) {
            params.modules = app::kCoreModules | app::MODULE_GS_PROTOCOL | app::MODULE_CONFIGS;
            std::snprintf(params.cachePath, sizeof(params.cachePath), "%s", mCache.path().c_str());
        });
        installModelConfigs();
    }

private:
    oracle::TempDir mCache;
};

} // namespace game_test

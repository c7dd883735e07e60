// The platform's advertising as a test scripts it: what the ads bridge asked
// ("load|show network placement kind"), placements available at once, and the
// load and show answers delivered when the test says. Main thread only; one
// script is current at a time, installed by install() until cleared.
#pragma once

#include "TolmarEngine/native/platform.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace game_test {

struct ScriptedAds {
    static constexpr int kAppLovin = 4;

    static ScriptedAds*& current() {
        static ScriptedAds* ads = nullptr;
        return ads;
    }
    std::vector<std::string> asked;
    std::vector<std::string> readyAtOnce;
    platform::AdShownCallback onShown = nullptr;
    platform::AdPreparedCallback onPrepared = nullptr;

    static void record(const char* what, int network, const char* unit, int kind) {
        current()->asked.push_back(std::string(what) + " " + std::to_string(network) + " " + unit + " " +
                                   std::to_string(kind));
    }
    void install() {
        current() = this;
        platform::install::prepareAd(
            [](int network, const char* unit, platform::AdPreparedCallback cb, int kind) {
                record("load", network, unit, kind);
                current()->onPrepared = cb;
            });
        platform::install::showAd([](int network, const char* unit, platform::AdShownCallback cb, int kind) {
            record("show", network, unit, kind);
            current()->onShown = cb;
        });
        platform::install::isAdAvailable([](int, const char* unit, int) {
            const std::vector<std::string>& ready = current()->readyAtOnce;
            return std::find(ready.begin(), ready.end(), unit) != ready.end() ? 1 : 0;
        });
    }
    void loaded(int network, const char* unit, bool ok) { onPrepared(network, unit, ok ? 1 : 0); }
    void shown(bool ok, float revenue = 0.0f) { onShown(kAppLovin, ok ? 1 : 0, revenue); }
    std::vector<std::string> take() { return std::exchange(asked, {}); }
};

// One service entry of the "video" config, as plist text.
inline std::string adServiceEntry(const char* provider, const char* placement, bool interstitial = false,
                                  bool enabled = true) {
    return std::string("<dict><key>provider</key><string>") + provider +
           "</string><key>placement_id</key><string>" + placement + "</string><key>enabled</key>" +
           (enabled ? "<true/>" : "<false/>") + "<key>interstitial</key>" +
           (interstitial ? "<true/>" : "<false/>") + "</dict>";
}

inline std::string adService(const char* name, const char* provider, const char* placement,
                             bool interstitial = false, bool enabled = true) {
    return std::string("<key>") + name + "</key>" +
           adServiceEntry(provider, placement, interstitial, enabled);
}

// The services of the platform; entries may repeat a key, in order.
inline std::string adServicesConfig(const std::string& entries) {
    return "<key>services</key><dict><key>ios</key><dict>" + entries + "</dict></dict>";
}

} // namespace game_test

#include "sources/root.h"

#include "TolmarEngine/native/app.h"
#include "TolmarEngine/native/common/ads.h"
#include "TolmarEngine/native/common/notification.h"
#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/network/GSProtocol/GSProtocol.h"
#include "TolmarEngine/native/network/tolmar_curl.h"
#include "TolmarEngine/native/platform.h"
#include "TolmarEngine/native/tools/string_tools.h"
#include "sources/Services/downloader/Api/downloader.h"
#include "sources/Tools/Packs/PacksManager.h"
#include "sources/Tools/game_tools.h"

#include <sstream>
#include <string>
#include <vector>

namespace root {
namespace {

Settings gSettings;

constexpr int kDeviceInfoCountryCode = 8;
constexpr int kNoForcedLanguage = 18;

const std::string& serverHost() {
    String country;
    if (!gSettings.serverHostRu.empty() && platform::getDeviceInfo(kDeviceInfoCountryCode, country) &&
        string_tools::toLower(country.data()) == "ru")
        return gSettings.serverHostRu;
    return gSettings.serverHost;
}

} // namespace

void configure(const Settings& settings) {
    gSettings = settings;
    GSProtocol::setSigningKey(gSettings.signingKey.c_str());
    tolmar_curl::setCAFile(gSettings.caFile.c_str());
    app::setServerSettingsHook(fillServerSettings);
    notification::setTokenType(gSettings.pushTokenType.c_str());
    std::vector<std::string> networkNames;
    std::stringstream names(gSettings.adNetworkNames);
    for (std::string name; std::getline(names, name, ',');)
        networkNames.push_back(name);
    ads::setNetworkNames(networkNames);
}

void fillServerSettings(app::ServerSettings* settings) {
    const std::string& host = serverHost();
    // Without a host the protocol reports its missing address itself.
    settings->serverURL = host.empty() ? String() : String(("https://" + host).c_str());
    settings->forcedLanguage = kNoForcedLanguage;
}

void onEngineInit() {
    vary::createQueue(game_tools::kGameEffectsQueue, {1024, 0.01f, 0.05f, "VARY_GAME_EFFECTS_QUEUE"});
    vary::createQueue(game_tools::kUIEffectsQueue, {512, 0.01f, 0.05f, "VARY_UI_EFFECTS_QUEUE"});
    game_tools::start();
    downloader::api::setPackManagerHooks(
        {[](const String& name) { return PacksManager::get()->hasPack(name); },
         [](const String& path, int storage) { return PacksManager::get()->addPack(path, storage); }});
}

// Game sprites own sprites, so their queue goes before the renderer stops.
void onEngineShutdown() {
    downloader::api::setPackManagerHooks({});
    game_tools::stop();
    vary::removeQueue(game_tools::kUIEffectsQueue);
    vary::removeQueue(game_tools::kGameEffectsQueue);
}

} // namespace root

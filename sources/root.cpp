#include "sources/root.h"

#include "TolmarEngine/native/app.h"
#include "TolmarEngine/native/common/ads.h"
#include "TolmarEngine/native/common/notification.h"
#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/game/GameSprite/GameSprite.h"
#include "TolmarEngine/native/network/GSProtocol/GSProtocol.h"
#include "TolmarEngine/native/network/tolmar_curl.h"
#include "TolmarEngine/native/platform.h"
#include "TolmarEngine/native/tools/string_tools.h"
#include "sources/CommonApi/Units/Unit.h"
#include "sources/CommonUI/BasePage.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Context/Neighbours/game_analytics.h"
#include "sources/Context/context.h"
#include "sources/PostEffects/SSISpriteAlphaClamp.h"
#include "sources/PostEffects/SSISpriteBlur.h"
#include "sources/PostEffects/SSISpriteHeatwave.h"
#include "sources/PostEffects/SSISpriteTransparentRT.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Profile/game_achievements.h"
#include "sources/Services/downloader/Api/downloader.h"
#include "sources/Services/downloader/UI/pack_sources.h"
#include "sources/Services/game_account.h"
#include "sources/Services/gdpr/UI/GDPRPopup.h"
#include "sources/Services/gdpr/gdpr_api.h"
#include "sources/Services/image_loader/image_loader.h"
#include "sources/Tools/Affectors/UI/UIAffectorsWrapper.h"
#include "sources/Tools/Packs/PacksManager.h"
#include "sources/Tools/Player/support_tools.h"
#include "sources/Tools/Player/ultra_short_retention.h"
#include "sources/Tools/Sound/sfx_manager.h"
#include "sources/page_context/page_context.h"

#include <cstdlib>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace root {
namespace {

Settings gSettings;

constexpr int kDeviceInfoCountryCode = 8;
constexpr int kGameEffectsQueue = 11;
constexpr int kUIEffectsQueue = 12;
constexpr int kNoForcedLanguage = 18;

// What analytics reads of the player profile, which lives above it.
void installAnalyticsReads() {
    game_analytics::setPlayerReads({
        [] { return PlayerProfile::getInstance() != nullptr; },
        [] { return PlayerProfile::get().getAccount().getDaysInGame(); },
        [] { return PlayerProfile::get().getAccount().getPurchaseSum(); },
        [] { return std::string(PlayerProfile::get().getABTest().getConfigTestGroup().data()); },
        [] { return PlayerProfile::get().getPlayerLevel().getLevel(); },
    });
}

uint32_t imageMaxBytes(const std::string& text) {
    char* end = nullptr;
    const unsigned long long value = std::strtoull(text.c_str(), &end, 10);
    const bool valid = !text.empty() && text[0] != '-' && end && *end == '\0' && value > 0 &&
                       value <= std::numeric_limits<uint32_t>::max();
    return valid ? uint32_t(value) : image_loader::kDefaultMaxImageBytes;
}

const std::string& serverHost() {
    String country;
    if (!gSettings.serverHostRu.empty() && platform::getDeviceInfo(kDeviceInfoCountryCode, country) &&
        string_tools::toLower(country.data()) == "ru")
        return gSettings.serverHostRu;
    return gSettings.serverHost;
}

// What the background download reads of the pages, the unit model and the
// player; the campaign and the battle views add theirs as they come.
downloader::ui::lib::PackSources packSources() {
    downloader::ui::lib::PackSources sources;
    sources.pagePrerequisites = &BasePage::getAllPagesPacks;
    sources.unitClassName = [](int kind) {
        const auto type = gameAPI::Unit::getTypeByName(static_cast<gameAPI::Unit::Name>(kind));
        return String(gameAPI::Unit::isValidType(type) ? gameAPI::Unit::typeToString(type) : "");
    };
    sources.gameplayType = [] {
        const PlayerProfile* profile = gameAPI::context::getPlayerProfile();
        return profile ? profile->getGameplayType() : 0;
    };
    return sources;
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
    image_loader::setMaxImageBytes(imageMaxBytes(gSettings.imageMaxBytes));
    game_analytics::setSocialEventTokens(gSettings.socialEventToken1, gSettings.socialEventToken2);
    support_tools::setAddresses({gSettings.supportMail, gSettings.privacyPolicyUrl, gSettings.renewalAgreementUrl});
}

const Settings& settings() {
    return gSettings;
}

void fillServerSettings(app::ServerSettings* settings) {
    const std::string& host = serverHost();
    // Without a host the protocol reports its missing address itself.
    settings->serverURL = host.empty() ? String() : String(("https://" + host).c_str());
    settings->forcedLanguage = kNoForcedLanguage;
}

// Game sprites on their queue, UI affector wrappers, resource packs, the
// post-effect shaders (a failed one only leaves its effect unavailable), then
// the sound effects manager, which loads the packs' banks. The context makes
// its player profiles through the profile module; the page context takes the
// restarts and request labels of the code below it.
void onEngineInit() {
    PlayerProfile::installInContext();
    installAnalyticsReads();
    game_analytics::init();
    ultra_short_retention::init();
    vary::createQueue(kGameEffectsQueue, {1024, 0.01f, 0.05f, "VARY_GAME_EFFECTS_QUEUE"});
    vary::createQueue(kUIEffectsQueue, {512, 0.01f, 0.05f, "VARY_UI_EFFECTS_QUEUE"});
    GameSprite::setDefaultQueue(kGameEffectsQueue);
    UIAffectorsWrapper::init(kUIEffectsQueue);
    PacksManager::init();
    SSISpriteAlphaClamp::init();
    SSISpriteBlur::init();
    SSISpriteHeatwave::init();
    SSISpriteTransparentRT::init();
    sfx_manager::init();
    PopupPage::installToolkitHooks();
    downloader::api::setPackManagerHooks(
        {[](const String& name) { return PacksManager::get()->hasPack(name); },
         [](const String& path, int storage) { return PacksManager::get()->addPack(path, storage); }});
    downloader::ui::lib::setPackSources(packSources());
    page_context::installHooks();
    page_context::registerAuthenticateFailedCallback();
    gdpr::api::init();
    game_achievements::init();
    // The agreements popup is opened by name only: its creator is named here
    // so that the program keeps it.
    (void)&CreatorGDPRPopup;
}

// The reverse order; game sprites own sprites, so their queue goes before the
// renderer stops.
void onEngineShutdown() {
    game_achievements::shutdown();
    game_account::shutdown();
    gdpr::api::shutdown();
    page_context::shutdown();
    ultra_short_retention::shutdown();
    game_analytics::shutdown();
    game_analytics::setPlayerReads({});
    downloader::ui::lib::setPackSources({});
    downloader::api::setPackManagerHooks({});
    gameAPI::context::setProfileHooks({});
    PopupPage::removeToolkitHooks();
    sfx_manager::shutdown();
    SSISpriteAlphaClamp::shutdown();
    SSISpriteBlur::shutdown();
    SSISpriteHeatwave::shutdown();
    SSISpriteTransparentRT::shutdown();
    PacksManager::shutdown();
    UIAffectorsWrapper::shutdown();
    vary::removeQueue(kUIEffectsQueue);
    vary::removeQueue(kGameEffectsQueue);
}

} // namespace root

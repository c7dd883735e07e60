#include "sources/Context/Neighbours/game_analytics.h"

#include "TolmarEngine/native/app_state.h"
#include "TolmarEngine/native/common/account.h"
#include "TolmarEngine/native/common/ads.h"
#include "TolmarEngine/native/common/game_center.h"
#include "TolmarEngine/native/common/purchase.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/core/task.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/graphics/render/Texture.h"
#include "TolmarEngine/native/network/GSProtocol/GSProtocol.h"
#include "TolmarEngine/native/ui/Page.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Context/Neighbours/game_services.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Context/context.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Profile/PlayerSave.h"
#include "sources/Tools/game_tools.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <memory>

namespace game_analytics {
namespace {

// Service selectors of the platform bridge.
constexpr int kDefaultService = 0;
constexpr int kSocialService = 3;
constexpr int kLoginServices[] = {4, 5, 0};
constexpr int kAttributionService = 6;

constexpr const char* kAppRevision = "3818";
constexpr const char* kBuildDate = "29.09.25";
constexpr const char* kBuildTime = "11:38";

constexpr const char* kPurchaseStartPath = "/proto_gs_api/inapppurchases/purchase_start";
constexpr const char* kPurchaseErrorPath = "/proto_gs_api/inapppurchases/purchase_error";
constexpr const char* kInstallInfoPath = "/proto_gs_api/owner/update_appsflyer_install_info";
// A validation the server declined is its own answer, never reported back.
constexpr int kDeclinedByServer = 12;

constexpr uint32_t kHeadquarters = 0;

constexpr const char* kConversionNames[] = {"AFConversion", "AFAttribution", "AFOrganic"};

struct ConversionData {
    bool sent = false;
    std::string data;
};

struct AnalyticsState {
    std::vector<testing::Report> reports;
    std::array<ConversionData, 3> conversion;
    std::string pendingPurchase;
    uint32_t pendingInitCount = 0;
    double purchasesSum = 0;
    bool restartReported = false;
    bool requestRunning = false;
    // The engine start the first average download speed was told in.
    bool firstSpeedReported = false;
    uint32_t firstSpeedInitCount = 0;
    bool following = false;
    std::shared_ptr<GSProtocol::ResponseListener> installInfoListener;
};
AnalyticsState gAnalytics;
PlayerReads gPlayer;
DownloaderReads gDownloader;
std::pair<std::string, std::string> gSocialTokens;

std::string formatText(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string formatText(const char* format, ...) {
    char buffer[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof(buffer), format, args);
    va_end(args);
    return buffer;
}

// The check text joins the expression to its tail without a space.
// clang-format off
#define ANALYTICS_CHECK(expr) ((expr) || TOLMAR_SOFT_ASSERT(!"Fail to " #expr" !!!"))
// clang-format on

void send(int service, const std::string& name, const std::string& params) {
    gAnalytics.reports.push_back({name, params});
    platform::logAnalyticsEvent(service, name.c_str(), params.c_str());
}

void setProperty(const char* name, const std::string& value, int service = kDefaultService) {
    platform::setAnalyticsParam(service, name, value.c_str());
}

const char* networkTypeName() {
    static constexpr const char* kNames[] = {"no_net", "wifi", "3g", "unknown", "lan"};
    const int status = platform::getNetworkStatus();
    return status >= 0 && status < 5 ? kNames[status] : kNames[3];
}

const char* adServiceName(int network) {
    static constexpr const char* kNames[] = {"Unity",    "AdMob",  "Tapligh",  "Facebook", "AppLovin",
                                             "Appodeal", "Yandex", "Telegram", "VK",       "Gamepush"};
    return network >= 0 && network < 10 ? kNames[network] : "unknown";
}

bool hasProfile() {
    return gPlayer.hasProfile && gPlayer.hasProfile();
}

const char* buyerWeight(double sum) {
    return sum > 999 ? "whale" : sum > 99 ? "dolphin" : "minnow";
}

void refreshPurchases() {
    if (!hasProfile() || gAnalytics.purchasesSum <= 0)
        return;
    setProperty("purchases_sum", formatText("%.0f", std::round(gAnalytics.purchasesSum)));
    setProperty("buyer_weight", buyerWeight(gAnalytics.purchasesSum));
}

// Each player property as it is now; nothing without a profile.
void refreshCampaignProgress() {
    if (const campaign::api::CampaignFacts* campaign = campaign::api::CampaignFacts::get();
        campaign && hasProfile())
        setProperty("campaign_progress", std::to_string(campaign->getCurrentCountry() * 1000 +
                                                        campaign->getCurrentMissionIndex() + 1));
}

void refreshHQLevel() {
    if (const war_base::api::WarBaseFacts* base = war_base::api::WarBaseFacts::get(); base && hasProfile())
        setProperty("hq_level", std::to_string(base->getMaxBuildingLevel(kHeadquarters)));
}

void refreshLevel() {
    if (gPlayer.level && hasProfile())
        setProperty("level", std::to_string(gPlayer.level()));
}

void refreshVipLevel() {
    if (const vip::api::VipFacts* vip = vip::api::VipFacts::get(); vip && hasProfile())
        setProperty("vip_level", std::to_string(vip->getLevel()));
}

void refreshProperties() {
    if (!hasProfile())
        return;
    if (gPlayer.daysInGame)
        setProperty("days_in_game", std::to_string(gPlayer.daysInGame()));
    refreshPurchases();
    refreshCampaignProgress();
    refreshHQLevel();
    refreshLevel();
    refreshVipLevel();
}

// Once an engine start, while the downloader runs and has measured a speed.
void checkFirstSpeed() {
    constexpr int kInvalidState = 0;
    if (gAnalytics.firstSpeedReported && gAnalytics.firstSpeedInitCount == app::getInitCount())
        return;
    if (!gDownloader.state || !gDownloader.averageSpeed || gDownloader.state() == kInvalidState)
        return;
    const int kbs = static_cast<int>(gDownloader.averageSpeed() / 1024);
    if (kbs <= 0)
        return;
    gAnalytics.firstSpeedReported = true;
    gAnalytics.firstSpeedInitCount = app::getInitCount();
    send(kDefaultService, "first_avg_download_speed", formatText("speed_kbs|%d", kbs));
}

// The build, then the device, as crash-report parameters; the device pairs
// are also user properties.
void describeBuildAndDevice() {
    std::string build =
        formatText("app_uid|%u|app_type|%s|build_type|%s", app::getInitCount(), "full", "prod");
    build += formatText("|app_revision|%s", kAppRevision);
    build += formatText("|build_time|%s %s", kBuildDate, kBuildTime);
    platform::setCrashReportParams(build.c_str());
    setProperty("app_type", "full");
    setProperty("tolmar_session_timeout_ms", "600000");

    glm::vec2 pixels(0.0f);
    float scale = 1.0f;
    if (Render* render = render::get()) {
        pixels = glm::vec2(render->getHardwareScreenSize());
        scale = render->getScreenSizeCoef() > 0 ? 1.0f / render->getScreenSizeCoef() : 1.0f;
    }
    const int ramMB = game_tools::getRAMSizeMB();
    const std::pair<const char*, std::string> device[] = {
        {"content_quality", downloader::api::isHDEnabled() ? "HD" : "SD"},
        {"screen_density", formatText("%.2f", scale)},
        {"display_w", formatText("%d", static_cast<int>(pixels.x))},
        {"display_h", formatText("%d", static_cast<int>(pixels.y))},
        {"ram_gb", ramMB >= 1 ? formatText("%d", static_cast<int>(std::lround(ramMB / 1024.0))) : "unknown"},
    };
    std::string joined;
    for (const auto& [key, value] : device) {
        setProperty(key, value);
        joined += (joined.empty() ? "" : "|") + std::string(key) + "|" + value;
    }
    platform::setCrashReportParams(joined.c_str());
}

bool onAssert(const char* file, int line, const char* expression, const char* detail) {
    // A worker (a simulated battle) must not read the pages; the engine has
    // logged the check already.
    if (!tools::isInMainThread())
        return true;
    std::string message =
        formatText("file '%s':%d, expression '%s'...", file ? file : "", line, expression ? expression : "");
    if (detail && *detail)
        message += formatText("\n Info: '%s'.\n", detail);
    const Page* page = page_manager::getCurrentPage();
    message += "\n Page: " + (page ? page->getName() : std::string("null"));
    const unsigned popups = page_manager::getPopupsCount();
    for (unsigned i = 0; i < popups; ++i) {
        const Page* popup = page_manager::getPopup(i, false);
        message += (i == 0 ? ", Popups: " : ", ") + (popup ? popup->getName() : std::string("null"));
    }
    message += "\n";
    platform::logCrashReport(message.c_str());
    return true;
}

// Replaces the value at `path` of the save with what `add` adds under the
// name it is given.
template <class Add> void putInSave(PlayerSave& save, const char* path, Add add) {
    std::string name;
    plist::Elem holder = save.addElement(path, "", name);
    if (!holder.isValid())
        return;
    holder.removeElem(name.c_str());
    add(holder, name.c_str());
    save._onChanged();
}

// The context's background queue, so a report never waits behind the
// engine's own requests; the default queue while the context is down.
GSProtocol::QueueHandle reportQueue() {
    const GSProtocol::QueueHandle queue = gameAPI::context::getBgConcurrentQueue();
    return GSProtocol::hasQueue(queue) ? queue : GSProtocol::getDefaultQueue();
}

void postArgs(const char* path, GSProtocol::KeyValues args) {
    GSProtocol::makeRequest(path, args, reportQueue());
}

// ---- Engine and game events

void onResourceError(void* param) {
    static constexpr const char* kKinds[] = {
        "!\"RESOURCE_ERROR: LOAD_ATLAS\"",    "!\"RESOURCE_ERROR: CREATE_ATLAS\"",
        "!\"RESOURCE_ERROR: LOAD_PLIST\"",    "!\"RESOURCE_ERROR: BAD_PLIST\"",
        "!\"RESOURCE_ERROR: MATERIAL_NAME\"", "!\"RESOURCE_ERROR: MATERIAL_CREATE\""};
    const auto* error = static_cast<const AtlasLoadError*>(param);
    const int code = error ? error->code : -1;
    const char* text = error ? error->text.data() : "";
    // A broken downloaded pack must not stop every start: the report reaches
    // the crash trail and the game goes on.
    std::string report;
    if (code >= 0 && code < 6) {
        report = formatText("%s Error: %s", kKinds[code], text);
        _tolmar_log_assert(__FILE__, __LINE__, kKinds[code], "Error: %s", text);
    } else {
        report = formatText("!\"RESOURCE_ERROR: UNKNOWN_ERROR\" Type:%d, Desc:%s", code, text);
        _tolmar_log_assert(__FILE__, __LINE__, "!\"RESOURCE_ERROR: UNKNOWN_ERROR\"", "Type:%d, Desc:%s", code,
                           text);
    }
    platform::logCrashReport(report.c_str());
}

// The allocator tells the size that failed; a graphics back end may tell a
// negative kind instead.
void onOutOfMemory(std::size_t value) {
    constexpr std::ptrdiff_t kMeshError = -3, kTextureError = -2;
    const auto kind = static_cast<std::ptrdiff_t>(value);
    std::string text = "!!!MEMORY ALLOC FAILED!!! ";
    if (kind == kMeshError)
        text += "Mesh API error.";
    else if (kind == kTextureError)
        text += "Texture API error.";
    else if (kind < 0)
        text += "Unknown error.";
    else
        text += formatText("size: '%u'.", static_cast<unsigned>(value));
    text += formatText(" Total texture allocation: '%u' Mb.", Texture::getUsedMemory() / (1024u * 1024u));
    platform::logCrashReport(text.c_str());
    LOG_ERROR("%s", text.c_str());
    platform::showAlert(
        "Error",
        "Your device run out of memory!\nPlease reboot the device or close other apps running in "
        "the background.",
        nullptr);
}

void onStoreResult(const purchase::Response& response) {
    const bool success = response.kind != purchase::Response::KindFailed;
    const std::string item = response.itemName.data();
    double value = response.priceUsd > 0 ? response.priceUsd : 0;
    if (success) {
        if (value <= 0 && !item.empty())
            value = purchase::getDollarPrice(item.c_str());
        if (response.kind != purchase::Response::KindRestored)
            platform::logPurchase(kAttributionService, "appstore", response.productId.data(), value,
                                  response.transactionId.c_str(), response.info.c_str());
        gAnalytics.purchasesSum += value;
        refreshPurchases();
    } else if (PlayerSave* save = gameAPI::context::getPlayerSave(); save && response.resultCode != 0) {
        if (save->getElement("game_analytics.last_purchase_error", "").getInt(-1) != response.resultCode)
            putInSave(
                *save, "game_analytics.last_purchase_error",
                [&](plist::Elem& holder, const char* name) { holder.addInt(name, response.resultCode); });
    }
    if (!gAnalytics.pendingPurchase.empty() && gAnalytics.pendingPurchase == item &&
        gAnalytics.pendingInitCount == app::getInitCount()) {
        send(kDefaultService, success ? "purchase_success" : "purchase_failed",
             formatText("product|%s|value|%d", item.c_str(), static_cast<int>(std::lround(value))));
        gAnalytics.pendingPurchase.clear();
    }
    if (!success && response.resultCode != 0 && response.resultCode != kDeclinedByServer) {
        GSProtocol::KeyValues args;
        GSProtocol::addArg(args, "error_code",
                           std::to_string(storeCodeToServerCode(response.resultCode)).c_str());
        GSProtocol::addArg(args, "purchase_id", item.c_str());
        postArgs(kPurchaseErrorPath, std::move(args));
    }
    if (PlayerSave* save = gameAPI::context::getPlayerSave())
        save->save();
}

void onPageState(const PageStateEvent* record) {
    if (!record)
        return;
    if (record->state == 2) {
        send(kDefaultService, "popup_creating_failed",
             "popup_name|" + (record->page ? record->page->getName() : std::string()));
        return;
    }
    const Page* shown = nullptr;
    if (record->state == 0)
        shown = record->page;
    else if (record->state == 1 && record->page && record->page->isPopup())
        shown = page_manager::getPopupsCount() > 1 ? page_manager::getPopup(1, true)
                                                   : page_manager::getCurrentPage();
    if (!shown)
        return;
    const std::string& name = shown->getName();
    for (const char* hidden : {"YesNoDialog", "Tutorial", "DevCenter"})
        if (name.find(hidden) != std::string::npos)
            return;
    send(kDefaultService, "screen_view",
         formatText("screen_name|%s|screen_class|%s", name.c_str(), name.c_str()));
}

bool isHeadquarters(const war_base::api::Building* building) {
    const war_base::api::WarBaseFacts* base = war_base::api::WarBaseFacts::get();
    return base && base->describeBuilding(building).type == kHeadquarters;
}

void onEvent(unsigned short id, void* param) {
    switch (id) {
    case event::number(event::Id::AppActivated):
    case event::number(event::Id::AppDeactivating):
        send(kDefaultService, "active_state_changed",
             id == event::number(event::Id::AppActivated) ? "state|active" : "state|inactive");
        if (id == event::number(event::Id::AppDeactivating))
            checkFirstSpeed();
        break;
    case event::number(game_event::Id::GameShuttingDown):
        checkFirstSpeed();
        break;
    case event::number(event::Id::GSRetryNotice): {
        // The protocol client tells a network problem with kind 0.
        const auto* notice = static_cast<const GSProtocol::RetryNotice*>(param);
        send(kDefaultService, "bad_connection", notice && notice->kind != 0 ? "state|restored" : "state|bad");
        break;
    }
    case event::number(game_event::Id::DownloaderStateChanged):
        // Invalid (0), the downloader down, is not told.
        if (gDownloader.state && gDownloader.stateName && gDownloader.state() > 0)
            send(kDefaultService, "downloader_state_changed", "state|" + gDownloader.stateName());
        break;
    case event::number(game_event::Id::PlayerLevelUp):
        refreshLevel();
        break;
    case event::number(game_event::Id::VipLevelUp):
        refreshVipLevel();
        break;
    case event::number(game_event::Id::BuildingLevelRose):
    case event::number(game_event::Id::BuildingUpgradePresented):
        if (isHeadquarters(static_cast<const war_base::api::Building*>(param)))
            refreshHQLevel();
        break;
    case event::number(game_event::Id::CampaignMissionPassed):
        refreshCampaignProgress();
        break;
    case event::number(event::Id::MemoryWarning):
        LOG_WARNING("!!!MEMORY WARNING DETECTED!!!\n");
        platform::logCrashReport("MEMORY WARNING DETECTED");
        break;
    case event::number(event::Id::OutOfMemory):
        onOutOfMemory(event::payload<event::Id::OutOfMemory>(param));
        break;
    case event::number(event::Id::AdShowRequested):
    case event::number(event::Id::AdShown): {
        const ads::AdEvent* ad = static_cast<const ads::AdEvent*>(param);
        const std::string params =
            formatText("service|%s|result|%d", adServiceName(ad ? ad->network : -1), ad ? ad->result : 0);
        if (id == event::number(event::Id::AdShowRequested)) {
            send(kDefaultService, "ad_show", params);
        } else {
            platform::logCrashReport("_trackAdShowed start");
            send(kDefaultService, "ad_showed", params);
            platform::logCrashReport("_trackAdShowed end");
        }
        break;
    }
    case event::number(event::Id::PurchaseFinished):
        if (param)
            onStoreResult(*static_cast<const purchase::Response*>(param));
        break;
    case event::number(event::Id::AccountIdSet):
        if (hasProfile() && gPlayer.daysInGame)
            setProperty("days_in_game", std::to_string(gPlayer.daysInGame()));
        break;
    case event::number(event::Id::AtlasLoadFailed):
        onResourceError(param);
        break;
    case event::number(game_event::Id::PageState):
        onPageState(static_cast<const PageStateEvent*>(param));
        break;
    default:
        break;
    }
}

constexpr unsigned short kFollowed[] = {
    event::number(event::Id::AppActivated),
    event::number(event::Id::AppDeactivating),
    event::number(event::Id::MemoryWarning),
    event::number(event::Id::OutOfMemory),
    event::number(event::Id::AdShowRequested),
    event::number(event::Id::AdShown),
    event::number(event::Id::PurchaseFinished),
    event::number(event::Id::GSRetryNotice),
    event::number(event::Id::AccountIdSet),
    event::number(event::Id::AtlasLoadFailed),
    event::number(game_event::Id::GameShuttingDown),
    event::number(game_event::Id::PlayerLevelUp),
    event::number(game_event::Id::VipLevelUp),
    event::number(game_event::Id::BuildingLevelRose),
    event::number(game_event::Id::BuildingUpgradePresented),
    event::number(game_event::Id::CampaignMissionPassed),
    event::number(game_event::Id::DownloaderStateChanged),
    event::number(game_event::Id::PageState),
};

ConversionData* entryOf(platform::ConversionDataType type) {
    const int index = static_cast<int>(type);
    if (index < 0 || index >= 3) {
        TOLMAR_SOFT_ASSERT_MSG(!"Invalid "
                                "platform::ConversionDataType"
                                " enum value!!!",
                               "value '%d'", index);
        return nullptr;
    }
    return &gAnalytics.conversion[static_cast<size_t>(index)];
}

void onConversionData(platform::ConversionDataType type, const char* json) {
    _onConversionDataReceived(type, json);
}

void sendInstallInfo(platform::ConversionDataType type, const std::string& data) {
    proto_vantor::UpdateAppsFlyerInstallInfoRequest request;
    auto* info = request.mutable_appsflyer_install_info();
    if (type == platform::NonOrganicInstall)
        info->set_conversion_data(data);
    else if (type == platform::AppOpenAttribution)
        info->set_attribution_data(data);
    else
        info->set_organic_data(data);
    const std::string message = request.SerializeAsString();
    gAnalytics.installInfoListener =
        std::make_shared<GSProtocol::ResponseListener>([type](const GSProtocol::Response& response) {
            if (response.result != GSProtocol::RESULT_SUCCESS) {
                LOG_ERROR("Conversion tracking request failed with error: %s\n",
                          *response.errorMessage ? response.errorMessage
                                                 : std::to_string(response.result).c_str());
            } else if (ConversionData* entry = entryOf(type)) {
                entry->sent = true;
            }
            gAnalytics.installInfoListener.reset();
        });
    const GSProtocol::RequestHandle posted =
        GSProtocol::makeRequest(kInstallInfoPath, &message, gAnalytics.installInfoListener, reportQueue());
    if (posted == GS_HANDLE_INVALID)
        gAnalytics.installInfoListener.reset();
}

} // namespace

void setPlayerReads(PlayerReads reads) {
    gPlayer = std::move(reads);
}

void setDownloaderReads(DownloaderReads reads) {
    gDownloader = std::move(reads);
}

void setSocialEventTokens(std::string first, std::string second) {
    gSocialTokens = {std::move(first), std::move(second)};
}

void init() {
    testing::reset();
    describeBuildAndDevice();
    if (!gAnalytics.following) {
        for (unsigned short id : kFollowed)
            event::regHandler(id, onEvent, true);
        gAnalytics.following = true;
    }
    platform::install::onAssert(onAssert);
    platform::setConversionDataCallback(onConversionData);
}

void shutdown() {
    if (gAnalytics.following) {
        for (unsigned short id : kFollowed)
            event::unregHandler(id, onEvent);
        gAnalytics.following = false;
    }
    platform::install::onAssert(nullptr);
    platform::setConversionDataCallback(nullptr);
    gAnalytics.requestRunning = false;
}

void onContextRequestStart(int mode) {
    gAnalytics.requestRunning = true;
    send(kDefaultService, "context_request_start", "mode|" + std::to_string(mode));
}

void onContextRequestFinished(bool partial, bool success, int seconds) {
    // clang-format off
    if (!gAnalytics.requestRunning && !TOLMAR_SOFT_ASSERT(!"Fail to " "_.waitForContextRequestFinished"" !!!"))
        return;
    // clang-format on
    gAnalytics.requestRunning = false;
    if (success) {
        gAnalytics.restartReported = false;
        if (!partial) {
            if (gPlayer.spendingUsd && hasProfile())
                gAnalytics.purchasesSum = gPlayer.spendingUsd();
            refreshProperties();
            if (gPlayer.abConfigs && hasProfile()) {
                const std::string configs = gPlayer.abConfigs();
                platform::setCrashReportParams(("abc_configs|" + configs).c_str());
                setProperty("abc_configs", configs);
            }
        }
    }
    send(kDefaultService,
         std::string("context_") + (partial ? "partial" : "full") + "_request_" +
             (success ? "success" : "failed"),
         formatText("time_sec|%d|net_type|%s", seconds, networkTypeName()));
}

void onStartAttack(const char* featureTypeName) {
    if (!ANALYTICS_CHECK(featureTypeName && *featureTypeName))
        return;
    send(kDefaultService, std::string("start_attack_") + featureTypeName, "");
}

void logEvent(const char* name, const std::string& params) {
    send(kDefaultService, name ? name : "", params);
}

void onRestartGame(const char* resultName, const char* info) {
    if (gAnalytics.restartReported)
        return;
    gAnalytics.restartReported = true;
    const std::string name = resultName && *resultName ? resultName : "wtf?!";
    std::string params = "result|" + name;
    if (info && *info)
        params += std::string("|info|") + info;
    send(kDefaultService, "restart_game_by_error", params);
    send(kDefaultService, "restart_by_" + name, "");
    send(kDefaultService, std::string("restart_with_net_type_") + networkTypeName(), "");
}

void logDownloadFailure(DownloadFailure reason, int64_t value) {
    constexpr int kCheckCancelled = -2002;
    if (reason == DownloadFailure::None ||
        (reason == DownloadFailure::RequestFailed && value == kCheckCancelled))
        return;
    std::string params = std::string("net_type|") + networkTypeName();
    switch (reason) {
    case DownloadFailure::RequestFailed:
        params += "|reason|request_failed|error_code|" + std::to_string(value);
        break;
    case DownloadFailure::NotEnoughSpace:
        params += "|reason|not_enough_space|available_space_mb|" + std::to_string(value / 1048576);
        break;
    case DownloadFailure::UserCancelled:
        params += "|reason|user_cancelled";
        break;
    case DownloadFailure::GameShutdown:
        params += "|reason|game_shutdown|progress|" + std::to_string(value);
        break;
    default:
        TOLMAR_SOFT_ASSERT(!"Unknown reason!");
        params += "|reason|unhandled";
        break;
    }
    send(kDefaultService, "download_failure", params);
}

void logDownloadsFinished(bool completed, int progress, double bytesPerSecond, double seconds) {
    send(kDefaultService, completed ? "all_downloads_completed" : "download_error",
         formatText("net_type|%s|content_quality|%s|avg_speed_kbs|%d|time_elapsed|%.1lf|progress|%d",
                    networkTypeName(), downloader::api::isHDEnabled() ? "HD" : "SD",
                    static_cast<int>(bytesPerSecond / 1024), seconds, progress));
    checkFirstSpeed();
}

void logInvalidContent(const std::vector<std::string>& packs) {
    std::string params = "packs|";
    for (const std::string& name : packs)
        params += name + ",";
    send(kDefaultService, "invalid_content", params);
}

void logBeginCheckout(const std::string& itemName) {
    if (!ANALYTICS_CHECK(!itemName.empty()))
        return;
    gAnalytics.pendingPurchase = itemName;
    gAnalytics.pendingInitCount = app::getInitCount();
    send(kDefaultService, "begin_checkout",
         formatText("currency|USD|value|%.2lf|item_id_for_items_array|%s",
                    purchase::getDollarPrice(itemName.c_str()),
                    purchase::getProductId(itemName.c_str()).data()));
    GSProtocol::KeyValues args;
    GSProtocol::addArg(args, "purchase_id", itemName.c_str());
    postArgs(kPurchaseStartPath, std::move(args));
}

void logSelectItem(const std::string& itemName) {
    if (!ANALYTICS_CHECK(!itemName.empty()))
        return;
    send(kDefaultService, "select_item",
         std::string("item_id_for_items_array|") + purchase::getProductId(itemName.c_str()).data());
}

void logViewItemList(const char* groupName, const std::vector<std::string>& itemNames) {
    if (!ANALYTICS_CHECK(groupName && *groupName && !itemNames.empty()))
        return;
    std::string params = std::string("item_list_name|") + groupName;
    for (const std::string& item : itemNames)
        params += std::string("|item_id_for_items_array|") + purchase::getProductId(item.c_str()).data();
    send(kDefaultService, "view_item_list", params);
}

void logReplaySaved(bool success, uint32_t sizeBytes) {
    const std::string params = formatText("size_kb|%u", sizeBytes / 1024);
    send(kDefaultService, std::string("replay_saved_") + (success ? "success" : "fail"), params);
    if (sizeBytes > 524288)
        send(kDefaultService, "replay_huge_size", params);
    else if (sizeBytes > 131072)
        send(kDefaultService, "replay_big_size", params);
}

void logSocialEvent(int kind) {
    if (kind != 0 && kind != 1) {
        TOLMAR_SOFT_ASSERT_MSG(!"Invalid "
                                "FacebookGameEvent"
                                " enum value!!!",
                               "value '%d'", kind);
        return;
    }
    const std::string& token = kind == 0 ? gSocialTokens.first : gSocialTokens.second;
    send(kSocialService, token, "");
}

void onVirtualCurrencySpent(const char* resourceName, uint64_t amount, const char* itemName) {
    if (!gameAPI::context::isReady())
        return;
    std::string params = formatText("virtual_currency_name|%s|value|%d", resourceName ? resourceName : "",
                                    static_cast<int>(std::min<uint64_t>(amount, INT_MAX)));
    if (itemName && *itemName)
        params += std::string("|item_name|") + itemName;
    send(kDefaultService, "spend_virtual_currency", params);
}

void onVirtualCurrencyEarned(const char* resourceName, uint64_t amount) {
    if (!gameAPI::context::isReady())
        return;
    send(kDefaultService, "earn_virtual_currency",
         formatText("virtual_currency_name|%s|value|%d", resourceName ? resourceName : "",
                    static_cast<int>(std::min<uint64_t>(amount, INT_MAX))));
}

void onExperimentSet(const char* name) {
    const std::string experiment = name ? name : "";
    platform::setCrashReportParams(("exp|" + experiment).c_str());
    setProperty("exp", experiment);
}

bool markTutorialStarted() {
    constexpr const char* kStartedPath = "game_analytics.tutorial_started";
    PlayerSave* save = gameAPI::context::getPlayerSave();
    if (!save || save->getElement(kStartedPath, "").getBool(false))
        return false;
    putInSave(*save, kStartedPath, [](plist::Elem& holder, const char* name) { holder.addBool(name, true); });
    return true;
}

void logLogin() {
    const std::string accountId = account::getAccountId().data();
    for (int service : kLoginServices)
        setProperty("tolmar_account_id", accountId, service);
    platform::setCrashReportParams(("tolmar_account_id|" + accountId).c_str());
    if (!account::isExistedEarlier())
        send(kLoginServices[0], "registration", "");
    send(kLoginServices[0], "login", "");
    // The platform's own game service is the only sign-in this build offers.
    constexpr int kGameService = 0;
    if (!game_center::isSupported())
        return;
    const int state = account::getServiceState(kGameService);
    const bool signedIn = state == 5 || state == 6;
    setProperty("logged_in", signedIn ? "true" : "false");
    send(kDefaultService, signedIn ? "login" : "login_failed",
         std::string("method|") + account::getServiceName(kGameService));
}

std::string getConversionData(platform::ConversionDataType type, bool unsentOnly) {
    const ConversionData* entry = entryOf(type);
    if (!entry || (unsentOnly && entry->sent))
        return {};
    return entry->data;
}

bool isConversionDataUnsent(platform::ConversionDataType type) {
    const int index = static_cast<int>(type);
    if (index < 0 || index >= 3)
        return false;
    const ConversionData& entry = gAnalytics.conversion[static_cast<size_t>(index)];
    return !entry.sent && !entry.data.empty();
}

bool hasUnsentConversionData() {
    for (int type = 0; type < 3; ++type)
        if (isConversionDataUnsent(static_cast<platform::ConversionDataType>(type)))
            return true;
    return false;
}

void markConversionDataSent() {
    for (ConversionData& entry : gAnalytics.conversion)
        entry.sent = true;
}

void _onConversionDataReceived(platform::ConversionDataType type, const char* data) {
    ConversionData* entry = entryOf(type);
    if (!entry)
        return;
    const char* typeName = kConversionNames[static_cast<int>(type)];
    const std::string text = data ? data : "";
    // Attribution texts carry campaign and device ids: only their size is logged.
    if (!entry->data.empty())
        LOG_WARNING("Conversion data with type '%s' will be rewrited! Length: %zu\n", typeName, text.size());
    entry->data = text;
    entry->sent = false;
    LOG_INFO("Conversion data with type '%s' received! Length: %zu\n", typeName, text.size());
    if (!gameAPI::context::isReady() && !gAnalytics.requestRunning)
        return;
    if (!ANALYTICS_CHECK(!entry->data.empty()))
        return;
    sendInstallInfo(type, entry->data);
}

int storeCodeToServerCode(int storeCode) {
    switch (storeCode) {
    case 0:
    case 12:
    case 13:
        return 20;
    case 1:
        return 2;
    case 2:
        return 17;
    case 3:
        return 4;
    case 4:
        return 5;
    case 11:
    case 57:
    case 60:
    case 77:
        return 16;
    case 21:
    case 50:
    case 54:
    case 59:
    case 70:
    case 74:
    case 80:
    case 91:
    case 100:
    case 111:
        return 6;
    case 22:
    case 51:
    case 71:
    case 81:
    case 92:
    case 101:
    case 112:
        return 8;
    case 23:
    case 42:
    case 52:
    case 72:
    case 82:
    case 85:
    case 87:
    case 93:
    case 102:
    case 113:
    case 666:
        return 0;
    case 24:
    case 94:
        return 7;
    case 25:
    case 83:
    case 95:
        return 19;
    case 26:
        return 18;
    case 27:
    case 41:
    case 53:
    case 73:
    case 84:
    case 96:
    case 103:
    case 114:
        return 1;
    case 55:
    case 58:
    case 75:
        return 9;
    case 56:
    case 61:
    case 76:
    case 86:
        return 3;
    default:
        TOLMAR_SOFT_ASSERT_MSG(!"Invalid result code: ", "%d", storeCode);
        return 0;
    }
}

namespace testing {
const std::vector<Report>& reports() {
    return gAnalytics.reports;
}
void reset() {
    const bool following = gAnalytics.following;
    gAnalytics = AnalyticsState{};
    gAnalytics.following = following;
}
} // namespace testing

} // namespace game_analytics

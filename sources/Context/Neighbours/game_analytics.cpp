#include "sources/Context/Neighbours/game_analytics.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "sources/Context/Neighbours/game_services.h"

#include <array>
#include <cstdio>

namespace game_analytics {
namespace {

struct ConversionData {
    std::string text;
    bool present = false;
    bool unsent = false;
};

struct State {
    std::vector<testing::Report> reports;
    std::array<ConversionData, 3> conversion;
    bool retentionRunning = false;
    bool restartReported = false;
};
State _;

ConversionData* slotOf(platform::ConversionDataType type) {
    const int index = static_cast<int>(type);
    return index >= 0 && index < static_cast<int>(_.conversion.size()) ? &_.conversion[index] : nullptr;
}

const char* networkTypeName() {
    static constexpr const char* kNames[] = {"no_net", "wifi", "3g", "unknown", "lan"};
    const int status = platform::getNetworkStatus();
    return status >= 0 && status < 5 ? kNames[status] : kNames[3];
}

} // namespace

void onContextRequestStart(int mode) {
    _.reports.push_back({"context_request_start", "mode|" + std::to_string(mode)});
}

void onContextRequestFinished(bool partial, bool success, int seconds) {
    if (success)
        _.restartReported = false;
    _.reports.push_back({std::string("context_") + (partial ? "partial" : "full") + "_request_" +
                             (success ? "success" : "failed"),
                         "time_sec|" + std::to_string(seconds)});
}

void onStartAttack(const char* featureTypeName) {
    _.reports.push_back({std::string("start_attack_") + (featureTypeName ? featureTypeName : ""), ""});
}

void onLogin() {
    _.reports.push_back({"login", ""});
}

void logFacebookGameEvent(int value) {
    if (value != 0 && value != 1) {
        TOLMAR_SOFT_ASSERT(!"Unknown social milestone!");
        return;
    }
    _.reports.push_back({"social_milestone", std::to_string(value)});
}

void logEvent(const char* name, const std::string& params) {
    _.reports.push_back({name ? name : "", params});
}

void onRestartGame(const char* resultName, const char* info) {
    if (_.restartReported)
        return;
    _.restartReported = true;
    const std::string name = resultName ? resultName : "";
    _.reports.push_back({"restart_game_by_error", "result|" + name + "|info|" + (info ? info : "")});
    _.reports.push_back({"restart_by_" + name, ""});
    _.reports.push_back({std::string("restart_with_net_type_") + networkTypeName(), ""});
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
    _.reports.push_back({"download_failure", params});
}

void logDownloadsFinished(bool completed, int progress, double bytesPerSecond, double seconds) {
    char params[256];
    std::snprintf(params, sizeof(params),
                  "net_type|%s|content_quality|%s|avg_speed_kbs|%d|time_elapsed|%.1lf|progress|%d",
                  networkTypeName(), downloader::api::isHDEnabled() ? "HD" : "SD",
                  static_cast<int>(bytesPerSecond / 1024), seconds, progress);
    _.reports.push_back({completed ? "all_downloads_completed" : "download_error", params});
}

void logInvalidContent(const std::vector<std::string>& packs) {
    std::string params = "packs|";
    for (const std::string& name : packs)
        params += name + ",";
    _.reports.push_back({"invalid_content", params});
}

const char* getConversionData(platform::ConversionDataType type) {
    const ConversionData* slot = slotOf(type);
    return slot && slot->present ? slot->text.c_str() : nullptr;
}

bool isConversionDataUnsent(platform::ConversionDataType type) {
    const ConversionData* slot = slotOf(type);
    return slot && slot->present && slot->unsent;
}

void setConversionData(platform::ConversionDataType type, const char* text) {
    if (ConversionData* slot = slotOf(type))
        *slot = {text ? text : "", true, true};
}

void markAllConversionDataSent() {
    for (ConversionData& slot : _.conversion)
        slot.unsent = false;
}

void startUltraShortRetention() {
    _.retentionRunning = true;
}

void stopUltraShortRetention() {
    _.retentionRunning = false;
}

namespace testing {
const std::vector<Report>& reports() {
    return _.reports;
}
bool isUltraShortRetentionRunning() {
    return _.retentionRunning;
}
void reset() {
    _ = State{};
}
} // namespace testing

} // namespace game_analytics

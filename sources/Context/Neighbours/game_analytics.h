// The game's analytics reports that the context triggers, the install
// attribution texts waiting to reach the server, and the ultra-short
// retention report. Main thread only; texts returned stay the module's.
#pragma once

#include "TolmarEngine/native/platform.h"

#include <cstdint>
#include <string>
#include <vector>

namespace game_analytics {

// "context_request_start" with "mode|%d".
void onContextRequestStart(int mode);
// "context_%s_request_%s": "full" or "partial", "success" or "failed", with
// the request's seconds.
void onContextRequestFinished(bool partial, bool success, int seconds);
// "start_attack_%s" with the feature's type name.
void onStartAttack(const char* featureTypeName);

// A finished login of the game account.
void onLogin();
// The social network's milestone of a value 0 or 1; other values are
// reported and dropped.
void logFacebookGameEvent(int value);

// A named event with its "key|value" parameters.
void logEvent(const char* name, const std::string& params);
// A restart for `resultName` with the server's text: "restart_game_by_error"
// ("result|%s|info|%s"), "restart_by_%s" and "restart_with_net_type_%s".
// Only the first restart is reported until a context request succeeds again.
void onRestartGame(const char* resultName, const char* info);

// Why a content download did not go on.
enum class DownloadFailure : int {
    RequestFailed = 0,  // value: the check's error code; -2002 (cancelled) is not reported
    NotEnoughSpace = 1, // value: free bytes
    UserCancelled = 2,
    None = 3,         // nothing is reported
    GameShutdown = 4, // value: progress percent
};
// "download_failure" with the network type and the reason's details.
void logDownloadFailure(DownloadFailure reason, int64_t value);
// "all_downloads_completed" or "download_error" with the network type, the
// content quality, the average speed, the elapsed seconds and the progress.
void logDownloadsFinished(bool completed, int progress, double bytesPerSecond, double seconds);
// "invalid_content" with "packs|" and every name followed by a comma: the
// server knows no size for them.
void logInvalidContent(const std::vector<std::string>& packs);

// The attribution text of a kind, null when none arrived.
const char* getConversionData(platform::ConversionDataType type);
// A text arrived and has not reached the server yet.
bool isConversionDataUnsent(platform::ConversionDataType type);
void setConversionData(platform::ConversionDataType type, const char* text);
// Every kind counts as sent.
void markAllConversionDataSent();

void startUltraShortRetention();
void stopUltraShortRetention();

namespace testing {
struct Report {
    std::string name;
    std::string params;
};
const std::vector<Report>& reports();
bool isUltraShortRetentionRunning();
// No reports, no attribution texts, retention stopped.
void reset();
} // namespace testing

} // namespace game_analytics

// The game's one voice towards the analytics, attribution and crash-report
// services (through the platform bridge) and the server's purchase reports:
// named events, user properties, the build and device description, the
// crash trail of every check, store results and install attribution.
// Main thread only; texts returned are copies the caller owns.
#pragma once

#include "TolmarEngine/native/platform.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace game_analytics {

// What the player profile tells, installed by the game at start-up (the
// profile lives above this module); every field may stay empty.
struct PlayerReads {
    std::function<bool()> hasProfile;
    std::function<uint32_t()> daysInGame;
    std::function<double()> spendingUsd;
    std::function<std::string()> abConfigs;
    std::function<uint32_t()> level;
};
void setPlayerReads(PlayerReads reads);
// What the content downloader tells, installed by the game at start-up (it
// lives above this module): its state (0 Invalid, 1 Initializing, 2 Ready,
// 3 Requesting, 4 Downloading), that state's name and its average speed in
// bytes a second. Without them no state or speed is reported.
struct DownloaderReads {
    std::function<int()> state;
    std::function<std::string()> stateName;
    std::function<double()> averageSpeed;
};
void setDownloaderReads(DownloaderReads reads);
// The social service's two event tokens (settings of the product).
void setSocialEventTokens(std::string first, std::string second);

// Resets the state, describes the build and the device, follows the engine
// and game events and installs the check hook and the attribution receiver.
void init();
void shutdown();

// "context_request_start" with "mode|%d".
void onContextRequestStart(int mode);
// "context_%s_request_%s": "full" or "partial", "success" or "failed", with
// the request's seconds and the network type; a success clears the restart
// mark and, after a full request, refreshes the user properties. Without a
// started request it reports the misuse and tells nothing.
void onContextRequestFinished(bool partial, bool success, int seconds);
// "start_attack_%s" with the feature's type name.
void onStartAttack(const char* featureTypeName);

// A named event with its "key|value" parameters, to the default service.
void logEvent(const char* name, const std::string& params);
// A restart for `resultName` with the server's text: "restart_game_by_error"
// ("result|%s" and "|info|%s" when there is info), "restart_by_%s" and
// "restart_with_net_type_%s". Only the first restart is reported until a
// context request succeeds again.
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

// Shop reports: a checkout starts (also reported to the server as
// "purchase_start"), an item is looked at, a group of items is shown.
void logBeginCheckout(const std::string& itemName);
void logSelectItem(const std::string& itemName);
void logViewItemList(const char* groupName, const std::vector<std::string>& itemNames);
// "replay_saved_success" or "_fail" with its size, and "replay_big_size" or
// "replay_huge_size" for large ones.
void logReplaySaved(bool success, uint32_t sizeBytes);
// One of the two social-service events (0 or 1).
void logSocialEvent(int kind);
// "spend_virtual_currency" (with "|item_name|%s" when the spending names
// one) and "earn_virtual_currency" of a resource kind by its name, once the
// context is up: the profile's own loads are not the player's doing.
void onVirtualCurrencySpent(const char* resourceName, uint64_t amount, const char* itemName);
void onVirtualCurrencyEarned(const char* resourceName, uint64_t amount);
// The experiment (the battle mode's name) a profile load set: crash
// parameter and user property "exp".
void onExperimentSet(const char* name);
// Sets "game_analytics"."tutorial_started" of the player save; true when it
// was not set before, false also without a save.
bool markTutorialStarted();
// The account id as a user property and crash parameter, "registration" for
// a new account, "login", and the game service sign-in outcome.
void logLogin();

// The attribution text of a kind; with `unsentOnly` an already sent text
// reads empty.
std::string getConversionData(platform::ConversionDataType type, bool unsentOnly);
// A text arrived and has not reached the server yet.
bool isConversionDataUnsent(platform::ConversionDataType type);
bool hasUnsentConversionData();
// Every kind counts as sent.
void markConversionDataSent();
// The attribution service's delivery: kept, and sent on its own once the
// context is up or a context request runs (else it rides the next enter).
void _onConversionDataReceived(platform::ConversionDataType type, const char* data);

// The server's error code for a store result code; unknown codes report and
// give 0.
int storeCodeToServerCode(int storeCode);

namespace testing {
struct Report {
    std::string name;
    std::string params;
    bool operator==(const Report&) const = default;
};
// Every event sent since the last reset, whatever service it went to.
const std::vector<Report>& reports();
// No reports, no attribution texts, no pending purchase.
void reset();
} // namespace testing

} // namespace game_analytics

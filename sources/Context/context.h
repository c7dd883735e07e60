// The game context: the mode the game is in (the player's own game or a
// battle), the player's profile and save, the registry of the 40 features,
// the two game-server request queues, and the one outstanding context request
// with the callbacks waiting for it. Main thread only; the profile, the save
// and the features returned stay the context's.
#pragma once

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/core/task.h"
#include "TolmarEngine/native/network/GSProtocol/GSProtocol.h"
#include "sources/CommonApi/Feature/Feature.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class PlayerProfile;
class PlayerSave;
namespace proto_vantor {
class OwnerEnterResponse;
}

namespace gameAPI::context {

enum class Mode : int { Owner = 0, Attack = 1, DebugAttack = 2, Replay = 3, Num = 4 };

enum class Result : int {
    OK = 0,
    AppNeedUpdate = 1,
    ServerMaintenance = 2,
    InitialAuthenticationFailed = 3,
    UnknownError = 4,
    NetworkError = 5,
    NetworkTimeout = 6,
    ServerError = 7,
    FailToStartRequest = 8,
    FailToParseResponse = 9,
    FailToSerializeRequest = 10,
    TutorialError = 11,
    ContentDownloadError = 12,
};

// (result, mode, the finished response or null, its error message or "").
using RequestCallback = std::function<void(Result result, Mode mode, const GSProtocol::Response* response,
                                           const std::string& text)>;

// Once per process: network settings from remote config 0 ("game.network"),
// the game queues, the answer handler and the player save.
bool globalInit();
// Undoes globalInit.
void shutdown();
inline void globalShutdown() {
    shutdown();
}

// A game session: 40 empty feature slots and the owner-action protocol
// between start and stop; stop deletes the features and the profile.
void start();
void stop();

// A context is loaded: the mode is below Num.
bool isReady();
Mode getMode();
Mode getRequestedMode();
bool isRequesting();

// The owner context: posts an owner enter or a partial update when one is
// needed. False when nothing was posted; the callback then has run already,
// or waits for the outstanding request.
bool request(Mode mode, RequestCallback callback);
// Prepares the feature's battle; the callback runs before this returns.
bool requestAttack(AttackingFeature* forFeature, RequestCallback callback);
// Back to the Owner mode without a server exchange.
bool returnToOwnerMode();
bool canSwitchToRequestedMode(Mode mode);
// Enters the pending context; false leaves no context loaded.
bool switchToRequestedMode();

GSProtocol::QueueHandle getGameAPIQueue();
GSProtocol::QueueHandle getBgConcurrentQueue();
// How the context makes, loads and deletes the player's profile, whose
// module stands above the context; installed once at start-up. Without
// them no profile is made and an owner enter does not load.
struct ProfileHooks {
    PlayerProfile* (*create)() = nullptr;
    void (*destroy)(PlayerProfile* profile) = nullptr;
    bool (*load)(PlayerProfile& profile, const proto_vantor::OwnerEnterResponse& response) = nullptr;
};
void setProfileHooks(const ProfileHooks& hooks);

// Null before the first owner load.
PlayerProfile* getPlayerProfile();
// Null outside globalInit..shutdown.
PlayerSave* getPlayerSave();

// The application came back after `inactiveSeconds`; more than 60 starts a
// new session.
void onResumed(int inactiveSeconds);
int getSessionNumber();
// Seconds since the session began, 0 when its start lies in the future.
unsigned getSessionSeconds();
// Records the owner action of a received push; false for no id or no context.
bool onPushReceived(const char* pushId);

// The result a failed response stands for; null gives UnknownError.
Result resultFromResponse(const GSProtocol::Response* response);
inline Result getResult(const GSProtocol::Response* response) {
    return resultFromResponse(response);
}
// The result's name; "wtf?!" (with a report) for an unknown value.
const char* resultToString(Result result);

// The feature registry. Creates every kind whose slot is empty and whose
// group registered it (a kind none registered stays empty); the session must
// have started.
void _createFeatures();
// The feature of `type`; null without a session, for an empty slot, and
// (with a report) for a type of 40 or more.
Feature* getFeatureByType(Feature::Type type);
// Typed access for a feature class that names its kFeatureType.
template <class T> T* get() {
    TOLMAR_SOFT_ASSERT(tools::isInMainThread());
    return static_cast<T*>(getFeatureByType(T::kFeatureType));
}
namespace detail {
// Changes whenever a feature slot is filled or emptied, or the session starts
// or stops; never 0.
extern std::atomic<uint64_t> gFeatureSlotsVersion;
void featureSlotsChanged();
} // namespace detail
// get<T> for lookups on hot paths: what it found on the main thread is kept
// there until the slots change; any other thread gets get<T>'s report.
template <class T> T* getKept() {
    thread_local constinit std::pair<uint64_t, T*> kept{0, nullptr};
    const uint64_t version = detail::gFeatureSlotsVersion.load(std::memory_order_acquire);
    if (kept.first == version)
        return kept.second;
    T* found = get<T>();
    if (tools::isInMainThread())
        kept = {version, found};
    return found;
}
// The features that carry an unlock condition, in type order.
std::vector<Feature*> getFeaturesWithUnlockCondition();

namespace testing {
void setMode(Mode mode);
// Overrides the configured "timeout" of the game queues for later
// globalInit calls; 0 or less goes back to the configured value.
void setGameQueueTimeout(int32_t seconds);
} // namespace testing

} // namespace gameAPI::context

// The game account: links the player's server account to the platform's game
// service through the engine's account service, asks the player before the
// game changes to another server account, and signs in again when the game
// service's player changed while the game was away. Main thread only; the
// texts answered stay the game service's.
#pragma once

#include <functional>

namespace game_account {

// (the server account changed, the game service ended logged in).
using LoginCallback = std::function<void(bool accountChanged, bool loggedIn)>;

// What the confirmation dialog offers.
enum class ChangeType : int {
    SwitchAndLost = 0, // to an existing server account; the current profile is not linked
    SwitchToNew = 1,   // to a fresh server account
};

inline constexpr const char* kSaveNode = "game_account";
inline constexpr const char* kIgnoredAccountKey = "account_id_ignored_for_replace";

// Resets the module, follows the account service and starts the start-up
// login; the callback hears its end.
void init(LoginCallback callback);
void shutdown();
// A login the player asked for. The callback must be given.
void login(LoginCallback callback);
// Signs in again only when the game service's player changed. The callback
// must be given.
void autoReloginIfNeeded(LoginCallback callback);
// 0 (the platform's game service) where it is supported, else 17 (none).
int getService();
// The game service's player name while signed in, else empty.
const char* getPlayerName();

} // namespace game_account

// The game account: links the player's server account to the platform's game
// service through the engine's account service, asks the player before the
// game changes to another server account, and signs in again when the game
// service's player changed while the game was away. Main thread only; the
// texts answered stay the game service's.
#pragma once

#include <functional>
#include <string>

namespace game_account {

// (the server account changed, the game service ended logged in).
using LoginCallback = std::function<void(bool accountChanged, bool loggedIn)>;

// What the confirmation dialog offers.
enum class ChangeType : int {
    SwitchAndLost = 0, // to an existing server account; the current profile is not linked
    SwitchToNew = 1,   // to a fresh server account
};

// What the dialog asking before a switch shows: both profiles' levels and
// names (the server's, shown as written) and the game service's name.
struct SwitchQuestion {
    ChangeType type = ChangeType::SwitchAndLost;
    int currentLevel = 0;
    int otherLevel = 0;
    std::string currentName;
    std::string otherName;
    std::string service;
};

// The dialogs the sign-in asks the player through, installed by the page
// context at start. Without the first the current account is kept (and the
// refusal not stored); without the second a cancelled sign-in is told at once.
struct Dialogs {
    // Runs `refuse` or `accept` on the player's answer.
    std::function<void(const SwitchQuestion& question, std::function<void()> refuse,
                       std::function<void()> accept)>
        askSwitch;
    // Runs `done` once the player has read that the sign-in was cancelled.
    std::function<void(std::function<void()> done)> tellCancelled;
};
void setDialogs(Dialogs dialogs);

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

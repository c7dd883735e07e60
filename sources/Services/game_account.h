// The least of the game account that the page context calls: signing in
// again to the platform's game service after a long absence when its player
// changed. Main thread only.
#pragma once

#include <functional>

namespace game_account {

// (the server account changed, the game service ended logged in).
using LoginCallback = std::function<void(bool accountChanged, bool loggedIn)>;

// The callback must be given. Signing in to another player is not part of
// this module: the callback hears that nothing changed.
void autoReloginIfNeeded(LoginCallback callback);

} // namespace game_account

// The engine's view of the platform's game-services sign-in: whether it is
// supported, whether the player is signed in or cancelled, the player's name and
// id; sign-in, sign-out and the review prompt. Every status change is sent as
// GameCenterStateChanged. Main thread only; texts returned stay the module's.
#pragma once

#include "TolmarEngine/native/tools/TolmarString.h"

namespace game_center {

void init();
void shutdown();

bool isSupported();
bool isLoggedIn();
bool isCancelled();
// The next sign-in is the one made at start-up.
void setStartupLogin(bool startup);
bool login();
bool logout();
const char* getPlayerName();
const String& getPlayerId();
bool reviewApp();
// 0: the platform's own game services.
int getServiceKind();

// The platform's status receiver.
void loggedInStatusChanged(bool signedIn, bool cancelled);

} // namespace game_center

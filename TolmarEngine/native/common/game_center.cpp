#include "TolmarEngine/native/common/game_center.h"

#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/platform.h"

namespace game_center {
namespace {

struct State {
    bool signedIn = false;
    bool supported = false;
    bool loginRequested = false;
    bool startupLogin = false;
    bool cancelled = false;
    String playerName;
    String playerId;
    // The table has no slot for a third player text, so it stays empty.
    String playerExtra;
};

State _;

void clearPlayerTexts() {
    _.playerName.clear();
    _.playerId.clear();
    _.playerExtra.clear();
}

void readPlayerTexts() {
    clearPlayerTexts();
    platform::getGameCenterPlayerName(_.playerName);
    platform::getGameCenterPlayerId(_.playerId);
}

} // namespace

void init() {
    platform::setGameCenterLoginCallback(&loggedInStatusChanged);
    _.signedIn = platform::isGameCenterLoggedIn();
    _.supported = platform::isGameCenterSupported();
    _.loginRequested = false;
    _.startupLogin = false;
    _.cancelled = false;
    clearPlayerTexts();
    if (_.supported && _.signedIn)
        readPlayerTexts();
    if (!_.supported)
        LOG_INFO("Game Center is not supported on this device!\n");
}

void shutdown() {
    platform::setGameCenterLoginCallback(nullptr);
    _.signedIn = false;
    _.supported = false;
    _.loginRequested = false;
    _.cancelled = false;
    clearPlayerTexts();
}

bool isSupported() {
    return _.supported;
}

bool isLoggedIn() {
    return _.signedIn;
}

bool isCancelled() {
    return _.cancelled;
}

void setStartupLogin(bool startup) {
    _.startupLogin = startup;
}

bool login() {
    if (_.signedIn) {
        LOG_INFO("Attempt to login was ignored, because player is already logged in.\n");
        return false;
    }
    // A cancelled sign-in waits for the platform's next status change.
    if (_.cancelled) {
        LOG_INFO("iOS Game Center: Attempt to login after it was cancelled! Please try to login from device "
                 "settins or restart app.\n");
        return false;
    }
    _.loginRequested = true;
    const bool accepted = _.startupLogin ? platform::gameCenterLoginWithUI() : platform::gameCenterLogin();
    if (!accepted) {
        LOG_ERROR("Fail to login to Game Center! Unknown error!\n");
        return false;
    }
    return true;
}

bool logout() {
    if (!_.signedIn) {
        LOG_INFO("Attempt to logout was ignored, because player is not logged in.\n");
        return false;
    }
    if (!platform::gameCenterLogout()) {
        LOG_ERROR("Fail to logout from Game Center! Unknown error!\n");
        return false;
    }
    return true;
}

const char* getPlayerName() {
    if (!_.signedIn)
        LOG_WARNING("Request Player Name without logged in!\n");
    return _.playerName.data();
}

const String& getPlayerId() {
    if (!_.signedIn)
        LOG_WARNING("Request Player ID without logged in!\n");
    return _.playerId;
}

bool reviewApp() {
    if (!_.signedIn) {
        LOG_WARNING("To review app you must login first!\n");
        return false;
    }
    return platform::showReviewUI();
}

int getServiceKind() {
    return 0;
}

void loggedInStatusChanged(bool signedIn, bool cancelled) {
    LOG_INFO("loggedInStatusChanged: %d->%d! %s\n", _.signedIn ? 1 : 0, signedIn ? 1 : 0,
             cancelled ? "(cancelled)" : "");
    _.signedIn = signedIn;
    _.supported = platform::isGameCenterSupported();
    _.loginRequested = false;
    _.cancelled = cancelled;
    clearPlayerTexts();
    if (_.supported && _.signedIn)
        readPlayerTexts();
    event::send<event::Id::GameCenterStateChanged>(signedIn ? 1 : (cancelled ? 2 : 0));
}

} // namespace game_center

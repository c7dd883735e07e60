#include "TolmarEngine/ios/services/GameCenter.h"

#include "TolmarEngine/ios/app/TolmarAppDelegate.h"
#include "TolmarEngine/ios/app/TolmarViewController.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/tools/TolmarString.h"
#include "platform/kit/run_loop.h"

#include <algorithm>

namespace {

platform::GameCenterLoginCallback gReceiver = nullptr;

constexpr long kNotSupported = 16;
constexpr size_t kMaxNameBytes = 255;
constexpr size_t kMaxIdChars = 127;

// ---- The engine's Game Center operations

void slotSetStatusCallback(platform::GameCenterLoginCallback callback) {
    gReceiver = callback;
}

bool slotIsSupported() {
    return GameCenter::get() && GameCenter::get()->isSupported();
}

bool slotLogin() {
    return GameCenter::get() && GameCenter::get()->login();
}

void slotLogout() {
    if (GameCenter::get())
        GameCenter::get()->logout();
}

bool slotIsLoggedIn() {
    return GameCenter::get() && GameCenter::get()->isLoggedIn();
}

bool slotPlayerName(String& out) {
    std::string name = GameCenter::get() ? GameCenter::get()->getPlayerName() : std::string();
    if (name.size() > kMaxNameBytes) {
        name.resize(kMaxNameBytes);
        // Never end inside a UTF-8 sequence.
        while (!name.empty() && (static_cast<unsigned char>(name.back()) & 0xC0) == 0x80)
            name.pop_back();
        if (!name.empty() && static_cast<unsigned char>(name.back()) >= 0xC0)
            name.pop_back();
    }
    if (!name.empty())
        out = name.c_str();
    return !name.empty();
}

bool slotPlayerId(String& out) {
    const std::string id = GameCenter::get() ? GameCenter::get()->getPlayerId() : std::string();
    const bool ascii =
        std::none_of(id.begin(), id.end(), [](char c) { return static_cast<unsigned char>(c) > 0x7F; });
    if (!ascii || id.empty())
        return false;
    out = id.substr(0, kMaxIdChars).c_str();
    return true;
}

bool slotShowReviewUI() {
    return GameCenter::get() && GameCenter::get()->showReviewUI();
}

kit::ViewController* rootController() {
    TolmarAppDelegate* delegate = TolmarAppDelegate::get();
    return delegate ? delegate->viewController.get() : nullptr;
}

} // namespace

GameCenter* GameCenter::msInstance = nullptr;

GameCenter::GameCenter() {
    TOLMAR_ASSERT(!msInstance);
    msInstance = this;
    mSupported = gamekit::LocalPlayer::local() != nullptr;
}

GameCenter::~GameCenter() {
    msInstance = nullptr;
}

GameCenter* GameCenter::get() {
    return msInstance;
}

void GameCenter::setupCallbacks() {
    platform::install::setGameCenterLoginCallback(&slotSetStatusCallback);
    platform::install::isGameCenterSupported(&slotIsSupported);
    platform::install::gameCenterLogin(&slotLogin);
    platform::install::gameCenterLoginWithUI(&slotLogin);
    platform::install::gameCenterLogout(&slotLogout);
    platform::install::isGameCenterLoggedIn(&slotIsLoggedIn);
    platform::install::getGameCenterPlayerName(&slotPlayerName);
    platform::install::getGameCenterPlayerId(&slotPlayerId);
    platform::install::showReviewUI(&slotShowReviewUI);
}

void GameCenter::onActivate() {
    const gamekit::LocalPlayer* player = gamekit::LocalPlayer::local();
    setLoggedIn(player && player->isAuthenticated(), false);
}

bool GameCenter::login() {
    gamekit::LocalPlayer* player = gamekit::LocalPlayer::local();
    if (!player)
        return true;
    if (!player->hasAuthenticateHandler()) {
        // The framework may call it from any thread, and more than once.
        player->setAuthenticateHandler(
            [](std::shared_ptr<kit::ViewController> controller, std::optional<gamekit::Error> error) {
                kit::RunLoop::main().post([controller = std::move(controller), error = std::move(error)] {
                    if (msInstance)
                        msInstance->onAuthenticate(controller, error);
                });
            });
    }
    mLoggedIn = player->isAuthenticated();
    if (mLoggedIn)
        setLoggedIn(true, false);
    return true;
}

bool GameCenter::logout() {
    setLoggedIn(false, false);
    return true;
}

void GameCenter::onAuthenticate(const std::shared_ptr<kit::ViewController>& controller,
                                const std::optional<gamekit::Error>& error) {
    if (controller) {
        if (kit::ViewController* root = rootController())
            root->presentViewController(controller, true);
        return;
    }
    const gamekit::LocalPlayer* player = gamekit::LocalPlayer::local();
    if (player && player->isAuthenticated()) {
        setLoggedIn(true, false);
        return;
    }
    if (error) {
        LOG_WARNING("GameCenter login failed with error: '%s'", error->description.c_str());
        if (error->code == kNotSupported)
            mSupported = false;
    }
    setLoggedIn(false, error.has_value());
}

void GameCenter::setLoggedIn(bool signedIn, bool cancelled) {
    if (signedIn) {
        const gamekit::LocalPlayer* player = gamekit::LocalPlayer::local();
        const std::string id = player ? player->playerID() : std::string();
        if (mLoggedIn && mLoggedInPlayerId == id)
            return;
        mLoggedIn = true;
        mLoggedInPlayerId = id;
    } else if (mLoggedIn) {
        mLoggedIn = false;
        mLoggedInPlayerId.clear();
    } else if (!cancelled) {
        return;
    }
    if (gReceiver)
        gReceiver(mLoggedIn, cancelled);
}

std::string GameCenter::getPlayerName() const {
    const gamekit::LocalPlayer* player = gamekit::LocalPlayer::local();
    return mLoggedIn && player ? player->alias() : std::string();
}

std::string GameCenter::getPlayerId() const {
    return mLoggedIn ? mLoggedInPlayerId : std::string();
}

bool GameCenter::showReviewUI() {
    gamekit::requestReview();
    return true;
}

// The shell's bridge between the engine's Game Center service and the
// platform's game services: signs the local player in through the framework's
// authentication handler, reports every change of the signed-in player to the
// engine (always on the main thread) and opens the review prompt. The engine's
// operations are installed by setupCallbacks before the engine starts; one
// instance, owned by whoever creates it (the view controller at start-up).
#pragma once

#include "TolmarEngine/native/platform.h"
#include "platform/gamekit/gamekit.h"

#include <memory>
#include <optional>
#include <string>

class GameCenter {
public:
    GameCenter();
    ~GameCenter();
    GameCenter(const GameCenter&) = delete;
    GameCenter& operator=(const GameCenter&) = delete;
    static GameCenter* get();
    static void setupCallbacks();

    // Re-reads the platform's state when the application becomes active.
    void onActivate();
    bool isSupported() const { return mSupported; }
    bool isLoggedIn() const { return mLoggedIn; }
    bool login();
    // Only this bridge and the engine forget the player.
    bool logout();
    void setLoggedIn(bool signedIn, bool cancelled);
    std::string getPlayerName() const;
    std::string getPlayerId() const;
    bool showReviewUI();

    const std::string& loggedInPlayerId() const { return mLoggedInPlayerId; }
    void setLoggedInPlayerId(std::string id) { mLoggedInPlayerId = std::move(id); }

private:
    // The live centre; the check text names it.
    static GameCenter* msInstance;
    void onAuthenticate(const std::shared_ptr<kit::ViewController>& controller,
                        const std::optional<gamekit::Error>& error);

    bool mSupported = false;
    bool mLoggedIn = false;
    std::string mLoggedInPlayerId;
};

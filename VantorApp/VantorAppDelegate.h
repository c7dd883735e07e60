// The game's application delegate: makes the game's view controller with the
// game root's hooks it was given. Main thread only.
#pragma once

#include "TolmarEngine/ios/app/TolmarAppDelegate.h"
#include "VantorApp/VantorViewController.h"

class VantorAppDelegate : public TolmarAppDelegate {
public:
    explicit VantorAppDelegate(VantorViewController::GameHooks gameHooks) : mGameHooks(gameHooks) {}
    std::shared_ptr<TolmarViewController> createViewController() override;

private:
    VantorViewController::GameHooks mGameHooks;
};

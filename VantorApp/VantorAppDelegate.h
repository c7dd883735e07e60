// The game's application delegate: names the game's view controller.
// Main thread only.
#pragma once

#include "TolmarEngine/ios/app/TolmarAppDelegate.h"

class VantorAppDelegate : public TolmarAppDelegate {
public:
    std::shared_ptr<TolmarViewController> createViewController() override;
};

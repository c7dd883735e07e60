// The game's root view controller: answers the start-up hooks (splash view,
// ads started on request, the game root's start and shutdown). Main thread only.
#pragma once

#include "TolmarEngine/ios/app/TolmarViewController.h"

class VantorViewController : public TolmarViewController {
public:
    const char* kindName() const override { return "VantorViewController"; }
    std::shared_ptr<kit::View> createSplashScreenView() override;
    bool isManualInitAds() override { return true; }
    void onEngineInit() override;
    void onEngineShutdown() override;
};

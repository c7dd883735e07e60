// The game's root view controller: answers the start-up hooks (splash view,
// the analytics, crash-report, consent, social and ad services made from the
// deployment settings, ads started on request, the conversion report, the
// video ads' banner on the ad services and the game root's start and
// shutdown). Main thread only.
#pragma once

#include "TolmarEngine/ios/app/TolmarViewController.h"

class VantorViewController : public TolmarViewController {
public:
    // The game root's start and stop around the engine's; either may be null.
    struct GameHooks {
        void (*init)() = nullptr;
        void (*shutdown)() = nullptr;
    };

    explicit VantorViewController(GameHooks gameHooks) : mGameHooks(gameHooks) {}

    const char* kindName() const override { return "VantorViewController"; }
    std::shared_ptr<kit::View> createSplashScreenView() override;
    std::vector<std::unique_ptr<AnalyticsService>> getAnalyticsServices() override;
    std::unique_ptr<CrashReportService> getCrashReportService() override;
    std::unique_ptr<ConsentService> getConsentService() override;
    std::unique_ptr<SocialService> getSocialService() override;
    std::vector<std::unique_ptr<AdService>> getAdServices() override;
    bool isManualInitAds() override { return true; }
    void onEngineInit() override;
    void onEngineShutdown() override;

private:
    GameHooks mGameHooks;
};

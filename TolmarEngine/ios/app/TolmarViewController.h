// The root view controller: owns the engine view, the loading screen and the
// six service centres, runs the start-up (splash, consent, the centres, the
// engine start), turns activation, background and memory notices into engine
// notices and starts and stops the frame loop. Project classes answer the
// hooks; what the controller needs from its owner goes through its listener.
// Main thread only.
#pragma once

#include "TolmarEngine/ios/app/TolmarView.h"
#include "TolmarEngine/ios/services/GameCenter.h"
#include "TolmarEngine/ios/services/NotificationsCenter.h"
#include "TolmarEngine/ios/services/PurchaseCenter.h"
#include "TolmarEngine/ios/services/ad/AdCenter.h"
#include "TolmarEngine/ios/services/analytics/AnalyticsCenter.h"
#include "TolmarEngine/ios/services/social/SocialCenter.h"
#include "platform/kit/application.h"
#include "platform/kit/run_loop.h"
#include "platform/kit/view.h"
#include "platform/kit/view_controller.h"

#include <memory>
#include <string>
#include <vector>

class TolmarViewController : public kit::ViewController, private TolmarView::Listener {
public:
    // What the controller tells its owner, which installs itself and detaches
    // before it goes.
    class Listener {
    public:
        virtual ~Listener() = default;
        // The engine view's background run is over with the frame loop stopped.
        virtual void onBackgroundRunEnded() = 0;
    };

    ~TolmarViewController() override;
    const char* kindName() const override { return "TolmarViewController"; }

    void setListener(Listener* listener) { mListener = listener; }

    // The engine view: Metal when allowed and possible, else OpenGL ES. The
    // view answers to this controller until invalidate.
    std::shared_ptr<TolmarView> createView();
    TolmarView* engineView() const { return dynamic_cast<TolmarView*>(view().get()); }

    void initWithParams(const kit::LaunchOptions& options);
    void continueInit(const kit::LaunchOptions& options);

    void setupSplashScreen();
    void showLoadingText();
    void hideSplashScreen();
    void hideLoadingScreen();
    void onInitialLoadingProgress(int progress);
    void onInitialLoadingComplete();

    void onActivate();
    void onDeactivate();
    virtual void onEnterBackground();
    void onResumeForeground();
    void onReceiveMemoryWarning();
    void startAnimation();
    void stopAnimation();
    bool needBGRun() const;

    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void invalidate();

    // Hooks.
    virtual std::shared_ptr<kit::View> createSplashScreenView() { return nullptr; }
    virtual std::vector<std::unique_ptr<AnalyticsService>> getAnalyticsServices() { return {}; }
    virtual std::unique_ptr<CrashReportService> getCrashReportService() { return nullptr; }
    virtual std::unique_ptr<ConsentService> getConsentService() { return nullptr; }
    virtual std::unique_ptr<SocialService> getSocialService() { return nullptr; }
    virtual std::vector<std::unique_ptr<AdService>> getAdServices() { return {}; }
    virtual bool isManualInitAds() { return false; }
    virtual bool canUseMetalAPI() { return true; }
    virtual void onEngineInit() {}
    virtual void onEngineShutdown() {}
    virtual void setLaunchStepInfo(const std::string& /*text*/) {}

    // What the loading screen shows (tests read these).
    kit::View* loadingScreen() const { return mLoadingScreen.get(); }
    kit::ActivityIndicatorView* loadingIndicator() const { return mLoadingIndicator.get(); }
    kit::Label* loadingText() const { return mLoadingText.get(); }
    bool needStartAnimationOnWillAppear() const { return mNeedStartAnimationOnWillAppear; }

    // The centres, each empty until the start-up made it and after invalidate.
    std::unique_ptr<PurchaseCenter> purchaseCenter;
    std::unique_ptr<AdCenter> adCenter;
    std::unique_ptr<GameCenter> gameCenter;
    std::unique_ptr<AnalyticsCenter> analyticsCenter;
    std::unique_ptr<SocialCenter> socialCenter;
    std::unique_ptr<NotificationsCenter> notificationsCenter;

private:
    kit::ViewController* alertPresenter() override { return this; }
    void onBackgroundRunEnded() override;

    Listener* mListener = nullptr;
    std::shared_ptr<kit::View> mLoadingScreen;
    std::shared_ptr<kit::ActivityIndicatorView> mLoadingIndicator;
    std::shared_ptr<kit::Label> mLoadingText;
    std::shared_ptr<kit::Label> mLaunchStepInfoText;
    bool mNeedStartAnimationOnWillAppear = false;
    kit::RunLoop::TimerId mShowLoadingTextTimer = kit::RunLoop::kNoTimer;
    kit::RunLoop::TimerId mHideLoadingScreenTimer = kit::RunLoop::kNoTimer;
};

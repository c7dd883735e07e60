// The root view controller: owns the engine view and the loading screen, runs
// the start-up (splash, then the engine start), turns activation, background
// and memory notices into engine notices and starts and stops the frame loop.
// Project classes answer the hooks. Main thread only.
#pragma once

#include "TolmarEngine/ios/app/TolmarView.h"
#include "platform/kit/application.h"
#include "platform/kit/run_loop.h"
#include "platform/kit/view.h"
#include "platform/kit/view_controller.h"

#include <memory>
#include <string>

class TolmarViewController : public kit::ViewController {
public:
    ~TolmarViewController() override;
    const char* kindName() const override { return "TolmarViewController"; }

    // The application delegate's controller; null before launch and after termination.
    static TolmarViewController* get();

    // The engine view: Metal when allowed and possible, else OpenGL ES.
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

private:
    std::shared_ptr<kit::View> mLoadingScreen;
    std::shared_ptr<kit::ActivityIndicatorView> mLoadingIndicator;
    std::shared_ptr<kit::Label> mLoadingText;
    std::shared_ptr<kit::Label> mLaunchStepInfoText;
    bool mNeedStartAnimationOnWillAppear = false;
    kit::RunLoop::TimerId mShowLoadingTextTimer = kit::RunLoop::kNoTimer;
    kit::RunLoop::TimerId mHideLoadingScreenTimer = kit::RunLoop::kNoTimer;
};

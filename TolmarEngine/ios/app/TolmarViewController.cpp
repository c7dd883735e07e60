#include "TolmarEngine/ios/app/TolmarViewController.h"

#include "TolmarEngine/ios/app/TolmarGLView.h"
#include "TolmarEngine/ios/app/TolmarMTKView.h"
#include "TolmarEngine/native/app.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "platform/kit/screen.h"
#include "platform/kit/storage.h"

#include <cfloat>
#include <cmath>
#include <cstdio>

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kClear = 0x00000000;

// Where the loading indicator and label sit, from the bottom-right corner.
struct LoadingLayout {
    kit::ActivityIndicatorView::Style style;
    double indicatorRight, indicatorBottom;
    double labelRight, labelBottom, labelWidth;
    double fontSize;
};

LoadingLayout loadingLayout(kit::Size bounds) {
    if (kit::Device::current().userInterfaceIdiom() == kit::Idiom::Pad)
        return {kit::ActivityIndicatorView::Style::WhiteLarge, 244, 33, 224, 48, 224, 28};
    const bool tallPhone = std::fabs(std::max(bounds.width, bounds.height) - 812.0) <= DBL_EPSILON;
    if (tallPhone)
        return {kit::ActivityIndicatorView::Style::White, 160, 25, 140, 40, 130, 16};
    return {kit::ActivityIndicatorView::Style::White, 150, 25, 130, 40, 130, 16};
}

std::string loadingWord() {
    return kit::Bundle::main().localizedString("Loading", "");
}

} // namespace

TolmarViewController::~TolmarViewController() {
    invalidate();
}

std::shared_ptr<TolmarView> TolmarViewController::createView() {
    const kit::Rect bounds = kit::Screen::main().bounds();
    std::shared_ptr<TolmarView> view;
    if (canUseMetalAPI())
        view = TolmarMTKView::create(bounds);
    if (!view) {
        LOG_WARNING("Fail to create Metal View, using OpenGL view...\n");
        view = std::make_shared<TolmarGLView>(bounds);
    }
    view->setListener(this);
    return view;
}

// The centre runs the consent step first and calls back once it is settled:
// at once, inside its constructor, when there is no consent service.
void TolmarViewController::initWithParams(const kit::LaunchOptions& options) {
    setupSplashScreen();
    setLaunchStepInfo("Init Consent");
    std::vector<std::unique_ptr<AnalyticsService>> services = getAnalyticsServices();
    std::unique_ptr<CrashReportService> crashReportService = getCrashReportService();
    std::unique_ptr<ConsentService> consentService = getConsentService();
    analyticsCenter = std::make_unique<AnalyticsCenter>(std::move(services), std::move(crashReportService),
                                                        std::move(consentService), options,
                                                        [this, options] { continueInit(options); });
}

void TolmarViewController::continueInit(const kit::LaunchOptions& options) {
    setLaunchStepInfo("Init Services");
    notificationsCenter = std::make_unique<NotificationsCenter>(options);
    socialCenter = std::make_unique<SocialCenter>(getSocialService(), options);
    purchaseCenter = std::make_unique<PurchaseCenter>();
    adCenter = std::make_unique<AdCenter>(getAdServices(), this);
    gameCenter = std::make_unique<GameCenter>();
    setLaunchStepInfo("Init engine");
    TolmarView* engine = engineView();
    const bool res = engine && engine->initEngine();
    TOLMAR_ASSERT(res);
    engine->multipleTouchEnabled = true;
    engine->exclusiveTouch = true;
    engine->bringSubviewToFront(mLoadingScreen.get());
    adCenter->onEngineInit();
    onEngineInit();
    mNeedStartAnimationOnWillAppear = true;
    // An activation that came while consent was pending found no engine (its
    // start clears the active flag) and no later centres: it is given again,
    // or the engine would stay inactive and its frame loop stopped.
    if (kit::Application::shared().applicationState() == kit::Application::State::Active)
        onActivate();
}

void TolmarViewController::setupSplashScreen() {
    mLoadingScreen = std::make_shared<kit::View>(kit::Screen::main().bounds());
    mLoadingScreen->userInteractionEnabled = true;
    if (view())
        view()->addSubview(mLoadingScreen);
    if (std::shared_ptr<kit::View> splash = createSplashScreenView())
        mLoadingScreen->addSubview(std::move(splash));
    mShowLoadingTextTimer = kit::RunLoop::main().schedule(1.0, [this] {
        mShowLoadingTextTimer = kit::RunLoop::kNoTimer;
        showLoadingText();
    });
}

void TolmarViewController::showLoadingText() {
    if (mLoadingIndicator || mLoadingText || !mLoadingScreen)
        return;
    const kit::Size bounds = kit::Screen::main().bounds().size;
    const LoadingLayout layout = loadingLayout(bounds);
    const double w = bounds.width, h = bounds.height;

    mLoadingIndicator = std::make_shared<kit::ActivityIndicatorView>(layout.style);
    mLoadingIndicator->setCenter({w - layout.indicatorRight, h - layout.indicatorBottom});
    mLoadingIndicator->startAnimating();
    mLoadingScreen->addSubview(mLoadingIndicator);

    mLoadingText = std::make_shared<kit::Label>(
        kit::Rect{{w - layout.labelRight, h - layout.labelBottom}, {layout.labelWidth, 30}});
    mLoadingText->fontName = "Courier";
    mLoadingText->fontSize = layout.fontSize;
    mLoadingText->text = loadingWord();
    mLoadingText->textColor = kWhite;
    mLoadingText->backgroundColor = kClear;
    mLoadingScreen->addSubview(mLoadingText);
}

void TolmarViewController::hideSplashScreen() {
    kit::RunLoop& loop = kit::RunLoop::main();
    loop.cancel(mShowLoadingTextTimer);
    mShowLoadingTextTimer = kit::RunLoop::kNoTimer;
    loop.cancel(mHideLoadingScreenTimer);
    mHideLoadingScreenTimer = loop.schedule(0.2, [this] {
        mHideLoadingScreenTimer = kit::RunLoop::kNoTimer;
        hideLoadingScreen();
    });
}

void TolmarViewController::hideLoadingScreen() {
    for (kit::View* v :
         {static_cast<kit::View*>(mLoadingIndicator.get()), static_cast<kit::View*>(mLoadingText.get()),
          static_cast<kit::View*>(mLaunchStepInfoText.get()), mLoadingScreen.get()})
        if (v)
            v->removeFromSuperview();
    mLoadingIndicator.reset();
    mLoadingText.reset();
    mLaunchStepInfoText.reset();
    mLoadingScreen.reset();
}

void TolmarViewController::onInitialLoadingProgress(int progress) {
    if (!mLoadingText)
        return;
    char text[256];
    std::snprintf(text, sizeof text, "%s %d%%", loadingWord().c_str(), progress / 100);
    mLoadingText->text = text;
}

// Ads start here unless the project starts them when the engine asks.
void TolmarViewController::onInitialLoadingComplete() {
    if (!isManualInitAds() && adCenter)
        adCenter->start();
}

// Activation may come while consent is still pending: the later centres do
// not exist yet.
void TolmarViewController::onActivate() {
    app::onActivate();
    if (analyticsCenter)
        analyticsCenter->onActivate();
    if (socialCenter)
        socialCenter->onActivate();
    if (notificationsCenter)
        notificationsCenter->onActivate();
    if (gameCenter)
        gameCenter->onActivate();
    mNeedStartAnimationOnWillAppear = true;
    startAnimation();
}

void TolmarViewController::onDeactivate() {
    app::onDeactivate();
    mNeedStartAnimationOnWillAppear = false;
    stopAnimation();
}

void TolmarViewController::onEnterBackground() {
    app::onEnterBackground();
}
void TolmarViewController::onResumeForeground() {
    app::onEnterForeground();
}
void TolmarViewController::onReceiveMemoryWarning() {
    app::onMemoryWarning();
}

void TolmarViewController::startAnimation() {
    if (TolmarView* engine = engineView())
        engine->startAnimation();
}

void TolmarViewController::stopAnimation() {
    if (TolmarView* engine = engineView())
        engine->stopAnimation();
}

void TolmarViewController::onBackgroundRunEnded() {
    if (mListener)
        mListener->onBackgroundRunEnded();
}

bool TolmarViewController::needBGRun() const {
    TolmarView* engine = engineView();
    return engine && engine->needBGRun();
}

void TolmarViewController::viewWillAppear(bool animated) {
    if (mNeedStartAnimationOnWillAppear)
        startAnimation();
    kit::ViewController::viewWillAppear(animated);
}

void TolmarViewController::viewWillDisappear(bool animated) {
    stopAnimation();
    kit::ViewController::viewWillDisappear(animated);
}

// A second call (the controller's destruction after termination) finds no
// view and no centres. The game's shutdown hook runs only for a running engine.
void TolmarViewController::invalidate() {
    kit::RunLoop::main().cancel(mShowLoadingTextTimer);
    kit::RunLoop::main().cancel(mHideLoadingScreenTimer);
    mShowLoadingTextTimer = mHideLoadingScreenTimer = kit::RunLoop::kNoTimer;
    if (TolmarView* engine = engineView()) {
        stopAnimation();
        if (app::getInitCount() != 0)
            onEngineShutdown();
        engine->invalidate();
        engine->setListener(nullptr);
        setView(nullptr);
    }
    purchaseCenter.reset();
    adCenter.reset();
    gameCenter.reset();
    analyticsCenter.reset();
    notificationsCenter.reset();
    socialCenter.reset();
    mLoadingScreen.reset();
}

#include "VantorApp/VantorViewController.h"

#include "platform/kit/screen.h"

// Any full-screen view will do as the splash.
std::shared_ptr<kit::View> VantorViewController::createSplashScreenView() {
    return std::make_shared<kit::View>(kit::Screen::main().bounds());
}

void VantorViewController::onEngineInit() {
    if (mGameHooks.onEngineInit)
        mGameHooks.onEngineInit();
}

void VantorViewController::onEngineShutdown() {
    if (mGameHooks.onEngineShutdown)
        mGameHooks.onEngineShutdown();
}

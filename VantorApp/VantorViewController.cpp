#include "VantorApp/VantorViewController.h"

#include "platform/kit/screen.h"

// The game root's hooks; the shell runs without a game linked (tools, tests).
namespace root {
void onEngineInit() __attribute__((weak));
void onEngineShutdown() __attribute__((weak));
} // namespace root

// Any full-screen view will do as the splash.
std::shared_ptr<kit::View> VantorViewController::createSplashScreenView() {
    return std::make_shared<kit::View>(kit::Screen::main().bounds());
}

void VantorViewController::onEngineInit() {
    if (root::onEngineInit)
        root::onEngineInit();
}

void VantorViewController::onEngineShutdown() {
    if (root::onEngineShutdown)
        root::onEngineShutdown();
}

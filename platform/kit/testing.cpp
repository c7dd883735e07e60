#include "platform/kit/testing.h"

#include "platform/kit/clock.h"
#include "platform/kit/detail/reset.h"
#include "platform/kit/run_loop.h"
#include "platform/kit/view.h"
#include "platform/kit/view_controller.h"

namespace kit::testing {
namespace {
std::vector<std::string> gOpenedUrls;
int gSettingsOpened = 0;
} // namespace

void reset() {
    RunLoop::main().reset();
    RunLoop::main().bindToCurrentThread();
    driver::useVirtualClock();
    kit::detail::resetTouches();
    kit::detail::resetTextInput();
    kit::detail::resetApplication();
    kit::detail::resetPresentation();
    kit::detail::resetDisplay();
    kit::detail::resetServices();
    kit::detail::resetScreen();
    kit::detail::resetUserDefaults();
    kit::detail::resetStorage();
    gOpenedUrls.clear();
    gSettingsOpened = 0;
}

std::vector<std::string> openedUrls() {
    return gOpenedUrls;
}
int settingsOpenedCount() {
    return gSettingsOpened;
}

ViewController* topPresented() {
    Window* window = Window::keyWindow();
    if (!window || !window->rootViewController)
        return nullptr;
    ViewController* top = window->rootViewController->topPresented();
    return top == window->rootViewController.get() ? nullptr : top;
}

namespace detail {
void recordOpenedUrl(const std::string& url) {
    gOpenedUrls.push_back(url);
}
void recordSettingsOpened() {
    ++gSettingsOpened;
}
} // namespace detail
} // namespace kit::testing

// What the runs of the game ask of the screen each frame: the current page by
// name, the top popup, whether a page's HUD is showing. Main thread of the
// run only; the pages returned are the page manager's.
#pragma once

#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/CommonUI/BasePage.h"
#include "sources/Tools/UI/Effects/ui_effects.h"

#include <algorithm>
#include <string>

namespace run_screens {

inline BasePage* currentPageNamed(const char* name) {
    Page* page = page_manager::getCurrentPage();
    return page && page->getName() == name ? dynamic_cast<BasePage*>(page) : nullptr;
}

inline BasePage* topPopup() {
    return page_manager::getPopupsCount() ? dynamic_cast<BasePage*>(page_manager::getPopup(0, true))
                                          : nullptr;
}

// The page's HUD is sliding in ("ShowHUD" runs under the page's label).
inline bool hudShowing(const char* page) {
    const auto& running = ui_effects::getRunning();
    return std::any_of(running.begin(), running.end(), [page](const ui_effects::RunningEffect& run) {
        return run.label == page && run.name == "ShowHUD";
    });
}

// The current page and the top popup by name ("-" for none), as a run's
// failure message names where it stood.
inline std::string screensShowing() {
    const Page* page = page_manager::getCurrentPage();
    const Page* popup = page_manager::getPopup(0, true);
    return std::string(page ? page->getName().c_str() : "-") + " / " + (popup ? popup->getName().c_str() : "-");
}

} // namespace run_screens

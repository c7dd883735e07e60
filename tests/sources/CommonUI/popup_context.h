// The shared popups over an entered owner profile: the game context on the
// in-process transport with the game's fonts, the UI library and the page
// bases' toolkit hooks, and helpers to open a popup by name and run frames.
// Main thread only; the page manager owns the popups.
#pragma once

#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/CommonUI/common_popups.h"
#include "tests/support/engine/touches.h"
#include "tests/support/game/context_fixture.h"
#include "tests/support/game/ui_library_start.h"

namespace popup_test {

class PopupInContext : public game_test::ContextWithFontsTest {
protected:
    void SetUp() override {
        ContextWithFontsTest::SetUp();
        common_ui::registerPopups();
        ASSERT_NO_FATAL_FAILURE(game_test::startUILibrary());
        PopupPage::installToolkitHooks();
        beginSession();
    }
    void TearDown() override {
        page_manager::shutdown();
        page_manager::init();
        PopupPage::removeToolkitHooks();
        game_test::stopUILibrary();
        ContextWithFontsTest::TearDown();
    }
    void runFrames(int count) {
        for (int i = 0; i < count; ++i)
            frame();
    }
    // Opens the popup and lets its open effect end; null when it did not open.
    template <class T> T* openPopup() {
        if (!PopupPage::show(T::getPageName(), nullptr))
            return nullptr;
        T* popup = dynamic_cast<T*>(page_manager::getPopup(0, true));
        runFrames(3);
        return popup;
    }
};

} // namespace popup_test

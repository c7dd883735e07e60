// The engine started for the page bases' tests: the UI engine over the
// placeholder data (atlases, packs, sound banks), the UI library over its
// atlas, the packs and sound managers, the UI affector wrappers and effect
// patterns, every stand-in the bases call reset, a record of event 224, and
// helpers that open pages and popups and touch elements through the page
// manager. Main thread only.
#pragma once

#include "TolmarEngine/native/app_state.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "platform/fmod/fmod.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/CommonUI/common_popups.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/Tutorial/UI/tutorial_ui_library.h"
#include "sources/Tools/Affectors/UI/UIAffectorsWrapper.h"
#include "sources/Tools/Packs/PacksManager.h"
#include "sources/Tools/Sound/sfx_manager.h"
#include "sources/Tools/UI/Effects/collect_effect.h"
#include "sources/Tools/UI/Effects/rays_effect.h"
#include "sources/Tools/UI/Effects/ui_effects.h"
#include "sources/Tools/UI/InGameNotification.h"
#include "sources/Tools/UI/requests_ui_indicator.h"
#include "sources/Tools/UI/ui_quests_markers.h"
#include "sources/Tools/UI/ui_tap_fx.h"
#include "tests/sources/CommonUI/test_pages.h"
#include "tests/sources/Tools/UI/ui_engine.h"
#include "tests/support/base/paths.h"
#include "tests/support/engine/touches.h"

#include <string>
#include <utility>
#include <vector>

namespace page_test {

namespace kit = audio::testing;
using test_support::tap;
using test_support::tapAt;
using test_support::touchAt;

// Event 224 as delivered: (page name, state).
inline std::vector<std::pair<std::string, int>>& pageStates() {
    static std::vector<std::pair<std::string, int>> states;
    return states;
}
inline void onPageState(const PageStateEvent* record) {
    pageStates().emplace_back(record->page->getName(), record->state);
}

inline int& soundBankTasks() {
    static int count = 0;
    return count;
}
inline void onSoundBanksLoaded() {
    ++soundBankTasks();
}

inline void resetContextDoubles() {
    rays_effect::testing::reset();
    collect_effect::testing::reset();
    requests_ui_indicator::testing::reset();
    ui_quests_markers::reset();
    ui_tools::testing::resetTapEffects();
    tutorial_logic::ui::lib::testing::forgetMadeHands();
    tutorial_logic::api::TutorialLogic::testing::remove();
    BasePage::setPageNameSuffix("");
    pageStates().clear();
}

class PageEngine : public ui_test::UIEngine {
protected:
    void SetUp() override {
        UIEngine::SetUp();
        common_ui::registerPopups();
        kit::reset();
        ASSERT_TRUE(test_support::copyPlaceholderData(data.path()));
        startUI();
        screen(1024, 768);
        // The game's font names over the one face the test data holds.
        for (const char* font : {"Tahoma-Regular", "Tahoma-Bold", "Pobeda-Regular", "Pobeda-Bold",
                                 "Courier-New", "Courier-New-Bold", "B52", "JMH-Typewriter"})
            ASSERT_TRUE(textRenderer::loadFont(font, "fonts/DejaVuSans.ttf"));
        ASSERT_NO_FATAL_FAILURE(startUILibrary());
        UIAffectorsWrapper::init(tools_test::kUIEffectsQueue);
        ui_effects::init();
        soundBankTasks() = 0;
        event::regHandler<event::Id::SoundBanksLoaded, onSoundBanksLoaded>();
        PacksManager::init();
        sfx_manager::init();
        ASSERT_GE(frames.pumpUntilReal([] { return soundBankTasks() == 1; }), 0);
        resetContextDoubles();
        PopupPage::installToolkitHooks();
        event::regHandler<game_event::Id::PageState, onPageState>();
    }

    void TearDown() override {
        // Pages go while the effects they stop still exist.
        page_manager::shutdown();
        page_manager::init();
        stopUILibrary();
        event::unregHandler<game_event::Id::PageState, onPageState>();
        PopupPage::removeToolkitHooks();
        event::unregHandler<event::Id::SoundBanksLoaded, onSoundBanksLoaded>();
        sfx_manager::shutdown();
        PacksManager::shutdown();
        ui_effects::shutdown();
        UIAffectorsWrapper::shutdown();
        resetContextDoubles();
        UIEngine::TearDown();
        kit::reset();
    }

    void run(int frameCount) {
        for (int i = 0; i < frameCount; ++i)
            frames.frame();
    }

    // Switches to the page and lets its opening fade end.
    template <class T = BasePage> T* openPage(const char* name, const Page::Params& params = Page::Params()) {
        page_manager::gotoPage(name, params);
        run(1);
        Page* current = page_manager::getCurrentPage();
        EXPECT_TRUE(current && current->getName() == name);
        run(4);
        return dynamic_cast<T*>(current);
    }

    template <class T = PopupPage> T* topPopup() { return dynamic_cast<T*>(page_manager::getPopup(0, true)); }

    // The event paths played since `from`.
    static std::vector<std::string> played(size_t from = 0) {
        std::vector<std::string> out;
        const auto all = kit::instances();
        for (size_t i = from; i < all.size(); ++i)
            out.push_back(all[i].path);
        return out;
    }
    static size_t playedCount() { return kit::instances().size(); }
};

} // namespace page_test

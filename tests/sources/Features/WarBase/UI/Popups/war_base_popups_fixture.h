// The war base's popups over the entered base: the UI library's test set-up
// (fonts, atlases, the page bases' hooks, a host page, recording popups), the
// popups' creators kept, a "RewardPopup" recorder, and helpers to open a popup
// by name, find its elements and read their texts. Main thread of the test
// only.
#pragma once

#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "platform/fmod/fmod.h"
#include "sources/CommonUI/common_popups.h"
#include "sources/Features/RewardsLogic/UI/Popups/RewardPopup.h"
#include "sources/Features/WarBase/UI/Popups/ChooseEventPopup.h"
#include "sources/Features/WarBase/UI/Popups/ResearchCenterPopup.h"
#include "sources/Features/WarBase/UI/Popups/main_loop_popups.h"
#include "sources/Features/WarBase/UI/Popups/war_base_misc_popups.h"
#include "sources/Tools/Packs/PacksManager.h"
#include "sources/Tools/Sound/sfx_manager.h"
#include "sources/Tools/UI/resource_tool.h"
#include "tests/sources/Features/WarBase/UI/war_base_ui_fixture.h"
#include "tests/support/engine/touches.h"
#include "tests/support/game/recording_popup.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace war_base_popups_test {

using test_support::logs;
using test_support::tapElement;
using war_base_test::WarBase;
using war_base_ui_test::RecordingPopup;
using war_base_ui_test::TutorialLogic;

// The element's children in order.
inline std::vector<UIElement*> childrenOf(const UIElement* elem) {
    std::vector<UIElement*> children;
    for (UIElement* child = elem ? elem->getFirstChild() : nullptr; child; child = child->getNext())
        children.push_back(child);
    return children;
}

// "RewardPopup", which also lets a test look at the screen at the moment it
// opens.
class RewardRecorder : public RecordingPopup {
public:
    static std::function<void()>& onOpen() {
        static std::function<void()> hook;
        return hook;
    }
    bool _validateCreationParam(Params& params) override {
        if (onOpen())
            onOpen()();
        return RecordingPopup::_validateCreationParam(params);
    }
};

inline PopupCreator<game_test::RecordingPopupFor<rewards_logic::ui::RewardPopup, RewardRecorder>>
    gRewardPopupCreator{"RewardPopup", {3, 3}};

// The popups' own art, the glows, the attribute icons and the base map's clock.
inline const std::pair<const char*, const char*> kAtlases[] = {
    {"warbase_popups", "packs/features/warbase_popups"},
    {"summon", "packs/features/summon"},
    {"ui_library_extras", "packs/features/ui_library_extras"},
    {"warbase_map", "packs/features/warbase"}};

class WarBasePopupsTest : public war_base_ui_test::WarBaseUITest {
protected:
    void SetUp() override {
        WarBaseUITest::SetUp();
        for (const auto& [name, folder] : kAtlases)
            ASSERT_TRUE(Material::loadAtlas(name, folder, file::stData)) << name;
        // As the game root does, so that the popups' creators are linked.
        war_base::ui::registerMiscPopups();
        war_base::ui::registerMainLoopPopups();
        war_base::ui::registerChooseEventPopup();
        war_base::ui::registerResearchCenterPopups();
        common_ui::registerPopups();
        banksLoaded() = 0;
        event::regHandler<event::Id::SoundBanksLoaded, onBanksLoaded>();
        PacksManager::init();
        sfx_manager::init();
        // The banks load on their own thread: wait for them, not for a number of frames.
        ASSERT_GE(frames.pumpUntilReal([] { return banksLoaded() == 1; }), 0);
        RewardRecorder::onOpen() = nullptr;
        resource_tool::testing::reset();
    }
    void TearDown() override {
        RewardRecorder::onOpen() = nullptr;
        resource_tool::testing::reset();
        page_manager::shutdown();
        page_manager::init();
        event::unregHandler<event::Id::SoundBanksLoaded, onBanksLoaded>();
        sfx_manager::shutdown();
        PacksManager::shutdown();
        if (app::getInitCount() > 0)
            for (const auto& [name, folder] : kAtlases)
                Material::unloadAtlas(name);
        WarBaseUITest::TearDown();
        audio::testing::reset();
    }

    static int& banksLoaded() {
        static int count = 0;
        return count;
    }
    static void onBanksLoaded() { ++banksLoaded(); }

    // The sound events played since the test began, by name.
    static std::vector<std::string> played() {
        std::vector<std::string> names;
        for (const auto& instance : audio::testing::instances())
            names.push_back(instance.path.substr(instance.path.rfind('/') + 1));
        return names;
    }

    // Shows the popup by name and lets its opening run; the top popup as T
    // (null when it did not open).
    template <class T> T* show(const Page::Params& params = Page::Params()) {
        if (!PopupPage::show(T::getPageName(), params, nullptr))
            return nullptr;
        runFrames(3);
        return dynamic_cast<T*>(page_manager::getPopup(0, true));
    }

    static bool isOpen(const char* name) {
        for (unsigned i = 0; i < PopupPage::kMaxPopups; ++i)
            if (const Page* popup = page_manager::getPopup(i, true); popup && popup->getName() == name)
                return true;
        return false;
    }

    // Null (with a failure) for a popup no longer open.
    static UIElement* find(Page* page, const char* path) {
        bool open = page == page_manager::getCurrentPage();
        for (unsigned i = 0; i < PopupPage::kMaxPopups && !open; ++i)
            open = page_manager::getPopup(i, true) == page;
        EXPECT_TRUE(open) << path;
        auto* base = open ? dynamic_cast<BasePage*>(page) : nullptr;
        UIElement* elem = base && base->getRoot() ? base->getRoot()->getChildByPath(path) : nullptr;
        EXPECT_NE(elem, nullptr) << path;
        return elem;
    }

    static std::string textOf(UIElement* elem) {
        UIPText* text = elem ? elem->getProp<UIPText>() : nullptr;
        return text ? text->getText() : "<none>";
    }

    // The labels of the recorded popups, in opening order.
    static std::vector<std::string> openedNames() {
        std::vector<std::string> names;
        for (const auto& opened : RecordingPopup::opened())
            names.push_back(opened.name);
        return names;
    }
};

} // namespace war_base_popups_test

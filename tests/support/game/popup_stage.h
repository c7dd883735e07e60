// A popup test's stage over an owner fixture `Base`: a data bundle with the
// game's fonts, the UI library with the test's atlases, the UI effects queue,
// the page bases' hooks and loaded sound banks, and the frame, sound and
// dialog tools the popup tests read them with. Main thread of the test only.
#pragma once

#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/file.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "platform/fmod/fmod.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/CommonUI/common_popups.h"
#include "sources/Tools/Affectors/UI/UIAffectorsWrapper.h"
#include "sources/Tools/Packs/PacksManager.h"
#include "sources/Tools/Sound/sfx_manager.h"
#include "sources/Tools/UI/Effects/ui_effects.h"
#include "tests/support/base/paths.h"
#include "tests/support/game/game_fonts.h"
#include "tests/support/game/ui_library_start.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace game_test {

template <class Base> class PopupStageTest : public Base {
protected:
    static constexpr int kUIEffectsQueue = 12;

    void adjustStart(app::InitParams& params) override {
        linkBundleWithFonts(mBundle);
        std::snprintf(params.dataPath, sizeof(params.dataPath), "%s", mBundle.path().c_str());
    }

    // Called from the test's SetUp once the owner has entered; `withEffects`
    // also registers the popups' backdrop effects.
    void startStage(std::vector<const char*> atlases, bool withEffects = false) {
        mAtlases = std::move(atlases);
        mWithEffects = withEffects;
        common_ui::registerPopups();
        ASSERT_NO_FATAL_FAILURE(loadGameFonts());
        ASSERT_NO_FATAL_FAILURE(startUILibrary());
        for (const char* atlas : mAtlases)
            ASSERT_TRUE(
                Material::loadAtlas(atlas, (std::string("packs/features/") + atlas).c_str(), file::stData));
        ASSERT_TRUE(vary::createQueue(kUIEffectsQueue, {512, 0.001f, 10.0f, "VARY_UI_EFFECTS_QUEUE"}));
        UIAffectorsWrapper::init(kUIEffectsQueue);
        if (mWithEffects)
            ui_effects::init();
        PopupPage::installToolkitHooks();
        banksLoaded() = 0;
        event::regHandler<event::Id::SoundBanksLoaded, onBanksLoaded>();
        PacksManager::init();
        sfx_manager::init();
        // The banks load on their own thread: wait for them, not for a number of frames.
        ASSERT_GE(this->frames.pumpUntilReal([] { return banksLoaded() != 0; }), 0);
    }
    // Called from the test's TearDown before `Base::TearDown`.
    void stopStage() {
        page_manager::shutdown();
        page_manager::init();
        event::unregHandler<event::Id::SoundBanksLoaded, onBanksLoaded>();
        sfx_manager::shutdown();
        PacksManager::shutdown();
        PopupPage::removeToolkitHooks();
        if (mWithEffects)
            ui_effects::shutdown();
        UIAffectorsWrapper::shutdown();
        vary::removeQueue(kUIEffectsQueue);
        if (app::getInitCount() > 0)
            for (auto atlas = mAtlases.rbegin(); atlas != mAtlases.rend(); ++atlas)
                Material::unloadAtlas(*atlas);
        stopUILibrary();
    }

    void run(int count) {
        for (int i = 0; i < count; ++i)
            this->frame();
    }
    // Shows the popup by name and runs `frames` frames of its opening; the
    // top popup.
    template <class T> T* showFor(const Page::Params& params, int frames) {
        if (!PopupPage::show(T::getPageName(), params, nullptr))
            return nullptr;
        run(frames);
        return dynamic_cast<T*>(page_manager::getPopup(0, true));
    }
    // The equipment sound events played since the test began, without their
    // folder.
    static std::vector<std::string> played() {
        static const std::string kFolder = "event:/Equipment/";
        std::vector<std::string> out;
        for (const auto& instance : audio::testing::instances())
            if (instance.path.rfind(kFolder, 0) == 0)
                out.push_back(instance.path.substr(kFolder.size()));
        return out;
    }
    // The top "YesNoDialog"'s buttons in their order; none under another popup.
    static std::vector<UIElement*> dialogButtons() {
        std::vector<UIElement*> buttons;
        const auto* dialog = dynamic_cast<const PopupPage*>(page_manager::getPopup(0, true));
        if (!dialog || dialog->getName() != "YesNoDialog")
            return buttons;
        std::function<void(UIElement*)> collect = [&](UIElement* elem) {
            for (UIElement* child = elem->getFirstChild(); child; child = child->getNext()) {
                if (child->getName() == "Button" && child->hasProp<UIPButton>())
                    buttons.push_back(child);
                collect(child);
            }
        };
        collect(dialog->getRoot());
        return buttons;
    }

private:
    static int& banksLoaded() {
        static int count = 0;
        return count;
    }
    static void onBanksLoaded() { ++banksLoaded(); }

    oracle::TempDir mBundle;
    std::vector<const char*> mAtlases;
    bool mWithEffects = false;
};

} // namespace game_test

// The units feature of the units owner state with the UI library, the game
// fonts, the atlases of the slots panel and a fresh page manager, for the
// slots panel and the slot purchase. Main thread of the test only.
#pragma once

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/CommonUI/YesNoDialog.h"
#include "sources/CommonUI/common_popups.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Tools/UI/InGameNotification.h"
#include "sources/Tools/UI/resource_tool.h"
#include "tests/sources/Features/UnitsLogic/Api/units_fixture.h"
#include "tests/support/game/game_fonts.h"
#include "tests/support/game/ui_library_start.h"

#include <cstdio>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace units_slots_test {

using units_test::Resource;

class UnitsSlotsTest : public units_test::UnitsTest {
protected:
    void adjustStart(app::InitParams& params) override {
        game_test::linkBundleWithFonts(mBundle);
        std::snprintf(params.dataPath, sizeof(params.dataPath), "%s", mBundle.path().c_str());
    }
    void SetUp() override {
        UnitsTest::SetUp();
        common_ui::registerPopups();
        ASSERT_NO_FATAL_FAILURE(game_test::loadGameFonts());
        ASSERT_NO_FATAL_FAILURE(game_test::startUILibrary());
        ASSERT_TRUE(Material::loadAtlas("units_ui", "packs/features/units_ui", file::stData));
        ASSERT_TRUE(Material::loadAtlas("commanders", "packs/features/commanders", file::stData));
        resource_tool::testing::reset();
        // Toasts come once a screen page exists.
        PageStateEvent created{&mScreenPage, 0};
        event::send<game_event::Id::PageState>(&created);
    }
    void TearDown() override {
        page_manager::shutdown();
        page_manager::init();
        resource_tool::testing::reset();
        tutorial_logic::api::TutorialLogic::testing::remove();
        InGameNotification::setPausedAll(false);
        if (app::getInitCount() > 0) {
            Material::unloadAtlas("commanders");
            Material::unloadAtlas("units_ui");
        }
        game_test::stopUILibrary();
        UnitsTest::TearDown();
    }

    // The packs on sale, as (slots, gold).
    static void setPacks(std::initializer_list<std::pair<int, int>> packs) {
        plist::Elem root(config::get(units_test::kUnitsConfig));
        root.removeElem("additional_unit_slots");
        plist::Elem list = root.addArray("additional_unit_slots");
        for (const auto& [slots, gold] : packs) {
            plist::Elem pack = list.addDict(nullptr);
            pack.addInt("slots_count", slots);
            pack.addInt("cost", gold);
        }
    }

    // Lets shown popups build and open.
    static void runFrames(int count) {
        for (int i = 0; i < count; ++i)
            page_manager::update(0.016f);
    }
    static YesNoDialog* dialog() {
        return page_manager::getPopupsCount() ? dynamic_cast<YesNoDialog*>(page_manager::getPopup(0, true))
                                              : nullptr;
    }

    // The texts of the toasts queued or on screen, oldest first.
    static std::vector<std::string> toasts() {
        std::vector<std::string> texts;
        const InGameNotification* toaster = InGameNotification::get();
        if (!toaster)
            return texts;
        if (toaster->getToast())
            texts.emplace_back(toaster->getCurrentItem().text.data());
        for (const InGameNotification::Item& item : toaster->getQueue())
            texts.emplace_back(item.text.data());
        return texts;
    }

private:
    struct ScreenPage : Page {
        bool isPopup() const override { return false; }
    };

    oracle::TempDir mBundle;
    ScreenPage mScreenPage;
};

} // namespace units_slots_test

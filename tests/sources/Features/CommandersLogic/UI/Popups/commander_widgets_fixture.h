// The commanders feature of the commanders owner state with the UI library,
// the game fonts, the commanders' card atlas and a fresh page manager, for
// the commander widgets and popups, and recorders of the popups they open by
// name. Main thread of the test only.
#pragma once

#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/CommonUI/YesNoDialog.h"
#include "sources/CommonUI/common_popups.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/CommandersLogic/UI/Popups/NewCommanderPopup.h"
#include "sources/Features/RewardsLogic/UI/Popups/RewardPopup.h"
#include "sources/Features/RewardsLogic/UI/RewardPopup.h"
#include "sources/Features/UnitsLogic/UI/Info/UnitResetPopup.h"
#include "sources/Features/UnitsLogic/UI/Popups/UnitResetParams.h"
#include "sources/Tools/UI/InGameNotification.h"
#include "sources/Tools/UI/resource_tool.h"
#include "tests/sources/Features/CommandersLogic/Api/commanders_fixture.h"
#include "tests/support/game/game_fonts.h"
#include "tests/support/game/recording_popup.h"
#include "tests/support/game/ui_library_start.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace commander_widgets_test {

using commanders_test::Commander;
using commanders_test::Resource;
namespace api = commanders_logic::api;

using game_test::RecordingPopup;

inline PopupCreator<game_test::RecordingPopupFor<units_logic::ui::UnitResetPopup>> gResetCreator{
    units_logic::ui::UnitResetParams::getPageName()};
inline PopupCreator<game_test::RecordingPopupFor<rewards_logic::ui::RewardPopup>> gRewardCreator{
    rewards_logic::ui::RewardPopupParams::getPageName(), {3, 3}};

class CommanderWidgetsTest : public commanders_test::CommandersTest {
protected:
    void adjustStart(app::InitParams& params) override {
        game_test::linkBundleWithFonts(mBundle);
        std::snprintf(params.dataPath, sizeof(params.dataPath), "%s", mBundle.path().c_str());
    }
    void SetUp() override {
        CommandersTest::SetUp();
        commanders_logic::ui::registerPopups();
        common_ui::registerPopups();
        ASSERT_NO_FATAL_FAILURE(game_test::loadGameFonts());
        ASSERT_NO_FATAL_FAILURE(game_test::startUILibrary());
        ASSERT_TRUE(Material::loadAtlas("commanders", "packs/features/commanders", file::stData));
        ASSERT_TRUE(Material::loadAtlas("summon", "packs/features/summon", file::stData));
        resource_tool::testing::reset();
        RecordingPopup::opened().clear();
        // Toasts come once a screen page exists.
        PageStateEvent created{&mScreenPage, 0};
        event::send<game_event::Id::PageState>(&created);
    }
    void TearDown() override {
        page_manager::shutdown();
        page_manager::init();
        resource_tool::testing::reset();
        RecordingPopup::opened().clear();
        if (app::getInitCount() > 0) {
            Material::unloadAtlas("summon");
            Material::unloadAtlas("commanders");
        }
        game_test::stopUILibrary();
        CommandersTest::TearDown();
    }

    // Lets shown popups build.
    static void frames(int count = 3) {
        for (int i = 0; i < count; ++i)
            page_manager::update(0.016f);
    }
    static Page* topPopup() {
        return page_manager::getPopupsCount() ? page_manager::getPopup(0, true) : nullptr;
    }
    static YesNoDialog* dialog() { return dynamic_cast<YesNoDialog*>(topPopup()); }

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

    // Whether the stats config of the fixtures describes the kind.
    static bool hasStats(Commander::Name name) {
        for (Commander::Name described :
             {Commander::Name::GZhukov, Commander::Name::KRokossovsky, Commander::Name::ERommel,
              Commander::Name::DEisenhower, Commander::Name::SBudyonny})
            if (name == described)
                return true;
        return false;
    }

    // The first commander of a described kind that can rise three levels
    // within its tier, the academy and its order level.
    static uint32_t levelableUid() {
        for (const auto& held : inventory()->getCommanders())
            if (hasStats(held->getName()) && !held->isLocked() &&
                held->getLevel() < Commander::cfg_MaxLevel(held->getTier()) &&
                Commander::getOrderLevel(held->getLevel() + 3) ==
                    Commander::getOrderLevel(held->getLevel()) &&
                api::getCommanderLevelUpLogic()->checkLevelUp(held->getUID(), 3) ==
                    api::CommanderLevelUpLogic::ResultCode::Ok)
                return held->getUID();
        return 0;
    }

    // Owns exactly the price of `levels` levels of `uid`, nothing more of it.
    static void affordExactly(uint32_t uid, uint32_t levels) {
        for (Resource type : {Resource::Money, Resource::CommanderExp, Resource::Gold, Resource::Oil})
            setOwned(type, 0);
        const gameAPI::Resources price = api::getCommanderLevelUpLogic()->getLevelUpPrice(uid, levels);
        for (const gameAPI::ResourceInfo& entry : price.entries())
            setOwned(entry.type, entry.amount);
    }

private:
    struct ScreenPage : Page {
        bool isPopup() const override { return false; }
    };

    oracle::TempDir mBundle;
    ScreenPage mScreenPage;
};

} // namespace commander_widgets_test

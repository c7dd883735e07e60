// The home screens over the bundle's placeholder art: the base map's fixture
// with the HUD's atlas, UI effects, a completed tutorial and the tour's
// timings, and helpers to open the war base page, apply a partial update and
// read its effects. Main thread of the test only.
#pragma once

#include "sources/Features/WarBase/UI/Pages/WarBasePage.h"

#include "TolmarEngine/native/core/file.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "sources/CommonUI/YesNoDialog.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Context/context.h"
#include "sources/Features/WarBase/UI/Pages/ModeMapPage.h"
#include "sources/Features/WarBase/UI/Pages/war_base_pages.h"
#include "sources/Features/WarBase/UI/building_tool.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/UI/Effects/ui_effects.h"
#include "sources/Tools/UI/ui_popup_queue.h"
#include "sources/Tools/UI/ui_quests_markers.h"
#include "sources/Tools/api_tools.h"
#include "tests/sources/Features/WarBase/View/map_fixture.h"

#include <functional>
#include <string>

namespace war_base_view_test {

using tutorial_logic::api::TutorialLogic;
using war_base::ui::WarBasePage;

inline PopupCreator<RecordingPopup> gPageTestPopup{"PageTestPopup", {3, 3}};

// A headquarters reward that raised the steel plant.
constexpr const char* kHQReward = R"(
war_base {
  buildings { id: 1 level: 5 place: 1000 building_type: HEADQUARTERS }
  buildings { id: 2 level: 2 place: 1 building_type: STEEL_PLANT }
})";
// Only a kind the map draws no view for.
constexpr const char* kWarehouseOnly = R"(
war_base { buildings { id: 8 level: 1 place: 7 building_type: STEEL_WAREHOUSE } })";

// Config 36: the war base's rewards hint from the tutorial to France 10, with
// 50 gold to show.
inline void installRewardsHint() {
    game_test::installConfigText(
        36, "<key>campaign_requirement_hint_min</key><dict><key>stage</key><string>tutorial_1</string>"
            "<key>mission</key><integer>0</integer></dict>"
            "<key>campaign_requirement_hint_max</key><dict><key>stage</key><string>france</string>"
            "<key>mission</key><integer>9</integer></dict>"
            "<key>WarBase</key><dict><key>rewards</key><array><dict><key>reward_type</key><string>resource</"
            "string>"
            "<key>resource_info</key><dict><key>resource_type</key><string>gold</string><key>count</key>"
            "<integer>50</integer></dict></dict></array></dict>");
}

class WarBasePageTest : public MapTest {
protected:
    void SetUp() override {
        MapTest::SetUp();
        war_base::ui::registerPages();
        // The page makes the HUD's objects queue itself.
        vary::removeQueue(war_base::view::UnitView::kQueue);
        ui_effects::init();
        ASSERT_TRUE(Material::loadAtlas("warbase_hud", "packs/features/warbase_hud", file::stData));
        TutorialLogic::testing::create()->setCompleted(true);
        ASSERT_NO_FATAL_FAILURE(installShowcaseTimings());
        ui_quests_markers::reset();
        shown() = 0;
        dialogBeforeShown() = false;
    }
    void TearDown() override {
        page_manager::shutdown();
        page_manager::init();
        ui_quests_markers::reset();
        ui_popup_queue::setPaused(false);
        ui_popup_queue::clear();
        InGameNotification::setPausedAll(false);
        ui_effects::shutdown();
        Material::unloadAtlas("warbase_hud");
        TutorialLogic::testing::remove();
        // The base fixture removes the queue it made.
        vary::createQueue(war_base::view::UnitView::kQueue,
                          {256, 0.01f, 0.05f, "VARY_MAINMENU_OBJECTS_QUEUE"});
        MapTest::TearDown();
    }

    static int& shown() {
        static int count = 0;
        return count;
    }
    static bool& dialogBeforeShown() {
        static bool value = false;
        return value;
    }

    WarBasePage* open() {
        std::function<void()> onShown = [] {
            ++shown();
            dialogBeforeShown() = page_manager::getPopup(0, true) != nullptr;
        };
        page_manager::gotoPage(WarBasePage::kPageName, Page::Params(onShown));
        runFrames(40);
        auto* page = dynamic_cast<WarBasePage*>(page_manager::getCurrentPage());
        EXPECT_NE(page, nullptr);
        return page;
    }

    static void applyUpdate(const char* text) {
        proto_vantor::PartialUpdateResponse response;
        ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(text, &response));
        WarBase::get()->applyPartialUpdate(response);
    }

    static UIElement* find(WarBasePage* page, const char* path) {
        return page->getRoot()->getChildByPath(path);
    }
    static BuildingView* viewOn(WarBasePage* page, unsigned id) {
        return page->getMapView().getBuildingView(WarBase::get()->getBuilding(id));
    }
    static bool running(WarBasePage* page, const char* effect) {
        for (const ui_effects::RunningEffect& run : ui_effects::getRunning())
            if (run.label == page->getName() && run.name == effect)
                return true;
        return false;
    }
    // A finger down and up at the element's centre, through the page's input.
    static void tapThroughPage(BasePage* page, const UIElement* elem) {
        for (uint32_t kind : {0u, 2u}) {
            InputEvent touch = touchOf(screenCentre(elem), kind, 1);
            page->onTouch(touch);
        }
    }
    void advance(float seconds) { runFrames(int(seconds * 60.0f + 0.5f)); }
};

} // namespace war_base_view_test

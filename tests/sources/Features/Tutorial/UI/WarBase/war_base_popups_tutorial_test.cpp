// The tutorial's buildings shop, resource collection and building upgrade
// popups over the war base page, opened by their plain names as the
// tutorial's pages are: the tutorial's items cleared when one is made, the
// war base lesson's steps at their moments, the shop's tagged cards, and no
// step at all while that lesson never runs. Recorder scripts name every
// moment that runs.
#include "sources/CommonUI/BasePage.h"
#include "sources/Features/Tutorial/UI/WarBase/WarBasePopups_Tutorial.h"
#include "sources/Features/Tutorial/UI/tutorial_steps.h"
#include "sources/Features/Tutorial/UI/tutorial_ui_library.h"
#include "tests/sources/Features/Tutorial/UI/tutorial_recording_session.h"
#include "tests/sources/Features/WarBase/UI/Popups/main_loop_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace main_loop_popups_test {
namespace {

using tutorial_logic::api::GlobalStepType;
using tutorial_logic::ui::BuildingsShopPopup_Tutorial;
using tutorial_logic::ui::BuildingUpgradePopup_Tutorial;
using tutorial_logic::ui::CollectResourcesPopup_Tutorial;
using tutorial_test::Steps;

constexpr GlobalStepType kWarBase = 25;
// Steel plant 2 of the base fixture, and a steel warehouse 7.
constexpr unsigned int kPlant = 2, kWarehouse = 7;
const std::string kBase = baseWith(R"(
  buildings { id: 7 level: 1 place: 6 building_type: STEEL_WAREHOUSE }
)");

class WarBaseTutorial : public MainLoopPopupTest {
protected:
    void SetUp() override {
        MainLoopPopupTest::SetUp();
        tutorial_logic::ui::registerWarBasePopups();
        recorder.install({14, kWarBase}, 25);
        tutorial_logic::ui::steps::testing::forgetAbandon();
        enterBase(kBase);
        ASSERT_NE(open(), nullptr);
        tutorial_logic::ui::lib::init();
        BasePage::setPageNameSuffix("_Tutorial");
    }
    void TearDown() override {
        BasePage::setPageNameSuffix(nullptr);
        page_manager::shutdown();
        page_manager::init();
        tutorial_test::RecordingSession::stop();
        MainLoopPopupTest::TearDown();
    }

    static TutorialLogic& tutorial() { return *TutorialLogic::get(); }
    void at(GlobalStepType global, uint32_t local) { recorder.at(global, local); }
    BuildingsShopPopup_Tutorial* showShop() {
        return show<BuildingsShopPopup_Tutorial>(BuildingsShopPopup::getPageName(), Page::Params(1u));
    }
    CollectResourcesPopup_Tutorial* showCollect() {
        return show<CollectResourcesPopup_Tutorial>(CollectResourcesPopup::getPageName(), Page::Params());
    }
    BuildingUpgradePopup_Tutorial* showUpgrade(Mode mode, unsigned int id) {
        return show<BuildingUpgradePopup_Tutorial>(
            BuildingUpgradePopup::getPageName(),
            Page::Params(BuildingUpgradePopup::PopupParam{mode, building(id)->getType(), id}));
    }
    // Closes the top popup as its close button does and lets it go.
    void closeTop() {
        auto* popup = dynamic_cast<PopupPage*>(page_manager::getPopup(0, true));
        ASSERT_NE(popup, nullptr);
        popup->close();
        runFrames(60);
    }
    static bool topIs(const char* name) {
        const Page* popup = page_manager::getPopupsCount() ? page_manager::getPopup(0, true) : nullptr;
        return popup && popup->getName() == name;
    }
    // A hand and the shade of the current step, as a script leaves them.
    static void showTutorialItems() {
        tutorial_logic::ui::lib::beginStep();
        tutorial_logic::ui::lib::addHand(
            [] {
                return tutorial_logic::ui::lib::RectF{100, 100, 50, 50};
            },
            0, true, -1);
        tutorial_logic::ui::lib::endStep();
    }

    tutorial_test::RecordingSession recorder;
};

TEST_F(WarBaseTutorial, EachPopupClearsTheTutorialItemsWhenItIsMadeAtAnyStep) {
    const std::vector<std::function<PopupPage*()>> openers = {
        [this]() -> PopupPage* { return showShop(); },
        [this]() -> PopupPage* { return showCollect(); },
        [this]() -> PopupPage* { return showUpgrade(Mode::Upgrade, kPlant); },
    };
    for (size_t i = 0; i < openers.size(); ++i) {
        SCOPED_TRACE(i);
        at(4, 3);
        showTutorialItems();
        ASSERT_TRUE(tutorial_logic::ui::lib::hasHand());
        ASSERT_NE(tutorial_logic::ui::lib::testing::shade(), nullptr);
        ASSERT_NE(openers[i](), nullptr);
        EXPECT_FALSE(tutorial_logic::ui::lib::hasHand());
        EXPECT_EQ(tutorial_logic::ui::lib::testing::shade(), nullptr);
        PopupPage::closeAllPopups();
        runFrames(5);
    }
}

TEST_F(WarBaseTutorial, TheShopAsksToBuyWhenShownAndToSelectOnTheMapWhenClosedAndTagsItsCards) {
    at(kWarBase, 2);
    BuildingsShopPopup_Tutorial* shop = showShop();
    ASSERT_NE(shop, nullptr);
    runFrames(120);
    EXPECT_EQ(recorder.seen, Steps{"25,3"});
    std::vector<int> tags;
    for (const UIElement* item : shop->getItems())
        tags.push_back(item->getTag());
    std::vector<int> expected;
    for (const Kind kind : BuildingsShopPopup::kCardOrder)
        expected.push_back(int(kind));
    EXPECT_EQ(tags, expected);
    shop->_recreateContent();
    EXPECT_EQ(shop->getItems().size(), BuildingsShopPopup::kCardOrder.size()) << "the old cards are gone";
    ASSERT_NO_FATAL_FAILURE(closeTop());
    EXPECT_EQ(recorder.seen, (Steps{"25,3", "25,4"}));
}

TEST_F(WarBaseTutorial, TheCollectionMovesOnOnlyFromItsOwnMoments) {
    const struct {
        uint32_t local;
        Steps seen;
    } cases[] = {{11, {"25,12", "25,13"}}, {10, {}}, {12, {"25,13"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.local);
        at(kWarBase, c.local);
        ASSERT_NE(showCollect(), nullptr);
        ASSERT_NO_FATAL_FAILURE(closeTop());
        EXPECT_EQ(recorder.seen, c.seen);
    }
}

TEST_F(WarBaseTutorial, TheUpgradePopupFollowsOnlyItsOwnBuildingAtItsMoments) {
    ASSERT_NO_FATAL_FAILURE(startUpgrade(kWarehouse));
    at(kWarBase, 18);
    BuildingUpgradePopup_Tutorial* popup = showUpgrade(Mode::Upgrade, kWarehouse);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(recorder.seen, Steps{"25,19"});

    popup->onBuildingStateChanged(kPlant);
    popup->onBuildingUpgraded(kPlant);
    runFrames(30);
    EXPECT_TRUE(topIs(BuildingUpgradePopup_Tutorial::kPageName)) << "building B changes nothing";
    EXPECT_EQ(recorder.seen, Steps{"25,19"});

    popup->onBuildingUpgraded(kWarehouse);
    EXPECT_EQ(recorder.seen, (Steps{"25,19", "25,20"}));

    // The shown building's state change at the finish-now moment, as the
    // building itself tells it.
    setResource(Resource::Gold, 100000);
    building(kWarehouse)->finishNow();
    EXPECT_EQ(recorder.seen, (Steps{"25,19", "25,20", "25,21"}));
    runFrames(60);
    EXPECT_EQ(page_manager::findPopup(BuildingUpgradePopup_Tutorial::kPageName), nullptr) << "closed itself";
}

TEST_F(WarBaseTutorial, AtTheOpeningMomentAStateChangeOfTheShownBuildingKeepsThePopup) {
    at(kWarBase, 17);
    BuildingUpgradePopup_Tutorial* popup = showUpgrade(Mode::Upgrade, kWarehouse);
    ASSERT_NE(popup, nullptr);
    at(kWarBase, 18);
    popup->onBuildingStateChanged(kWarehouse);
    runFrames(30);
    EXPECT_TRUE(topIs(BuildingUpgradePopup_Tutorial::kPageName));
    EXPECT_TRUE(recorder.seen.empty());
}

// The war base lesson always counts as done, so in play the tutorial stands
// elsewhere whenever these popups open.
TEST_F(WarBaseTutorial, WithTheLessonNeverStartedNoPopupChangesAStep) {
    at(14, 0);
    ASSERT_NE(showShop(), nullptr);
    ASSERT_NO_FATAL_FAILURE(closeTop());
    ASSERT_NE(showCollect(), nullptr);
    ASSERT_NO_FATAL_FAILURE(closeTop());
    ASSERT_NO_FATAL_FAILURE(startUpgrade(kWarehouse));
    BuildingUpgradePopup_Tutorial* popup = showUpgrade(Mode::Upgrade, kWarehouse);
    ASSERT_NE(popup, nullptr);
    setResource(Resource::Gold, 100000);
    building(kWarehouse)->finishNow();
    runFrames(30);
    EXPECT_NE(page_manager::findPopup(BuildingUpgradePopup_Tutorial::kPageName), nullptr);
    EXPECT_TRUE(recorder.seen.empty());
    EXPECT_EQ(tutorial().getGlobalStep(), 14);
    EXPECT_EQ(tutorial().getLocalStep(), 0);
}

} // namespace
} // namespace main_loop_popups_test

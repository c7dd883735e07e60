// The tutorial's mode map: the locked war base up to the hard battle's first
// hint, the HUD's input rules per lesson with their replaced presses, the
// battle button a lesson points at, when the sandbox may summon, and the
// packs the variants ask for.
#include "tests/sources/Features/Tutorial/UI/Campaign/campaign_tutorial_fixture.h"
#include "tests/support/engine/touches.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace campaign_tutorial_test {
namespace {

using Paths = std::vector<std::string>;

class ModeMapTutorialTest : public CampaignTutorialTest {
protected:
    ModeMapPage_Tutorial* openMap() { return openAs<ModeMapPage_Tutorial>(TestHudModeMapPage::kName); }
    static void closePage() {
        page_manager::shutdown();
        page_manager::init();
    }
    static UIElement* find(const BasePage* page, const char* path) {
        return page->getRoot()->getChildByPath(path);
    }
};

TEST_F(ModeMapTutorialTest, TheWarBaseStaysLockedUpToTheHardBattlesFirstHint) {
    ASSERT_NO_FATAL_FAILURE(enterAt(2, 0));
    for (const auto& [global, locked] : {std::pair{18, true}, std::pair{19, false}}) {
        SCOPED_TRACE(global);
        ASSERT_NO_FATAL_FAILURE(at(global, 0));
        ModeMapPage_Tutorial* page = openMap();
        ASSERT_NE(page, nullptr);
        UIElement* campaign = find(page, "Content.Campaign");
        ASSERT_NE(campaign, nullptr);
        EXPECT_EQ(campaign->getGlobalZOrder() >= tutorial_lib::kLayerZ, locked) << "raised above the layer";
        EXPECT_EQ(forceInputPaths(page),
                  (locked ? Paths{"Content.Campaign", "Content.DownloadState"} : Paths{}));
        EXPECT_EQ(helperText(), locked ? "IDS_TUTORIAL_MODE_MAP_WARBASE_LOCKED" : "");
        EXPECT_EQ(tutorial_lib::testing::shade() != nullptr, locked);
        EXPECT_EQ(tutorial_lib::hasHand(), locked);
        if (locked) {
            const tutorial_lib::RectF target = tutorial_lib::testing::handTarget();
            const tutorial_lib::RectF rect = tutorial_lib::getRect(campaign);
            EXPECT_EQ(glm::vec4(target.x, target.y, target.w, target.h),
                      glm::vec4(rect.x, rect.y, rect.w, rect.h));
            EXPECT_EQ(tutorial_lib::testing::handAlign(), 2);
        }
        closePage();
        EXPECT_FALSE(tutorial_lib::hasHand()) << "the page's close clears the layer";
    }
}

TEST_F(ModeMapTutorialTest, EachLessonNamesTheControlsThatTakeInput) {
    ASSERT_NO_FATAL_FAILURE(enterAt(2, 0));
    struct Case {
        int global;
        Paths force;
        const char* control;
        const char* popup;
    };
    const Case cases[] = {
        {4,
         {"Content.UnitsInventory", "Content.DownloadState", "Content.Campaign"},
         "Content.UnitsInventory",
         "UnitsInventoryPopup"},
        {7, {"Content.Summon", "Content.DownloadState", "Content.Campaign"}, "Content.Summon", "SummonPopup"},
        {8, {"Content.Campaign", "Content.DownloadState"}, nullptr, nullptr},
        {6, {"Content.Campaign", "Content.DownloadState"}, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.global);
        recorder.ran.clear();
        game_test::RecordingPopup::opened().clear();
        ASSERT_NO_FATAL_FAILURE(at(c.global, 0, {{c.global, 1}, {c.global, 3}}));
        ModeMapPage_Tutorial* page = openMap();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(forceInputPaths(page), c.force);
        if (c.control) {
            ASSERT_NE(find(page, c.control), nullptr);
            tapThroughPage(page, find(page, c.control));
            runFrames(5);
            EXPECT_EQ(recorder.ran.back(), StepRecorder::nameOf({c.global, 3}));
            EXPECT_EQ(topPopupName(), c.popup);
            EXPECT_EQ(forceInputPaths(page), Paths{});
        }
        closePage();
    }
}

// Where a lesson's hand points at the battle button on the way into the
// campaign, the button opens the campaign page the lesson goes on on, not
// the game modes with the raised button and the hand above them.
TEST_F(ModeMapTutorialTest, TheBattleButtonALessonPointsAtOpensTheCampaign) {
    ASSERT_NO_FATAL_FAILURE(enterAt(2, 0));
    ASSERT_NO_FATAL_FAILURE(at(2, 0, {{2, 1}}));
    ModeMapPage_Tutorial* page = openMap();
    ASSERT_NE(page, nullptr);
    UIElement* battle = page->getBattleButton();
    ASSERT_NE(battle, nullptr);
    scripts::Operation action;
    action.kind = scripts::OpKind::Action;
    action.target = "modemap.battleOpensCampaign";
    ASSERT_TRUE(scripts::runAction(action));
    tutorial_lib::highlight(battle, true);
    tutorial_lib::allowInput(page, battle);
    tutorial_lib::addHand(battle, 2, true, -1);
    // The campaign's downloaded packs count as there, as the pages opened
    // directly find them.
    downloader::api::setPackManagerHooks({[](const String&) { return true; }, nullptr});
    tapThroughPage(page, battle);
    runFrames(60);
    EXPECT_EQ(topPopupName(), "<none>");
    const Page* shown = page_manager::getCurrentPage();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getName(), "CampaignPage_Tutorial");
    EXPECT_FALSE(tutorial_lib::hasHand());
}

// The sandbox's own hand on the battle button leads the same way.
TEST_F(ModeMapTutorialTest, TheSandboxsHandOnTheBattleButtonOpensTheCampaign) {
    ASSERT_NO_FATAL_FAILURE(enterAt(2, 0));
    ASSERT_NO_FATAL_FAILURE(at(6, 0));
    ModeMapPage_Tutorial* page = openMap();
    ASSERT_NE(page, nullptr);
    UIElement* battle = page->getBattleButton();
    ASSERT_NE(battle, nullptr);
    downloader::api::setPackManagerHooks({[](const String&) { return true; }, nullptr});
    ASSERT_TRUE(test_support::tapElement(battle));
    runFrames(60);
    EXPECT_EQ(topPopupName(), "<none>");
    const Page* shown = page_manager::getCurrentPage();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getName(), "CampaignPage_Tutorial");
}

// The hand is the layer's tapping hand, kept by the page: the layer's
// clearing leaves it.
TEST_F(ModeMapTutorialTest, TheSandboxPointsAtTheBattleButtonWithThePagesOwnHand) {
    ASSERT_NO_FATAL_FAILURE(enterAt(2, 0));
    ASSERT_NO_FATAL_FAILURE(at(6, 0));
    ModeMapPage_Tutorial* page = openMap();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->getBattleButton(), nullptr);
    const tutorial_lib::RectF battle = tutorial_lib::getRect(page->getBattleButton());
    UIElement* hand = page->getRoot()->findChild("Hand");
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->getParent()->getZOrder(), 20);
    // It taps, so it stands within its motion of the button's corner.
    EXPECT_LT(glm::distance(hand->getAbsPos(), glm::vec2(battle.x + 40.0f, battle.y + 40.0f)), 150.0f);
    tutorial_lib::clearAll();
    EXPECT_EQ(page->getRoot()->findChild("Hand"), hand);
}

// The base lessons' names: the map's controls while the map shows, its own
// battle hand once for the sandbox's opening, and the sandbox's summon
// building brought back to colour with the summon lesson's press installed.
TEST_F(ModeMapTutorialTest, TheBaseLessonsNamesFindTheMapsControlsAndOpenItsSummon) {
    ASSERT_NO_FATAL_FAILURE(enterAt(2, 0));
    ASSERT_NO_FATAL_FAILURE(at(5, 0, {{7, 3}}));
    scripts::Operation action;
    action.target = "modemap.battleHand";
    EXPECT_FALSE(scripts::runAction(action)) << "no map shows";
    EXPECT_FALSE(scripts::lookUp("modemap.page"));
    ModeMapPage_Tutorial* page = openMap();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(scripts::lookUp("modemap.page").page, page);
    const std::function<int(const UIElement*)> hands = [&hands](const UIElement* element) {
        int count = std::string(element->getName().data()) == "Hand" ? 1 : 0;
        for (const UIElement* child = element->getFirstChild(); child; child = child->getNext())
            count += hands(child);
        return count;
    };
    EXPECT_EQ(hands(page->getRoot()), 0);
    EXPECT_TRUE(scripts::runAction(action));
    EXPECT_TRUE(scripts::runAction(action));
    EXPECT_EQ(hands(page->getRoot()), 1) << "added once";
    EXPECT_EQ(scripts::lookUp("modemap.unitsInventory").element, find(page, "Content.UnitsInventory"));
    ASSERT_NE(page->getMapRoot(), nullptr);
    UIElement* building = page->getSummonBuilding();
    if (!building) {
        building = ui_lib::empty::create("Building_1", glm::vec2(100.0f), glm::vec2(0.0f));
        page->getMapRoot()->addChild(building);
    }
    UIElement* part = ui_lib::empty::create("Roof", glm::vec2(10.0f), glm::vec2(0.0f));
    building->addChild(part);
    building->setDisabled(true, true);
    building->setSaturation(0.0f, true);
    EXPECT_EQ(scripts::lookUp("modemap.building1").element, building);

    action.target = "modemap.enableSummon";
    EXPECT_TRUE(scripts::runAction(action));
    for (const UIElement* element : {building, part}) {
        EXPECT_FALSE(element->isDisabled());
        EXPECT_EQ(element->getSaturation(), 1.0f);
    }
    ASSERT_NO_FATAL_FAILURE(at(7, 2, {{7, 3}}));
    page->clearForceInputEventElements();
    tapThroughPage(page, find(page, "Content.Summon"));
    runFrames(5);
    EXPECT_EQ(recorder.ran, std::vector<std::string>{StepRecorder::nameOf({7, 3})});
    EXPECT_EQ(topPopupName(), "SummonPopup");
}

// The summon building stands in the map's world, under its camera: the
// layer's rectangle for it is where it shows, and a tap there runs the summon
// lesson's press.
TEST_F(ModeMapTutorialTest, TheSummonBuildingIsPointedAtWhereItShowsAndItsTapOpensTheSummon) {
    ASSERT_NO_FATAL_FAILURE(enterAt(2, 0));
    ASSERT_NO_FATAL_FAILURE(at(7, 2, {{7, 3}}));
    ModeMapPage_Tutorial* page = openMap();
    ASSERT_NE(page, nullptr);
    UIElement* building = page->getSummonBuilding();
    ASSERT_NE(building, nullptr);
    const tutorial_lib::RectF rect = tutorial_lib::getRect(building);
    const Rect<float> shown = building->getScreenRect();
    EXPECT_EQ(glm::vec4(rect.x, rect.y, rect.w, rect.h), glm::vec4(shown.x, shown.y, shown.w, shown.h));
    ASSERT_NE(glm::vec2(rect.x, rect.y), building->getAbsPos()) << "the map's camera moves it";
    page->clearForceInputEventElements();
    recorder.ran.clear();
    const glm::vec2 centre(rect.x + rect.w * 0.5f, rect.y + rect.h * 0.5f);
    test_support::touchAt(centre, 0);
    test_support::touchAt(centre, 2);
    runFrames(5);
    EXPECT_EQ(recorder.ran, std::vector<std::string>{StepRecorder::nameOf({7, 3})});
    EXPECT_EQ(topPopupName(), "SummonPopup");
}

// The owner's extra: one "folders" or none.
proto_vantor::OwnerEnterResponse folders(bool one) {
    proto_vantor::OwnerEnterResponse extra;
    if (one) {
        auto* folder = extra.mutable_profile()->add_resources();
        folder->set_resource_type(proto_vantor::FOLDERS);
        folder->set_amount(1);
    }
    return extra;
}

// The upgrade lesson ends over the shown map as its popups close: the
// sandbox it went on to starts its summon from there; the boss battle's
// opening dialog follows on the map's show and after a popup over it.
TEST_F(ModeMapTutorialTest, TheSandboxAfterTheUpgradeAndTheBossBattleStartOverTheShownMap) {
    ASSERT_NO_FATAL_FAILURE(enterAt(2, 0, 1, proto_vantor::segments::KRU_ORIGINAL, folders(true)));
    const struct {
        const char* name;
        int openedAt;
        int then;
        std::vector<std::string> onShow;
        std::vector<std::string> afterPopup;
    } cases[] = {
        {"the sandbox after the upgrade", 4, 6, {"4.1"}, {"6.1"}},
        {"the boss battle", 8, 8, {"8.1"}, {"8.1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        recorder.ran.clear();
        const std::vector<StepInfo> scripted = {{4, 1}, {6, 1}, {8, 1}};
        ASSERT_NO_FATAL_FAILURE(at(c.openedAt, 0, scripted));
        ModeMapPage_Tutorial* page = openMap();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(recorder.ran, c.onShow);
        recorder.ran.clear();
        ASSERT_NO_FATAL_FAILURE(at(c.then, 0, scripted));
        ASSERT_TRUE(PopupPage::show("UnitsInventoryPopup", nullptr));
        runFrames(30);
        auto* popup = dynamic_cast<PopupPage*>(page_manager::getPopup(0, true));
        ASSERT_NE(popup, nullptr);
        popup->close();
        runFrames(30);
        EXPECT_EQ(recorder.ran, c.afterPopup);
        closePage();
    }
}

// The sandbox lets the whole map be tapped but keeps its battle button
// raised: a popup the player opens over the map covers the button, a popup
// opened over that one too, and the button comes up again once the map is
// on top. A lesson that lowers the button while a popup covers it finds it
// down when the popup goes.
TEST_F(ModeMapTutorialTest, ARaisedButtonStaysUnderAPopupOpenedOverTheMap) {
    ASSERT_NO_FATAL_FAILURE(enterAt(2, 0));
    ASSERT_NO_FATAL_FAILURE(at(6, 0));
    ModeMapPage_Tutorial* page = openMap();
    ASSERT_NE(page, nullptr);
    UIElement* campaign = find(page, "Content.Campaign");
    ASSERT_NE(campaign, nullptr);
    const int raised = campaign->getGlobalZOrder();
    ASSERT_GE(raised, tutorial_lib::kLayerZ);
    const auto popupRoot = [](unsigned fromBottom) {
        return dynamic_cast<BasePage*>(page_manager::getPopup(fromBottom, true))->getRoot();
    };
    const auto closeTop = [this] {
        dynamic_cast<PopupPage*>(page_manager::getTopPage())->close();
        runFrames(30);
    };
    page->clearForceInputEventElements();
    ASSERT_TRUE(PopupPage::show("UnitsInventoryPopup", nullptr));
    runFrames(30);
    EXPECT_EQ(campaign->getGlobalZOrder(), raised - tutorial_lib::kLayerZ);
    EXPECT_LT(campaign->getGlobalZOrder(), popupRoot(0)->getGlobalZOrder());
    ASSERT_TRUE(PopupPage::show("SetNamePopup", nullptr));
    runFrames(30);
    EXPECT_LT(campaign->getGlobalZOrder(), popupRoot(1)->getGlobalZOrder());
    closeTop();
    EXPECT_LT(campaign->getGlobalZOrder(), popupRoot(0)->getGlobalZOrder())
        << "the inventory still covers it";
    closeTop();
    EXPECT_EQ(campaign->getGlobalZOrder(), raised) << "the map is on top again";

    ASSERT_TRUE(PopupPage::show("UnitsInventoryPopup", nullptr));
    runFrames(30);
    tutorial_lib::highlight(campaign, false);
    closeTop();
    EXPECT_EQ(campaign->getGlobalZOrder(), raised - tutorial_lib::kLayerZ);
}

struct SummonCase {
    bool folder;
    proto_vantor::segments::GameplayType gameplay;
    uint32_t country;
    int32_t mission;
    bool summons;
};

class SandboxSummonTest : public ModeMapTutorialTest, public testing::WithParamInterface<SummonCase> {};

TEST_P(SandboxSummonTest, NeedsAFolderAndForVYXThePlaceBeyondTheFirstCountrysFifthMission) {
    const SummonCase& c = GetParam();
    campaign_test::installMissionCounts(std::vector<int>(49, 8));
    ASSERT_NO_FATAL_FAILURE(enterAt(c.country, c.mission, 1, c.gameplay, folders(c.folder)));
    EXPECT_EQ(ModeMapPage_Tutorial::_canStartSandboxSummon(), c.summons);
}

INSTANTIATE_TEST_SUITE_P(Table, SandboxSummonTest,
                         testing::Values(SummonCase{false, proto_vantor::segments::KRU_ORIGINAL, 0, 5, false},
                                         SummonCase{true, proto_vantor::segments::KRU_ORIGINAL, 0, 0, true},
                                         SummonCase{false, proto_vantor::segments::VYX, 1, 0, false},
                                         SummonCase{true, proto_vantor::segments::VYX, 0, 4, false},
                                         SummonCase{true, proto_vantor::segments::VYX, 0, 5, true},
                                         SummonCase{true, proto_vantor::segments::VYX, 1, 0, true}));

struct PacksCase {
    int global;
    bool folder;
    std::vector<String> modeMap;
    bool campaignCommon;
};

class PacksByStepTest : public ModeMapTutorialTest, public testing::WithParamInterface<PacksCase> {};

TEST_P(PacksByStepTest, TheEarlyLessonsAskForFewerPacks) {
    const PacksCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(enterAt(2, 0, 1, proto_vantor::segments::KRU_ORIGINAL, folders(c.folder)));
    ASSERT_NO_FATAL_FAILURE(at(c.global, 0));
    EXPECT_EQ(packsOf("ModeMapPage_Tutorial"), c.modeMap);
    std::vector<String> campaign = CampaignPage::getRequiredPacks();
    ASSERT_NE(std::find(campaign.begin(), campaign.end(), String("common")), campaign.end());
    if (!c.campaignCommon)
        std::erase(campaign, String("common"));
    EXPECT_EQ(packsOf("CampaignPage_Tutorial"), campaign);
}

INSTANTIATE_TEST_SUITE_P(Table, PacksByStepTest,
                         testing::Values(PacksCase{5, true, {"common_0"}, false},
                                         PacksCase{6, false, {"common_0"}, false},
                                         PacksCase{6, true, {"common_0", "common"}, false},
                                         PacksCase{7, false, {"common_0", "common"}, true}));

} // namespace
} // namespace campaign_tutorial_test

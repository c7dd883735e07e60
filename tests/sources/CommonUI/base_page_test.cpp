// The page base on the UI engine: creation, release and event 224, the root's
// place on screen, open and page sounds, atlas collection and resolution,
// page-name suffixes, touch gating (force-input elements, the toast, quest
// markers, the tutorial rule), the staggered show effect and the fades.
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "sources/CommonUI/DownloadPopup.h"
#include "tests/sources/CommonUI/page_engine.h"
#include "tests/sources/CommonUI/test_pages.h"
#include "tests/support/base/check_text.h"

#include <algorithm>
#include <string>

namespace page_test {
namespace {

using test_support::logs;

class BasePages : public PageEngine {
protected:
    void SetUp() override {
        PageEngine::SetUp();
        script() = PageScript();
    }
    void TearDown() override {
        // A copy: each removal shortens the list being walked.
        const std::vector<std::string> common = BasePage::getCommonAtlases();
        for (const std::string& name : common)
            BasePage::removeCommonAtlas(name.c_str());
        PageEngine::TearDown();
    }
};

TEST_F(BasePages, RootSitsOnScreenAtPageOrderAndFollowsIt) {
    TestPage* page = openPage<TestPage>("TestPage");
    ASSERT_NE(page, nullptr);
    UIElement* root = page->getRoot();
    EXPECT_EQ(root->getParent(), UIElement::getScreen());
    EXPECT_EQ(root->getZOrder(), 100000);
    EXPECT_TRUE(root->hasProp<UIPScreenResizable>());
    const glm::vec2 screenSize = UIElement::getScreen()->getSize();
    EXPECT_EQ(root->getSize(), screenSize);
    screen(1200, 900);
    EXPECT_EQ(root->getSize(), UIElement::getScreen()->getSize());
    EXPECT_EQ(root->getSize(), glm::vec2(1200.0f, 900.0f));
    // Mode 3: the screen's width, keeping the 2:1 aspect.
    EXPECT_EQ(root->getChild("Background")->getSize(), glm::vec2(1200.0f, 600.0f));
    EXPECT_NE(page->getFader(), nullptr);
    EXPECT_EQ(pageStates(), (std::vector<std::pair<std::string, int>>{{"TestPage", 0}}));
}

TEST_F(BasePages, StateEventsFollowCreationReleaseAndFailedPopups) {
    openPage("TestPage");
    logs().expectLog(test_support::checkReport("!\"Popup creating failed!\""));
    EXPECT_FALSE(PopupPage::show("RefusingPopup", nullptr));
    EXPECT_TRUE(logs().contains("Name: 'RefusingPopup'"));
    EXPECT_EQ(page_manager::getPopupsCount(), 0u);
    openPage("OtherPage");
    EXPECT_EQ(pageStates(), (std::vector<std::pair<std::string, int>>{
                                {"TestPage", 0}, {"RefusingPopup", 2}, {"TestPage", 1}, {"OtherPage", 0}}));
}

TEST_F(BasePages, OpenSoundPlaysOnceAndNoneStaysSilent) {
    script().openSound = "none";
    size_t before = playedCount();
    openPage("TestPage");
    EXPECT_EQ(played(before), std::vector<std::string>{});
    script().openSound = "Global_Popup_Open";
    before = playedCount();
    openPage("OtherPage");
    EXPECT_EQ(played(before), std::vector<std::string>{"event:/UI/Global_Popup_Open"});
}

TEST_F(BasePages, PageSoundThatCannotPlayWaitsForTheBanks) {
    const unsigned short banksLoaded = event::number(event::Id::SoundBanksLoaded);
    script().pageSound = "Amb_Background";
    EXPECT_FALSE(openPage("TestPage")->isRegistered(banksLoaded));
    EXPECT_EQ(played(), std::vector<std::string>{"event:/Ambience/Amb_Background"});

    script().pageSound = "Amb_Not_In_Any_Bank";
    BasePage* page = openPage("OtherPage");
    EXPECT_TRUE(page->isRegistered(banksLoaded));
    const std::string notFound = "FMOD event not found: 'amb_not_in_any_bank'";
    const size_t tries = logs().count(notFound);
    EXPECT_GT(tries, 0u);
    event::send<event::Id::SoundBanksLoaded>();
    EXPECT_EQ(logs().count(notFound), tries + 1);
    EXPECT_TRUE(page->isRegistered(banksLoaded));
}

TEST_F(BasePages, AtlasSetsAreCollectedSortedWithCommonAtlases) {
    const std::vector<std::string> commanders = {"commanders_icons_05x", "commander_orders"};
    struct Case {
        int set;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {0, {}},
        {1,
         {"common", "common_32bit", "popup_bg", "units_icons_05x", "backgrounds", "abilities_icons_05x",
          "res_icons_05x", "hud", "player_info", "equips_icons_05x"}},
        {2,
         {"common", "common_32bit", "popup_bg", "units_icons_05x", "equips_icons_05x", "abilities_icons_05x",
          "res_icons_05x", "battle"}},
    };
    BasePage::addCommonAtlas("popups");
    BasePage::addCommonAtlas("popups");
    for (const Case& c : cases) {
        for (bool withCommonPack : {true, false}) {
            if (!withCommonPack)
                PacksManager::shutdown();
            script().atlasSet = c.set;
            BasePage* page = openPage(withCommonPack ? "TestPage" : "OtherPage");
            std::vector<std::string> expected = c.names;
            if (withCommonPack)
                expected.insert(expected.end(), commanders.begin(), commanders.end());
            expected.push_back("popups");
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(page->getCollectedAtlases(), expected) << c.set << " " << withCommonPack;
            if (!withCommonPack)
                PacksManager::init();
        }
    }
}

TEST_F(BasePages, SplitAtlasesResolvePartByPart) {
    BasePage::addCommonAtlas("x");
    BasePage::addCommonAtlas("not_an_atlas");
    BasePage::addCommonAtlas("popups");
    const std::vector<std::string> resolved = openPage("TestPage")->getAtlasNames();
    EXPECT_EQ(resolved,
              (std::vector<std::string>{"commander_orders", "commanders_icons_05x", "popups", "x_0", "x_1"}));
}

TEST_F(BasePages, TutorialSuffixIsUsedOnlyWhereSuchAPageExists) {
    openPage("OtherPage");
    BasePage::setPageNameSuffix("_Tutorial");
    EXPECT_EQ(BasePage::getPageNameWithSuffix("TestPage"), String("TestPage_Tutorial"));
    EXPECT_EQ(BasePage::getPageNameWithSuffix("OtherPage"), String("OtherPage"));
    BasePage::changePage("TestPage", Page::Params(), BasePage::kPageFadeTime);
    run(8);
    EXPECT_EQ(page_manager::getCurrentPage()->getName(), "TestPage_Tutorial");
    String name("TestPage_Tutorial_Tutorial");
    BasePage::removePageNameSuffix(name);
    EXPECT_EQ(name, String("TestPage"));
}

TEST_F(BasePages, AtlasesComeFromPacksBeforeTheBundle) {
    script().atlasSet = 1;
    BasePage* page = openPage("TestPage");
    String path;
    ASSERT_TRUE(page->loadAsset("common", path, resource_loader::rtAtlas));
    EXPECT_NE(std::string(path.data()).find("packs/features/common"), std::string::npos) << path.data();
    ASSERT_TRUE(page->loadAsset("hud", path, resource_loader::rtAtlas));
    EXPECT_EQ(std::string(path.data()).rfind("textures/", 0), 0u) << path.data();
    const std::vector<std::string> names = page->getAtlasNames();
    EXPECT_EQ(names.size(), 12u);
}

TEST_F(BasePages, QuestMarkersFindTheirTargetsByPathOrName) {
    ui_quests_markers::addMarker("TestPage", "B.C", 0, 100);
    ui_quests_markers::addMarker("", "A", ui_quests_markers::ClickOnce, 0, 100);
    ui_quests_markers::addMarker("TestPage", "Missing", 0, 100);
    ui_quests_markers::addMarker("OtherPage", "A", 0, 100);
    BasePage* page = openPage("TestPage");
    page->updateQuestsMarkers();
    UIElement* root = page->getRoot();
    EXPECT_NE(ui_quests_markers::findHand(root->getChildByPath("B.C")), nullptr);
    EXPECT_NE(ui_quests_markers::findHand(root->getChild("A")), nullptr);
    // The infos without a target on this page stay for later pages.
    EXPECT_EQ(ui_quests_markers::getMarkersForPage("").size(), 2u);
}

TEST_F(BasePages, ReleaseStopsWhatThePageStarted) {
    BasePage* page = openPage("TestPage");
    page->_startRaysEffect(glm::vec2(10.0f), 5, 0xFFFFED24u, nullptr, 1.0f);
    EXPECT_EQ(rays_effect::testing::running(), std::vector<std::string>{"TestPage"});
    page->_createUIEffect("Hide", {UIEffectItem("A", glm::vec2(0.0f))});
    EXPECT_TRUE(page->_isUIEffectRunning("Hide"));
    PopupPage* popup = PopupPage::show("Popup33", nullptr) ? topPopup() : nullptr;
    ASSERT_NE(popup, nullptr);
    popup->closeImmediately();
    // A popup leaves the page's effects alone.
    EXPECT_EQ(collect_effect::testing::stopCount(), 0);
    EXPECT_EQ(requests_ui_indicator::testing::stopCount(), 0);
    EXPECT_TRUE(page->_isUIEffectRunning("Hide"));
    openPage("OtherPage");
    EXPECT_TRUE(rays_effect::testing::running().empty());
    EXPECT_FALSE(ui_effects::hasPattern("TestPage", "Hide"));
    EXPECT_EQ(collect_effect::testing::stopCount(), 1);
    EXPECT_EQ(requests_ui_indicator::testing::stopCount(), 1);
}

int gPacksDownloadsQueued = 0;
void onPacksDownloadQueued() {
    ++gPacksDownloadsQueued;
}

TEST_F(BasePages, AllPacksDownloadIsLookedAtOncePerEngineStart) {
    gPacksDownloadsQueued = 0;
    event::regHandler<game_event::Id::AllPacksDownloadQueued, onPacksDownloadQueued>();
    openPage("TestPage");
    BasePage::changePage("OtherPage", Page::Params(), BasePage::kPageFadeTime);
    run(6);
    BasePage::changePage("TestPage", Page::Params(), BasePage::kPageFadeTime);
    run(6);
    EXPECT_EQ(page_manager::getCurrentPage()->getName(), "TestPage");
    event::unregHandler<game_event::Id::AllPacksDownloadQueued, onPacksDownloadQueued>();
    EXPECT_EQ(gPacksDownloadsQueued, 1);
}

// ---- Touches

class PageTouches : public BasePages {
protected:
    void SetUp() override {
        BasePages::SetUp();
        page = openPage<TestPage>("TestPage");
        ASSERT_NE(page, nullptr);
        a = page->getRoot()->getChild("A");
        b = page->getRoot()->getChild("B");
    }
    TestPage* page = nullptr;
    UIElement* a = nullptr;
    UIElement* b = nullptr;
};

TEST_F(PageTouches, ForceInputElementsAloneGetTouches) {
    ui_quests_markers::addMarker("TestPage", "B", 0, 100);
    page->updateQuestsMarkers();
    ASSERT_NE(ui_quests_markers::findHand(b), nullptr);
    page->addForceInputEventElement("B");
    page->addForceInputEventElement("B");
    EXPECT_EQ(page->getForceInputEventElements().size(), 1u);
    tap(a);
    tap(b);
    EXPECT_EQ(page->clicksA, 0);
    // "C" covers "B": the subtree of a force-input element takes the touch.
    EXPECT_EQ(page->clicksC, 1);
    // The markers were not asked: a tap elsewhere would have dropped them.
    EXPECT_NE(ui_quests_markers::findHand(b), nullptr);

    page->clearForceInputEventElements();
    tap(a);
    EXPECT_EQ(page->clicksA, 1);
    EXPECT_EQ(ui_quests_markers::findHand(b), nullptr);
}

TEST_F(PageTouches, AToastTakesTheTouchesOnItBeforeTheMarkersAndThePage) {
    ui_quests_markers::addMarker("TestPage", "B", 0, 100);
    page->updateQuestsMarkers();
    ASSERT_NE(ui_quests_markers::findHand(b), nullptr);
    InGameNotification::show("over the page");
    UIElement* toast = InGameNotification::get()->getToast();
    ASSERT_NE(toast, nullptr);
    run(10);
    // "A" lies under the toast.
    const glm::vec2 onToast = a->getAbsCenter() - toast->getAbsPos();
    ASSERT_TRUE(onToast.x >= 0.0f && onToast.y >= 0.0f && onToast.x < toast->getSize().x &&
                onToast.y < toast->getSize().y);
    tap(a);
    EXPECT_EQ(page->clicksA, 0);
    // The markers were not asked: a tap elsewhere would have dropped them.
    EXPECT_NE(ui_quests_markers::findHand(b), nullptr);
    InGameNotification::destroy();
    tap(a);
    EXPECT_EQ(page->clicksA, 1);
    EXPECT_EQ(ui_quests_markers::findHand(b), nullptr);
}

TEST_F(PageTouches, ScreenPrefixCountsOnlyAtTheStart) {
    UIElement* overlay = ui_tools::createElem("Overlay", 0, UIElement::getScreen(), 4, 4);
    overlay->setSize(glm::vec2(60.0f));
    int overlayClicks = 0;
    overlay->getProp<UIPButton>()->setClickCallback([&overlayClicks] { ++overlayClicks; });
    page->addForceInputEventElement("A.screen.Overlay");
    page->addForceInputEventElement("screen.Overlay");
    tap(overlay);
    EXPECT_EQ(overlayClicks, 1);
    ASSERT_EQ(page->getForceInputEventElements().size(), 1u);
    EXPECT_EQ(page->getForceInputEventElements()[0].path, "screen.Overlay");
    EXPECT_EQ(page->getForceInputEventElements()[0].element, overlay);
    // The page goes; the overlay outlives it and then dies without calling back.
    openPage("OtherPage");
    overlay->destroy();
    run(1);
}

TEST_F(PageTouches, DestroyedForceInputElementLeavesNoEntryHoldingIt) {
    page->addForceInputEventElement("B");
    page->addForceInputEventElement("screen.TestPage.B");
    page->updateForceInputEventElements();
    for (const auto& entry : page->getForceInputEventElements())
        EXPECT_EQ(entry.element, b);
    b->destroy();
    run(1);
    for (const auto& entry : page->getForceInputEventElements())
        EXPECT_EQ(entry.element, nullptr);
    tap(a);
    EXPECT_TRUE(page->getForceInputEventElements().empty());
    EXPECT_EQ(page->clicksA, 0);
}

// The rule gates the back button; a page is guided (a lesson lets touches
// reach only what it names) where it refuses input, but for the steps
// between the hints after the war base lessons, where the player taps freely.
TEST_F(PageTouches, TutorialRuleGatesInput) {
    EXPECT_TRUE(page->_isInputAllowed());
    auto* tutorial = tutorial_logic::api::TutorialLogic::testing::create();
    struct Case {
        int step;
        bool completed;
        int miniTutorial; // completed one, -1 none
        bool forceElements;
        bool allowed;
        bool guided;
    };
    const Case cases[] = {
        {10, false, -1, false, true, false},  {10, false, -1, true, false, true},
        {8, false, -1, false, false, true},   {15, false, -1, false, false, false},
        {14, false, -1, false, false, false}, {17, false, -1, false, false, false},
        {15, false, -1, true, false, true},   {18, false, -1, false, true, false},
        {27, true, -1, true, true, true},     {25, false, -1, false, true, false},
        {24, false, -1, false, false, true},  {24, false, 3, false, true, false},
        {22, false, -1, false, false, true},  {22, false, 1, false, true, false},
        {22, false, 3, false, false, true},
    };
    for (const Case& c : cases) {
        tutorial->setGlobalStep(c.step);
        tutorial->setCompleted(c.completed);
        for (int mini = 0; mini < tutorial_logic::api::kMiniTutorialNum; ++mini)
            tutorial->setMiniTutorialCompleted(mini, mini == c.miniTutorial);
        page->clearForceInputEventElements();
        if (c.forceElements)
            page->addForceInputEventElement("A");
        EXPECT_EQ(page->_isInputAllowed(), c.allowed)
            << c.step << " " << c.completed << " " << c.miniTutorial;
        EXPECT_EQ(page->isGuided(), c.guided) << c.step << " " << c.completed << " " << c.miniTutorial;
    }
    page->clearForceInputEventElements();
    page->setInputBlocked(true);
    tutorial->setGlobalStep(15);
    EXPECT_TRUE(page->isGuided()) << "a page that takes no input waits for the game";
    tutorial->setCompleted(true);
    EXPECT_FALSE(page->_isInputAllowed());
}

TEST_F(PageTouches, TouchesWaitForTheFadeAndTheTapEffectSeesBeginnings) {
    page->_fadeAndCall([] {}, false, false, 1.0f);
    tap(a);
    EXPECT_EQ(page->clicksA, 0);
    EXPECT_EQ(ui_tools::testing::tapEffects(), 1);
    run(10);
    tap(a);
    EXPECT_EQ(page->clicksA, 1);
}

// ---- Effects and fades

TEST_F(PageTouches, StaggeredShowEffectStartsItemsInTurn) {
    const float d = 0.15f;
    const glm::vec2 aPos = a->getPos();
    page->_createUIEffect("Show",
                          {UIEffectItem("A", glm::vec2(0.0f, 40.0f), true),
                           UIEffectItem("B", glm::vec2(0.0f), true),
                           UIEffectItem("B.C", glm::vec2(0.0f), false)},
                          nullptr, d);
    ASSERT_TRUE(page->_startUIEffect("Show"));
    UIElement* c = b->getChild("C");
    run(1); // t = 0.125
    for (const UIElement* e : {a, b, c})
        EXPECT_EQ(e->getFadeAlpha(), 0.0f);
    EXPECT_EQ(a->getPos(), aPos - glm::vec2(0.0f, 40.0f));
    run(2); // t = 0.375: A (0.25 .. 0.5) half way, B and C (0.35 .. 0.6) just begun
    EXPECT_GT(a->getFadeAlpha(), b->getFadeAlpha());
    EXPECT_GT(b->getFadeAlpha(), 0.0f);
    EXPECT_EQ(b->getFadeAlpha(), c->getFadeAlpha());
    run(1); // t = 0.5
    EXPECT_EQ(a->getFadeAlpha(), 1.0f);
    EXPECT_EQ(a->getPos(), aPos);
    EXPECT_LT(b->getFadeAlpha(), 1.0f);
    EXPECT_EQ(b->getFadeAlpha(), c->getFadeAlpha());
    run(1); // t = 0.625 >= d + 0.2 + 0.25
    EXPECT_EQ(b->getFadeAlpha(), 1.0f);
    EXPECT_EQ(c->getFadeAlpha(), 1.0f);
}

TEST_F(PageTouches, FadeCallbackMayStartTheNextFade) {
    int first = 0;
    int second = 0;
    ASSERT_TRUE(page->_fadeAndCall(
        [&] {
            ++first;
            page->_fadeAndCall([&] { ++second; }, true, false, 0.25f);
        },
        false, false, 0.25f));
    run(3);
    EXPECT_EQ(first, 1);
    run(4);
    EXPECT_EQ(second, 1);
    run(4);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(page->getFader()->isFading());
}

TEST_F(PageTouches, FadeToPageChangesItAtBlack) {
    BasePage::changePage("OtherPage", Page::Params(), BasePage::kPageFadeTime);
    run(1);
    EXPECT_EQ(page_manager::getCurrentPage(), page);
    run(4);
    EXPECT_EQ(page_manager::getCurrentPage()->getName(), "OtherPage");
}

// A page reading a count or a name, and one reading its base's types and a flag.
class TypedPage : public TestPage {
public:
    using ParamTypes = PageParamTypes<int32_t, std::string>;
};
class DerivedTypedPage : public TypedPage {
public:
    using ParamTypes = PageParamTypes<bool>::With<TypedPage::ParamTypes>;
};
PageCreatorWithPacks<TypedPage> gTypedPageCreator{"TypedPage"};
PageCreatorWithPacks<DerivedTypedPage> gDerivedTypedPageCreator{"DerivedTypedPage"};

TEST_F(PageTouches, APageChangeWithATypeThePageDoesNotReadIsReportedAtTheCall) {
    const std::string report = test_support::checkReport("acceptsParam(params)");
    logs().expectLog(report);
    struct Case {
        const char* page;
        Page::Params params;
        const char* refused; // the report's text, null when taken
    } cases[] = {
        {"TypedPage", Page::Params(int32_t(3)), nullptr},
        {"TypedPage", Page::Params(std::string("north")), nullptr},
        {"TypedPage", Page::Params(), nullptr},
        {"TypedPage", Page::Params(3.5f), "page: TypedPage, parameter: float"},
        {"TypedPage", Page::Params(uint32_t(3)), "page: TypedPage, parameter: unsigned int"},
        {"DerivedTypedPage", Page::Params(true), nullptr},
        {"DerivedTypedPage", Page::Params(int32_t(3)), nullptr},
        {"DerivedTypedPage", Page::Params(int64_t(3)), "page: DerivedTypedPage, parameter: long"},
        // A page declaring nothing takes any.
        {"OtherPage", Page::Params(3.5f), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.page) + " " + (c.refused ? c.refused : "taken"));
        const size_t before = logs().count(report);
        BasePage::changePage(c.page, c.params, BasePage::kPageFadeTime);
        EXPECT_EQ(logs().count(report), before + (c.refused ? 1 : 0));
        if (c.refused)
            EXPECT_TRUE(logs().contains(c.refused));
        run(8);
        EXPECT_EQ(page_manager::getCurrentPage()->getName(), c.page);
    }
}

TEST_F(PageTouches, EveryRegisteredPagesPacksAreGathered) {
    const std::vector<String> packs = BasePage::getAllPagesPacks();
    EXPECT_EQ(std::count(packs.begin(), packs.end(), String("missing_pack")), 1);
}

TEST_F(PageTouches, PageWithMissingPacksOpensTheDownloadPopup) {
    downloader::ui::registerPopups();
    BasePage::changePage("PackPage", Page::Params(int64_t(42)), BasePage::kPageFadeTime);
    run(8);
    EXPECT_EQ(page_manager::getCurrentPage(), page);
    auto* popup = topPopup<downloader::ui::DownloadPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getName(), "DownloadPopup");
    EXPECT_EQ(popup->getPacks(), std::vector<String>{String("missing_pack")});
    EXPECT_EQ(popup->getMode(), downloader::ui::DownloadPopup::Mode::SizeRequest);
}

} // namespace
} // namespace page_test

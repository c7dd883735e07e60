// The popup base over a test page: stacking and listeners, the open and close
// kinds, the screen button, the popup ambience, the popup limit and the
// screenshot the effects animate when one can be taken.
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "sources/Tools/UI/props/UIPScreenshot.h"
#include "tests/sources/CommonUI/page_engine.h"
#include "tests/sources/CommonUI/test_pages.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/engine/touches.h"

namespace page_test {
namespace {

class Popups : public PageEngine {
protected:
    void SetUp() override {
        PageEngine::SetUp();
        script() = PageScript();
        // No shared screenshot target unless a test makes one.
        UIPScreenshot::release();
    }
    // The shared screenshot target, which makes popups animate a capture.
    void makeScreenshotMaterial() { UIPScreenshot::init(); }
    TestPopup* show(const char* name, PopupListener* listener = nullptr) {
        EXPECT_TRUE(PopupPage::show(name, listener));
        return topPopup<TestPopup>();
    }
};

TEST_F(Popups, StackAboveEachOtherAndOnlyTheFirstListensThroughThePage) {
    TestPage* page = openPage<TestPage>("TestPage");
    TestPopup* first = show("Popup11");
    TestPopup* second = show("Popup11");
    TestPopup* third = show("Popup33");
    EXPECT_EQ(first->getRoot()->getZOrder(), 120000);
    EXPECT_EQ(second->getRoot()->getZOrder(), 130000);
    EXPECT_EQ(third->getRoot()->getZOrder(), 140000);
    EXPECT_EQ(page_manager::getPopupListener(first), page);
    EXPECT_EQ(page_manager::getPopupListener(second), nullptr);
    third->closeImmediately();
    second->closeImmediately();
    first->closeImmediately();
    EXPECT_EQ(page->closedPopups, std::vector<std::string>{"Popup11"});
}

// A popup that gives up after its blur and touch block went up leaves none
// of them: the opener hears false and the page below still takes taps, for
// each way of opening, the fading one included.
TEST_F(Popups, APopupThatCannotBeBuiltLeavesTheScreenAsItWas) {
    TestPage* page = openPage<TestPage>("TestPage");
    script().failBuild = true;
    // The fading way answers before the popup is made, after the fade.
    const struct {
        const char* name;
        bool answer;
    } ways[] = {{"Popup00", false}, {"Popup22", true}};
    for (const auto& way : ways) {
        const std::string name = way.name;
        SCOPED_TRACE(name);
        test_support::logs().expectLog(test_support::checkReport("!\"Popup creating failed!\""));
        EXPECT_EQ(PopupPage::show(way.name, nullptr), way.answer);
        run(30);
        EXPECT_TRUE(test_support::logs().contains("Name: '" + name + "'"));
        EXPECT_EQ(page_manager::getPopupsCount(), 0u);
        EXPECT_EQ(UIElement::getScreen()->findChild(PopupPage::kBackLayerName), nullptr);
        const int before = page->clicksA;
        test_support::tap(page->getRoot()->getChild("A"));
        EXPECT_EQ(page->clicksA, before + 1);
        ASSERT_GE(pageStates().size(), 2u);
        EXPECT_EQ(pageStates()[pageStates().size() - 2], std::make_pair(name, 2)) << "failed, then released";
        EXPECT_EQ(pageStates().back(), std::make_pair(name, 1));
    }
}

TEST_F(Popups, NinthPopupIsRefused) {
    openPage("TestPage");
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(PopupPage::show("Popup33", nullptr));
    EXPECT_FALSE(PopupPage::show("Popup33", nullptr));
    EXPECT_EQ(page_manager::getPopupsCount(), 8u);
}

TEST_F(Popups, ShowKindThreeIsOpenAtOnceWithoutScreenshot) {
    makeScreenshotMaterial();
    openPage("TestPage");
    TestPopup* popup = show("Popup33");
    EXPECT_EQ(popup->showAnimFinished, 1);
    EXPECT_EQ(popup->getRoot()->findChild("__screenshot"), nullptr);
    run(3);
    EXPECT_EQ(popup->getRoot()->findChild("__screenshot"), nullptr);
    size_t before = playedCount();
    popup->close();
    EXPECT_EQ(played(before), std::vector<std::string>{"event:/UI/Global_Popup_Close"});
    EXPECT_EQ(page_manager::getPopupsCount(), 0u);
}

TEST_F(Popups, OpenEffectAnimatesTheScreenshotOnlyWhenOneIsTaken) {
    for (bool withScreenshot : {false, true}) {
        if (withScreenshot)
            makeScreenshotMaterial();
        openPage(withScreenshot ? "OtherPage" : "TestPage");
        TestPopup* popup = show("Popup00");
        UIElement* skin = popup->getRoot()->getChild("Skin");
        UIElement* shot = popup->getRoot()->getChild("__screenshot");
        EXPECT_EQ(shot != nullptr, withScreenshot);
        EXPECT_EQ(popup->showAnimFinished, 0);
        run(1);
        EXPECT_EQ(skin->getFadeAlpha() < 1.0f, !withScreenshot);
        if (shot) {
            EXPECT_LT(shot->getFadeAlpha(), 1.0f);
        }
        run(2);
        EXPECT_EQ(popup->showAnimFinished, 1);
        EXPECT_EQ(popup->getRoot()->findChild("__screenshot"), nullptr);
        EXPECT_EQ(skin->getFadeAlpha(), 1.0f);
    }
}

TEST_F(Popups, CloseKindTwoFadesThePageOrActsAsKindOneWithoutOne) {
    // No page: shown at once, closed by its effect.
    TestPopup* popup = show("Popup22");
    ASSERT_NE(popup, nullptr);
    size_t before = playedCount();
    popup->close();
    EXPECT_EQ(played(before), std::vector<std::string>{"event:/UI/Global_Popup_Close"});
    run(3);
    EXPECT_EQ(page_manager::getPopupsCount(), 0u);

    // Over a page: shown after the page went black, closed behind the fade.
    openPage("TestPage");
    EXPECT_TRUE(PopupPage::show("Popup22", nullptr));
    EXPECT_EQ(page_manager::getPopupsCount(), 0u);
    run(4);
    ASSERT_EQ(page_manager::getPopupsCount(), 1u);
    popup = topPopup<TestPopup>();
    run(5);
    before = playedCount();
    popup->close();
    EXPECT_EQ(played(before)[0], "event:/UI/Global_Transition");
    EXPECT_EQ(popup->startCloses, 1);
    run(2);
    EXPECT_EQ(page_manager::getPopupsCount(), 1u);
    run(3);
    EXPECT_EQ(page_manager::getPopupsCount(), 0u);
}

TEST_F(Popups, ScreenButtonFlanksTheSkin) {
    openPage("TestPage");
    script().screenButton = true;
    TestPopup* popup = show("Popup33");
    UIElement* screenBtn = popup->getRoot()->getChild("ScreenBtn");
    ASSERT_NE(screenBtn, nullptr);
    const float h = UIElement::getScreen()->getSize().y;
    struct Side {
        const char* name;
        float x;
        unsigned anchor;
    };
    for (const Side& side : {Side{"Left", -245.0f, 5u}, Side{"Right", 245.0f, 3u}}) {
        UIElement* e = screenBtn->getChild(side.name);
        ASSERT_NE(e, nullptr) << side.name;
        EXPECT_EQ(e->getPos(), glm::vec2(side.x, 0.0f));
        EXPECT_EQ(e->getAnchorH() + 3 * e->getAnchorV(), side.anchor);
        EXPECT_EQ(e->getSize(), glm::vec2(1024.0f, h));
    }
    UIElement* skin = popup->getRoot()->getChild("Skin");
    const glm::vec2 skinRight = skin->getAbsPos() + glm::vec2(skin->getSize().x, skin->getSize().y / 2.0f);
    tapAt(skinRight + glm::vec2(30.0f, 0.0f));
    EXPECT_EQ(page_manager::getPopupsCount(), 1u);
    tapAt(skinRight + glm::vec2(60.0f, 0.0f));
    EXPECT_EQ(page_manager::getPopupsCount(), 0u);
}

TEST_F(Popups, SkinlessScreenButtonTakesNoTap) {
    openPage("TestPage");
    script().screenButton = true;
    script().skinWidth = 0.0f;
    TestPopup* popup = show("Popup33");
    UIElement* screenBtn = popup->getRoot()->getChild("ScreenBtn");
    ASSERT_NE(screenBtn, nullptr);
    EXPECT_EQ(screenBtn->getFirstChild(), nullptr);
    tapAt(glm::vec2(20.0f, 20.0f));
    tapAt(UIElement::getScreen()->getSize() / 2.0f);
    EXPECT_EQ(page_manager::getPopupsCount(), 1u);

    script().wholeScreenButton = true;
    show("Popup33");
    tapAt(glm::vec2(20.0f, 20.0f));
    EXPECT_EQ(page_manager::getPopupsCount(), 1u);
}

TEST_F(Popups, AmbienceRunsFromTheFirstPopupToTheLast) {
    openPage("TestPage");
    auto ambience = [] {
        std::vector<kit::InstanceRecord> found;
        for (const kit::InstanceRecord& record : kit::instances())
            if (record.path == "event:/Ambience/Amb_Background")
                found.push_back(record);
        return found;
    };
    TestPopup* first = show("Popup33");
    TestPopup* second = show("Popup33");
    ASSERT_EQ(ambience().size(), 1u);
    EXPECT_EQ(ambience()[0].state, kit::InstanceState::Playing);
    second->close();
    EXPECT_EQ(ambience()[0].state, kit::InstanceState::Playing);
    first->close();
    EXPECT_NE(ambience()[0].state, kit::InstanceState::Playing);
    EXPECT_TRUE(ambience()[0].released);
    show("Popup33");
    EXPECT_EQ(ambience().size(), 2u);
}

TEST_F(Popups, BackButtonClosesAndCloseAllTellsNoListener) {
    openPage("TestPage");
    RecordingListener listener;
    TestPopup* popup = show("Popup33", &listener);
    size_t before = playedCount();
    popup->onBackButtonPressed();
    EXPECT_EQ(played(before),
              (std::vector<std::string>{"event:/UI/Global_Exit", "event:/UI/Global_Popup_Close"}));
    EXPECT_EQ(listener.closed, std::vector<std::string>{"Popup33"});
    ASSERT_EQ(listener.results.size(), 1u);
    EXPECT_FALSE(listener.results[0].getValue<bool>());

    show("Popup33", &listener);
    show("Popup00", &listener);
    PopupPage::closeAllPopups();
    EXPECT_EQ(page_manager::getPopupsCount(), 0u);
    EXPECT_EQ(listener.closed.size(), 1u);
}

TEST_F(Popups, TheResourcesPanelFollowsTheOpenAndHideEffects) {
    openPage("TestPage");
    script().resources = {gameAPI::resource::Type::Gold, gameAPI::resource::Type::Steel};
    TestPopup* popup = show("Popup00");
    UIElement* panel = popup->getRoot()->getChild("ResourcesPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getZOrder(), PopupPage::kResourcesPanelZOrder);
    // It takes the size of the root, whatever the screen's.
    EXPECT_EQ(panel->getSize(), popup->getRoot()->getSize());
    // Name, position, align and anchor of the panel's elements, two levels down.
    auto layout = [](const UIElement* e) {
        char text[128];
        std::snprintf(text, sizeof(text), "%s (%g,%g) %d %d", e->getName().data(), double(e->getPos().x),
                      double(e->getPos().y), e->getAlignH() + 3 * e->getAlignV(),
                      e->getAnchorH() + 3 * e->getAnchorV());
        return std::string(text);
    };
    run(3);
    ASSERT_EQ(popup->showAnimFinished, 1);
    const glm::vec2 rest = panel->getAbsPos();
    std::vector<std::string> tree;
    for (const UIElement* have = panel->getFirstChild(); have; have = have->getNext()) {
        tree.push_back(layout(have));
        for (const UIElement* cell = have->getFirstChild(); cell; cell = cell->getNext())
            tree.push_back(cell->getName().data());
    }
    EXPECT_EQ(tree, (std::vector<std::string>{"HaveResourcesPanel (10,17) 2 2", "gold", "steel"}));

    // The hide effect lifts it by up to 50 as the popup goes.
    popup->close();
    run(1);
    EXPECT_GT(panel->getAbsPos().y, rest.y - 50.0f);
    EXPECT_LT(panel->getAbsPos().y, rest.y);
    EXPECT_EQ(page_manager::getPopupsCount(), 1u);
    run(3);
    EXPECT_EQ(page_manager::getPopupsCount(), 0u);

    // The open effect brings it down from 50 above its place.
    script().resources = {gameAPI::resource::Type::Gold};
    popup = show("Popup00");
    panel = popup->getRoot()->getChild("ResourcesPanel");
    run(1);
    EXPECT_GT(panel->getAbsPos().y, rest.y - 50.0f);
    EXPECT_LT(panel->getAbsPos().y, rest.y);
    run(2);
    EXPECT_EQ(panel->getAbsPos(), rest);
}

TEST_F(Popups, AClosingPopupsListsAreEmptyBeforeItsHideEffect) {
    openPage("TestPage");
    script().rows = 20;
    TestPopup* popup = show("Popup00");
    run(3);
    UIPDynamicScroller* list = popup->getRoot()->findChild("List")->getProp<UIPDynamicScroller>();
    EXPECT_GT(list->getNumItems(), 0u);
    popup->close();
    EXPECT_EQ(popup->rowsAtStartClose, 0);
    run(1);
    ASSERT_EQ(page_manager::getPopupsCount(), 1u);
    EXPECT_EQ(list->getNumItems(), 0u);
}

} // namespace
} // namespace page_test

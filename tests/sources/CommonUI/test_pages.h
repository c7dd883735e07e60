// Pages and popups the bases' tests open: a full page whose atlas set,
// sounds and elements the test scripts, popups of every open and close kind,
// one that refuses its parameter and one that can give up building; the UI library started under them as
// the game starts it. Main thread only; the page manager owns what it makes.
#pragma once

#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Context/context.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/props/UIPDynamicScroller.h"
#include "sources/Tools/UI/ui_tools.h"
#include "tests/support/game/ui_library_start.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace page_test {

using game_test::startUILibrary;
using game_test::stopUILibrary;

// What the next pages and popups do.
struct PageScript {
    int atlasSet = 0;
    String pageSound;
    int music = 2;
    String openSound;
    // Popups: a "Skin" of this width (none when 0) and a screen button.
    float skinWidth = 400.0f;
    bool screenButton = false;
    bool wholeScreenButton = false;
    // A resources panel of these types (none when empty), and a list of
    // `rows` rows in a dynamic scroller under the skin.
    std::vector<gameAPI::resource::Type> resources;
    int rows = 0;
    // Popups give up once their back layer is up, before anything else.
    bool failBuild = false;
};

inline PageScript& script() {
    static PageScript value;
    return value;
}

// A button element of the given size at a place in the parent's centre frame.
inline UIElement* testButton(const char* name, UIElement* parent, const glm::vec2& pos, int* clicks) {
    UIElement* elem =
        ui_tools::createElem(name, 1, parent, UIElement::Align::Center, UIElement::Anchor::Center);
    elem->setSize(glm::vec2(100.0f));
    elem->setPos(pos, true);
    elem->getProp<UIPButton>()->setClickCallback([clicks] { ++*clicks; });
    return elem;
}

class TestPage : public BasePage {
public:
    int _getAtlasesSet() override { return script().atlasSet; }
    gameAPI::context::Mode getContextMode() override { return gameAPI::context::Mode::Owner; }
    UIElement* _createRootElem(const Params&) override {
        // A plain root: the base gives it its screen-resize modes.
        UIElement* root = ui_tools::createElem(getName().c_str(), 0, nullptr, UIElement::Align::TopLeft,
                                               UIElement::Anchor::TopLeft);
        UIElement* background = ui_tools::createElem("Background", 0, root, 4, 4);
        background->setSize(glm::vec2(100.0f, 50.0f));
        testButton("A", root, glm::vec2(-200.0f, 0.0f), &clicksA);
        UIElement* b = testButton("B", root, glm::vec2(200.0f, 0.0f), &clicksB);
        testButton("C", b, glm::vec2(0.0f), &clicksC);
        return root;
    }
    String _getPageSound() override { return script().pageSound; }
    int _getPageSoundChannel() override { return script().music; }
    String _getOpenSound() override { return script().openSound; }
    void onPopupClosed(const std::string& name, const Params&) override { closedPopups.push_back(name); }

    int clicksA = 0;
    int clicksB = 0;
    int clicksC = 0;
    std::vector<std::string> closedPopups;
};

class TestPopup : public PopupPage {
public:
    void _onShow() override {
        PopupPage::_onShow();
        if (script().failBuild) {
            _failCreation();
            return;
        }
        if (script().skinWidth > 0.0f)
            getRoot()->addChild(
                ui_lib::skin::create(glm::vec2(script().skinWidth, 300.0f), glm::vec2(0.0f), 2));
        if (script().screenButton)
            _createScreenBtn(script().wholeScreenButton, nullptr);
        if (!script().resources.empty())
            _createResourcesPanel(script().resources);
        if (script().rows > 0)
            _createList(script().rows);
    }
    void _onShowAnimFinished() override { ++showAnimFinished; }
    void _onStartClose() override {
        ++startCloses;
        rowsAtStartClose = 0;
        if (UIElement* list = getRoot()->findChild("List"))
            rowsAtStartClose = int(list->getProp<UIPDynamicScroller>()->getNumItems());
    }

    int showAnimFinished = 0;
    int startCloses = 0;
    int rowsAtStartClose = -1;

private:
    void _createList(int rows) {
        UIElement* list =
            ui_tools::createElem("List", 1, getRoot(), UIElement::Align::Center, UIElement::Anchor::Center);
        list->setSize(glm::vec2(300.0f, 200.0f));
        UIPDynamicScroller* scroller = list->getProp<UIPDynamicScroller>();
        scroller->setScrollType(UIPDynamicScroller::Vertical, 10);
        scroller->setup(
            [](unsigned index) {
                UIElement* row = UIElement::create(("Row" + std::to_string(index)).c_str(), false);
                row->setSize(glm::vec2(300.0f, 50.0f));
                return row;
            },
            [rows](unsigned index) { return int(index) < rows; }, 0, false);
    }
};

class RefusingPopup : public TestPopup {
public:
    bool _validateCreationParam(Params&) override { return false; }
};

struct RecordingListener : PopupListener {
    void onPopupClosed(const std::string& name, const Page::Params& result) override {
        closed.push_back(name);
        results.push_back(result);
    }
    std::vector<std::string> closed;
    std::vector<Page::Params> results;
};

inline PageCreatorWithPacks<TestPage> gTestPageCreator{"TestPage"};
inline PageCreatorWithPacks<TestPage> gOtherPageCreator{"OtherPage"};
inline PageCreatorWithPacks<TestPage> gTutorialPageCreator{"TestPage_Tutorial"};
inline PageCreatorWithPacks<TestPage> gPackPageCreator{"PackPage", {"missing_pack"}};
inline PopupCreator<TestPopup> gPopup00Creator{"Popup00", {0, 0}};
inline PopupCreator<TestPopup> gPopup11Creator{"Popup11", {1, 1}};
inline PopupCreator<TestPopup> gPopup22Creator{"Popup22", {2, 2}};
inline PopupCreator<TestPopup> gPopup33Creator{"Popup33", {3, 3}};
inline PopupCreator<RefusingPopup> gRefusingCreator{"RefusingPopup", {0, 0}};

} // namespace page_test

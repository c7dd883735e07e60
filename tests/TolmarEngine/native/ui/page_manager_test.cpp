#include "TolmarEngine/native/ui/page_manager.h"

#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/file.h"
#include "TolmarEngine/native/graphics/render/Texture.h"
#include "TolmarEngine/native/ui/PagePrerequisites.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "tests/TolmarEngine/native/ui/ui_fixture.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/base/paths.h"

#include <gtest/gtest.h>

#include <map>

using test_support::checkReport;
using test_support::logs;
using ui_test::touchAt;

namespace {

std::vector<std::string> gJournal;
std::map<std::string, std::vector<std::string>> gAtlases;
std::vector<std::string> gAtlasCalls;

// A page that notes what happens to it and dispatches touches into its own
// root element, as the game's page base does.
class TestPage : public Page {
public:
    bool init(const Params& params) override {
        gJournal.push_back("init:" + getName());
        if (!Page::init(params))
            return false;
        root = UIElement::createChild(getName().c_str(), UIElement::getScreen(), 0, true);
        root->setSize({400, 300});
        return true;
    }
    void release() override {
        gJournal.push_back("release:" + getName());
        UIElement::destroyElement(root);
        root = nullptr;
        Page::release();
    }
    void update(float) override { gJournal.push_back("update:" + getName()); }
    void onTouch(InputEvent& touch) override {
        gJournal.push_back("touch:" + getName());
        root->dispatchTouch(touch);
    }
    void onBackButtonPressed() override { gJournal.push_back("back:" + getName()); }
    std::vector<std::string> getAtlases(const Params&) override { return gAtlases[getName()]; }

    UIElement* root = nullptr;
};

class FailingPage : public TestPage {
public:
    bool init(const Params& params) override {
        TestPage::init(params);
        return false;
    }
};

// A popup whose button sets a result and closes the popup from its click.
class ClosingPopup : public TestPage {
public:
    bool init(const Params& params) override {
        TestPage::init(params);
        UIElement* element = UIElement::createChild("close", root, 0, true);
        element->setPos({10, 10});
        element->setSize({40, 20});
        element->getProp<UIPButton>()->setClickCallback([this] {
            page_manager::setPopupResult(this, Params(7));
            page_manager::closePopup(this);
        });
        return true;
    }
    bool isPopup() const override { return true; }
};

// A page or popup whose button at (10, 10) to (50, 30) notes its clicks.
class ButtonPage : public TestPage {
public:
    bool init(const Params& params) override {
        TestPage::init(params);
        UIElement* element = UIElement::createChild("button", root, 0, true);
        element->setPos({10, 10});
        element->setSize({40, 20});
        element->getProp<UIPButton>()->setClickCallback([this] { gJournal.push_back("click:" + getName()); });
        return true;
    }
};

PageCreatorOf<TestPage> gCreatorA("page_a");
PageCreatorOf<TestPage> gCreatorB("page_b");
PageCreatorOf<TestPage> gCreatorC("page_c");
PageCreatorOf<TestPage> gCreatorPopup("popup");
PageCreatorOf<TestPage> gCreatorPopup2("popup2");
PageCreatorOf<TestPage> gCreatorPopup3("popup3");
PageCreatorOf<FailingPage> gCreatorFailing("failing");
PageCreatorOf<ClosingPopup> gCreatorClosing("closing");
PageCreatorOf<ButtonPage> gCreatorButtons("buttons");
PageCreatorOf<ButtonPage> gCreatorButtons2("buttons2");
PageCreatorOf<TestPage> gCreatorTwinX("twin", "x");
PageCreatorOf<FailingPage> gCreatorTwinY("twin", "y");

bool countLoad(const char* name, const char* folder, int) {
    gAtlasCalls.push_back(std::string("load:") + name + "@" + folder);
    return true;
}
bool countUnload(const char* name) {
    gAtlasCalls.push_back(std::string("unload:") + name);
    return true;
}
bool noneHeld(const char*) {
    return false;
}

const Page::AtlasFunctions kMaterialAtlases{Material::loadAtlas, Material::unloadAtlas,
                                            Material::wouldForgetMaterials};

struct ClosedRecorder : PopupListener {
    void onPopupClosed(const std::string& name, const Page::Params& result) override {
        closed.push_back(name + (result.holds<int>() ? "=" + std::to_string(result.getValue<int>()) : ""));
    }
    std::vector<std::string> closed;
};

class Pages : public ui_test::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        file::setStorageRoot(file::stData, (test_support::sourceDir() + "/tests/fixtures").c_str());
        app::state::begin(app::InitParams{});
        gJournal.clear();
        gAtlases.clear();
        gAtlasCalls.clear();
        Page::setAtlasFunctions({countLoad, countUnload, noneHeld});
        page_manager::init();
    }
    void TearDown() override {
        page_manager::shutdown();
        Page::setAtlasFunctions(kMaterialAtlases);
        app::state::end();
        UIFixture::TearDown();
    }
    static void frame() { vary::update(0.02f); }
    static std::string current() {
        Page* page = page_manager::getCurrentPage();
        return page ? page->getName() : "none";
    }
    static void sendTouch(uint32_t kind, glm::vec2 at) {
        InputEvent touch = touchAt(kind, at);
        event::send<event::Id::Touches>(&touch);
    }

    ClosedRecorder listener;
};

TEST_F(Pages, GotoTwiceInOneFrameMakesOnlyTheSecondPage) {
    page_manager::gotoPage("page_a");
    page_manager::gotoPage("page_b");
    EXPECT_TRUE(page_manager::isChangingPage());
    EXPECT_STREQ(page_manager::getPageToGoName(), "page_b");
    EXPECT_EQ(current(), "none") << "the switch waits for the update";
    frame();
    EXPECT_EQ(gJournal, (std::vector<std::string>{"init:page_b", "update:page_b"}));
    EXPECT_EQ(current(), "page_b");
    EXPECT_FALSE(page_manager::isChangingPage());
}

TEST_F(Pages, ASwitchWaitsWhileTheApplicationIsInactive) {
    app::state::setActive(false);
    page_manager::gotoPage("page_a");
    frame();
    frame();
    EXPECT_EQ(current(), "none");
    EXPECT_TRUE(page_manager::isChangingPage());
    app::state::setActive(true);
    frame();
    EXPECT_EQ(current(), "page_a");
}

TEST_F(Pages, ABlockingPopupStopsTheUpdatesBelowIt) {
    page_manager::gotoPage("page_a");
    frame();
    page_manager::showPopup("popup", nullptr, false);
    page_manager::showPopup("popup2", nullptr, true);
    page_manager::showPopup("popup3", nullptr, false);
    gJournal.clear();
    frame();
    EXPECT_EQ(gJournal, (std::vector<std::string>{"update:popup3", "update:popup2"}));
    EXPECT_EQ(page_manager::getPopup(0, true)->getName(), "popup3");
    EXPECT_EQ(page_manager::getPopup(0, false)->getName(), "popup");
    EXPECT_EQ(page_manager::getPopup(3, false), nullptr);
    EXPECT_EQ(page_manager::findPopup("popup2"), page_manager::getPopup(1, false));

    page_manager::closePopup(page_manager::findPopup("popup2"));
    gJournal.clear();
    frame();
    EXPECT_EQ(gJournal, (std::vector<std::string>{"update:popup3", "update:popup", "update:page_a"}));
}

TEST_F(Pages, ClosingTellsTheListenerUnlessSilentAndFailedPopupsTellNobody) {
    page_manager::gotoPage("page_a");
    frame();
    page_manager::showPopup("failing", nullptr, false, &listener);
    EXPECT_EQ(page_manager::getPopupsCount(), 0u);

    page_manager::showPopup("popup", nullptr, false, &listener);
    page_manager::showPopup("popup2", nullptr, false, &listener);
    page_manager::setPopupResult(page_manager::findPopup("popup"), Page::Params(3));
    page_manager::closePopup(page_manager::findPopup("popup"));
    page_manager::closePopups(false, false);
    EXPECT_EQ(listener.closed, (std::vector<std::string>{"popup=3", "popup2"}));

    page_manager::showPopup("popup", nullptr, false, &listener);
    page_manager::showPopup("popup2", nullptr, true, &listener);
    page_manager::gotoPage("page_b");
    frame();
    EXPECT_EQ(listener.closed.size(), 2u) << "a page switch closes popups silently";
    EXPECT_EQ(page_manager::getPopupsCount(), 0u);
    EXPECT_EQ(current(), "page_b");

    page_manager::gotoPage("failing");
    frame();
    EXPECT_EQ(current(), "none") << "a page whose init fails is dropped";
}

TEST_F(Pages, APopupClosesItselfFromItsOwnButton) {
    page_manager::gotoPage("page_a");
    frame();
    page_manager::showPopup("closing", nullptr, true, &listener);
    auto* popup = static_cast<ClosingPopup*>(page_manager::getTopPage());
    UIElement* closeButton = popup->root->getChild("close");
    sendTouch(0, {20, 20});
    sendTouch(2, {20, 20});
    EXPECT_EQ(listener.closed, (std::vector<std::string>{"closing=7"}));
    EXPECT_EQ(page_manager::getPopupsCount(), 0u);
    EXPECT_STREQ(closeButton->getName().data(), "close__deleted");
    frame(); // the deletion step; ASan reports any later use
    sendTouch(0, {20, 20});
    EXPECT_EQ(gJournal.back(), "touch:page_a");
}

// A finger put down on one page and lifted after another replaced it, or
// after a popup opened over it, presses nothing: neither the new page's
// button under it nor the popup's, nor the covered page's once the popup
// is gone. The next whole tap is the new page's.
TEST_F(Pages, AGestureActsOnlyOnThePageItBeganOn) {
    const auto tap = [](uint32_t kind) { sendTouch(kind, {20, 20}); };
    page_manager::gotoPage("buttons");
    frame();
    tap(0);
    page_manager::gotoPage("buttons2");
    frame();
    gJournal.clear();
    tap(1);
    tap(2);
    EXPECT_EQ(gJournal, std::vector<std::string>{}) << "the lift of the page that went";
    tap(0);
    tap(2);
    EXPECT_EQ(gJournal, (std::vector<std::string>{"touch:buttons2", "touch:buttons2", "click:buttons2"}));

    gJournal.clear();
    tap(0);
    page_manager::showPopup("buttons");
    tap(2);
    page_manager::closePopup(page_manager::findPopup("buttons"));
    EXPECT_EQ(gJournal, (std::vector<std::string>{"touch:buttons2", "init:buttons", "release:buttons"}));
    gJournal.clear();
    tap(0);
    page_manager::showPopup("buttons");
    page_manager::closePopup(page_manager::findPopup("buttons"));
    tap(2);
    EXPECT_EQ(gJournal, (std::vector<std::string>{"touch:buttons2", "init:buttons", "release:buttons",
                                                  "touch:buttons2", "click:buttons2"}))
        << "a popup that came and went keeps the gesture its page's";
}

TEST_F(Pages, InputGoesToTheTopPageWhenItCarriesSomething) {
    page_manager::gotoPage("page_a");
    frame();
    gJournal.clear();
    InputEvent empty{};
    event::send<event::Id::Touches>(&empty);
    InputEvent altKind{};
    altKind.kind = 6;
    event::send<event::Id::Touches>(&altKind);
    page_manager::setInputBlocked(true);
    sendTouch(0, {1, 1});
    page_manager::setInputBlocked(false);
    page_manager::showPopup("popup");
    sendTouch(0, {1, 1});
    event::send<event::Id::BackAction>(nullptr);
    EXPECT_EQ(gJournal,
              (std::vector<std::string>{"touch:page_a", "init:popup", "touch:popup", "back:popup"}));
}

TEST_F(Pages, UnknownNamesAreReportedAndTwinsAreFoundInRegistrationOrder) {
    logs().expectLog("Error: Couldn't create page by name 'nothing'");
    logs().expectLog("Do you forget to register it or may be cpp is not in project?");
    page_manager::gotoPage("nothing");
    frame();
    EXPECT_EQ(current(), "none");
    page_manager::showPopup("nothing");
    EXPECT_EQ(page_manager::getPopupsCount(), 0u);
    EXPECT_TRUE(logs().contains("Fail to create page with name 'nothing'!  Do you forget to register it"));

    Page* twin = page_manager::createPage("twin");
    ASSERT_NE(twin, nullptr);
    EXPECT_EQ(twin->getCreator(), &gCreatorTwinX);
    EXPECT_EQ(PagePrerequisites::_get("twin", "y"), &gCreatorTwinY);
    delete twin;
}

TEST_F(Pages, AnAtlasSharedAcrossASwitchIsNeitherUnloadedNorReloaded) {
    gAtlases["page_a"] = {"wide", "meta"};
    gAtlases["page_b"] = {"meta", "grey"};
    gAtlases["popup"] = {"meta", "none"};
    page_manager::gotoPage("page_a");
    frame();
    EXPECT_EQ(gAtlasCalls,
              (std::vector<std::string>{"load:wide@textures/atlases", "load:meta@textures/atlases"}));
    gAtlasCalls.clear();
    page_manager::gotoPage("page_b");
    frame();
    EXPECT_EQ(gAtlasCalls, (std::vector<std::string>{"unload:wide", "load:grey@textures"}));

    gAtlasCalls.clear();
    logs().expectLog("Fail to find atlas with name 'none' for page 'popup'!");
    logs().expectLog(checkReport("!\"Fail to find atlas!\""));
    page_manager::showPopup("popup");
    page_manager::closePopups(true, true);
    EXPECT_TRUE(gAtlasCalls.empty()) << "meta stays loaded; nothing unloads on release";
    page_manager::shutdown();
    EXPECT_EQ(gAtlasCalls, (std::vector<std::string>{"unload:meta", "unload:grey"}));
    page_manager::init();
}

TEST_F(Pages, TheDefaultAtlasFunctionsLoadTheAtlasFiles) {
    Page::setAtlasFunctions(kMaterialAtlases);
    gAtlases["page_a"] = {"wide"};
    page_manager::gotoPage("page_a");
    frame();
    EXPECT_NE(Texture::find("wide"), nullptr);
    page_manager::gotoPage("page_b");
    frame();
    EXPECT_EQ(Texture::find("wide"), nullptr);
}

TEST_F(Pages, AnAtlasStaysWholeWhileAnOpenPopupDrawsFramesItDidNotName) {
    Page::setAtlasFunctions(kMaterialAtlases);
    gAtlases["popup2"] = {"wide"};
    page_manager::showPopup("popup");
    page_manager::showPopup("popup2");
    // The lower popup draws a frame of the atlas only the upper one names.
    Material* drawn = Material::findLoaded("real_x");
    ASSERT_NE(drawn, nullptr);
    drawn->addRef();
    page_manager::closePopup(page_manager::findPopup("popup2"));
    page_manager::showPopup("popup3");
    EXPECT_NE(Material::findLoaded("trimmed"), nullptr) << "no frame of a drawn atlas is unloaded";

    drawn->release();
    page_manager::closePopup(page_manager::findPopup("popup3"));
    page_manager::showPopup("popup3");
    EXPECT_EQ(Texture::find("wide"), nullptr) << "the next start after the last frame is let go unloads it";
}

// What is shown above every page holds its atlas past the pages' closing all
// at once, while it draws a frame of it; a second hold loads nothing more.
TEST_F(Pages, AHeldAtlasOutlivesThePageManagersShutdownUntilItsRelease) {
    Page::setAtlasFunctions(kMaterialAtlases);
    gAtlases["page_a"] = {"wide"};
    page_manager::gotoPage("page_a");
    frame();
    String path;
    ASSERT_TRUE(Page::findAtlasFile("wide", path));
    Page::holdAtlas("wide", path.data());
    Page::holdAtlas("wide", path.data());
    Material* drawn = Material::findLoaded("real_x");
    ASSERT_NE(drawn, nullptr);
    drawn->addRef();

    page_manager::shutdown();
    page_manager::init();
    EXPECT_NE(Material::findLoaded("trimmed"), nullptr) << "no frame of the held atlas is unloaded";
    page_manager::gotoPage("page_a");
    frame();
    page_manager::gotoPage("page_b");
    frame();
    EXPECT_NE(Material::findLoaded("trimmed"), nullptr) << "the pages' last start leaves the hold";

    drawn->release();
    Page::releaseAtlas("wide");
    EXPECT_EQ(Texture::find("wide"), nullptr);
    // Nothing is left to let go: no unload of a missing atlas.
    Page::releaseAtlas("wide");
}

} // namespace

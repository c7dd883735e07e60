// The UI library's set-up and shut-down, and its panels.
#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/graphics/render/Texture.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/ui_events_marker.h"
#include "tests/sources/Tools/UI/library/ui_library_engine.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/game/ui_dump.h"

namespace ui_library_panels_test {

using test_support::checkReport;
using test_support::logs;

class UILibrary : public ui_library_test::UILibraryEngine {};

TEST_F(UILibrary, SetUpTwiceReportsAndShutDownReleasesOnlyWhatItMade) {
    // A wrap material and the white one that someone else made first.
    Texture* texture = Texture::create(TF_RGBA8888, 4, 4, 0xFF00FF00u, "skin_cb");
    Material* theirs = Material::create(texture, "skin_cb");
    texture->release();
    Texture* whiteTexture = Texture::create(TF_RGBA8888, 4, 4, 0xFFFFFFFFu, "_white_4x4_");
    Material* theirWhite = Material::create(whiteTexture, "_white_4x4_");
    whiteTexture->release();

    ui_lib::init();
    EXPECT_TRUE(ui_lib::isInited());
    EXPECT_TRUE(vary::hasQueue(ui_events_marker::kQueue));
    for (const char* name : {"skin_ct", "skin_lc", "skin_rc"})
        EXPECT_NE(Material::findLoaded(name), nullptr) << name;
    logs().expectLog(checkReport("!gIsInied"));
    // Going on registers the resource handler a second time, which the events report.
    logs().expectLog("this event already registered!");
    // The toasts keep their first instance.
    logs().expectLog("InGameNotification is already inited!");
    ui_lib::init();
    EXPECT_EQ(logs().count(checkReport("!gIsInied")), 1u);

    ui_lib::shutdown();
    EXPECT_FALSE(ui_lib::isInited());
    EXPECT_FALSE(vary::hasQueue(ui_events_marker::kQueue));
    for (const char* name : {"skin_ct", "skin_lc", "skin_rc"})
        EXPECT_EQ(Material::findLoaded(name), nullptr) << name;
    EXPECT_EQ(Material::findLoaded("skin_cb"), theirs);
    EXPECT_EQ(Material::findLoaded("_white_4x4_"), theirWhite);
    logs().expectLog(checkReport("gIsInied"));
    ui_lib::shutdown();
    theirs->release();
    theirWhite->release();
}

TEST_F(UILibrary, SetUpMakesTheWhiteMaterialAndInstallsTheTemplates) {
    ui_lib::init();
    Material* white = Material::findLoaded("_white_4x4_");
    ASSERT_NE(white, nullptr);
    EXPECT_EQ(white->getPixelSize(), glm::vec2(4.0f, 4.0f));
    ui_lib::addTextTemplate("star", [](UIPText*) { return ui_lib::empty::create("Star", {12, 12}, {0, 0}); });
    ui_lib::text::Info style;
    UIElement* text =
        ui_lib::text::create("T", "a [templ:star] b", {300.0f, -1.0f}, style, {0.0f, 0.0f}, false);
    EXPECT_NE(text->findChild("Star"), nullptr);
    text->destroy();
    EXPECT_EQ(ui_lib::_createTextTemplElem("unknown", nullptr), nullptr);
    ui_lib::shutdown();
    EXPECT_EQ(Material::findLoaded("_white_4x4_"), nullptr);
}

TEST_F(UILibrary, EventMarkersStillTrackedAreDestroyedAtShutDown) {
    ui_lib::init();
    UIElement* page = ui_lib::empty::create("Page", {10, 10}, {0, 0});
    UIElement* marker = ui_lib::empty::create("Marker", {10, 10}, {0, 0});
    page->addChild(marker);
    UIElement* gone = ui_lib::empty::create("Gone", {10, 10}, {0, 0});
    ui_events_marker::trackMarker(marker);
    ui_events_marker::trackMarker(gone);
    gone->destroy();
    EXPECT_EQ(ui_events_marker::getTrackedCount(), 1u);
    ui_lib::shutdown();
    EXPECT_EQ(ui_events_marker::getTrackedCount(), 0u);
    EXPECT_EQ(page->getFirstChild(), nullptr);
    page->destroy();
}

TEST_F(UILibrary, PapersFollowThePopupSize) {
    ui_lib::init();
    const struct {
        UIElement* (*make)(UIElement*);
        glm::vec2 size;
    } cases[] = {{ui_lib::paper::createInPopup, {71, 61}},
                 {ui_lib::paper::createInPopupWithLargeBottom, {71, -30}},
                 {ui_lib::paper::createInPopupWithBottom, {71, -10}},
                 {ui_lib::paper::createInPopupWithSmallBottom, {71, 20}}};
    for (const auto& c : cases) {
        UIElement* paper = c.make(nullptr);
        EXPECT_STREQ(paper->getName().data(), "Paper");
        EXPECT_EQ(paper->getSize(), c.size);
        EXPECT_EQ(paper->getPos(), glm::vec2(0.0f, 15.0f));
        EXPECT_EQ(paper->getAlignH() + 3 * paper->getAlignV(), 1u);
        paper->destroy();
    }
    UIElement* popup = ui_lib::skin::createMedium(1);
    UIElement* paper = ui_lib::paper::createInPopup(popup);
    EXPECT_EQ(paper->getSize(), glm::vec2(667.0f, 522.0f));
    // The touch wall keeps the size the paper had when it was made.
    paper->setSize({100.0f, 100.0f});
    EXPECT_EQ(paper->getChild("TouchWall")->getSize(), glm::vec2(667.0f, 522.0f));
    paper->destroy();
    popup->destroy();
}

TEST_F(UILibrary, HeaderTitles) {
    ui_lib::init();
    UIElement* popup = ui_lib::skin::createSmall(1);
    int runs = 0;
    UIElement* updated = ui_lib::header::create(popup, ui_lib::header::Color::Red, "IDS_COMMON_BUTTON_OK", {},
                                                [&runs](UIElement* e) {
                                                    ++runs;
                                                    e->getProp<UIPText>()->setText("written");
                                                });
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(ui_library_test::drawnText(), "written");
    EXPECT_EQ(updated->getSize(), glm::vec2(658.0f, 44.0f));
    EXPECT_EQ(updated->getPos(), glm::vec2(0.0f, 39.0f));
    UIElement* plain = ui_lib::header::create(popup, "Not a <clr:#ff0000>key");
    EXPECT_EQ(ui_library_test::drawnText(), "Not a <clr:#ff0000>key");
    EXPECT_EQ(plain->getChild("Text")->findProp<UIPLocalizable>(), nullptr);
    UIElement* keyed = ui_lib::header::create(popup, "IDS_POPUP_REWARD_TITLE");
    EXPECT_EQ(ui_library_test::drawnText(), "Reward");
    logs().expectLog(checkReport("!\"Invalid \" \"Color\" \" enum value!!!\""));
    EXPECT_EQ(ui_lib::header::create({10, 10}, ui_lib::header::Color::Num, "x", {}, nullptr), nullptr);
    for (UIElement* e : {updated, plain, keyed, popup})
        e->destroy();
}

TEST_F(UILibrary, TopBarFollowsItsReference) {
    UIElement* alone = ui_lib::top_bar::create("IDS_POPUP_REWARD_TITLE", {}, nullptr, nullptr, nullptr);
    EXPECT_EQ(alone->getSize(), glm::vec2(10.0f, 10.0f));
    EXPECT_EQ(alone->getChild("Panel")->getSize(), glm::vec2(4.0f, 4.0f));
    EXPECT_NE(alone->getChild("BackBtn"), nullptr);
    EXPECT_EQ(alone->getChild("HelpBtn")->getPos(), glm::vec2(93.0f, 0.0f));
    UIElement* reference = ui_lib::empty::create({500, 300}, {0, 0});
    UIElement* bar = ui_lib::top_bar::create("IDS_POPUP_REWARD_TITLE", {}, nullptr, nullptr, reference);
    EXPECT_EQ(bar->getSize(), glm::vec2(500.0f, 10.0f));
    EXPECT_EQ(bar->getChild("Panel")->getSize(), glm::vec2(365.0f, 40.0f));
    for (UIElement* e : {alone, bar, reference})
        e->destroy();
}

TEST_F(UILibrary, LinesGlowsAndTextAreas) {
    const struct {
        UIElement* elem;
        const char* name;
        glm::vec2 size;
    } cases[] = {
        {ui_lib::glow::create({1, 2}, 0xFFFF0000u, 40.0f, 0.5f), "Glow", {40, 40}},
        {ui_lib::line::createHorizontal({0, 0}, 100.0f, 0xFF00FF00u, 1.0f), "Line", {100, 2}},
        {ui_lib::line::createVertical({0, 0}, 100.0f, 0xFF00FF00u, 1.0f), "Line", {2, 100}},
        {ui_lib::line::createSquare({7, 7}, {0, 0}, 0xFF00FF00u, 1.0f), "Square", {7, 7}},
        {ui_lib::glow::createRays({50, 60}, {0, 0}, 0xFFFFFFFFu, 1.0f), "Rays", {50, 60}},
        {ui_lib::text_area::createRoundedPanel("R", 120.0f, {0, 0}), "R", {120, 31}},
        {ui_lib::text_area::createRoundedPanelSmall(80.0f, {0, 0}), "TextArea", {80, 19}},
        {ui_lib::image::create("icon_gold", {0, 0}, 0.5f), "Image", {40, 40}},
    };
    for (const auto& c : cases) {
        ASSERT_NE(c.elem, nullptr) << c.name;
        EXPECT_STREQ(c.elem->getName().data(), c.name);
        EXPECT_EQ(c.elem->getSize(), c.size) << c.name;
        c.elem->destroy();
    }
    logs().expectLog(checkReport("!\"Invalid \" \"Type\" \" enum value!!!\""));
    EXPECT_EQ(ui_lib::text_area::create("T", ui_lib::text_area::Type::Num, {10, 10}, {0, 0}), nullptr);
}

// A standard popup frame: skin, paper, header, a close cross and two buttons.
TEST_F(UILibrary, AStandardPopupFrame) {
    ui_lib::init();
    UIElement* skin = ui_lib::skin::createSmall(1);
    skin->addChild(ui_lib::paper::createInPopupWithBottom(skin));
    skin->addChild(ui_lib::header::create(skin, "IDS_POPUP_REWARD_TITLE"));
    skin->addChild(ui_lib::button::close(false));
    skin->addChild(ui_lib::button::create("Cancel", ui_lib::button::Type::Normal,
                                          ui_lib::button::Color::Color3, "IDS_COMMON_BUTTON_CANCEL", nullptr,
                                          {-120.0f, 190.0f}));
    skin->addChild(ui_lib::button::create("Ok", ui_lib::button::Type::Normal, ui_lib::button::Color::Color0,
                                          "IDS_COMMON_BUTTON_CONFIRM", nullptr, {120.0f, 190.0f}));
    EXPECT_EQ(ui_test::dump(skin), R"(Skin size=(696,473) pos=(0,0) align=4 anchor=4 z=1/1 visible props=4,9
  Skin.Close size=(184,60) pos=(-42,6) align=2 anchor=2 z=-2/-1 visible button{button_tab_hor_on} props=2
    Skin.Close._icon size=(40,40) pos=(71,0) align=4 anchor=4 z=2/1 visible image{button_icon_close} props=0
  Skin.Header size=(658,44) pos=(0,39) align=1 anchor=4 z=1/2 visible props=4
    Skin.Header.Text size=(146,44) pos=(0,0) align=4 anchor=4 z=2/4 visible text{Pobeda-Bold 41 #FFEEDCB9 area=(648,44)} props=1,13
  Skin.Cancel size=(200,56) pos=(-120,190) align=4 anchor=4 z=2/3 visible button{button_normal_panel} props=2
    Skin.Cancel._bkg size=(200,60) pos=(0,2) align=4 anchor=4 z=-1/2 visible image{button_normal_bkg} props=0
    Skin.Cancel.Content size=(10,10) pos=(0,0) align=4 anchor=4 z=3/6 visible
      Skin.Cancel.Content.Text size=(78,25) pos=(0,-1) align=4 anchor=4 z=2/8 visible text{Tahoma-Bold 21 #FFFFFFFF area=(190,0)} props=1,13
  Skin.Ok size=(200,56) pos=(120,190) align=4 anchor=4 z=2/3 visible button{button_normal_panel} props=2
    Skin.Ok._bkg size=(200,60) pos=(0,2) align=4 anchor=4 z=-1/2 visible image{button_normal_bkg} props=0
    Skin.Ok.Content size=(10,10) pos=(0,0) align=4 anchor=4 z=3/6 visible
      Skin.Ok.Content.Text size=(95,25) pos=(0,-1) align=4 anchor=4 z=2/8 visible text{Tahoma-Bold 21 #FFFFFFFF area=(190,0)} props=1,13
  Skin.Paper size=(667,363) pos=(0,15) align=1 anchor=1 z=3/4 visible props=4
    Skin.Paper.TouchWall size=(667,363) pos=(0,0) align=4 anchor=4 z=-100/-96 visible props=9
)");
    EXPECT_EQ(skin->getChild("Cancel")->getTag(), ui_lib::button::kCancelTag);
    EXPECT_EQ(skin->getChild("Ok")->getTag(), ui_lib::button::kConfirmTag);
    // The cross is drawn inside its tab, which takes the taps on it.
    const Rect<float> tab = skin->getChild("Close")->getScreenRect();
    const Rect<float> cross = skin->getChildByPath("Close._icon")->getScreenRect();
    EXPECT_GE(cross.x, tab.x);
    EXPECT_LE(cross.x + cross.w, tab.x + tab.w);
    skin->destroy();
}

} // namespace ui_library_panels_test

// Element creation with the UI-wide defaults, the parent-stack idiom, page
// roots on eyebrow screens, button skins, texts and language suffixes.
#include "TolmarEngine/native/graphics/2d/Sprite.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/graphics/render/Texture.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/Tools/UI/ui_tools.h"
#include "tests/sources/Tools/UI/ui_engine.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/game/ui_dump.h"

namespace ui_tools_creation {

using test_support::logs;

class UITools : public ui_test::UIEngine {
protected:
    void SetUp() override {
        UIEngine::SetUp();
        startUI();
    }
    // A material over a texture of the given size, released by the test.
    Material* materialOfSize(const char* name, unsigned width, unsigned height) {
        Texture* texture = Texture::create(TF_RGBA8888, width, height, 0xFF00FF00u, name);
        Material* made = Material::create(texture, name);
        texture->release();
        return made;
    }
};

TEST_F(UITools, CreateElemRecordsADetachedElementAtTheOrigin) {
    UIElement* elem = ui_tools::createElem("Lonely", 7, nullptr, 4, 4);
    EXPECT_EQ(ui_tools::getLastCreatedElem(), elem);
    EXPECT_EQ(elem->getParent(), nullptr);
    EXPECT_EQ(elem->getPos(), glm::vec2(0.0f));
    EXPECT_EQ(elem->getZOrder(), 7);
    elem->destroy();
}

TEST_F(UITools, AlignScopeMakesTopLeftElementsAndPutsTheCentreBack) {
    UIElement* screenRoot = UIElement::getScreen();
    UIElement* inside = nullptr;
    {
        ui_tools::AlignScope scope(0, 0);
        inside = ui_tools::createElem("Inside", 1, screenRoot, ui_tools::getDefaultAlign(),
                                      ui_tools::getDefaultAnchor());
    }
    UIElement* after = ui_tools::createElem("After", 1, screenRoot, ui_tools::getDefaultAlign(),
                                            ui_tools::getDefaultAnchor());
    inside->setSize({10.0f, 10.0f});
    after->setSize({10.0f, 10.0f});
    EXPECT_EQ(ui_test::dump(inside), "screen.Inside size=(10,10) pos=(0,0) align=0 anchor=0 z=1/1 visible\n");
    EXPECT_EQ(ui_test::dump(after), "screen.After size=(10,10) pos=(0,0) align=4 anchor=4 z=1/1 visible\n");
    EXPECT_EQ(inside->getAbsPos(), glm::vec2(0.0f));
    const glm::vec2 screenSize = render::get()->getScreenSize();
    EXPECT_EQ(after->getAbsPos(), screenSize * 0.5f - glm::vec2(5.0f));
    inside->destroy();
    after->destroy();
}

TEST_F(UITools, PageRootsOfEyebrowScreensAreNarrower) {
    struct Case {
        int width, height;
        bool eyebrow;
        float offset;
    };
    for (const Case& c :
         {Case{2436, 1125, true, 25.0f}, Case{1334, 750, false, 0.0f}, Case{2436, 0, false, 0.0f}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        screen(c.width, c.height);
        EXPECT_EQ(ui_tools::isScreenWithEyebrow(), c.eyebrow);
        EXPECT_EQ(ui_tools::getEyebrowOffset(), c.offset);
        UIElement* root = ui_tools::createPageRootElem("Page");
        EXPECT_EQ(root->getParent(), UIElement::getScreen());
        EXPECT_EQ(root->getZOrder(), 1);
        EXPECT_EQ(root->getSize(), glm::vec2(float(c.width) - (c.eyebrow ? 120.0f : 0.0f), float(c.height)));
        root->destroy();
    }
}

TEST_F(UITools, PageRootsFollowTheScreen) {
    screen(1334, 750);
    UIElement* root = ui_tools::createPageRootElem("Page");
    screen(2436, 1125);
    EXPECT_EQ(root->getSize(), glm::vec2(2316.0f, 1125.0f));
    root->destroy();
}

TEST_F(UITools, TheEyebrowRatioComesFromConfigZeroOnce) {
    restartUI(ui_test::configWithLanguages("2.2"));
    screen(2436, 1125);
    EXPECT_FALSE(ui_tools::isScreenWithEyebrow()); // 2.165 < 2.2
    screen(2640, 1200);
    EXPECT_TRUE(ui_tools::isScreenWithEyebrow()); // exactly 2.2
}

TEST_F(UITools, ButtonsWithoutASizeTakeTheMaterialPixelSize) {
    Material* skin = materialOfSize("ui_tools_skin", 64, 32);
    skin->setRect({0.0f, 0.0f, 0.5f, 0.75f});
    UIElement* owner = ui_tools::createElem("Button", 0, UIElement::getScreen(), 0, 0);
    EXPECT_EQ(ui_tools::createButton(owner, {0.0f, 40.0f}, "ui_tools_skin"), owner);
    EXPECT_EQ(owner->getSize(), glm::vec2(32.0f, 24.0f));
    EXPECT_EQ(ui_test::dump(owner), "screen.Button size=(32,24) pos=(0,0) align=0 anchor=0 z=0/0 visible "
                                    "button{ui_tools_skin highlight} props=2\n");
    ui_tools::createButton(owner, {50.0f, 40.0f}, skin);
    EXPECT_EQ(owner->getSize(), glm::vec2(50.0f, 40.0f));
    owner->destroy();
    skin->release();
}

TEST_F(UITools, AButtonTextureThatNamesNoMaterialLeavesTheButtonUnskinned) {
    UIElement* owner = ui_tools::createElem("Button", 0, UIElement::getScreen(), 0, 0);
    const std::string report = test_support::checkReport("mat");
    logs().expectLog(report);
    for (const char* name : {"ui_tools_missing", static_cast<const char*>(nullptr)}) {
        const std::string detail = std::string("tex = '") + (name ? name : "null") + "'";
        EXPECT_EQ(ui_tools::createButton(owner, {10.0f, 10.0f}, name), owner);
        EXPECT_EQ(logs().count(detail), 1u);
    }
    EXPECT_EQ(logs().count(report), 2u);
    EXPECT_FALSE(owner->hasProp<UIPButton>());
    EXPECT_EQ(owner->getSize(), glm::vec2(0.0f));
    owner->destroy();
}

TEST_F(UITools, TextsGetTheirSizeOneAboveTheNominalOne) {
    UIElement* owner = ui_tools::createElem("Label", 0, UIElement::getScreen(), 0, 0);
    ui_tools::createText(owner, "Hello", 14, glm::vec2(200.0f, 40.0f), 0xFF102030u, 1, "Bender", 0);
    const UIPText* text = owner->findProp<UIPText>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getFontSize(), 15);
    EXPECT_EQ(text->getColor(), 0xFF102030u);
    EXPECT_EQ(text->getArea(), glm::vec2(200.0f, 40.0f));
    EXPECT_STREQ(text->getFontName().data(), "Bender");
    ASSERT_NE(text->getTextSprite(), nullptr);
    EXPECT_EQ(text->getContentMode(), UIPText::FitElement);

    ui_tools::createTextWithShadow(owner, "Shade", 20, glm::vec2(100.0f, 30.0f), 0xFFFFFFFFu, 0, "Bender", 2);
    EXPECT_EQ(text->getFontSize(), 21);
    ASSERT_NE(text->getShadowSprite(), nullptr);
    owner->destroy();
}

TEST_F(UITools, LanguageSuffixesAreReplacedEverywhere) {
    struct Case {
        const char* language;
        const char* expected;
    };
    for (const Case& c : {Case{"russian", "bg_rus_tile_rus"}, Case{"german", "bg_eng_tile_eng"},
                          Case{"english", "bg_eng_tile_eng"}}) {
        SCOPED_TRACE(c.language);
        ASSERT_TRUE(localization::setLanguage(localization::getLanguageByName(c.language), false));
        String name = "bg_lng_tile_lng";
        EXPECT_STREQ(ui_tools::replaceLangSuffix(name).data(), c.expected);
        EXPECT_STREQ(name.data(), c.expected);
    }
}

TEST_F(UITools, TheParentStackIdiomLeavesTheClosedContainerLast) {
    UIElement* root = ui_tools::createPageRootElem("Page");
    // Start of a layout.
    ui_tools::clearParents();
    ui_tools::pushParent(root);
    const auto add = [](UIElement* made) {
        ui_tools::setLastCreated(made);
        if (UIElement* parent = ui_tools::getParent())
            parent->addChild(made);
    };
    add(ui_tools::createElem("Panel", 0, nullptr, 4, 4));
    // Descend into it.
    UIElement* panel = ui_tools::getLastCreated();
    ui_tools::pushParent(panel);
    ui_tools::setLastCreated(nullptr);
    add(ui_tools::createElem("First", 0, nullptr, 4, 4));
    add(ui_tools::createElem("Second", 1, nullptr, 4, 4));
    // Ascend.
    ui_tools::setLastCreated(ui_tools::popParent());
    EXPECT_EQ(ui_tools::getLastCreated(), panel);
    EXPECT_EQ(ui_tools::getParent(), root);
    EXPECT_EQ(panel->getParent(), root);
    EXPECT_EQ(panel->getChild("Second")->getParent(), panel);

    EXPECT_EQ(ui_tools::popParent(), root);
    EXPECT_EQ(ui_tools::popParent(), nullptr);
    EXPECT_EQ(ui_tools::getParent(), nullptr);
    root->destroy();
}

} // namespace ui_tools_creation

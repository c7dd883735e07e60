// Button builders: skins, labels and their tags, icon rows, tabs, the close
// cross and info buttons.
#include "TolmarEngine/native/ui/Page.h"
#include "TolmarEngine/native/ui/PagePrerequisites.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "tests/sources/Tools/UI/library/ui_library_engine.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/game/ui_dump.h"

namespace ui_library_buttons_test {

namespace button = ui_lib::button;
using button::TabSide;
using button::TabSize;
using test_support::checkReport;
using test_support::logs;

class ButtonsPopup : public Page {
public:
    bool isPopup() const override { return true; }
};
PageCreatorOf<ButtonsPopup> gButtonsPopup("ButtonsPopup");

class UILibraryButtons : public ui_library_test::UILibraryEngine {
protected:
    void TearDown() override {
        button::setClosePopupHook(nullptr);
        UILibraryEngine::TearDown();
    }
    static std::string faceOf(const UIElement* e) {
        const UIPButton* b = e->findProp<UIPButton>();
        return b && b->getSprite() && b->getSprite()->getMaterial() ? b->getSprite()->getMaterial()->getName().data()
                                                                     : "-";
    }
    static std::string imageOf(const UIElement* e) {
        const UIPImage* image = e ? e->findProp<UIPImage>() : nullptr;
        return image && image->getMaterial() ? image->getMaterial()->getName().data() : "-";
    }
    static void click(UIElement* e) { e->sendEvent(e, UIPButton::kType, UIPButton::Click, 0); }
};

TEST_F(UILibraryButtons, SkinsByType) {
    const struct {
        button::Type type;
        const char* face;
        const char* backing;
        glm::vec2 backingPos;
    } cases[] = {
        {button::Type::Normal, "button_normal_panel", "button_normal_bkg", {0, 2}},
        {button::Type::SquareBig, "button_square_big_panel", "button_square_big_bkg", {0, 0}},
        {button::Type::Switcher, "button_switcher", "button_switcher", {0, 0}},
        {button::Type::Wide453x109, "button_453x109_panel", "button_453x109_bkg", {-1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.face);
        UIElement* b = button::createBase("B", c.type, button::Color::Color3);
        EXPECT_EQ(faceOf(b), c.face);
        const UIElement* bkg = b->getChild("_bkg");
        ASSERT_NE(bkg, nullptr);
        EXPECT_EQ(imageOf(bkg), c.backing);
        EXPECT_EQ(bkg->getPos(), c.backingPos);
        EXPECT_EQ(bkg->getZOrder(), -1);
        EXPECT_EQ(b->findProp<UIPButton>()->getSprite()->getColor(), glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
        b->destroy();
    }
    logs().expectLog(checkReport("!\"Invalid \" \"Type\" \" enum value!!!\""));
    logs().expectLog(checkReport("!\"Invalid \" \"Color\" \" enum value!!!\""));
    EXPECT_EQ(button::createBase("B", button::Type::Num, button::Color::Color0), nullptr);
    EXPECT_EQ(button::create("B", button::Type::Normal, button::Color::Num, nullptr, {0.0f, 0.0f}), nullptr);
}

TEST_F(UILibraryButtons, LabelsTagTheirButtonAndPickTheirSize) {
    UIElement* small = button::createWithText("S", button::Type::Small, button::Color::Color0, "IDS_COMMON_BUTTON_NO");
    EXPECT_EQ(small->getTag(), button::kCancelTag);
    EXPECT_EQ(small->getChildByPath("Content.Text")->findProp<UIPText>()->getFontSize(), 16);
    UIElement* normal =
        button::create("N", button::Type::Normal, button::Color::Color1, "IDS_COMMON_BUTTON_CONFIRM", nullptr, {5, 6});
    EXPECT_EQ(normal->getTag(), button::kConfirmTag);
    EXPECT_EQ(normal->getPos(), glm::vec2(5.0f, 6.0f));
    EXPECT_EQ(normal->getChildByPath("Content.Text")->findProp<UIPText>()->getFontSize(), 21);
    UIElement* switcher =
        button::createWithText("W", button::Type::Switcher, button::Color::Color0, "IDS_COMMON_BUTTON_OK");
    EXPECT_EQ(switcher->getChild("Content")->getPos(), glm::vec2(0.0f, -3.0f));
    EXPECT_EQ(switcher->getTag(), 0);

    // Without a button there is nothing to tag; a new label replaces the old "Content".
    UIElement* loose = button::setText("IDS_COMMON_BUTTON_NO", Font::Size::S20, nullptr, 1);
    EXPECT_EQ(loose->getTag(), 0);
    EXPECT_EQ(loose->getChild("Text")->findProp<UIPText>()->getArea().x, 330.0f);
    button::setTextDefault("IDS_COMMON_BUTTON_OK", normal);
    unsigned contents = 0;
    for (const UIElement* c = normal->getFirstChild(); c; c = c->getNext())
        contents += std::string(c->getName().data()) == "Content";
    EXPECT_EQ(contents, 1u);
    for (UIElement* e : {small, normal, switcher, loose})
        e->destroy();
}

TEST_F(UILibraryButtons, AnOutsideLabelIsShownAsWrittenAndNeverRebound) {
    UIElement* b = button::createBase("B", button::Type::Normal, button::Color::Color0);
    button::setText("<clr:#ff0000>Bob", Font::Size::S20, b, 1);
    EXPECT_EQ(ui_library_test::drawnText(), "<clr:#ff0000>Bob");
    EXPECT_EQ(b->getChildByPath("Content.Text")->findProp<UIPLocalizable>(), nullptr);
    button::setText("IDS_COMMON_BUTTON_OK", Font::Size::S20, b, 1);
    EXPECT_NE(b->getChildByPath("Content.Text")->findProp<UIPLocalizable>(), nullptr);
    b->destroy();
}

TEST_F(UILibraryButtons, TallIconsFitTheRow) {
    for (float scale : {0.0f, 0.5f}) {
        SCOPED_TRACE(scale);
        UIElement* b = button::createBase("B", button::Type::Normal, button::Color::Color0);
        button::setIconAndValue("icon_gold", 1234567, b, Font::Size::S22, scale);
        EXPECT_EQ(b->getChildByPath("Content.Align.Icon")->getSize(), glm::vec2(40.0f, 40.0f));
        EXPECT_NE(b->getChildByPath("Content.Align.Separate"), nullptr);
        EXPECT_EQ(ui_library_test::drawnText(), "1234567");
        b->destroy();
    }
    UIElement* small = button::setIconAndValue("icon_small", 5, nullptr, 0.0f);
    EXPECT_EQ(small->getChildByPath("Align.Icon")->getSize(), glm::vec2(30.0f, 30.0f));
    small->destroy();
    UIElement* titled = button::setIconValueAndTitle("icon_gold", 5, "IDS_POPUP_REWARD_TITLE", nullptr);
    EXPECT_EQ(titled->getChildByPath("Align.Icon")->getSize(), glm::vec2(20.0f, 20.0f));
    EXPECT_EQ(titled->getChild("Align")->getPos(), glm::vec2(0.0f, 10.0f));
    EXPECT_NE(titled->getChild("Title"), nullptr);
    titled->destroy();
}

TEST_F(UILibraryButtons, TabsArePlacedAndLookedByTheirTables) {
    const struct {
        TabSize size;
        TabSide side;
        const char* pressed;
        const char* off;
        unsigned alignH, alignV;
        glm::vec2 pos;
    } cases[] = {
        {TabSize::Size0, TabSide::Side0, "button_tab_hor_on", "button_tab_hor_off", 0, 1, {-42, 7}},
        {TabSize::Size2, TabSide::Side1, "button_tab_ver_on", "button_tab_ver_off", 2, 1, {-42, 7}},
        {TabSize::Size3, TabSide::Side0, "shop_tab_on", "shop_tab_off", 0, 1, {-42, 7}},
        {TabSize::Size4, TabSide::Side1, "shop_tab_long_on", "shop_tab_long_off", 2, 1, {-42, 7}},
        {TabSize::Size0, TabSide::Side2, "button_tab_ver_on", "button_tab_ver_off", 1, 0, {7, -42}},
        {TabSize::Size1, TabSide::Side3, "button_tab_hor_on", "button_tab_hor_off", 1, 2, {7, -42}},
        {TabSize::Size4, TabSide::Side2, "button_tab_hor_2_on", "button_tab_hor_2_off", 1, 0, {7, -42}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pressed);
        UIElement* bare = button::createTab(c.size, c.side, nullptr, nullptr, nullptr, nullptr, 0xFFFFFFFFu, "", 7.0f);
        EXPECT_EQ(faceOf(bare), c.pressed);
        EXPECT_STREQ(bare->getName().data(), "Button");
        EXPECT_EQ(bare->getAlignH(), c.alignH);
        EXPECT_EQ(bare->getAlignV(), c.alignV);
        EXPECT_EQ(bare->getAnchorH(), c.alignH);
        EXPECT_EQ(bare->getAnchorV(), c.alignV);
        EXPECT_EQ(bare->getPos(), c.pos);
        EXPECT_EQ(bare->getZOrder(), -2);
        UIPButton::createGroup("tabs");
        UIElement* looked = button::createTab(c.size, c.side, nullptr, nullptr, nullptr, "tabs", 0xFFFFFFFFu);
        EXPECT_EQ(faceOf(looked), c.off);
        bare->destroy();
        looked->destroy();
    }
    UIElement* icon = button::createTabIconBase(TabSize::Size1, TabSide::Side0, nullptr, "icon_small", "I", 0.0f);
    EXPECT_EQ(icon->getChild("_icon")->getPos(), glm::vec2(-13.0f, 0.0f));
    UIElement* iconDown = button::createTabIconBase(TabSize::Size0, TabSide::Side3, nullptr, "icon_small", "I", 0.0f);
    EXPECT_EQ(iconDown->getChild("_icon")->getPos(), glm::vec2(2.0f, 71.0f));
    icon->destroy();
    iconDown->destroy();

    // Room kept for a mark comes off the label's right end only.
    const auto labelEnds = [](float room) {
        UIElement* tab = button::createTabSize1WithText("IDS_COMMON_BUTTON_OK", nullptr, nullptr, 0.0f, room);
        const UIElement* label = tab->getChild("Text");
        const float half = label->findProp<UIPText>()->getArea().x / 2.0f;
        const glm::vec2 ends{label->getPos().x - half, label->getPos().x + half};
        tab->destroy();
        return ends;
    };
    const glm::vec2 full = labelEnds(0.0f);
    const glm::vec2 marked = labelEnds(12.0f);
    EXPECT_FLOAT_EQ(marked.x, full.x);
    EXPECT_FLOAT_EQ(marked.y, full.y - 12.0f);

    logs().expectLog(checkReport("!\"Invalid \" \"TabSize\" \" enum value!!!\""));
    logs().expectLog(checkReport("!\"Invalid \" \"TabSide\" \" enum value!!!\""));
    EXPECT_EQ(button::createTab(TabSize::Num, TabSide::Side0, nullptr, nullptr, nullptr, nullptr, 0u), nullptr);
    EXPECT_EQ(button::createTab(TabSize::Size0, TabSide::Num, nullptr, nullptr, nullptr, nullptr, 0u), nullptr);
}

TEST_F(UILibraryButtons, TheCrossClosesOnlyAPopup) {
    std::vector<Page*> closed;
    button::setClosePopupHook([&closed](Page* popup) { closed.push_back(popup); });
    UIElement* cross = button::close(false);
    EXPECT_STREQ(cross->getName().data(), "Close");
    EXPECT_EQ(imageOf(cross->getChild("_icon")), "button_icon_close");
    EXPECT_EQ(cross->getAlignH() + 3 * cross->getAlignV(), 2u);
    EXPECT_EQ(cross->getPos(), glm::vec2(-42.0f, 6.0f));
    click(cross);
    EXPECT_TRUE(closed.empty());

    page_manager::showPopup("ButtonsPopup");
    frames.pumpUntil([] { return page_manager::getPopupsCount() == 1; });
    ASSERT_EQ(page_manager::getPopupsCount(), 1u);
    click(cross);
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_EQ(closed[0], page_manager::getTopPage());
    page_manager::closePopups(true, true);
    cross->destroy();

    UIElement* minimise = button::close(true);
    EXPECT_EQ(imageOf(minimise->getChild("_icon")), "button_icon_minimize");
    minimise->destroy();
}

TEST_F(UILibraryButtons, InfoButtonsAndLinks) {
    UIElement* info = button::info(nullptr, {3.0f, 4.0f});
    EXPECT_EQ(faceOf(info), "button_info");
    EXPECT_FLOAT_EQ(info->getAlpha(), 0.5f);
    EXPECT_EQ(info->getSize(), glm::vec2(36.0f, 36.0f));
    UIElement* info4 = button::info4(nullptr, {0.0f, 0.0f});
    EXPECT_FLOAT_EQ(info4->getAlpha(), 1.0f);
    logs().expectLog(checkReport("mat"));
    EXPECT_EQ(button::createInfo("no_such_image", nullptr, {0.0f, 0.0f}, 0xFFFFFFFFu, 1.0f), nullptr);
    int clicks = 0;
    UIElement* link = button::createTextLink("IDS_COMMON_BUTTON_OK", {}, {100.0f, -1.0f}, {0.0f, 0.0f},
                                             [&clicks] { ++clicks; }, nullptr);
    EXPECT_EQ(link->findProp<UIPText>()->getColor(), 0xFF006789u);
    click(link);
    EXPECT_EQ(clicks, 1);
    for (UIElement* e : {info, info4, link})
        e->destroy();
}

} // namespace ui_library_buttons_test

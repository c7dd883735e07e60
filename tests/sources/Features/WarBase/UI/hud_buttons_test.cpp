// The HUD's buttons: images, tint and child places of every size of the round
// and rectangular buttons, the flat button's text box by the words of its
// text, and the campaign's opening of HUD buttons from config 52.
#include "sources/Features/WarBase/UI/hud_buttons.h"

#include "TolmarEngine/native/graphics/2d/Sprite.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "tests/sources/Features/WarBase/UI/war_base_ui_fixture.h"

namespace war_base_ui_test {
namespace {

using war_base::ui::HudButtonSize;

std::string materialOf(const UIElement* elem) {
    if (const UIPButton* button = elem ? elem->findProp<UIPButton>() : nullptr)
        return button->getSprite() ? button->getSprite()->getMaterial()->getName().data() : "";
    if (const UIPImage* image = elem ? elem->findProp<UIPImage>() : nullptr)
        return image->getMaterial() ? image->getMaterial()->getName().data() : "";
    return "";
}

// A text's box: its width and most lines.
std::pair<float, int> lines(const UIElement* text) {
    const UIPText* prop = text->findProp<UIPText>();
    return {prop->getArea().x, prop->getMaxLines()};
}

class HudButtons : public WarBaseUITest {};

TEST_F(HudButtons, RoundButtonsBySize) {
    struct Case {
        HudButtonSize size;
        const char* panel;
        const char* background;
        float iconY;
        float textY;
    };
    const Case cases[] = {
        {HudButtonSize::Small, "hud_circle_small_button_panel", "hud_circle_small_button_bkg", -2.0f, 29.0f},
        {HudButtonSize::Middle, "hud_circle_middle_button_panel", "hud_circle_middle_button_bkg", -8.0f,
         22.0f},
        {HudButtonSize::Large, "hud_circle_large_button_panel", "hud_circle_large_button_bkg", -9.0f, 39.0f},
        {HudButtonSize::Wide, "button_256x126_panel", "button_256x126_bkg", -5.0f, 29.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        UIElement* button = war_base::ui::createCircleButton("Battle", c.size, 0xFFFF0000u);
        EXPECT_EQ(button->getName(), "Battle");
        EXPECT_EQ(button->getParent(), nullptr);
        EXPECT_EQ(materialOf(button), c.panel);
        EXPECT_EQ(button->findProp<UIPButton>()->getSprite()->getColor(), glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
        UIElement* background = button->getChild("_bkg");
        EXPECT_EQ(materialOf(background), c.background);
        EXPECT_EQ(background->getPos(), glm::vec2(0.0f, -4.0f));
        EXPECT_EQ(background->getZOrder(), -1);
        EXPECT_EQ(button->getChild("Icon")->getPos(), glm::vec2(0.0f, c.iconY));
        UIElement* banner = button->getChild("TextBanner");
        EXPECT_EQ(banner->getPos(), glm::vec2(0.0f, c.textY + 1.0f));
        EXPECT_EQ(banner->getSize(), glm::vec2(120.0f, 48.0f)) << "1.5 times the banner's 80 x 32";
        EXPECT_EQ(banner->getAlpha(), 0.5f);
        UIElement* text = button->getChild("Text");
        EXPECT_EQ(text->getPos(), glm::vec2(0.0f, c.textY));
        EXPECT_EQ(lines(text), std::make_pair(150.0f, 1));
        EXPECT_EQ(text->getZOrder(), 5);
        button->destroy();
    }
}

TEST_F(HudButtons, RectangularButtonsBySize) {
    struct Case {
        HudButtonSize size;
        const char* panel;
        float iconY;
        glm::vec2 textPos;
        float textWidth;
    };
    const Case cases[] = {
        {HudButtonSize::Small, "hud_small_button_panel", -2.0f, {0.0f, 30.0f}, 60.0f},
        {HudButtonSize::Middle, "hud_middle_button_panel", -5.0f, {0.0f, 30.0f}, 60.0f},
        {HudButtonSize::Large, "hud_large_button_panel", -7.0f, {0.0f, 34.0f}, 60.0f},
        {HudButtonSize::Wide, "button_256x126_panel", -5.0f, {0.0f, 30.0f}, 130.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        UIElement* button = war_base::ui::createHudButton("Hud", c.size, 0xFFFFFFFFu);
        EXPECT_EQ(materialOf(button), c.panel);
        EXPECT_EQ(button->getChild("_bkg")->getPos(), glm::vec2(0.0f, 2.0f));
        EXPECT_EQ(button->getChild("Icon")->getPos(), glm::vec2(0.0f, c.iconY));
        EXPECT_EQ(button->getChild("TextBanner"), nullptr);
        UIElement* text = button->getChild("Text");
        EXPECT_EQ(text->getPos(), c.textPos);
        EXPECT_EQ(lines(text), std::make_pair(c.textWidth, 1));
        EXPECT_EQ(text->getAnchorH() + 3 * text->getAnchorV(), unsigned(UIElement::Anchor::BottomCenter));
        button->destroy();
    }
}

TEST_F(HudButtons, FlatButtonsFitTheirTextToItsWords) {
    UIElement* parent = ui_tools::createElem("Parent", 0, nullptr, 0, 0);
    struct Case {
        const char* key;
        bool large;
        std::pair<float, int> box;
    };
    const Case cases[] = {
        {"IDS_HUD_BUTTON_MAIL", false, {80.0f, 1}},
        {"IDS_HUD_BUTTON_FAST_REWARD", false, {80.0f, 2}},
        {"IDS_HUD_BUTTON_FAST_REWARD", true, {120.0f, 2}},
        {nullptr, true, {120.0f, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key ? c.key : "no text");
        UIElement* button = war_base::ui::createFlatButton(parent, "Flat", true, c.key, c.large);
        EXPECT_EQ(button->getParent(), parent);
        EXPECT_EQ(materialOf(button), "hud_circle_flat_button");
        EXPECT_EQ(button->getChild("Button")->getSize(), button->getSize());
        EXPECT_EQ(button->getChild("TextBanner")->getSize().x, c.large ? 120.0f : 80.0f)
            << "the 80-point banner, enlarged by 1.5 on a large button";
        EXPECT_EQ(lines(button->getChild("Text")), c.box);
        if (c.key) {
            EXPECT_EQ(drawnText(), ui_tools::localize(c.key));
        }
        button->destroy();
    }
    parent->destroy();
}

TEST_F(HudButtons, Config52OpensAButtonOnceItsMissionIsReached) {
    ASSERT_NO_FATAL_FAILURE(installConfig(
        52,
        "<key>missions_for_show_hud_buttons</key><dict><key>hide_button_before_mission_mail</key>"
        "<dict><key>stage</key><integer>1</integer><key>mission</key><integer>2</integer></dict></dict>"));
    enterBase();
    const auto mail = ui_tools::OpenedByCampaignParam(23);
    const auto shop = ui_tools::OpenedByCampaignParam(26);
    game_test::FakeCampaign::get()->setProgress(0, 1);
    EXPECT_FALSE(war_base::ui::isHudButtonOpened(mail));
    EXPECT_TRUE(war_base::ui::isHudButtonOpened(shop)) << "no mission set";
    game_test::FakeCampaign::get()->setProgress(0, 2);
    EXPECT_TRUE(war_base::ui::isHudButtonOpened(mail));
}

} // namespace
} // namespace war_base_ui_test

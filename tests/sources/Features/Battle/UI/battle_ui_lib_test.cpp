// The battle UI library: the aura and ability texts with their keys and
// parameters, the hold-state button's tints, glow and callback order, the
// bottom inset and the overlay's hole on a 1000 × 600 screen.
#include "TolmarEngine/native/graphics/2d/Sprite.h"
#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/Features/Battle/UI/battle_ui_lib.h"
#include "sources/Tools/UI/localization_tool.h"
#include "tests/sources/Features/Battle/UI/battle_ui_fixture.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/engine/touches.h"
#include "tests/support/game/config_plists.h"

#include <string>
#include <vector>

namespace battle_ui_lib_test {
namespace {

namespace lib = battle::ui::lib;
using gameAPI::AbilityType;
using gameAPI::Unit;

class Library : public battle_ui_test::BattleUITest {
protected:
    std::string written(const lib::TextUpdater& updater) {
        UIElement* text = UIElement::createChild("Text", root, 0, true);
        text->getProp<UIPText>()->setup("", "Tahoma-Regular", 12, 0xFFFFFFFF, {300.0f, 0.0f}, 0, 0);
        updater(text);
        return text->getProp<UIPText>()->getText();
    }
    static uint32_t tint(UIElement* button) {
        return argb(button->getProp<UIPButton>()->getSprite()->getColor());
    }
};

TEST_F(Library, TextsJoinTheirKeysAndParameters) {
    game_test::installConfigText(3,
                                 "<key>stun</key><dict><key>base_stats</key><dict><key>duration_sec</key>"
                                 "<real>4.99</real></dict></dict><key>morale</key><dict><key>base_stats</key>"
                                 "<dict/></dict>");
    const Unit::AuraType slower{Unit::Attribute::Speed, false};
    const struct {
        lib::TextUpdater updater;
        const char* expected;
    } cases[] = {
        {lib::getAuraName(slower, 3), "IDS_BATTLE_AURA_DEC_SPEED_NAME Lv. 3"},
        {lib::getAuraName(slower, 0), "IDS_BATTLE_AURA_DEC_SPEED_NAME Lv. 0"},
        {lib::getAbilityName(AbilityType::Stun, 2), "Stun Lv. 2"},
        {lib::getAbilityDesc(AbilityType::Stun), "Stun helps the squad."},
        {lib::getAbilityDesc(AbilityType::Morale), "Morale helps the squad."},
        {localization_tool::getLocalizedDescCallback(slower), "Lowers the speed of enemies nearby."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(written(c.updater), c.expected);
        EXPECT_EQ(written(c.updater), c.expected) << "an updater runs again alike";
    }
}

TEST_F(Library, AnAuraWithoutAttributeIsReportedAndKeepsItsKeyShape) {
    test_support::logs().expectLog("Attribute");
    const lib::TextUpdater name = lib::getAuraName({Unit::Attribute::Num, true}, 1);
    EXPECT_EQ(written(name), "IDS_BATTLE_AURA_ADD__NAME Lv. 1");
}

TEST_F(Library, TheHoldStateButtonTintsItsStatesAndSpinsAMaskedGlowWhileSelected) {
    std::vector<bool> seen;
    UIElement* button = lib::createHoldStateButton("AutoBtn", "button_icon_auto_eng", {94.0f, 32.0f}, [&] {
        seen.push_back(root->getChild("AutoBtn")->getProp<UIPButton>()->isSelected());
        seen.push_back(root->getChild("AutoBtn")->getChild("FX") != nullptr);
    });
    root->addChild(button);
    EXPECT_EQ(button->getAlignH() + 3 * button->getAlignV(), 8u);
    EXPECT_EQ(button->getZOrder(), 4);
    EXPECT_EQ(button->getChild("Image")->getPos(), glm::vec2(0.0f, -1.0f));
    EXPECT_EQ(button->getChild("_bkg")->getZOrder(), -2);
    EXPECT_EQ(tint(button), 0xFF48A586u);
    button->setDisabled(true, false);
    EXPECT_EQ(tint(button), 0xFFA2A2A2u);
    button->setDisabled(false, false);

    ASSERT_TRUE(test_support::tapElement(button));
    EXPECT_EQ(tint(button), 0xFF00CCFFu);
    EXPECT_EQ(seen, (std::vector<bool>{true, true})) << "the callback sees the new state";
    UIElement* glow = button->getChild("FX");
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->getZOrder(), -1);
    ASSERT_NE(glow->getMask(), nullptr);
    EXPECT_EQ(glow->getMask()->getParent(), glow);
    const float before = glow->getProp<UIPImage>()->getRotation();
    runFrames(30);
    EXPECT_NEAR(glow->getProp<UIPImage>()->getRotation() - before, 90.0f, 1.0f) << "180 degrees a second";

    ASSERT_TRUE(test_support::tapElement(button));
    EXPECT_EQ(seen, (std::vector<bool>{true, true, false, false}));
    EXPECT_EQ(tint(button), 0xFF48A586u);
    lib::updateHoldStateButton(nullptr);
}

TEST_F(Library, TheOverlayLeavesAHoleAtTheScreenCentrePlusTheOffset) {
    EXPECT_EQ(lib::getBottomInset(), 18.0f);
    render::get()->setScreenSizeCoef(1.0f);
    render::get()->setScreenSize(1000, 600);
    ASSERT_EQ(render::get()->getScreenSize(), glm::vec2(1000.0f, 600.0f));
    UIElement* first = lib::addOverlayWithCircle({0.0f, 0.0f}, {100.0f, 100.0f}, root, nullptr, 0.5f);
    UIElement* overlay = lib::addOverlayWithCircle({0.0f, 0.0f}, {100.0f, 100.0f}, root, first, 0.5f);
    int overlays = 0;
    for (const UIElement* child = root->getFirstChild(); child; child = child->getNext())
        overlays += std::string(child->getName().data()) == "Overlay";
    EXPECT_EQ(overlays, 1) << "the previous overlay is destroyed";

    std::vector<std::string> pieces;
    for (const UIElement* piece = overlay->getFirstChild(); piece; piece = piece->getNext()) {
        const glm::vec2 pos = piece->getAbsPos();
        const glm::vec2 size = piece->getSize();
        char line[128];
        std::snprintf(line, sizeof(line), "%s (%g, %g, %g x %g) alpha %g",
                      piece->findProp<UIPImage>()->getMaterial()->getName().data(), pos.x, pos.y, size.x,
                      size.y, piece->getAlpha());
        pieces.push_back(line);
    }
    EXPECT_EQ(pieces, (std::vector<std::string>{
                          "circle_mask (450, 250, 100 x 100) alpha 0.5",
                          "_white_4x4_ (0, 250, 450 x 100) alpha 0.5",
                          "_white_4x4_ (0, 0, 1000 x 250) alpha 0.5",
                          "_white_4x4_ (550, 250, 450 x 100) alpha 0.5",
                          "_white_4x4_ (0, 350, 1000 x 250) alpha 0.5",
                      }));
    EXPECT_EQ(overlay->getSize(), glm::vec2(1000.0f, 600.0f));
}

TEST_F(Library, AHolePastTheScreensEdgeLeavesNoShadeOnThatSide) {
    render::get()->setScreenSizeCoef(1.0f);
    render::get()->setScreenSize(1000, 600);
    // The hole's corner lies 20 points left of and above the screen.
    UIElement* overlay = lib::addOverlayWithCircle({-470.0f, -270.0f}, {100.0f, 100.0f}, root, nullptr, 0.5f);
    std::vector<glm::vec2> sizes;
    for (const UIElement* piece = overlay->getFirstChild(); piece; piece = piece->getNext())
        sizes.push_back(piece->getSize());
    EXPECT_EQ(sizes, (std::vector<glm::vec2>{{100, 100}, {0, 100}, {1000, 0}, {920, 100}, {1000, 520}}));
    for (const UIElement* piece = overlay->getFirstChild(); piece; piece = piece->getNext())
        piece->getScreenRect();
}

} // namespace
} // namespace battle_ui_lib_test

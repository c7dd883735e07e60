// The battle unit tooltip: the side of the point it takes, the body kept on
// screen, its width, the icons' row, the glows and the side panel of a tapped
// icon, and nothing done before it exists.
#include "TolmarEngine/native/app_state.h"
#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "tests/sources/Features/Battle/UI/unit_tooltip_fixture.h"
#include "tests/support/engine/touches.h"

namespace unit_tooltip_test {
namespace {

using battle::Team;
using battle::ui::BattleUnitTooltip;

TEST(UnitTooltipAlone, ShowHideAndTouchBeforeCreateDoNothing) {
    gameAPI::Unit unit;
    BattleUnitTooltip::show(Team::Right, unit, {10.0f, 10.0f});
    BattleUnitTooltip::hide();
    InputEvent touch = test_support::oneFinger({10.0f, 10.0f}, 0);
    EXPECT_FALSE(BattleUnitTooltip::onTouch(touch));
    EXPECT_EQ(BattleUnitTooltip::getRoot(), nullptr);
    BattleUnitTooltip::create(nullptr);
    EXPECT_EQ(BattleUnitTooltip::get(), nullptr);
}

TEST_F(UnitTooltip, TheUpperHalfOpensBelowThePointAndTheMiddleAbove) {
    const float middle = render::get()->getScreenSize().y / 2.0f;
    BattleUnitTooltip::show(Team::Right, tank, {500.0f, middle - 1.0f});
    EXPECT_TRUE(BattleUnitTooltip::getRoot()->isVisible());
    EXPECT_EQ(at("Content")->getPos(), glm::vec2(0.0f, 45.0f));
    EXPECT_EQ(at("Content.Body")->getAnchorV(), 0u);
    EXPECT_EQ(BattleUnitTooltip::getRoot()->getAbsCenter(), glm::vec2(500.0f, middle - 1.0f));

    BattleUnitTooltip::show(Team::Right, tank, {500.0f, middle});
    EXPECT_EQ(at("Content")->getPos(), glm::vec2(0.0f, -45.0f));
    EXPECT_EQ(at("Content.Body")->getAnchorV(), 2u);
    EXPECT_EQ(at("Content.hint_arrow")->getAlignV(), 2u);
    BattleUnitTooltip::hide();
    EXPECT_FALSE(BattleUnitTooltip::getRoot()->isVisible());
    EXPECT_EQ(at("Content"), nullptr);
    EXPECT_TRUE(tooltip().getAuraIcons().empty());
}

TEST_F(UnitTooltip, TheBodyStaysFiveFromTheScreenSidesAndAtLeast200Wide) {
    const float width = render::get()->getScreenSize().x;
    BattleUnitTooltip::show(Team::Right, tank, {8.0f, 100.0f});
    UIElement* body = at("Content.Body");
    EXPECT_FLOAT_EQ(body->getAbsPos().x, 5.0f);
    EXPECT_GE(body->getSize().x, 200.0f);
    // The arrow stays at the point.
    EXPECT_FLOAT_EQ(at("Content.hint_arrow")->getAbsCenter().x, 8.0f);
    BattleUnitTooltip::show(Team::Right, tank, {width - 8.0f, 100.0f});
    body = at("Content.Body");
    EXPECT_FLOAT_EQ(body->getAbsPos().x + body->getSize().x, width - 5.0f);
}

TEST_F(UnitTooltip, ThreeIconsSitSixtyApartAndAnAuraGlowOutlastsAnAbilityTap) {
    BattleUnitTooltip::show(Team::Right, tank, {500.0f, 100.0f});
    ASSERT_EQ(tooltip().getAbilityIcons().size(), 1u);
    ASSERT_EQ(tooltip().getAuraIcons().size(), 2u);
    std::vector<float> xs{tooltip().getAbilityIcons()[0].icon->getPos().x,
                          tooltip().getAuraIcons()[0].icon->getPos().x,
                          tooltip().getAuraIcons()[1].icon->getPos().x};
    EXPECT_EQ(xs, (std::vector<float>{-60.0f, 0.0f, 60.0f}));

    UIElement* aura = tooltip().getAuraIcons()[0].icon;
    UIElement* ability = tooltip().getAbilityIcons()[0].icon;
    click(aura);
    EXPECT_TRUE(aura->getChild("Glow")->isVisible());
    ASSERT_NE(at("Content.Body.AbilityContent"), nullptr);
    click(ability);
    EXPECT_TRUE(aura->getChild("Glow")->isVisible()) << "the other kind's glow stays";
    EXPECT_TRUE(ability->getChild("Glow")->isVisible());
    EXPECT_FALSE(tooltip().getAuraIcons()[1].icon->getChild("Glow")->isVisible());
    UIElement* panel = at("Content.Body.AbilityContent");
    ASSERT_NE(panel, nullptr);
    EXPECT_NE(panel->getChild("Body"), nullptr);
}

TEST_F(UnitTooltip, TheSidePanelMeetsTheBodysBottomAndTheOwnSideMirrorsIt) {
    for (const Team side : {Team::Right, Team::Left}) {
        SCOPED_TRACE(int(side));
        BattleUnitTooltip::show(side, tank, {500.0f, 100.0f});
        click(tooltip().getAuraIcons()[0].icon);
        UIElement* body = at("Content.Body");
        UIElement* panel = at("Content.Body.AbilityContent");
        UIElement* panelBody = panel->getChild("Body");
        if (body->getSize().y > panelBody->getSize().y)
            EXPECT_FLOAT_EQ(panelBody->getAbsPos().y + panelBody->getSize().y,
                            body->getAbsPos().y + body->getSize().y);
        else
            EXPECT_FLOAT_EQ(panelBody->getAbsPos().y, body->getAbsPos().y);
        // The enemy's panel extends left of the body, the player's right.
        if (side == Team::Right) {
            EXPECT_EQ(panel->getAlignH(), 0u);
            EXPECT_LT(panelBody->getAbsPos().x, body->getAbsPos().x);
        } else {
            EXPECT_EQ(panel->getAlignH(), 2u);
            EXPECT_GT(panelBody->getAbsPos().x, body->getAbsPos().x);
        }
    }
}

} // namespace
} // namespace unit_tooltip_test

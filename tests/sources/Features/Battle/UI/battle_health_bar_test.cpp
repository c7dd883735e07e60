// The two-layer health bar on the frame clock: the front bar at once, the
// back bar following between 0.1 s and 0.3 s, immediate updates, drops that
// come during a catch-up, an empty maximum and an empty wrapper pool.
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPBar.h"
#include "sources/Features/Battle/UI/SquadUI/BattleHealthBar.h"
#include "sources/Tools/Affectors/UI/UIAffectorsWrapper.h"
#include "sources/Tools/UI/library/ui_library_progress_bar.h"
#include "tests/sources/Features/Battle/UI/battle_ui_fixture.h"

namespace battle_health_bar_test {
namespace {

using battle::ui::BattleHealthBar;

class HealthBar : public battle_ui_test::BattleUITest {
protected:
    void SetUp() override {
        BattleUITest::SetUp();
        front = bar("Current");
        back = bar("Health_0_Back");
    }
    UIElement* bar(const char* name) {
        UIElement* made = ui_lib::progress_bar::create(name, ui_lib::progress_bar::Type::Type0,
                                                       ui_lib::progress_bar::Color::Color0, {200.0f, 20.0f},
                                                       {0.0f, 0.0f}, false, false);
        root->addChild(made);
        return made;
    }
    static float value(UIElement* e) { return e->getProp<UIPBar>()->getValue(); }
    // Runs frames of 1/60 s up to `seconds` after the last change.
    void runFor(float seconds) { runFrames(int(seconds * 60.0f + 0.5f)); }

    UIElement* front = nullptr;
    UIElement* back = nullptr;
};

TEST_F(HealthBar, TheBackBarFollowsADropBetweenATenthAndThreeTenths) {
    BattleHealthBar health(front, back);
    health.setHealth(80, 100, true);
    EXPECT_EQ(value(front), 80.0f);
    EXPECT_EQ(value(back), 80.0f);

    health.setHealth(50, 100, false);
    EXPECT_EQ(value(front), 50.0f);
    runFor(0.05f);
    EXPECT_EQ(value(back), 80.0f);
    runFor(0.05f);
    EXPECT_EQ(value(back), 80.0f);
    runFor(0.1f);
    EXPECT_LT(value(back), 80.0f);
    EXPECT_GT(value(back), 50.0f);
    runFor(0.1f);
    EXPECT_EQ(value(back), 50.0f);
}

TEST_F(HealthBar, NoHealthLeftOrNoMaximumSetsBothBarsAtOnce) {
    BattleHealthBar health(front, back);
    health.setHealth(80, 100, true);
    health.setHealth(50, 100, false);
    runFor(0.05f);
    health.setHealth(0, 100, true);
    EXPECT_EQ(value(front), 0.0f);
    EXPECT_EQ(value(back), 0.0f);
    runFor(0.5f);
    EXPECT_EQ(value(back), 0.0f) << "the stopped catch-up never comes back";

    health.setHealth(30, 0, false);
    EXPECT_EQ(value(front), 0.0f);
    health.setPercent(70);
    EXPECT_FLOAT_EQ(value(front), 70.0f);
    EXPECT_FLOAT_EQ(value(back), 70.0f);
    health.setHealth(500, 100, true);
    EXPECT_EQ(value(front), 100.0f);
}

TEST_F(HealthBar, DropsDuringACatchUpWaitForItsEnd) {
    BattleHealthBar health(front, back);
    health.setHealth(80, 100, true);
    health.setPercentAnimated(50);
    runFor(0.2f);
    health.setPercentAnimated(30);
    EXPECT_FLOAT_EQ(value(front), 30.0f);
    runFor(0.15f);
    EXPECT_EQ(value(back), 50.0f) << "the first target first";
    health.setPercentAnimated(30);
    runFor(0.35f);
    EXPECT_FLOAT_EQ(value(back), 30.0f) << "then the newest";

    {
        BattleHealthBar gone(front, back);
        gone.setPercentAnimated(10);
    }
    runFor(0.4f);
    EXPECT_FLOAT_EQ(value(back), 30.0f) << "a destroyed bar stops its catch-up";
}

TEST_F(HealthBar, AnEmptyPoolLeavesTheBackBarUntilAWrapperIsFree) {
    BattleHealthBar health(front, back);
    health.setHealth(80, 100, true);
    // Wrappers without affectors, one per element, until the pool has none
    // left; each goes back to the pool at its first update.
    unsigned taken = 0;
    while (UIAffectorsWrapper::create(UIElement::createChild("Holder", root, 0, true), -1))
        ++taken;
    EXPECT_EQ(taken, UIAffectorsWrapper::kPoolSize);
    health.setHealth(50, 100, false);
    runFor(0.4f);
    EXPECT_EQ(value(back), 80.0f);
    health.setHealth(50, 100, false);
    runFor(0.4f);
    EXPECT_EQ(value(back), 50.0f) << "a later call finds a wrapper";
}

TEST_F(HealthBar, ColourAndVisibilityReachTheirBars) {
    BattleHealthBar health(front, back);
    health.setColor(0xFF112233);
    health.setVisible(false);
    EXPECT_FALSE(front->isVisible());
    EXPECT_FALSE(back->isVisible());
    BattleHealthBar frontless(nullptr, back);
    frontless.setColor(0xFF112233);
    frontless.setVisible(true);
    EXPECT_TRUE(back->isVisible());
}

} // namespace
} // namespace battle_health_bar_test

// The tutorial layer on the element tree: the root above every page, the
// hand's corner points, a target without size, the shade kept across steps,
// the raised control, and targets that a page switch destroyed.
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "sources/Features/Tutorial/UI/tutorial_ui_library.h"
#include "sources/Tools/Affectors/UI/UIAffectorsWrapper.h"
#include "sources/Tools/game_queues.h"
#include "tests/support/game/wrapper_harness.h"

#include <gtest/gtest.h>

namespace {

namespace lib = tutorial_logic::ui::lib;

class TutorialLayer : public game_test::WrapperTest {
protected:
    // The layer's fades run in the UI effects queue, as the game root sets it up.
    void SetUp() override {
        WrapperTest::SetUp();
        ASSERT_TRUE(game_queues::create(game_queues::kUIEffects));
        UIAffectorsWrapper::init(game_queues::kUIEffects);
        lib::init();
    }
    void TearDown() override {
        lib::remove();
        UIAffectorsWrapper::shutdown();
        vary::removeQueue(game_queues::kUIEffects);
        WrapperTest::TearDown();
    }

    // A control of a page: a child of the screen at (x, y) of size (w, h).
    static UIElement* control(float x, float y, float w, float h) {
        UIElement* element = UIElement::createChild("Control", UIElement::getScreen(), 5, true);
        element->setAbsPos({x, y});
        element->setSize({w, h});
        return element;
    }
};

TEST_F(TutorialLayer, SitsAboveEveryPageOnceAndLeavesWithItsItems) {
    UIElement* root = lib::testing::root();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getZOrder(), lib::kLayerZ);
    lib::init();
    EXPECT_EQ(lib::testing::root(), root);
    lib::addShade();
    lib::remove();
    EXPECT_FALSE(lib::isInitialised());
    EXPECT_EQ(lib::testing::root(), nullptr);
    EXPECT_EQ(lib::testing::shade(), nullptr);
    EXPECT_TRUE(root->isDeleted());
}

TEST_F(TutorialLayer, AHandPointsFromItsCornerTenInwards) {
    const lib::RectF target{100, 100, 50, 40};
    const glm::vec2 expected[] = {{140, 130}, {110, 130}, {110, 110}, {140, 110}};
    for (int align = 0; align < 4; ++align) {
        SCOPED_TRACE(align);
        EXPECT_EQ(lib::handPoint(target, align), expected[align]);
        lib::addHand([target] { return target; }, align, false, -1);
        ASSERT_TRUE(lib::hasHand());
        EXPECT_EQ(lib::testing::hand()->getChild("Hand")->getAbsPos(), expected[align]);
        EXPECT_EQ(lib::testing::hand()->getGlobalZOrder(), lib::kHandZ);
    }
    EXPECT_EQ(lib::handPoint(target, 4), glm::vec2(100, 100));
}

TEST_F(TutorialLayer, AControlWithoutSizeGetsItsHandOnceItHasOne) {
    UIElement* button = control(100, 100, 0, 0);
    lib::addHand(button, 0, true, -1);
    EXPECT_FALSE(lib::hasHand());
    EXPECT_EQ(lib::testing::shade(), nullptr);
    button->setSize({50, 40});
    lib::updateHand();
    ASSERT_TRUE(lib::hasHand());
    EXPECT_EQ(lib::testing::hand()->getChild("Hand")->getAbsPos(), glm::vec2(140, 130));
    // A hand on a control goes 5 above it; with shade the shade comes too.
    EXPECT_EQ(lib::testing::hand()->getGlobalZOrder(), button->getGlobalZOrder() + 5);
    EXPECT_NE(lib::testing::shade(), nullptr);
}

TEST_F(TutorialLayer, ATargetThatAPageSwitchDestroyedCountsAsNone) {
    UIElement* button = control(100, 100, 50, 40);
    lib::addHand(button, {5, 5}, 2, false, -1);
    ASSERT_TRUE(lib::hasHand());
    EXPECT_EQ(lib::testing::hand()->getChild("Hand")->getAbsPos(), glm::vec2(115, 115));
    UIElement* hand = lib::testing::hand();
    button->destroy();
    runFrames(2);
    lib::updateHand();
    // The hand stays where it was; the dead control is never read.
    EXPECT_EQ(lib::testing::hand(), hand);
    lib::beginStep();
    lib::endStep();
    EXPECT_FALSE(lib::hasHand());
}

TEST_F(TutorialLayer, TwoStepsWithAShadeKeepOneShadeWithoutAFade) {
    lib::beginStep();
    lib::addShade();
    lib::endStep();
    UIElement* shade = lib::testing::shade();
    ASSERT_NE(shade, nullptr);
    runFrames(20);
    EXPECT_TRUE(lib::isShadeVisible());
    EXPECT_FLOAT_EQ(shade->getFadeAlpha(), 1.0f);

    lib::beginStep();
    lib::addShade();
    lib::endStep();
    EXPECT_EQ(lib::testing::shade(), shade);
    EXPECT_FLOAT_EQ(shade->getFadeAlpha(), 1.0f);

    // A step without one fades the shade out and ends it.
    lib::beginStep();
    lib::endStep();
    EXPECT_EQ(lib::testing::shade(), nullptr);
    EXPECT_FALSE(lib::isShadeVisible());
    UIElement* content = lib::testing::root()->getChild("_content");
    EXPECT_EQ(content->getChild("Shade"), shade);
    runFrames(20);
    EXPECT_EQ(content->getChild("Shade"), nullptr);
}

TEST_F(TutorialLayer, AHighlightedControlComesBackToItsOrder) {
    UIElement* button = control(0, 0, 10, 10);
    const int z = button->getGlobalZOrder();
    lib::highlight(button, true);
    EXPECT_EQ(button->getGlobalZOrder(), z + lib::kLayerZ);
    lib::highlight(button, false);
    EXPECT_EQ(button->getGlobalZOrder(), z);
    lib::highlight(nullptr, true);
    const lib::RectF none = lib::getRect(nullptr);
    EXPECT_EQ(none.w + none.h + none.x + none.y, 0.0f);
}

} // namespace

// The tutorial layer on the element tree: the root above every page, the
// hand's corner points, a target without size, the shade kept across steps,
// the raised control, the skip button over a page, and targets that a page
// switch destroyed.
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/ui_layout_audit.h"
#include "sources/Features/Tutorial/UI/tutorial_ui_library.h"
#include "sources/Tools/Affectors/UI/UIAffectorsWrapper.h"
#include "sources/Tools/game_queues.h"
#include "tests/support/game/wrapper_harness.h"

#include <gtest/gtest.h>

#include <cmath>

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

// Where a hand's image starts: lifted off its point towards its corner.
const glm::vec2 kLift[] = {{28, 86}, {-28, 86}, {-28, -126}, {28, -126}};

UIElement* handImage() {
    return lib::testing::hand()->getChild("Hand");
}

TEST_F(TutorialLayer, AHandPointsFromItsCornerTenInwards) {
    const lib::RectF target{100, 100, 50, 40};
    const glm::vec2 expected[] = {{140, 130}, {110, 130}, {110, 110}, {140, 110}};
    for (int align = 0; align < 4; ++align) {
        SCOPED_TRACE(align);
        EXPECT_EQ(lib::handPoint(target, align), expected[align]);
        lib::addHand([target] { return target; }, align, false, -1);
        ASSERT_TRUE(lib::hasHand());
        EXPECT_EQ(handImage()->getAbsPos(), expected[align] + kLift[align]);
        EXPECT_EQ(lib::testing::hand()->getGlobalZOrder(), lib::kHandZ);
    }
    EXPECT_EQ(lib::handPoint(target, 4), glm::vec2(100, 100));
}

// Read between the thresholds of the 2.2 s loop: in, pressed and back, out,
// and in again; the wrappers' pool does not grow with the loops.
TEST_F(TutorialLayer, ATappingHandComesPressesAndGoesEveryCycle) {
    const glm::vec2 point = lib::handPoint({100, 100, 50, 40}, 0);
    lib::addHand([] { return lib::RectF{100, 100, 50, 40}; }, 0, false, -1);
    const unsigned freeAtStart = UIAffectorsWrapper::getNumFree();
    struct Moment {
        int frame;
        glm::vec2 pos;
        float alpha;
    };
    const glm::vec2 arrived = point + glm::vec2(-20, -20);
    const Moment moments[] = {
        {36, arrived, 1.0f},                    // 0.6 s: in
        {48, arrived + glm::vec2(0, 30), 1.0f}, // 0.8 s: pressed
        {60, arrived, 1.0f},                    // 1.0 s: released
        {114, point + kLift[0], 0.0f},          // 1.9 s: out
        {168, arrived, 1.0f},                   // 2.8 s: in again
    };
    int done = 0;
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.frame);
        runFrames(m.frame - done);
        done = m.frame;
        EXPECT_NEAR(handImage()->getAbsPos().x, m.pos.x, 0.01f);
        EXPECT_NEAR(handImage()->getAbsPos().y, m.pos.y, 0.6f);
        EXPECT_NEAR(handImage()->getAlpha(), m.alpha, 0.01f);
    }
    runFrames(60 * 22);
    EXPECT_EQ(UIAffectorsWrapper::getNumFree(), freeAtStart);
}

TEST_F(TutorialLayer, ADragHandDragsFromOnePointToTheOtherAndBack) {
    const glm::vec2 from{100, 100};
    const glm::vec2 to{300, 200};
    lib::addDragHand(from, to, true);
    ASSERT_TRUE(lib::hasHand());
    EXPECT_EQ(lib::dragPath(), std::make_pair(from, to));
    EXPECT_NE(lib::testing::shade(), nullptr);
    EXPECT_EQ(handImage()->getAbsPos(), from + glm::vec2(28, -126));
    EXPECT_FLOAT_EQ(handImage()->getProp<UIPImage>()->getRotation(), 70.0f);
    const glm::vec2 down = glm::vec2(-20, -20) + glm::vec2(0, 30);
    struct Moment {
        int frame;
        glm::vec2 pos;
    };
    const Moment moments[] = {
        {36, from + glm::vec2(-20, -20)}, // 0.6 s: in
        {102, to + down},                 // 1.7 s: dragged, still pressed
        {165, to + glm::vec2(28, -126)},  // 2.75 s: lifted off
        {186, glm::vec2(178, -1)},        // 3.1 s: three quarters of the way back
    };
    int done = 0;
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.frame);
        runFrames(m.frame - done);
        done = m.frame;
        EXPECT_NEAR(handImage()->getAbsPos().x, m.pos.x, 0.01f);
        EXPECT_NEAR(handImage()->getAbsPos().y, m.pos.y, 0.01f);
    }
    // A tapping hand in its place drags nowhere, nor does the hand of the
    // step before.
    lib::addHand([] { return lib::RectF{100, 100, 50, 40}; }, 0, false, -1);
    EXPECT_EQ(lib::dragPath(), std::nullopt);
    lib::addDragHand(from, to, false);
    lib::beginStep();
    EXPECT_EQ(lib::dragPath(), std::nullopt);
}

TEST_F(TutorialLayer, ADragThroughAMiddlePointPassesIt) {
    UIElement* holder = lib::createDragHand({100, 100}, {200, 400}, {300, 200});
    UIElement::getScreen()->addChild(holder);
    UIElement* hand = holder->getChild("Hand");
    runFrames(79); // 1.317 s: just past the middle
    EXPECT_NEAR(hand->getAbsPos().x, 200 - 20 + 100 / 18.0f, 0.5f);
    EXPECT_NEAR(hand->getAbsPos().y, 400 + 10 - 200 / 18.0f, 0.5f);
    holder->destroy();
    EXPECT_TRUE(std::isinf(lib::noMiddlePoint().x));
}

TEST_F(TutorialLayer, AControlWithoutSizeGetsItsHandOnceItHasOne) {
    UIElement* button = control(100, 100, 0, 0);
    lib::addHand(button, 0, true, -1);
    EXPECT_FALSE(lib::hasHand());
    EXPECT_EQ(lib::testing::shade(), nullptr);
    button->setSize({50, 40});
    lib::updateHand();
    ASSERT_TRUE(lib::hasHand());
    EXPECT_EQ(handImage()->getAbsPos(), glm::vec2(140, 130) + kLift[0]);
    // A hand on a control goes 5 above it; with shade the shade comes too.
    EXPECT_EQ(lib::testing::hand()->getGlobalZOrder(), button->getGlobalZOrder() + 5);
    EXPECT_NE(lib::testing::shade(), nullptr);
}

TEST_F(TutorialLayer, ATargetThatAPageSwitchDestroyedCountsAsNone) {
    UIElement* button = control(100, 100, 50, 40);
    lib::addHand(button, {5, 5}, 2, false, -1);
    ASSERT_TRUE(lib::hasHand());
    EXPECT_EQ(handImage()->getAbsPos(), glm::vec2(115, 115) + kLift[2]);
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

// The hands the layer holds under its content: one at most at any time.
size_t handsOnScreen() {
    size_t count = 0;
    for (const UIElement* child = lib::testing::root()->getChild("_content")->getFirstChild(); child;
         child = child->getNext())
        count += !child->isDeleted() && child->getName() == lib::kHandHolderName ? 1 : 0;
    return count;
}

TEST_F(TutorialLayer, OneHandAtATimeAndNothingLeftBehindByNestedSteps) {
    UIElement* button = control(100, 100, 50, 40);
    UIElement* other = control(300, 100, 50, 40);
    lib::beginStep();
    lib::addHand(button, 3, false, -1);
    lib::endStep();
    UIElement* first = lib::testing::hand();
    // A new hand replaces the old one within a step.
    lib::addHand(other, 3, false, -1);
    EXPECT_TRUE(first->isDeleted());
    EXPECT_EQ(handsOnScreen(), 1u);

    // A step that hands over to another from inside its script (a fallback)
    // ends with the inner step's hand only.
    lib::beginStep();
    lib::beginStep();
    lib::addHand(button, 3, false, -1);
    lib::endStep();
    lib::endStep();
    runFrames(2);
    EXPECT_EQ(handsOnScreen(), 1u);
    EXPECT_EQ(lib::testing::handTargetUnmoved().x, 100.0f);

    // A step without a hand ends the last one, and the shade of the step
    // before fades out as it would without the step in between.
    lib::addShade();
    lib::beginStep();
    lib::beginStep();
    lib::endStep();
    lib::endStep();
    runFrames(20);
    EXPECT_EQ(handsOnScreen(), 0u);
    EXPECT_FALSE(lib::hasHand());
    EXPECT_EQ(lib::testing::root()->getChild("_content")->getChild("Shade"), nullptr);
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

TEST_F(TutorialLayer, TheBottomFadeRisesStaysAcrossStepsAndSinks) {
    lib::beginStep();
    lib::addBottomFade();
    lib::endStep();
    UIElement* fade = lib::testing::bottomFade();
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->getZOrder(), 10);
    EXPECT_FLOAT_EQ(fade->getAlpha(), 0.7f);
    EXPECT_EQ(fade->getPos(), glm::vec2(0, -50));
    runFrames(9); // 0.15 s
    EXPECT_NEAR(fade->getFadeAlpha(), 0.5f, 0.01f);
    EXPECT_NEAR(fade->getPos().y, -25.0f, 0.5f);
    runFrames(20);
    EXPECT_EQ(fade->getPos(), glm::vec2(0, 0));

    lib::beginStep();
    lib::addBottomFade();
    lib::endStep();
    EXPECT_EQ(lib::testing::bottomFade(), fade);
    EXPECT_FLOAT_EQ(fade->getFadeAlpha(), 1.0f);

    lib::beginStep();
    lib::endStep();
    EXPECT_EQ(lib::testing::bottomFade(), nullptr);
    runFrames(6); // 0.1 s
    EXPECT_NEAR(fade->getFadeAlpha(), 0.5f, 0.01f);
    runFrames(20);
    EXPECT_EQ(lib::testing::root()->getChild("_content")->getChild("FadeHor"), nullptr);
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

// A HUD button's caption band reaches under its neighbour's caption: raised,
// the button takes up the captions its band reaches, and lets them down
// again; a caption out of its reach stays.
TEST_F(TutorialLayer, ARaisedButtonTakesUpTheNeighboursCaptionsItsBandReaches) {
    const auto hudButton = [](float x, float bandWidth) {
        UIElement* button = control(x, 600, 100, 100);
        UIElement* band = UIElement::createChild("TextBanner", button, 4, true);
        band->setAbsPos({x + 50 - bandWidth / 2, 680});
        band->setSize({bandWidth, 48});
        UIElement* caption = UIElement::createChild("Text", button, 5, true);
        caption->setAbsPos({x + 20, 690});
        caption->setSize({60, 28});
        return button;
    };
    UIElement* units = hudButton(700, 150);
    UIElement* battle = hudButton(800, 100);
    UIElement* shop = hudButton(200, 100);
    const auto z = [](UIElement* button, const char* part) {
        return button->getChild(part)->getGlobalZOrder();
    };
    const int captionZ = z(battle, "Text");
    lib::highlight(units, true);
    EXPECT_GT(z(battle, "Text"), z(units, "TextBanner"));
    EXPECT_GT(z(units, "TextBanner"), lib::kLayerZ);
    EXPECT_EQ(z(shop, "Text"), captionZ);
    lib::highlight(units, false);
    for (UIElement* button : {units, battle, shop})
        EXPECT_EQ(z(button, "Text"), captionZ);

    // A band that reaches nothing, raised and lowered, moves no neighbour.
    lib::highlight(battle, true);
    lib::highlight(battle, false);
    EXPECT_EQ(z(units, "Text"), captionZ);

    // A raised button that goes lets its neighbours' captions down when the
    // lesson lowers what it remembered.
    lib::highlight(units, true);
    units->destroy();
    UIElement::_deleteQueued();
    lib::highlight(shop, true);
    lib::highlight(shop, false);
    EXPECT_EQ(z(battle, "Text"), captionZ);
    for (UIElement* made : {battle, shop})
        made->destroy();
}

// A tap anywhere on the page goes on: the layout audit counts no control
// of the page as covered by the skip button, nor its touch as taken.
TEST_F(TutorialLayer, TheSkipButtonCoversAPageByDesign) {
    UIElement* screen = UIElement::getScreen();
    const glm::vec2 screenSize = screen->getSize();
    screen->setSize({1024, 768});
    UIElement* page = control(0, 0, 1024, 768);
    const auto button = [page](const char* name, float x, float y) {
        UIElement* element = UIElement::createChild(name, page, 0, true);
        element->getProp<UIPImage>();
        element->getProp<UIPButton>();
        element->setAbsPos({x, y});
        element->setSize({140, 90});
        return element;
    };
    button("Close", 800, 120);
    UIElement* upgrade = button("Upgrade", 600, 500);
    lib::highlight(upgrade, true);
    lib::addSkipFullscreenButton(upgrade, upgrade->getGlobalZOrder() - 5, 16, -1);
    ASSERT_NE(lib::testing::skipButton(), nullptr);

    const ui_layout_audit::Snapshot snapshot = ui_layout_audit::snapshot(screen);
    ui_layout_audit::Findings found;
    ui_layout_audit::checkTouchTargets(snapshot, found);
    ui_layout_audit::checkTakenTouches(snapshot, found);
    EXPECT_TRUE(found.empty()) << ::testing::PrintToString(found);
    lib::removeSkipButton();
    page->destroy();
    screen->setSize(screenSize);
}

} // namespace

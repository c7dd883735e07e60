// The hint: showing and closing by touches in close mode 1, inside and
// outside a scroller; placement fall-backs and keeping the bubble on screen;
// the fade-in; the set-up rules.
#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/ui/elems/props/UIPHint.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "tests/TolmarEngine/native/ui/ui_fixture.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"

#include <gtest/gtest.h>

namespace ui_hint_test {

using test_support::checkReport;
using test_support::logs;
using ui_test::touchAt;

class HintTest : public ui_test::UIFixture {
protected:
    HintTest() {
        drawableWidth = 400;
        drawableHeight = 300;
    }
    void SetUp() override {
        UIFixture::SetUp();
        materials.push_back(frame("hint_arrow", 10, 6));
        materials.push_back(frame("hint_bkg", 16, 16));
        UIPHint::Settings settings;
        settings.closeMode = UIPHint::CloseByPage;
        settings.fontName = "Bender";
        settings.fontSize = 16;
        settings.bubbleMaterial = "hint_bkg";
        settings.arrowMaterial = "hint_arrow";
        settings.defaultWidth = 200;
        settings.screenMargin = 5;
        settings.fadeSpeed = 10.0f;
        UIPHint::init(settings);
        render::get()->setScreenSize(400, 300);
        screenSize = render::get()->getScreenSize();
    }

    // A hint on a new element whose content is 60 × 20 (a bubble of 80 × 30).
    UIPHint* hintOn(UIElement* element, uint32_t align = UIPHint::Below) {
        auto* hint = element->getProp<UIPHint>();
        hint->setContent(
            [element] {
                UIElement* content = UIElement::create("custom", element->isScreenUnits());
                content->setSize({60, 20});
                return content;
            },
            align, {0, -5}, {0, 0});
        return hint;
    }
    // One touch as the page base gives it: the hints first, then the tree.
    bool pageTouch(uint32_t kind, glm::vec2 at, glm::vec2 previous) {
        InputEvent touch = touchAt(kind, at, previous);
        if (UIPHint::onGlobalTouch(touch))
            return true;
        return screen->dispatchTouch(touch);
    }
    bool pageTouch(uint32_t kind, glm::vec2 at) { return pageTouch(kind, at, at); }

    glm::vec2 screenSize{0.0f};
};

TEST_F(HintTest, ATapShowsTheHintAndTheNextTouchElsewhereFadesIt) {
    UIElement* owner = box("owner", screen, {50, 50}, {40, 20});
    UIPHint* hint = hintOn(owner);
    EXPECT_TRUE(pageTouch(0, {60, 55}));
    ASSERT_NE(hint->getHintElement(), nullptr);
    EXPECT_EQ(hint->getFadeState(), 1);
    pageTouch(2, {60, 55});
    for (int i = 0; i < 10; ++i)
        hint->update(0.025f);
    EXPECT_EQ(hint->getFadeState(), 0);

    // A touch on the custom content goes into it and keeps the hint.
    const Rect<float> bubble = hint->getBubble()->getScreenRect();
    EXPECT_TRUE(pageTouch(0, {bubble.x + 5, bubble.y + 5}));
    EXPECT_EQ(hint->getFadeState(), 0);
    pageTouch(2, {bubble.x + 5, bubble.y + 5});
    EXPECT_EQ(hint->getFadeState(), 2);
    for (int i = 0; i < 10; ++i)
        hint->update(0.025f);
    EXPECT_EQ(hint->getHintElement(), nullptr);

    EXPECT_TRUE(pageTouch(0, {60, 55}));
    pageTouch(2, {60, 55});
    EXPECT_FALSE(pageTouch(0, {300, 250}));
    EXPECT_EQ(hint->getFadeState(), 2) << "fading out";
}

TEST_F(HintTest, InsideAScrollerTheReleaseShowsItAndADragShowsNothing) {
    UIElement* view = box("view", screen, {0, 0}, {200, 200});
    auto* scroller = view->getProp<UIPScroller>();
    scroller->setup(UIPScroller::Vert, UIPScroller::kDefaultLayerSpan);
    UIElement* owner = box("owner", scroller->getContainer(), {10, 10}, {100, 40}, 1);
    box("filler", scroller->getContainer(), {0, 0}, {200, 600});
    scroller->updateContent();
    UIPHint* hint = hintOn(owner);

    pageTouch(0, {50, 30});
    EXPECT_EQ(hint->getHintElement(), nullptr) << "the press shows nothing";
    pageTouch(2, {50, 30});
    ASSERT_NE(hint->getHintElement(), nullptr) << "the release shows it";
    for (int i = 0; i < 10; ++i)
        hint->update(0.025f);

    pageTouch(0, {300, 250});
    pageTouch(2, {300, 250});
    for (int i = 0; i < 10; ++i)
        hint->update(0.025f);
    ASSERT_EQ(hint->getHintElement(), nullptr);
    pageTouch(0, {50, 30});
    pageTouch(1, {50, 15}, {50, 30});
    pageTouch(1, {50, 0}, {50, 15});
    pageTouch(1, {50, 0}, {50, 0});
    EXPECT_EQ(scroller->getOffset().y, 30.0f);
    pageTouch(2, {50, 0}, {50, 0});
    EXPECT_EQ(hint->getHintElement(), nullptr) << "a drag of 30 shows nothing";
}

TEST_F(HintTest, PlacementFallsBackAboveThenBeside) {
    UIElement* low = box("low", screen, {100, screenSize.y - 30}, {20, 20});
    UIPHint* below = hintOn(low);
    pageTouch(0, {105, screenSize.y - 25});
    ASSERT_NE(below->getHintElement(), nullptr);
    EXPECT_LT(below->getBubble()->getAbsPos().y, low->getAbsPos().y) << "shown above";
    low->destroy();

    UIElement* tall = box("tall", screen, {50, 10}, {20, screenSize.y - 20});
    UIPHint* beside = hintOn(tall);
    pageTouch(0, {55, 50});
    ASSERT_NE(beside->getHintElement(), nullptr);
    EXPECT_GE(beside->getHintElement()->getAbsPos().x, 70.0f) << "to the right of an owner on the left";
}

TEST_F(HintTest, ABubbleOutOnTheRightMovesInsideTheMargin) {
    UIElement* owner = box("edge", screen, {screenSize.x - 35, 10}, {20, 20});
    UIPHint* hint = hintOn(owner);
    pageTouch(0, {screenSize.x - 30, 15});
    ASSERT_NE(hint->getBubble(), nullptr);
    EXPECT_EQ(hint->getBubble()->getPos().x, -20.0f);
}

TEST_F(HintTest, TheBubbleFadesInGrowingFromNinetyPercent) {
    UIElement* owner = box("owner", screen, {50, 50}, {40, 20});
    UIPHint* hint = hintOn(owner);
    pageTouch(0, {60, 55});
    hint->update(0.025f);
    EXPECT_FLOAT_EQ(hint->getHintElement()->getFadeAlpha(), 0.25f);
    EXPECT_FLOAT_EQ(hint->getBubble()->getSize().x, 80.0f * 0.925f);
    for (int i = 0; i < 3; ++i)
        hint->update(0.025f);
    EXPECT_EQ(hint->getFadeState(), 0) << "in 0.1 s";
    EXPECT_EQ(hint->getBubble()->getSize(), glm::vec2(80, 30));
    EXPECT_EQ(hint->getHintElement()->getFadeAlpha(), 1.0f);
}

TEST_F(HintTest, TextHintRules) {
    UIElement* owner = box("owner", screen, {50, 50}, {40, 20});
    auto* hint = owner->getProp<UIPHint>();
    hint->setText("KEY", UIPHint::Below, {0, -5}, {0, 0}, 0);
    EXPECT_EQ(hint->getWidth(), 200) << "width 0 takes the default";

    UIPHint::shutdown();
    logs().expectLog(checkReport("!\"UIPHint don't init\""));
    hint->setText("KEY", UIPHint::Below, {0, -5}, {0, 0}, 120);
    EXPECT_EQ(hint->getWidth(), 200);
}

} // namespace ui_hint_test

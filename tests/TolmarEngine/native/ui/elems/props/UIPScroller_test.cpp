// The scroller: clamping, rubber band and spring-back, inertia, the pushed-
// beyond report, list layout, scroll percent, drags through the tree's touch
// dispatch, and touch clipping of elements scrolled partly out of view.
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "TolmarEngine/native/ui/elems/props/UIPUserData.h"
#include "tests/TolmarEngine/native/ui/ui_fixture.h"

#include <gtest/gtest.h>

namespace ui_scroller_test {

using ui_test::touchAt;

class ScrollerTest : public ui_test::UIFixture {
protected:
    // A 100 × 100 viewport at (0, 0) with `content` of the given size.
    UIPScroller* scroller(uint32_t type, glm::vec2 content, bool bounce = true) {
        view = box("view", screen, {0, 0}, {100, 100});
        view->addListener(&listener);
        UIPScroller* prop = view->getProp<UIPScroller>();
        prop->setup(type, UIPScroller::kDefaultLayerSpan);
        prop->setBounceEnabled(bounce);
        box("content", prop->getContainer(), {0, 0}, content);
        prop->updateContent();
        listener.events.clear();
        listener.codes.clear();
        return prop;
    }

    UIElement* view = nullptr;
    ui_test::RecordingListener listener;
};

TEST_F(ScrollerTest, ContentSmallerThanTheOwnerNeverScrolls) {
    UIPScroller* prop = scroller(UIPScroller::Vert, {100, 50});
    prop->scrollTo({0, 40});
    prop->setScrollPercent(50);
    EXPECT_EQ(prop->getOffset(), glm::vec2(0, 0));
    EXPECT_TRUE(listener.codes.empty());
    EXPECT_EQ(prop->getScrollPercent(), 0);
}

TEST_F(ScrollerTest, ScrollToClampsAndReportsOnceAndTheEndIsAHundredPercent) {
    UIPScroller* prop = scroller(UIPScroller::Vert, {100, 300});
    prop->scrollTo({0, 500});
    EXPECT_EQ(prop->getOffset(), glm::vec2(0, 200));
    EXPECT_EQ(prop->getContainer()->getAbsPos(), glm::vec2(0, -200));
    EXPECT_EQ(listener.events, (std::vector<std::string>{"5.3.100@screen.view"}));
    prop->scrollTo({0, 500});
    EXPECT_EQ(listener.codes.size(), 1u);
    prop->setScrollPercent(50);
    EXPECT_EQ(prop->getOffset().y, 100.0f);
    EXPECT_EQ(prop->getScrollPercent(), 50);
}

TEST_F(ScrollerTest, OutwardDragsAreDampedAndInwardOnesAreNot) {
    UIPScroller* prop = scroller(UIPScroller::Vert, {100, 300});
    prop->scrollTo({0, 200});
    std::vector<float> overscroll;
    for (int i = 0; i < 3; ++i) {
        prop->scrollBy({0, 10});
        overscroll.push_back(prop->getOverscroll().y);
    }
    EXPECT_FLOAT_EQ(overscroll[0], 10.0f);
    EXPECT_FLOAT_EQ(overscroll[1], 19.0f);
    EXPECT_FLOAT_EQ(overscroll[2], 27.1f);
    // Inward by 10 moves the full 10.
    prop->scrollBy({0, -10});
    EXPECT_FLOAT_EQ(prop->getOverscroll().y, 17.1f);
    // At 100 or more an outward drag has no effect.
    for (int i = 0; i < 200; ++i)
        prop->scrollBy({0, 50});
    const float limit = prop->getOverscroll().y;
    EXPECT_GE(limit, 100.0f);
    prop->scrollBy({0, 50});
    EXPECT_FLOAT_EQ(prop->getOverscroll().y, limit);
}

TEST_F(ScrollerTest, ReleasedOverscrollSpringsBackAtFourPerSecond) {
    UIPScroller* prop = scroller(UIPScroller::Vert, {100, 300});
    prop->scrollTo({0, 200});
    prop->scrollBy({0, 30});
    ASSERT_FLOAT_EQ(prop->getOverscroll().y, 30.0f);
    const float dt = 1.0f / 60.0f;
    float expected = 30.0f;
    int frames = 0;
    while (2.0f * expected * expected >= 1.0f && frames < 1000) {
        prop->update(dt);
        expected *= 1.0f - 4.0f * dt;
        ++frames;
        ASSERT_NEAR(prop->getOverscroll().y, expected, 1e-3f) << "frame " << frames;
    }
    EXPECT_LT(prop->getOverscroll().y, 0.7072f);
    const float rest = prop->getOverscroll().y;
    prop->update(dt);
    EXPECT_EQ(prop->getOverscroll().y, rest) << "the small rest stays";
}

TEST_F(ScrollerTest, AFlingCoastsWithDecayingVelocity) {
    UIPScroller* prop = scroller(UIPScroller::Horz, {5000, 100});
    InputEvent began = touchAt(0, {50, 50});
    ASSERT_TRUE(screen->dispatchTouch(began));
    InputEvent moved = touchAt(1, {30, 50}, {50, 50});
    ASSERT_TRUE(screen->dispatchTouch(moved));
    InputEvent ended = touchAt(2, {30, 50}, {30, 50});
    ASSERT_TRUE(screen->dispatchTouch(ended));
    EXPECT_EQ(prop->getOffset().x, 20.0f);
    std::vector<float> steps;
    float last = prop->getOffset().x;
    for (int i = 0; i < 200; ++i) {
        prop->update(1.0f / 60.0f);
        steps.push_back(prop->getOffset().x - last);
        last = prop->getOffset().x;
    }
    EXPECT_FLOAT_EQ(steps[0], 20.0f);
    EXPECT_FLOAT_EQ(steps[1], 19.0f);
    EXPECT_FLOAT_EQ(steps[2], 18.05f);
    EXPECT_EQ(steps.back(), 0.0f) << "stops once below one unit per frame";
    EXPECT_EQ(listener.codes.front(), 1u);
}

TEST_F(ScrollerTest, WithoutRubberBandPushingBeyondIsReported) {
    UIPScroller* vert = scroller(UIPScroller::Vert, {100, 300}, false);
    vert->scrollBy({0, -15});
    EXPECT_EQ(listener.events,
              (std::vector<std::string>{"5.4." + std::to_string(uint64_t(int64_t(-15))) + "@screen.view"}));
    view->destroy();

    UIPScroller* both = scroller(UIPScroller::Both, {300, 300}, false);
    both->scrollTo({200, 200});
    listener.events.clear();
    both->scrollBy({3, 2});
    EXPECT_EQ(listener.events,
              (std::vector<std::string>{"5.4." + std::to_string((3 << 16) | 2) + "@screen.view"}));
}

TEST_F(ScrollerTest, ArrangeItemsPlacesARowOneGapApart) {
    UIPScroller* prop = scroller(UIPScroller::Horz, {1, 1});
    prop->clear(true);
    for (float width : {50.0f, 60.0f, 70.0f})
        box("item", prop->getContainer(), {0, 0}, {width, 30});
    prop->arrangeItems({10, 0}, false);
    std::vector<float> xs;
    for (UIElement* child = prop->getContainer()->getFirstChild(); child; child = child->getNext())
        xs.push_back(child->getAbsPos().x);
    EXPECT_EQ(xs, (std::vector<float>{0, 60, 130}));
    EXPECT_EQ(prop->getContainer()->getSize(), glm::vec2(200, 100));
}

TEST_F(ScrollerTest, ADragThatBeginsOnAButtonStillScrolls) {
    UIPScroller* prop = scroller(UIPScroller::Vert, {100, 300});
    UIElement* buttonElement = box("button", prop->getContainer(), {10, 10}, {80, 40}, 1);
    buttonElement->getProp<UIPButton>()->setStateInfo(UIPButton::State::Normal, "ui_normal");
    InputEvent began = touchAt(0, {50, 30});
    EXPECT_TRUE(screen->dispatchTouch(began));
    EXPECT_TRUE(prop->isDragging());
    InputEvent moved = touchAt(1, {50, 10}, {50, 30});
    screen->dispatchTouch(moved);
    EXPECT_EQ(prop->getOffset().y, 20.0f);
}

TEST_F(ScrollerTest, TouchesOnAHalfScrolledOutElementAreClippedToTheView) {
    UIPScroller* prop = scroller(UIPScroller::Vert, {100, 300});
    UIElement* item = box("item", prop->getContainer(), {0, 80}, {100, 40}, 1);
    Rect<float> rect{0, 80, 100, 40};
    EXPECT_TRUE(UIPScroller::clipToScroller(item, rect));
    EXPECT_EQ(rect.y, 80.0f);
    EXPECT_EQ(rect.h, 20.0f);

    // A span from user data that does not reach the element: no clipping.
    UIElement* plain = box("plain", screen, {200, 0}, {100, 100});
    plain->getProp<UIPUserData>()->setData(2);
    UIElement* container = UIElement::createChild("_container", plain, 0, true);
    UIElement* high = box("high", container, {0, 0}, {10, 10}, 5);
    Rect<float> untouched{1, 2, 3, 4};
    EXPECT_FALSE(UIPScroller::clipToScroller(high, untouched));
    EXPECT_EQ(untouched.w, 3.0f);

    // A button in the clipped part does not react there.
    auto* button = item->getProp<UIPButton>();
    button->setStateInfo(UIPButton::State::Normal, "ui_normal");
    InputEvent below = touchAt(0, {50, 110});
    screen->dispatchTouch(below);
    EXPECT_EQ(button->getState(), UIPButton::State::Normal);
    InputEvent end = touchAt(2, {50, 110});
    screen->dispatchTouch(end);
    InputEvent inside = touchAt(0, {50, 90});
    screen->dispatchTouch(inside);
    EXPECT_EQ(button->getState(), UIPButton::State::Pressed);
}

} // namespace ui_scroller_test

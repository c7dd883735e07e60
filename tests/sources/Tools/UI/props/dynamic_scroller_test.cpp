// The dynamic list on a live element tree: which items its fills make, the
// rubber band and the spring, drags, flings and the carousel's snap, and fills
// that could never end.
#include "TolmarEngine/native/app_state.h"
#include "TolmarEngine/native/ui/elems/props/UIPUserData.h"
#include "sources/Tools/UI/props/UIPDynamicScroller.h"
#include "tests/sources/Tools/UI/ui_engine.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"

#include <cmath>
#include <string>
#include <vector>

namespace dynamic_scroller_test {

using test_support::logs;

InputEvent touchRecord(uint32_t kind, glm::vec2 position, glm::vec2 previous) {
    InputEvent record{};
    record.kind = kind;
    record.changed.count = 1;
    record.changed.positions[0] = position;
    record.changed.previousPositions[0] = previous;
    record.all = record.changed;
    return record;
}

class DynamicList : public ui_test::UIEngine {
protected:
    void SetUp() override {
        UIEngine::SetUp();
        startUI();
        list = ui_tools::createElem("List", 0, UIElement::getScreen(), 0, 0);
        list->setEventHandler([this](unsigned type, unsigned code, uint64_t) {
            if (type == UIPDynamicScroller::kType)
                events.push_back(code);
            return false;
        });
    }
    void TearDown() override {
        list->destroy();
        UIEngine::TearDown();
    }

    // `count` items of `extent` along the list, 100 across it.
    UIPDynamicScroller* make(unsigned type, glm::vec2 size, int count, int first, float extent,
                             bool centered = false) {
        list->setSize(size);
        UIPDynamicScroller* scroller = list->getProp<UIPDynamicScroller>();
        scroller->setScrollType(type, 10);
        const glm::vec2 itemSize = type == UIPDynamicScroller::Vertical ? glm::vec2(100.0f, extent)
                                                                        : glm::vec2(extent, 100.0f);
        scroller->setup(
            [this, itemSize](unsigned index) {
                made.push_back(int(index));
                UIElement* item = UIElement::create(("Item" + std::to_string(index)).c_str(), false);
                item->setSize(itemSize);
                return item;
            },
            [count](unsigned index) { return int(index) < count; }, first, centered);
        return scroller;
    }
    float y(UIPDynamicScroller* scroller, int index) { return scroller->findItem(index)->getPos().y; }

    UIElement* list = nullptr;
    std::vector<int> made;
    std::vector<unsigned> events;
};

TEST_F(DynamicList, AFillStopsAtTheFirstItemReachingPastTheView) {
    UIPDynamicScroller* scroller = make(UIPDynamicScroller::Vertical, {100.0f, 200.0f}, 100, 0, 50.0f);
    EXPECT_EQ(made, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(scroller->getFirstIndex(), 0);
    EXPECT_EQ(scroller->getLastIndex(), 4);
    EXPECT_EQ(y(scroller, 4), 200.0f);
    EXPECT_EQ(scroller->getContainer()->getSize(), glm::vec2(100.0f, 200.0f));
    EXPECT_TRUE(list->hasTouchProps());
}

TEST_F(DynamicList, NearTheEndTheFillGoesForwardThenBackward) {
    UIPDynamicScroller* scroller = make(UIPDynamicScroller::Vertical, {100.0f, 200.0f}, 100, 98, 50.0f);
    EXPECT_EQ(made, (std::vector<int>{98, 99, 97, 96, 95}));
    EXPECT_EQ(scroller->getFirstIndex(), 95);
    EXPECT_EQ(scroller->getLastIndex(), 99);
    EXPECT_EQ(y(scroller, 95), 0.0f);
    EXPECT_EQ(y(scroller, 99), 200.0f);
}

TEST_F(DynamicList, AShortListShrinksItsContainerAndSpringsBack) {
    UIPDynamicScroller* scroller = make(UIPDynamicScroller::Vertical, {100.0f, 200.0f}, 2, 0, 50.0f);
    EXPECT_EQ(scroller->getContainer()->getSize(), glm::vec2(100.0f, 100.0f));
    scroller->scroll({0.0f, 10.0f});
    EXPECT_EQ(scroller->getOverscroll(), -10.0f);
    EXPECT_EQ(y(scroller, 0), -10.0f);
    for (int step = 0; step < 600 && scroller->getOverscroll() != 0.0f; ++step)
        scroller->update(1.0f / 60.0f);
    EXPECT_EQ(scroller->getOverscroll(), 0.0f);
    EXPECT_NEAR(y(scroller, 0), 0.0f, 0.1f);
    EXPECT_NEAR(y(scroller, 1), 50.0f, 0.1f);
}

TEST_F(DynamicList, PullsPastTheStartShrinkWithTheOverscrollAndStopAtItsLimit) {
    UIPDynamicScroller* scroller = make(UIPDynamicScroller::Vertical, {100.0f, 200.0f}, 100, 0, 50.0f);
    struct Pull {
        float delta;
        float position;
    };
    // 50 down moves 50; then each pull counts 1 − 50 ÷ 100 of itself; at 100 nothing.
    for (const Pull& pull : {Pull{-50.0f, 50.0f}, Pull{-10.0f, 55.0f}, Pull{-100.0f, 100.0f}, Pull{-10.0f, 100.0f}}) {
        scroller->scroll({0.0f, pull.delta});
        EXPECT_FLOAT_EQ(y(scroller, 0), pull.position) << pull.delta;
        EXPECT_FLOAT_EQ(scroller->getOverscroll(), pull.position);
    }
    // Pulling back is not damped.
    scroller->scroll({0.0f, 40.0f});
    EXPECT_FLOAT_EQ(y(scroller, 0), 60.0f);
}

TEST_F(DynamicList, AHalfPointMoveIsNoDrag) {
    UIPDynamicScroller* scroller = make(UIPDynamicScroller::Vertical, {100.0f, 200.0f}, 100, 0, 50.0f);
    InputEvent begin = touchRecord(0, {50.0f, 100.0f}, {50.0f, 100.0f});
    InputEvent move = touchRecord(1, {50.0f, 100.5f}, {50.0f, 100.0f});
    InputEvent end = touchRecord(2, {50.0f, 100.5f}, {50.0f, 100.5f});
    EXPECT_TRUE(scroller->onTouch(begin));
    EXPECT_FALSE(scroller->onTouch(move));
    EXPECT_TRUE(scroller->onTouch(end));
    EXPECT_EQ(events, (std::vector<unsigned>{1, 2}));
    EXPECT_EQ(scroller->getVelocity(), 0.0f);
    EXPECT_EQ(y(scroller, 1), 50.0f);
    // Outside the list a touch is not taken.
    InputEvent outside = touchRecord(0, {150.0f, 100.0f}, {150.0f, 100.0f});
    EXPECT_FALSE(scroller->onTouch(outside));
}

TEST_F(DynamicList, AReleaseFlingsAtFiftyTimesTheLastDragAndSlowsBy450PerSecond) {
    UIPDynamicScroller* scroller = make(UIPDynamicScroller::Vertical, {100.0f, 200.0f}, 100, 0, 50.0f);
    InputEvent begin = touchRecord(0, {50.0f, 150.0f}, {50.0f, 150.0f});
    InputEvent move = touchRecord(1, {50.0f, 144.0f}, {50.0f, 150.0f});
    InputEvent end = touchRecord(2, {50.0f, 144.0f}, {50.0f, 144.0f});
    scroller->onTouch(begin);
    EXPECT_TRUE(scroller->onTouch(move));
    EXPECT_EQ(y(scroller, 1), 44.0f);
    EXPECT_TRUE(scroller->onTouch(end));
    EXPECT_EQ(events, (std::vector<unsigned>{1, 3, 2}));
    EXPECT_EQ(scroller->getVelocity(), 300.0f);
    EXPECT_EQ(scroller->getDeceleration(), 450.0f);
    // Each step scrolls by the velocity, then slows it.
    scroller->update(0.25f);
    EXPECT_FLOAT_EQ(y(scroller, 1), 44.0f - 75.0f);
    EXPECT_FLOAT_EQ(scroller->getVelocity(), 187.5f);
    scroller->update(0.25f);
    EXPECT_FLOAT_EQ(scroller->getVelocity(), 75.0f);
    scroller->update(0.25f);
    EXPECT_EQ(scroller->getVelocity(), 0.0f);
    // Items that left the view went; the view is full again.
    EXPECT_GT(scroller->getFirstIndex(), 0);
    EXPECT_EQ(scroller->findItem(0), nullptr);
}

TEST_F(DynamicList, TheCarouselStopsWithAnItemCentredAndScrollToItemDoesNotSnap) {
    UIPDynamicScroller* scroller =
        make(UIPDynamicScroller::Horizontal, {300.0f, 100.0f}, 100, 0, 100.0f, true);
    EXPECT_EQ(made, (std::vector<int>{0, 1, 2}));
    for (float drag : {20.0f, 7.0f, -12.0f}) {
        SCOPED_TRACE(drag);
        const float x = 150.0f;
        InputEvent begin = touchRecord(0, {x, 50.0f}, {x, 50.0f});
        InputEvent move = touchRecord(1, {x - drag, 50.0f}, {x, 50.0f});
        InputEvent end = touchRecord(2, {x - drag, 50.0f}, {x - drag, 50.0f});
        scroller->onTouch(begin);
        scroller->onTouch(move);
        scroller->onTouch(end);
        for (int step = 0; step < 2000 && (scroller->getVelocity() != 0.0f || scroller->getOverscroll() != 0.0f);
             ++step)
            scroller->update(1.0f / 60.0f);
        int centred = 0;
        for (int index = scroller->getFirstIndex(); index <= scroller->getLastIndex(); ++index)
            centred += std::fabs(scroller->findItem(index)->getPos().x) < 1.0e-3f;
        EXPECT_EQ(centred, 1);
    }
    EXPECT_TRUE(logs().contains("_predict()"));

    scroller->scrollForced({30.0f, 0.0f});
    const float offset = scroller->findItem(scroller->getFirstIndex())->getPos().x;
    scroller->scrollToItem(7);
    EXPECT_EQ(scroller->getFirstIndex(), 7);
    EXPECT_FLOAT_EQ(scroller->findItem(7)->getPos().x, offset);
    for (int step = 0; step < 60; ++step)
        scroller->update(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(scroller->findItem(7)->getPos().x, offset);
}

TEST_F(DynamicList, ReloadMakesEveryItemAgain) {
    UIPDynamicScroller* scroller = make(UIPDynamicScroller::Vertical, {100.0f, 200.0f}, 100, 0, 50.0f);
    UIElement* old = scroller->findItem(2);
    made.clear();
    scroller->reload(0);
    EXPECT_EQ(made, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_TRUE(old->isDeleted());
    EXPECT_NE(scroller->findItem(2), old);
    scroller->clearItems();
    EXPECT_EQ(scroller->getNumItems(), 0u);
}

// The first callback reads its capture (on the heap) after setting its
// successor, which replaces the stored callable while it runs; the items
// after it hear the successor.
TEST_F(DynamicList, AnItemCallbackMaySetItsSuccessorWhileItRuns) {
    UIPDynamicScroller* scroller = make(UIPDynamicScroller::Vertical, {100.0f, 200.0f}, 100, 0, 50.0f);
    const std::string first(64, 'a');
    std::vector<std::string> heard;
    scroller->setItemCallback(
        [&, first](UIElement*, float) {
            scroller->setItemCallback([&heard](UIElement*, float) { heard.push_back("second"); }, 100.0f);
            heard.push_back(first);
        },
        100.0f);
    scroller->scroll({0.0f, -10.0f});
    ASSERT_EQ(heard.size(), scroller->getNumItems());
    EXPECT_EQ(heard[0], first);
    EXPECT_EQ(heard[1], "second");
}

TEST_F(DynamicList, FillsThatCouldNeverEndStop) {
    list->setSize({100.0f, 200.0f});
    UIPDynamicScroller* scroller = list->getProp<UIPDynamicScroller>();
    scroller->setScrollType(UIPDynamicScroller::Vertical, 10);
    int calls = 0;
    // A factory that never makes an item for an endless list: two tries.
    scroller->setup([&calls](unsigned) -> UIElement* { return ++calls, nullptr; }, [](unsigned) { return true; },
                    0, false);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(scroller->getNumItems(), 0u);

    // Items of no extent stop the fill with a report.
    logs().expectLog(test_support::checkReport("extent > 0.0f"));
    scroller->setup(
        [&calls](unsigned) {
            ++calls;
            return UIElement::create("Flat", false);
        },
        [](unsigned) { return true; }, 0, false);
    calls = 0;
    scroller->reload(0);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(logs().contains(test_support::checkReport("extent > 0.0f")));

    // Items up to 4, then nothing: scrolling to the end gives up within the
    // view's extent over the item's, plus two.
    scroller->setup(
        [&calls](unsigned index) -> UIElement* {
            ++calls;
            if (index > 4)
                return nullptr;
            UIElement* item = UIElement::create("Item", false);
            item->setSize({100.0f, 50.0f});
            return item;
        },
        [](unsigned) { return true; }, 0, false);
    scroller->reload(0);
    calls = 0;
    scroller->scroll({0.0f, 60.0f});
    EXPECT_LE(calls, 200 / 50 + 2);
    EXPECT_EQ(scroller->getLastIndex(), 4);
}

TEST_F(DynamicList, ADirectionOfTwoIsRefusedAndSetUpWaitsForOne) {
    list->setSize({100.0f, 200.0f});
    UIPDynamicScroller* scroller = list->getProp<UIPDynamicScroller>();
    logs().expectLog(test_support::checkReport("scrollType < ScrollType::Num"));
    logs().expectLog(test_support::checkReport("mScrollType < ScrollType::Num"));
    scroller->setScrollType(2, 10);
    EXPECT_EQ(scroller->getScrollType(), unsigned(UIPDynamicScroller::Num));
    scroller->setup([](unsigned) { return nullptr; }, [](unsigned) { return false; }, 0, false);
    EXPECT_EQ(scroller->getContainer(), nullptr);
    EXPECT_EQ(list->getProp<UIPUserData>()->getData(), 10);
}

} // namespace dynamic_scroller_test

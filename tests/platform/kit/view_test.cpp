#include "platform/kit/testing.h"
#include "platform/kit/touch_input.h"
#include "platform/kit/view.h"
#include "platform/kit/view_controller.h"
#include "platform/testing/reset_all.h"
#include "tests/support/base/log_capture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using test_support::logs;

namespace {

struct Delivery {
    std::string phase;
    std::vector<kit::Point> locations, previous;
    size_t all;
};

class RecordingView : public kit::View {
public:
    using View::View;
    std::vector<Delivery> deliveries;

    void record(const char* phase, const kit::TouchList& touches, const kit::TouchEvent& event) {
        Delivery d{phase, {}, {}, event.allTouches.size()};
        for (const kit::Touch* t : touches) {
            d.locations.push_back(t->locationInView(this));
            d.previous.push_back(t->previousLocationInView(this));
        }
        deliveries.push_back(d);
    }
    void touchesBegan(const kit::TouchList& t, const kit::TouchEvent& e) override { record("began", t, e); }
    void touchesMoved(const kit::TouchList& t, const kit::TouchEvent& e) override { record("moved", t, e); }
    void touchesEnded(const kit::TouchList& t, const kit::TouchEvent& e) override { record("ended", t, e); }
    void touchesCancelled(const kit::TouchList& t, const kit::TouchEvent& e) override {
        record("cancelled", t, e);
    }
};

class ViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::testing::resetAll();
        window = std::make_shared<kit::Window>(kit::Rect{{0, 0}, {1024, 768}});
        engineView = std::make_shared<RecordingView>(kit::Rect{{0, 0}, {1024, 768}});
        window->addSubview(engineView);
        window->rootViewController = std::make_shared<kit::ViewController>();
        window->rootViewController->setView(engineView);
        window->makeKeyAndVisible();
    }
    std::shared_ptr<kit::Window> window;
    std::shared_ptr<RecordingView> engineView;
};

TEST_F(ViewTest, TouchesGoToTheViewTheyBeganOnThroughPassiveSubviews) {
    // A full-screen overlay that handles nothing, and a view that takes no touches.
    auto overlay = std::make_shared<kit::View>(kit::Rect{{0, 0}, {1024, 768}});
    auto label = std::make_shared<kit::Label>(kit::Rect{{100, 100}, {50, 50}});
    label->userInteractionEnabled = false;
    engineView->addSubview(overlay);
    overlay->addSubview(label);

    using kit::TouchPhase;
    kit::driver::sendTouches(TouchPhase::Began, {{0, {110, 120}}, {1, {500, 10}}});
    kit::driver::sendTouches(TouchPhase::Moved, {{1, {520, 30}}});
    kit::driver::sendTouches(TouchPhase::Ended, {{0, {111, 121}}});
    kit::driver::sendTouches(TouchPhase::Moved, {{0, {1, 1}}}); // lifted: ignored
    kit::driver::sendTouches(TouchPhase::Cancelled, {{1, {530, 40}}});

    ASSERT_EQ(engineView->deliveries.size(), 4u);
    const auto& began = engineView->deliveries[0];
    EXPECT_EQ(began.phase, "began");
    EXPECT_EQ(began.locations, (std::vector<kit::Point>{{110, 120}, {500, 10}}));
    EXPECT_EQ(began.all, 2u);
    const auto& moved = engineView->deliveries[1];
    EXPECT_EQ(moved.locations, (std::vector<kit::Point>{{520, 30}}));
    EXPECT_EQ(moved.previous, (std::vector<kit::Point>{{500, 10}}));
    EXPECT_EQ(moved.all, 2u);
    EXPECT_EQ(engineView->deliveries[2].phase, "ended");
    EXPECT_EQ(engineView->deliveries[2].all, 2u); // the lifting finger is still part of the event
    EXPECT_EQ(engineView->deliveries[3].phase, "cancelled");
    EXPECT_EQ(engineView->deliveries[3].all, 1u);
    EXPECT_EQ(kit::driver::activeTouchCount(), 0u);
}

TEST_F(ViewTest, PointsAreInTheReceivingViewsCoordinates) {
    auto inner = std::make_shared<RecordingView>(kit::Rect{{200, 100}, {300, 300}});
    engineView->addSubview(inner);
    kit::driver::sendTouches(kit::TouchPhase::Began, {{7, {250, 150}}});
    kit::driver::sendTouches(kit::TouchPhase::Began, {{8, {2000, 2000}}}); // off screen
    ASSERT_EQ(inner->deliveries.size(), 1u);
    EXPECT_EQ(inner->deliveries[0].locations, (std::vector<kit::Point>{{50, 50}}));
    EXPECT_TRUE(engineView->deliveries.empty());
    EXPECT_EQ(kit::driver::activeTouchCount(), 1u);
    kit::driver::cancelAllTouches();
    EXPECT_EQ(inner->deliveries.back().phase, "cancelled");
}

TEST_F(ViewTest, OnePresentationAtATime) {
    auto& root = *window->rootViewController;
    auto first = std::make_shared<kit::AlertController>("", "Please wait...");
    auto second = std::make_shared<kit::AlertController>("Error", "text");
    EXPECT_TRUE(root.presentViewController(first, true));
    EXPECT_FALSE(root.presentViewController(second, true));
    EXPECT_TRUE(logs().contains("already presenting AlertController"));
    EXPECT_EQ(kit::testing::topPresented(), first.get());

    // A presented controller with nothing on top dismisses itself through its presenter.
    first->dismissViewControllerAnimated(true);
    EXPECT_EQ(kit::testing::topPresented(), nullptr);
    EXPECT_TRUE(root.presentViewController(second, true));
}

TEST_F(ViewTest, PressingAnAlertActionDismissesItBeforeTheHandlerRuns) {
    auto& root = *window->rootViewController;
    auto alert = std::make_shared<kit::AlertController>("t", "m");
    kit::ViewController* topDuringHandler = alert.get();
    alert->addAction({"OK", kit::AlertController::ActionStyle::Cancel,
                      [&] { topDuringHandler = kit::testing::topPresented(); }});
    root.presentViewController(alert, true);
    alert.reset();
    static_cast<kit::AlertController*>(kit::testing::topPresented())->press(0);
    EXPECT_EQ(topDuringHandler, nullptr);
}

TEST_F(ViewTest, LayoutRunsOnceForEachChangeOfFrame) {
    struct Counting : kit::View {
        using View::View;
        int layouts = 0;
        void layoutSubviews() override { ++layouts; }
    };
    auto v = std::make_shared<Counting>(kit::Rect{{0, 0}, {10, 10}});
    window->addSubview(v);
    window->layoutIfNeeded();
    window->layoutIfNeeded();
    EXPECT_EQ(v->layouts, 1);
    v->setFrame({{0, 0}, {20, 10}});
    window->layoutIfNeeded();
    EXPECT_EQ(v->layouts, 2);
}

} // namespace

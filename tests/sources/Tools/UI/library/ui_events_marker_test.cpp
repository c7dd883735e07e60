// The events marker's notices on tracked markers: waiting until the start,
// sliding in after a second (hidden while they wait off the screen), shown for
// their callback's time and slid out (leaving nothing behind)
// before the next one, markers without content skipped, a paused queue 24,
// and a marker's page destroyed before the shut-down.
#include "sources/Tools/UI/ui_events_marker.h"

#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "sources/Tools/Affectors/UI/UIAffectorsWrapper.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "tests/sources/Tools/UI/library/ui_library_engine.h"

#include <algorithm>
#include <string>
#include <vector>

namespace ui_events_marker_test {
namespace {

namespace marker = ui_events_marker;

class EventsMarker : public ui_library_test::UILibraryEngine {
protected:
    void SetUp() override {
        UILibraryEngine::SetUp();
        ui_lib::init();
        UIAffectorsWrapper::init(tools_test::kUIEffectsQueue);
        mPage = ui_lib::empty::create("Page", {100.0f, 100.0f}, glm::vec2(0.0f));
        UIElement::getScreen()->addChild(mPage);
    }
    void TearDown() override {
        if (ui_lib::isInited())
            ui_lib::shutdown();
        UIAffectorsWrapper::shutdown();
        if (mPage)
            mPage->destroy();
        UILibraryEngine::TearDown();
    }
    // A marker on the page, with a "Content" child unless told.
    UIElement* addMarker(bool withContent = true) {
        UIElement* elem = ui_lib::empty::create("EventsMarker", {10.0f, 10.0f}, glm::vec2(0.0f));
        if (withContent)
            elem->addChild(ui_lib::empty::create("Content", {10.0f, 25.0f}, glm::vec2(0.0f)));
        mPage->addChild(elem);
        marker::trackMarker(elem);
        return elem;
    }
    // A notice whose element is named `name`, `width` wide, shown `seconds`.
    void addNotice(const std::string& name, float width, float seconds) {
        marker::addItem(
            [name, width] {
                return ui_lib::empty::create(name.c_str(), {width, 20.0f}, glm::vec2(0.0f));
            },
            [this, name, seconds] {
                shown.push_back(name);
                return seconds;
            });
    }
    // Queue 24 moves by at most 0.05 s a frame, whatever the frame's step.
    static constexpr float kMarkerStep = 0.05f;
    void runFrames(int count) {
        for (int i = 0; i < count; ++i)
            frames.frame();
    }
    static UIElement* content(UIElement* elem) { return elem->getChild("Content"); }
    static std::string showing(UIElement* elem) {
        const UIElement* content = elem->getChild("Content");
        const UIElement* notice = content ? content->getFirstChild() : nullptr;
        return notice ? notice->getName().data() : "";
    }

    UIElement* mPage = nullptr;
    std::vector<std::string> shown;
};

TEST_F(EventsMarker, NoticesWaitForTheStartAndSlideInAfterASecond) {
    UIElement* elem = addMarker();
    addNotice("First", 80.0f, 2.0f);
    addNotice("Second", 60.0f, 2.0f);
    runFrames(20);
    EXPECT_EQ(showing(elem), "");
    EXPECT_EQ(marker::getQueuedCount(), 2u);

    marker::start();
    EXPECT_EQ(showing(elem), "First");
    EXPECT_EQ(elem->getSize(), glm::vec2(84.0f, 20.0f));
    EXPECT_FLOAT_EQ(content(elem)->getPos().x, -80.0f);
    // Half the second of queue 24 before the slide.
    runFrames(int(0.5f / kMarkerStep));
    EXPECT_FLOAT_EQ(content(elem)->getPos().x, -80.0f);
    EXPECT_FALSE(content(elem)->isVisible()) << "not drawn while it waits off the screen";
    EXPECT_TRUE(shown.empty());
    ASSERT_GE(frames.pumpUntil([&] { return !shown.empty(); }, 200), 0);
    EXPECT_FLOAT_EQ(content(elem)->getPos().x, 0.0f);
    EXPECT_TRUE(content(elem)->isVisible());
    EXPECT_EQ(shown, std::vector<std::string>{"First"});
}

TEST_F(EventsMarker, ANoticeThatSlidOutLeavesNothingOffTheScreen) {
    UIElement* elem = addMarker();
    marker::start();
    addNotice("Only", 80.0f, 1.0f);
    ASSERT_GE(frames.pumpUntil([&] { return !shown.empty(); }, 200), 0);
    ASSERT_GE(frames.pumpUntil([&] { return !marker::isPlaying(); }, 200), 0);
    EXPECT_EQ(showing(elem), "");
}

TEST_F(EventsMarker, ANoticeAddedWhileAnotherShowsWaitsForItsSlideOut) {
    UIElement* elem = addMarker();
    marker::start();
    addNotice("First", 80.0f, 1.0f);
    EXPECT_TRUE(marker::isPlaying());
    addNotice("Second", 60.0f, 1.0f);
    ASSERT_GE(frames.pumpUntil([&] { return !shown.empty(); }, 200), 0);
    EXPECT_EQ(marker::getQueuedCount(), 1u);
    // The second takes the content only once the first has slid out.
    float lowest = 0.0f;
    ASSERT_GE(frames.pumpUntil(
                  [&] {
                      lowest = std::min(lowest, content(elem)->getPos().x);
                      return showing(elem) == "Second";
                  },
                  200),
              0);
    // The first was well on its way out; the second waits out of view.
    EXPECT_LT(lowest, -40.0f);
    EXPECT_FLOAT_EQ(content(elem)->getPos().x, -60.0f);
    EXPECT_EQ(shown, std::vector<std::string>{"First"});
    ASSERT_GE(frames.pumpUntil([&] { return shown.size() == 2; }, 200), 0);
    EXPECT_EQ(shown, (std::vector<std::string>{"First", "Second"}));
    EXPECT_EQ(marker::getQueuedCount(), 0u);
}

TEST_F(EventsMarker, MarkersWithoutContentAreSkipped) {
    UIElement* bare = addMarker(false);
    UIElement* elem = addMarker();
    marker::start();
    addNotice("First", 80.0f, 1.0f);
    EXPECT_EQ(bare->getFirstChild(), nullptr);
    EXPECT_EQ(showing(elem), "First");
}

TEST_F(EventsMarker, APausedQueueOrNoMarkerStartsNothing) {
    marker::start();
    addNotice("First", 80.0f, 1.0f);
    EXPECT_FALSE(marker::isPlaying());
    EXPECT_EQ(marker::getQueuedCount(), 1u);

    UIElement* elem = addMarker();
    vary::setQueuePaused(marker::kQueue, true);
    marker::start();
    EXPECT_TRUE(marker::isPlaying());
    EXPECT_EQ(showing(elem), "First");
    // While paused the slide stands still and a new notice waits.
    addNotice("Second", 60.0f, 1.0f);
    runFrames(40);
    EXPECT_FLOAT_EQ(content(elem)->getPos().x, -80.0f);
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(marker::getQueuedCount(), 1u);
    vary::setQueuePaused(marker::kQueue, false);
    ASSERT_GE(frames.pumpUntil([&] { return !shown.empty(); }, 200), 0);
    EXPECT_EQ(shown, std::vector<std::string>{"First"});
}

TEST_F(EventsMarker, APageDestroyedMidNoticeLeavesTheShutDownNothingToTouch) {
    addMarker();
    marker::start();
    addNotice("First", 80.0f, 1.0f);
    addNotice("Second", 60.0f, 1.0f);
    runFrames(5);
    mPage->destroy();
    mPage = nullptr;
    EXPECT_EQ(marker::getTrackedCount(), 0u);
    // The slide of the destroyed content ends the notice; the next has
    // nowhere to show and is dropped.
    ASSERT_GE(frames.pumpUntil([] { return !marker::isPlaying() && marker::getQueuedCount() == 0; }, 200), 0);
    ui_lib::shutdown();
    EXPECT_FALSE(vary::hasQueue(marker::kQueue));
}

} // namespace
} // namespace ui_events_marker_test

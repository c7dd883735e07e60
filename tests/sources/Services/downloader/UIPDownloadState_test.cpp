// The download-state prop on an element, with the test playing the content
// module under the real downloader, and the global timers on the virtual clock.
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "sources/Services/downloader/UI/UIPDownloadState.h"
#include "tests/sources/Services/downloader/fake_content.h"

namespace download_state_prop {
namespace {

namespace api = downloader::api;
using downloader_test::Completion;
using downloader_test::State;

class DownloadStateProp : public downloader_test::FakeContentTest {
protected:
    void SetUp() override {
        FakeContentTest::SetUp();
        element = UIElement::create("DownloadState", false);
        prop = element->getProp<UIPDownloadState>();
        start();
    }
    void TearDown() override {
        if (element)
            element->destroy();
        frame();
        FakeContentTest::TearDown();
    }

    void setCallbacks() {
        prop->setCallbacks([this](bool visible) { calls.push_back(visible ? "shown" : "hidden"); },
                           [this](unsigned percent) { calls.push_back(std::to_string(percent) + "%"); });
    }
    // A foreground download of one pack whose transfer has started.
    void startDownloading(const char* pack) {
        api::download({pack}, done.owner, nullptr, false, {});
        frame();
        content.downloadSize = 1000;
        content.answer(0);
        ASSERT_EQ(api::getState(), State::Downloading);
    }
    void finishDownloading(const char* pack) {
        event::send<event::Id::ContentInstalled>(pack);
        event::send<event::Id::ContentDownloadFinished>(1);
        for (int i = 0; i < 5 && api::getState() != State::Ready; ++i)
            frame();
        ASSERT_EQ(api::getState(), State::Ready);
    }
    // Frames over `seconds` of the virtual clock (the engine takes at most a
    // short step per frame).
    void wait(double seconds) { runFrames(int(std::lround(seconds / frames.step()))); }

    UIElement* element = nullptr;
    UIPDownloadState* prop = nullptr;
    Completion done;
    std::vector<std::string> calls;
};

TEST_F(DownloadStateProp, CallbacksSetWhileReadyHideAtOnceAndProgressOutsideADownloadIsZero) {
    EXPECT_EQ(element->getProp<UIPDownloadState>(), prop) << "one prop of type 41 per element";
    EXPECT_EQ(prop->getType(), 41u);
    setCallbacks();
    EXPECT_EQ(calls, std::vector<std::string>{"hidden"});
    event::send<game_event::Id::DownloadProgress>(5000);
    EXPECT_EQ(calls, (std::vector<std::string>{"hidden", "0%"}));
    wait(3.0);
    EXPECT_EQ(calls.size(), 2u) << "no delayed hide was started";
}

TEST_F(DownloadStateProp, CallbacksSetWhileDownloadingShowAndReportThePercentage) {
    startDownloading("a");
    frames.advance(1.0);
    event::send<event::Id::ContentDownloadProgress>(5000);
    const auto percent = unsigned(api::getProgress().percent);
    ASSERT_GT(percent, 0u);
    calls.clear();
    setCallbacks();
    EXPECT_EQ(calls, (std::vector<std::string>{"shown", std::to_string(percent) + "%"}));
    event::send<event::Id::ContentDownloadProgress>(10000);
    EXPECT_EQ(calls.back(), std::to_string(unsigned(api::getProgress().percent)) + "%");
}

// The last download's end shows it whole until the indicator goes.
TEST_F(DownloadStateProp, TheLastDownloadsEndShowsItWhole) {
    startDownloading("a");
    setCallbacks();
    finishDownloading("a");
    EXPECT_EQ(calls.back(), "100%");
}

TEST_F(DownloadStateProp, ReadyThenDownloadingWithinTwoSecondsKeepsTheIndicatorShown) {
    startDownloading("a");
    setCallbacks();
    finishDownloading("a");
    wait(1.0);
    startDownloading("b");
    wait(3.0);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "hidden"), 0);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "shown"), 2);

    // Ready for good: hidden two seconds later.
    finishDownloading("b");
    calls.clear();
    wait(1.9);
    EXPECT_TRUE(calls.empty());
    wait(0.2);
    EXPECT_EQ(calls, std::vector<std::string>{"hidden"});
}

TEST_F(DownloadStateProp, AnElementDestroyedWithAHidePendingRunsNothing) {
    startDownloading("a");
    setCallbacks();
    finishDownloading("a");
    calls.clear();
    element->destroy();
    element = nullptr;
    wait(3.0);
    EXPECT_TRUE(calls.empty());
}

} // namespace
} // namespace download_state_prop

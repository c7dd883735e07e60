// The activity event's pictures through the image loader with downloads the
// test scripts: the event's content is ready once its banner and one main
// prize's two pictures are materials, and a prize type without its own
// pictures shows the first type that has them.
#include "tests/sources/Features/ActivityEvent/Api/activity_event_fixture.h"
#include "tests/sources/Services/image_loader/image_loader_harness.h"

#include <filesystem>

namespace {

using namespace activity_event_test;
using image_loader_test::pngBytes;
using image_loader_test::ScriptedStream;
namespace messages = proto_vantor::activity_event;

constexpr const char* kBanner = "https://cdn.test/banner.png";
constexpr const char* kChest = "https://cdn.test/chest.png";
constexpr const char* kOpenChest = "https://cdn.test/chest_open.png";

class Pictures : public ActivityEventTest {
protected:
    void SetUp() override {
        ActivityEventTest::SetUp();
        ScriptedStream::self() = &mStream;
        image_loader::testing::setStreamStarter(&ScriptedStream::start);
        image_loader::init();
    }
    void TearDown() override {
        gameAPI::context::stop();
        image_loader::shutdown();
        image_loader::testing::setStreamStarter(nullptr);
        ScriptedStream::self() = nullptr;
        ActivityEventTest::TearDown();
        // The loader keeps its cache and pictures in the program's documents
        // folder: the next test downloads afresh.
        for (const auto& entry : std::filesystem::directory_iterator(game_test::testDocuments()))
            std::filesystem::remove_all(entry.path());
    }
    // Answers each download with a small PNG as it starts (two run at a
    // time), until `count` have started.
    void deliver(size_t count) {
        while (mStream.started.size() < count || !mStream.running.empty()) {
            ASSERT_GE(frames.pumpUntilReal([&] { return !mStream.running.empty(); }), 0);
            while (!mStream.running.empty()) {
                const std::string url = mStream.running.front().url;
                mStream.finish(url, true, pngBytes(8, 8, 200));
            }
        }
    }

    ScriptedStream mStream;
};

TEST_F(Pictures, TheContentIsReadyWithTheBannerAndOnePrizesTwoPictures) {
    ActivityEvent* event = enter([](messages::ActivityEvent& message) {
        message.mutable_content()->mutable_banner_url()->set_url(kBanner);
        messages::MainPrizeInfo* second = message.mutable_possible_main_prizes(1);
        second->mutable_content()->mutable_main_prize_image_url()->set_url(kChest);
        second->mutable_content()->mutable_open_main_prize_image_url()->set_url(kOpenChest);
    });
    ASSERT_NE(event, nullptr);
    EXPECT_FALSE(event->isContentReady());
    EXPECT_EQ(event->getMainPrizeMaterial(Prize::Prize1), nullptr);
    ASSERT_NO_FATAL_FAILURE(deliver(3));
    ASSERT_GE(frames.pumpUntilReal([&] { return event->isContentReady(); }), 0);
    EXPECT_NE(event->getBannerMaterial(), nullptr);
    EXPECT_FALSE(event->getBanner().empty());
    Material* chest = event->getMainPrizeMaterial(Prize::Prize2);
    ASSERT_NE(chest, nullptr);
    EXPECT_EQ(event->getMainPrizeMaterial(Prize::Prize1), chest) << "the first type that has one";
    EXPECT_NE(event->getOpenMainPrizeMaterial(Prize::Prize3), nullptr);
    EXPECT_NE(event->getOpenMainPrizeMaterial(Prize::Prize3), chest);
}

} // namespace

// A summon event that runs as the server would send it: the context's feature
// loaded from an event message, its two pictures downloaded through the image
// loader with small PNGs the test delivers. Main thread of the test only;
// one script at a time, set up after the engine started.
#pragma once

#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Features/SummonEvent/Api/SummonEvent.h"
#include "sources/Tools/api_tools.h"
#include "tests/sources/Services/image_loader/image_loader_harness.h"
#include "tests/support/engine/frame_pump.h"

#include <google/protobuf/text_format.h>

#include <string>

namespace summon_event_test {

using image_loader_test::ScriptedStream;

inline constexpr const char* kBannerUrl = "https://cdn.test/summon_banner.png";
inline constexpr const char* kBackgroundUrl = "https://cdn.test/summon_background.png";

class SummonEventScript {
public:
    explicit SummonEventScript(test_support::FramePump& frames) : mFrames(frames) {
        ScriptedStream::self() = &mStream;
        image_loader::testing::setStreamStarter(&ScriptedStream::start);
        image_loader::init();
    }
    ~SummonEventScript() {
        image_loader::shutdown();
        image_loader::testing::setStreamStarter(nullptr);
        ScriptedStream::self() = nullptr;
    }

    // An event ending `secondsLeft` from now with one checkpoint of 10
    // points paying 5 gold, and both pictures named.
    static proto_vantor::SummonEvent running(uint32_t secondsLeft) {
        proto_vantor::SummonEvent message;
        message.set_end_timestamp(static_cast<uint32_t>(api_tools::getServerTime() + secondsLeft));
        proto_vantor::SummonEventCheckpoint* checkpoint = message.add_checkpoints();
        checkpoint->set_condition(10);
        EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(
            "reward_items { reward_item_type: RESOURCE resource_info { resource_type: GOLD amount: 5 } }",
            checkpoint->mutable_reward()));
        message.mutable_content()->mutable_banner_url()->set_url(kBannerUrl);
        message.mutable_content()->mutable_background_url()->set_url(kBackgroundUrl);
        return message;
    }

    // Loads the context's feature from `message` (as a full enter would),
    // answering each picture's download as it starts (a picture already in
    // the cache starts none), until `pictures` of banner and background
    // are materials. The server clock is put back to where it was, so the
    // event's times read as given.
    void load(const proto_vantor::SummonEvent& message, int pictures = 2) {
        summon_event::api::SummonEvent* event = summon_event::api::SummonEvent::get();
        ASSERT_NE(event, nullptr);
        proto_vantor::OwnerEnterResponse response;
        *response.mutable_summon_event() = message;
        const int64_t now = GSProtocol::getServerTimeCurrent();
        ASSERT_TRUE(event->load(response));
        ASSERT_GE(mFrames.pumpUntilReal([&] {
            while (!mStream.running.empty()) {
                // A copy: finishing drops the running entry.
                const std::string url = mStream.running.front().url;
                mStream.finish(url, true, image_loader_test::pngBytes(8, 8, 200));
            }
            return (event->getBannerMaterial() != nullptr) + (event->getBackgroundMaterial() != nullptr) >=
                   pictures;
        }),
                  0);
        GSProtocol::testing::setServerTime(now);
    }
    // Loads a running event and waits until it is active.
    void run(uint32_t secondsLeft) {
        ASSERT_NO_FATAL_FAILURE(load(running(secondsLeft)));
        ASSERT_TRUE(summon_event::api::SummonEvent::get()->isActive());
    }
    // Loads the event as ended: no checkpoints, its end now.
    void end() {
        proto_vantor::SummonEvent message;
        message.set_end_timestamp(static_cast<uint32_t>(api_tools::getServerTime()));
        ASSERT_NO_FATAL_FAILURE(load(message, 0));
    }

    ScriptedStream& stream() { return mStream; }

private:
    test_support::FramePump& mFrames;
    ScriptedStream mStream;
};

} // namespace summon_event_test

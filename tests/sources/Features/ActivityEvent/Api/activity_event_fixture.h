// The activity events in an entered context at a fixed server time: the
// owner state of tests/fixtures/owner/activity_event.textproto (changed per
// test), the event's configs, and the owner actions the event records.
// Main thread of the test only.
#pragma once

#include "sources/Context/Features/neighbour_features.h"
#include "sources/Context/Protocol/Proto/activity_event.pb.h"
#include "sources/Context/Protocol/Proto/activity_event_summon.pb.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Features/ActivityEvent/Api/ActivityEvent.h"
#include "tests/support/base/check_text.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/context_fixture.h"
#include "tests/support/game/owner_fixture.h"
#include "tests/support/game/wrapper_harness.h"

#include <functional>
#include <string>

namespace activity_event_test {

using activity_event::api::ActivityEvent;
using activity_event::api::ActivityEventSummon;
using Pass = activity_event::api::ActivityEventShop::GeneralPassLevel;
using Prize = ActivityEvent::MainPrizeType;
using ResourceType = gameAPI::resource::Type;
using test_support::checkReport;
using test_support::logs;

// The server time every answer of the in-process transport carries.
inline constexpr int64_t kNow = 1700000000;
// The headquarters level of the war base after each enter.
inline constexpr uint32_t kHqLevel = 7;
inline constexpr unsigned kEventConfig = 23, kMainPrizeConfig = 24, kSummonConfig = 25;
inline constexpr const char* kOpenPath = "/proto_gs_api/activity_event/open_activity_event_prize";
inline constexpr const char* kRatingPath = "/proto_gs_api/activity_event/get_rating";

// The owner state with its event as the test wants it.
using EventEdit = std::function<void(proto_vantor::activity_event::ActivityEvent&)>;

class ActivityEventTest : public game_test::ContextTest {
protected:
    void SetUp() override {
        ContextTest::SetUp();
        ActivityEvent::registerFeature();
        ActivityEventSummon::registerFeature();
        game_test::installBundleConfig(kEventConfig, "events_activity_event");
        // Loot groups no chest of the bundle holds: a two-item limited one, a
        // chance below the shown minimum, a chest of no slots.
        game_test::installConfigPlist(kMainPrizeConfig, "events_activity_event_main_prize");
        game_test::installBundleConfig(kSummonConfig, "events_activity_event_summon");
        ASSERT_NO_FATAL_FAILURE(beginSession());
        GSProtocol::testing::setServerTime(kNow);
    }
    void TearDown() override {
        ContextTest::TearDown();
        ActivityEventSummon::registerFeature(false);
        ActivityEvent::registerFeature(false);
        ActivityEvent::setAddedCheckpointsLimit(ActivityEvent::kDefaultAddedCheckpointsLimit);
    }

    static proto_vantor::OwnerEnterResponse ownerState(const EventEdit& edit = {}) {
        auto response = game_test::ownerFixture<proto_vantor::OwnerEnterResponse>("activity_event.textproto");
        if (edit)
            edit(*response.mutable_activity_event());
        return response;
    }
    // Enters the owner, a full enter that makes every feature anew when one
    // is loaded already.
    void enterAgain(const proto_vantor::OwnerEnterResponse& response) {
        if (gameAPI::context::isReady())
            gameAPI::context::getFeatureByType(gameAPI::Feature::Type::Shop)->_markAsOutOfDate();
        GSProtocol::testing::setServerTime(kNow);
        enterOwner(response);
        GSProtocol::testing::setServerTime(kNow);
        game_test::FakeWarBase::get()->setHQLevel(kHqLevel);
    }
    // Enters the owner and answers the event; null when it is missing.
    ActivityEvent* enter(const EventEdit& edit = {}) {
        enterAgain(ownerState(edit));
        return ActivityEvent::get();
    }
    // The same event as the summon variant's, the activity event absent.
    ActivityEventSummon* enterSummon(const EventEdit& edit = {}) {
        proto_vantor::OwnerEnterResponse response = ownerState(edit);
        response.mutable_activity_event_summon()->mutable_activity_event_summon()->Swap(
            response.mutable_activity_event());
        response.clear_activity_event();
        enterAgain(response);
        return ActivityEventSummon::get();
    }

    static uint64_t owned(ResourceType type) { return PlayerProfile::get().getResourceAmount(type); }
    static void setOwned(ResourceType type, uint64_t amount) {
        PlayerProfile::get().setResourceAmount({type, amount});
    }

    // The clock moves on by `seconds`, then a little more than a second of
    // frames lets the timers look at it.
    void runFor(double seconds) {
        frames.advance(seconds);
        for (int i = 0; i < 70; ++i)
            frame();
    }
};

} // namespace activity_event_test

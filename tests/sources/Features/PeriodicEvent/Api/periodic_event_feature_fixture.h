// A session whose owner enter carries the running event of
// "pe_running.textproto" (server time 1700000000), with the event's and the
// VIP's configs and features, the collected rewards kept. Main thread of the
// test only.
#pragma once

#include "TolmarEngine/native/core/event.h"
#include "sources/CommonApi/Rewards/Reward.h"
#include "sources/Context/Protocol/Proto/event.pb.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Features/PeriodicEvent/Api/PeriodicEvent.h"
#include "sources/Features/Vip/Api/Vip.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/context_fixture.h"
#include "tests/support/game/owner_fixture.h"
#include "tests/support/game/wrapper_harness.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace periodic_event_test {

inline constexpr int64_t kNow = 1700000000;

class PeriodicEventFeatureTest : public game_test::ContextTest {
protected:
    using PeriodicEvent = periodic_event::api::PeriodicEvent;

    void SetUp() override {
        ContextTest::SetUp();
        game_test::installModelConfigs();
        game_test::installUnitConfigs();
        ASSERT_NO_FATAL_FAILURE(game_test::installPeriodicEventConfigs());
        PeriodicEvent::registerFeature();
        vip::api::Vip::registerFeature();
        gameAPI::Reward::setCollector([this](const gameAPI::Reward& reward) { collected.push_back(reward); });
        for (unsigned short id : {PeriodicEvent::kMissionFinishedEvent, PeriodicEvent::kDataUpdatedEvent})
            listener.regEvent(id, [this, id](void* param) { events.emplace_back(id, uintptr_t(param)); });
        ASSERT_NO_FATAL_FAILURE(beginSession());
        ASSERT_NO_FATAL_FAILURE(enterOwner(owner()));
        ASSERT_NE(PeriodicEvent::get(), nullptr);
        game_test::takePendingBatch();
    }
    void TearDown() override {
        gameAPI::Reward::setCollector(nullptr);
        PeriodicEvent::resetTimeOver();
        ContextTest::TearDown();
        vip::api::Vip::registerFeature(false);
        PeriodicEvent::registerFeature(false);
    }

    static proto_vantor::OwnerEnterResponse owner() {
        return game_test::ownerFixture<proto_vantor::OwnerEnterResponse>("pe_running.textproto");
    }
    static PeriodicEvent& event() { return *PeriodicEvent::get(); }
    static void load(const proto_vantor::event::Event& message) {
        PeriodicEvent::testing::load(event(), message);
    }

    // Moves the clock on by `seconds`, then a little more than a second of
    // frames lets the timestamp timers look at it.
    void runFor(double seconds) {
        frames.advance(seconds);
        for (int i = 0; i < 70; ++i)
            frame();
    }

    std::vector<gameAPI::Reward> collected;
    // (engine event, parameter) of events 234 and 315.
    std::vector<std::pair<unsigned short, uintptr_t>> events;
    event::SmartListener listener;
};

} // namespace periodic_event_test

// The way into the periodic event from other screens: by the event's lock,
// its freshness and its running mission.
#include "sources/Features/PeriodicEvent/UI/periodic_event_ui_lib.h"

#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Features/PeriodicEvent/Api/PeriodicEvent.h"
#include "sources/Tools/UI/library/ui_library_pages.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/context_fixture.h"
#include "tests/support/game/owner_fixture.h"
#include "tests/support/game/page_hooks_recorder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using periodic_event::api::PeriodicEvent;

class PeriodicEventWayIn : public game_test::ContextTest {
protected:
    void SetUp() override {
        ContextTest::SetUp();
        game_test::installModelConfigs();
        game_test::installUnitConfigs();
        PeriodicEvent::registerFeature();
        ASSERT_NO_FATAL_FAILURE(beginSession());
        ASSERT_NO_FATAL_FAILURE(
            enterOwner(game_test::ownerFixture<proto_vantor::OwnerEnterResponse>("pe_running.textproto")));
        page_hooks_recorder::reset();
        ui_lib::pages::PageHooks hooks;
        hooks.changePage = [this](const String& name, const UniParam<1024u>&, float fadeTime) {
            changes.push_back(std::string(name.data()) + " " + std::to_string(fadeTime).substr(0, 3));
        };
        ui_lib::pages::setPageHooks(hooks);
    }
    void TearDown() override {
        ui_lib::pages::setPageHooks({});
        ContextTest::TearDown();
        PeriodicEvent::registerFeature(false);
    }

    std::vector<std::string> changes;
};

TEST_F(PeriodicEventWayIn, LeadsByTheLockTheFreshnessAndTheRunningMission) {
    struct Case {
        const char* name;
        std::function<void(PeriodicEvent&)> arrange;
        std::vector<std::string> changes;
        std::vector<std::string> afterContext;
    };
    const Case cases[] = {
        {"a running mission", [](PeriodicEvent&) {}, {"PeriodicEventPage 0.3"}, {}},
        {"no mission",
         [](PeriodicEvent&) { PeriodicEvent::testing::setMissions(0, 2, {}); },
         {"PeriodicEventMapPage 0.3"},
         {}},
        {"out of date", [](PeriodicEvent& event) { event._markAsOutOfDate(); }, {}, {"PeriodicEventMapPage"}},
        // Campaign mission 40 of the last country is far ahead of the owner.
        {"locked",
         [](PeriodicEvent& event) {
             event.lock({1, 47, 40});
         },
         {"ModeMapPage 0.3"},
         {}},
    };
    for (const Case& c : cases) {
        changes.clear();
        page_hooks_recorder::reset();
        c.arrange(*PeriodicEvent::get());
        periodic_event::ui::lib::goToEvent();
        EXPECT_EQ(changes, c.changes) << c.name;
        EXPECT_EQ(page_hooks_recorder::pagesAfterContext(), c.afterContext) << c.name;
    }
}

} // namespace
